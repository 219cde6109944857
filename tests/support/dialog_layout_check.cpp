// The dialog layout check: places from the window rectangles, covering from
// the rendered pixels (a control's own picture against the dialog's), text
// widths from the control's font through the drawing interface.
#include "support/dialog_layout_check.h"

#include "platform/testing/harness.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// Room an edit and a combo box keep beside their text (frame and margins;
// the combo's arrow button), in pixels.
constexpr int EDIT_MARGINS = 6;
// The 6 of an edit plus 20 for the arrow button, so text 80 pixels wide needs a combo box of 106.
constexpr int COMBO_MARGINS = 6 + 20;
// A check box's box and gap; a push button's frame.
constexpr int BOX_MARGINS = 20;
constexpr int BUTTON_MARGINS = 4;
// A channel difference below this is anti-aliasing, not another picture.
constexpr int SAME_COLOUR = 40;

// Names a control in a fault line by class, id and text, for example: Edit 1000 "6.625".
std::string describe(HWND control)
{
    const tubrix_test::WindowInfo i = tubrix_test::info(control);
    std::ostringstream out;
    out << i.className << " " << i.id << " \"" << i.text << "\"";
    return out.str();
}

DWORD styleOf(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)); }

// Frames and group boxes surround other controls, which are painted inside their rectangles. The
// caller therefore leaves them out of the covering and text checks, but still checks their place.
bool isFrame(HWND control)
{
    const std::string cls = tubrix_test::info(control).className;
    const DWORD style = styleOf(control);
    if (cls == "Button")
        return (style & BS_TYPEMASK) == BS_GROUPBOX;
    if (cls == "Static") {
        // The static types are numbers in the low bits, not separate flags, so the style is masked
        // first and then compared for equality.
        const DWORD type = style & SS_TYPEMASK;
        return type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_BLACKFRAME ||
               type == 0x8 || type == 0x9;  // grey and white frames
    }
    return false;
}

// Static types that show a picture or draw themselves are left out, since their window text need
// not appear on screen.
bool isTextStatic(HWND control)
{
    if (tubrix_test::info(control).className != "Static")
        return false;
    const DWORD type = styleOf(control) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// Window rectangles come in screen coordinates. Both corners are moved into the dialog's client
// coordinates so that they can be held against its client rectangle and used as pixel positions in
// its picture.
RECT rectInDialog(HWND dialog, HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Width and height the text takes in the control's font, wrapped at the
// given width when wrap is set.
SIZE textExtent(HWND control, const std::string& text, int width, bool wrap, bool prefix)
{
    HDC dc = CreateCompatibleDC(nullptr);
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    // A control that reports no font is measured in the default GUI font. The previous object is
    // kept because it must be selected again before the context is deleted.
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, width, 0};
    // DT_CALCRECT draws nothing and resizes the rectangle instead: wrapped text grows downwards, a
    // single line to the right. With prefix set, "&Frame" measures as "Frame"; without it the
    // ampersand takes up width.
    DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX));
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Each channel must differ by less than 40, so 0 and 39 count as near but 0 and 40 do not. Alpha
// is not compared.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < SAME_COLOUR && std::abs(qGreen(a) - qGreen(b)) < SAME_COLOUR &&
           std::abs(qBlue(a) - qBlue(b)) < SAME_COLOUR;
}

// The control's own opaque pixels that are not plain dialog face, and how
// many of them the dialog shows otherwise.
void inkShown(const QImage& dialog, const QImage& own, QPoint at, int& ink, int& lost)
{
    // A Windows colour holds red in its lowest byte and blue in its third, so the channels are
    // taken apart and passed to qRgb one by one.
    const DWORD f = GetSysColor(COLOR_BTNFACE);
    const QRgb face = qRgb(static_cast<int>(f & 0xFF), static_cast<int>((f >> 8) & 0xFF), static_cast<int>((f >> 16) & 0xFF));
    ink = lost = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            const QRgb mine = own.pixel(x, y);
            // Translucent pixels and those close to the face colour say nothing about covering.
            // Pixels beyond the dialog have no counterpart to compare, and the place check reports
            // such controls.
            if (qAlpha(mine) < 250 || near(mine, face) || !dialog.rect().contains(p))
                continue;
            ++ink;
            if (!near(dialog.pixel(p), mine))
                ++lost;
        }
}

void checkText(HWND control, const RECT& client, std::vector<std::string>& faults)
{
    const std::string cls = tubrix_test::info(control).className;
    const std::string text = tubrix_test::text(control);
    if (text.empty())
        return;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    std::ostringstream fault;
    if (isTextStatic(control)) {
        const DWORD type = styleOf(control) & SS_TYPEMASK;
        // Left, centred and right statics break their text at the control's width, so for them the
        // height usually decides. The other two types stay on one line.
        const bool wrap = type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP;
        const SIZE need = textExtent(control, text, width, wrap, !(styleOf(control) & SS_NOPREFIX));
        // One pixel of slack: in a control 100 wide, a need of 101 passes and 102 is a fault.
        if (need.cx > width + 1 || need.cy > height + 1)
            fault << describe(control) << " needs " << need.cx << " x " << need.cy << " of " << width << " x " << height;
    } else if (cls == "Edit" && !(styleOf(control) & ES_MULTILINE)) {
        // Edits show an ampersand as it is, so it is measured too. Multi-line edits are not
        // checked.
        const SIZE need = textExtent(control, text, width, false, false);
        if (need.cx + EDIT_MARGINS > width)
            fault << describe(control) << " needs " << need.cx + EDIT_MARGINS << " of " << width;
    } else if (cls == "Button" && (styleOf(control) & BS_TYPEMASK) != BS_GROUPBOX &&
               !(styleOf(control) & (BS_BITMAP | BS_ICON))) {
        const DWORD kind = styleOf(control) & BS_TYPEMASK;
        // A check box or radio button drawn as a push button has no box beside its text. For text
        // 50 pixels wide, a boxed button needs 70 and a push button 54.
        const bool box = kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && !(styleOf(control) & BS_PUSHLIKE);
        const SIZE need = textExtent(control, text, width, false, true);
        if (need.cx + (box ? BOX_MARGINS : BUTTON_MARGINS) > width)
            fault << describe(control) << " needs " << need.cx + (box ? BOX_MARGINS : BUTTON_MARGINS) << " of "
                  << width;
    } else if (cls == "ComboBox") {
        const SIZE need = textExtent(control, text, width, false, false);
        if (need.cx + COMBO_MARGINS > width)
            fault << describe(control) << " needs " << need.cx + COMBO_MARGINS << " of " << width;
    }
    if (!fault.str().empty())
        faults.push_back("text cut: " + fault.str());
}

}  // namespace

// Takes the dialog's picture once, then puts each visible child through the place, covering and
// text checks in turn. One control can therefore give up to three lines.
std::vector<std::string> dialogLayoutFaults(HWND dialog)
{
    std::vector<std::string> faults;
    RECT client{};
    GetClientRect(dialog, &client);
    const bool scrolls = (styleOf(dialog) & WS_VSCROLL) != 0;
    const QImage shown = tubrix_test::pixels(dialog).convertToFormat(QImage::Format_ARGB32);
    for (HWND control : tubrix_test::children(dialog)) {
        if (!IsWindowVisible(control))
            continue;
        const RECT r = rectInDialog(dialog, control);
        // Right and bottom edges are exclusive, so a control that ends exactly at the client edge
        // is inside. A scroll bar excuses only the bottom edge.
        if (r.left < client.left || r.top < client.top || r.right > client.right ||
            (!scrolls && r.bottom > client.bottom)) {
            std::ostringstream out;
            out << "outside: " << describe(control) << " at " << r.left << "," << r.top << " - " << r.right << ","
                << r.bottom << " in " << client.right << " x " << client.bottom;
            faults.push_back(out.str());
        }
        if (isFrame(control))
            continue;
        const QImage own = tubrix_test::pixels(control).convertToFormat(QImage::Format_ARGB32);
        int ink = 0, lost = 0;
        inkShown(shown, own, QPoint(r.left, r.top), ink, lost);
        // Both limits must be passed. Of 30 ink pixels, 4 lost are accepted and 5 are a fault; of
        // 200, 20 are accepted and 21 are a fault.
        if (lost > 4 && lost * 10 > ink) {
            std::ostringstream out;
            out << "covered: " << describe(control) << " (" << lost << " of " << ink << " pixels)";
            faults.push_back(out.str());
        }
        // Text is measured against the client area, which leaves out any border that the window
        // rectangle includes.
        RECT inner{};
        GetClientRect(control, &inner);
        checkText(control, inner, faults);
    }
    return faults;
}

void saveDialogPicture(HWND dialog, const std::string& name)
{
    const char* folder = std::getenv("TUBRIX_DIALOG_PICTURES");
    // An empty variable counts as unset.
    if (!folder || !*folder)
        return;
    QDir().mkpath(folder);
    tubrix_test::pixels(dialog).save(QString::fromUtf8(folder) + "/" + QString::fromStdString(name) + ".png");
}
