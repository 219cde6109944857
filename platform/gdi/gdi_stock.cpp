// Stock pens, brushes and fonts: created once, never deleted.
#include "platform/gdi/internal_gdi_dc.h"

#include <array>
#include <cstring>

namespace tubrix_platform {

namespace {
// The stock flag is set before registration, so no handle exists for an object that lacks it.
template <typename T>
HGDIOBJ makeStock(std::shared_ptr<T> object)
{
    object->stock = true;
    return registerObject(std::move(object));
}

HGDIOBJ makeBrush(UINT style, COLORREF color)
{
    auto brush = std::make_shared<BrushObject>();
    brush->style = style;
    brush->color = color;
    return makeStock(brush);
}

HGDIOBJ makePen(int style, COLORREF color)
{
    auto pen = std::make_shared<PenObject>();
    pen->style = style;
    pen->color = color;
    return makeStock(pen);
}

// A positive height is the whole character cell, a negative one the character height without
// internal leading. So 16 asks for a 16-pixel cell and -11 for 11-pixel characters.
HGDIOBJ makeFont(LONG height, BYTE pitchAndFamily, const char* face)
{
    auto font = std::make_shared<FontObject>();
    font->request.lfHeight = height;
    font->request.lfWeight = FW_NORMAL;
    font->request.lfPitchAndFamily = pitchAndFamily;
    // The faces passed here are all shorter than LF_FACESIZE - 1 (31), so strncpy fills the rest
    // of the copied range with zeros and the name is terminated.
    std::strncpy(font->request.lfFaceName, face, LF_FACESIZE - 1);
    return makeStock(font);
}

// The array is indexed by the stock constants themselves, the highest being DEFAULT_GUI_FONT (17),
// hence 18 slots. A larger constant needs a larger array here and in stockObject.
std::array<HGDIOBJ, 18> makeAll()
{
    // The braces set every slot to null, so an index that gets no object below, such as
    // DEFAULT_PALETTE, yields a null handle.
    std::array<HGDIOBJ, 18> stock{};
    stock[WHITE_BRUSH] = makeBrush(BS_SOLID, RGB(255, 255, 255));
    stock[LTGRAY_BRUSH] = makeBrush(BS_SOLID, RGB(192, 192, 192));
    stock[GRAY_BRUSH] = makeBrush(BS_SOLID, RGB(128, 128, 128));
    stock[DKGRAY_BRUSH] = makeBrush(BS_SOLID, RGB(64, 64, 64));
    stock[BLACK_BRUSH] = makeBrush(BS_SOLID, RGB(0, 0, 0));
    stock[NULL_BRUSH] = makeBrush(BS_NULL, 0);
    stock[WHITE_PEN] = makePen(PS_SOLID, RGB(255, 255, 255));
    stock[BLACK_PEN] = makePen(PS_SOLID, RGB(0, 0, 0));
    stock[NULL_PEN] = makePen(PS_NULL, 0);
    // The system font: a 16-pixel sans cell, the default of every context.
    stock[SYSTEM_FONT] = makeFont(16, VARIABLE_PITCH | FF_SWISS, "System");
    stock[DEFAULT_GUI_FONT] = makeFont(-11, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    stock[ANSI_VAR_FONT] = makeFont(-11, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    // Shares the handle of SYSTEM_FONT, so that slot has to be filled first.
    stock[DEVICE_DEFAULT_FONT] = stock[SYSTEM_FONT];
    stock[OEM_FIXED_FONT] = makeFont(16, FIXED_PITCH | FF_MODERN, "Terminal");
    stock[ANSI_FIXED_FONT] = makeFont(16, FIXED_PITCH | FF_MODERN, "Courier");
    stock[SYSTEM_FIXED_FONT] = makeFont(16, FIXED_PITCH | FF_MODERN, "Fixedsys");
    return stock;
}
}  // namespace

HGDIOBJ stockObject(int which)
{
    // The objects are made on the first call, and later calls return the same handles. C++ runs
    // this initialisation once even if several threads arrive together.
    static const std::array<HGDIOBJ, 18> stock = makeAll();
    if (which < 0 || which >= static_cast<int>(stock.size()))
        return nullptr;
    return stock[static_cast<std::size_t>(which)];
}

}  // namespace tubrix_platform

HGDIOBJ GetStockObject(int which) { return tubrix_platform::stockObject(which); }
