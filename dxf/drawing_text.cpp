// TEXT entities in a TrueType font scaled to the view, placed by their DXF
// justification.
#include "dxf/render_pass.h"

#include "dxf/dxf_text.h"
#include "platform/win_window.h" // MulDiv

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Texts taller or wider than this many pixels are drawn at this size: far
// beyond any screen, and within what a font can be asked for.
constexpr double MAX_TEXT_PIXELS = 32767;

int textPixels(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -MAX_TEXT_PIXELS, MAX_TEXT_PIXELS)));
}

struct Placement {
    UINT align;
    double x, y;
};

// The alignment flags and the anchor for the justification word (low byte
// DXF 72, high byte DXF 73). (s, c) points from the top of the text toward
// its bottom on the device; 0.2 cy and 0.8 cy stand for the descent and the
// ascent, 0.17 cy for the space above the capitals.
Placement place(std::uint16_t justification, DevicePoint a, DevicePoint i, int cx, int cy, double s, double c)
{
    const int halfX = cx / 2, halfY = cy / 2;
    auto down = [&](DevicePoint p, double by) { return Placement{0, p.x + by * s, p.y + by * c}; };
    Placement p{};
    switch (justification) {
    case 0x0001: p = down(a, 0.2 * cy); p.align = TA_CENTER | TA_BOTTOM; break;
    case 0x0002:
        p = {TA_LEFT | TA_TOP, a.x - cx * c - 0.8 * cy * s, a.y + cx * s - 0.8 * cy * c};
        break;
    case 0x0004:
        p = {TA_LEFT | TA_TOP, a.x - halfX * c - halfY * s, a.y + halfX * s - halfY * c};
        break;
    case 0x0100: p = down(a, 0); p.align = TA_BOTTOM; break;
    case 0x0101: p = down(a, 0); p.align = TA_CENTER | TA_BOTTOM; break;
    case 0x0102: p = down(a, 0); p.align = TA_RIGHT | TA_BOTTOM; break;
    case 0x0200: p = down(a, -halfY); p.align = TA_LEFT | TA_TOP; break;
    case 0x0201: p = down(a, -halfY); p.align = TA_CENTER; break;
    case 0x0202: p = down(a, -halfY); p.align = TA_RIGHT; break;
    case 0x0300: p = down(a, -0.17 * cy); p.align = TA_LEFT | TA_TOP; break;
    case 0x0301: p = down(a, -0.17 * cy); p.align = TA_CENTER; break;
    case 0x0302: p = down(a, -0.17 * cy); p.align = TA_RIGHT; break;
    default: p = down(i, 0.2 * cy); p.align = TA_BOTTOM; break; // left baseline, aligned, fit, ...
    }
    return p;
}

const DxfTextStyle* styleOf(const Drawing& drawing, std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (const auto& style : drawing.textStyles.records) {
        if (style.handle == handle)
            return &style;
    }
    return nullptr;
}

} // namespace

void drawing_text(Drawing& drawing, HDC dc, const EntityHeader& header, const DxfText& text,
                  const EntityTransform& t)
{
    const int colorNumber = drawing_entitycolor(drawing, header);
    if (colorNumber < 0)
        return;
    const COLORREF color = drawing_rgb(colorNumber);
    HPEN pen = CreatePen(PS_SOLID, 0, color);
    HGDIOBJ previousPen = SelectObject(dc, pen);

    double height = text.height;
    if (const DxfTextStyle* style = styleOf(drawing, text.style); style && height <= 0)
        height = style->lastHeight;
    const DrawingView& view = drawing.view;
    const int pixels = textPixels(height * t.ys * view.scale * view.zoom);
    // The INSERT's rotation turns its texts with it.
    const double degrees = text.rotation + t.rot;
    LOGFONTA font{};
    font.lfHeight = -MulDiv(pixels, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfEscapement = font.lfOrientation = textPixels(std::fmod(degrees, 360.0) * 10);
    if (std::abs(font.lfHeight) > 1) {
        font.lfWidth = textPixels(std::abs(font.lfHeight) * text.widthFactor / 2);
        font.lfOutPrecision = OUT_TT_PRECIS;
        font.lfCharSet = ANSI_CHARSET;
        font.lfQuality = NONANTIALIASED_QUALITY;
        std::strcpy(font.lfFaceName, "Times New Roman");
        HFONT created = CreateFontIndirectA(&font);
        HGDIOBJ previousFont = SelectObject(dc, created);
        SetTextColor(dc, color);
        SetBkMode(dc, TRANSPARENT);

        std::string shown;
        const int length = dxftext_expand(text.text, shown);
        SIZE extent{0, 0};
        GetTextExtentPoint32A(dc, shown.c_str(), length, &extent);
        const double r = degrees * DXF_RENDER_PI / 180;
        const DevicePoint a = drawing_topixel(view, drawing_fullmap(t, text.alignX, text.alignY));
        const DevicePoint i = drawing_topixel(view, drawing_fullmap(t, text.x, text.y));
        const Placement p = place(text.justification, a, i, extent.cx, extent.cy, std::sin(r), std::cos(r));
        SetTextAlign(dc, p.align);
        TextOutA(dc, drawing_devicecoord(p.x), drawing_devicecoord(p.y), shown.c_str(), length);

        SelectObject(dc, previousFont);
        DeleteObject(created);
    }
    SelectObject(dc, previousPen);
    DeleteObject(pen);
}
