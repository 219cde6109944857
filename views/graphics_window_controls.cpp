// The graphics window and its controls: the zoom and explode trackbars with
// their labels, the "Shift" toggle, the shared tab font, and the trackbars'
// notifications.
#include "views/graphics_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "platform/win.h"

#include <cstring>

HFONT tabFont = nullptr;

namespace {

constexpr int TRACKBAR_X = 10;
constexpr int TRACKBAR_WIDTH = 30;
constexpr int TRACKBAR_HEIGHT = 100;
constexpr int ZOOM_Y = 30;
constexpr int EXPLODE_Y = 180;
constexpr int TRACK_MAX = 1000;
constexpr int LABEL_WIDTH = 35;
constexpr int LABEL_HEIGHT = 18;
// The trackbar moves by one on an arrow key before it reports; the handler
// adds nine more.
constexpr int ARROW_EXTRA = 9;

HWND create_label(HWND parent, const char* text)
{
    return CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, LABEL_WIDTH, LABEL_HEIGHT,
                           parent, nullptr, nullptr, nullptr);
}

// Labels above (before) and below (after) a trackbar.
void attach_labels(HWND trackbar, HWND above, HWND below)
{
    if (!trackbar)
        return;
    SendMessageA(trackbar, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(above));
    SendMessageA(trackbar, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(below));
}

void set_font(HWND window)
{
    if (window)
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(tabfont_get()), TRUE);
}

void show(HWND window, bool visible)
{
    if (window)
        ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

}  // namespace

HFONT tabfont_get()
{
    if (tabFont)
        return tabFont;
    HDC dc = GetDC(frameWindow);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(frameWindow, dc);
    LOGFONTA font{};
    font.lfHeight = -MulDiv(10, dpi, 72);
    font.lfWeight = FW_NORMAL;
    // Where this face is missing the font layer takes its default sans serif
    // at the same height.
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    tabFont = CreateFontIndirectA(&font);
    return tabFont;
}

HWND create_trackbar(HWND parent, int id, int y, int min, int max, int pos)
{
    HWND bar = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control", WS_CHILD | TBS_VERT | TBS_NOTICKS, TRACKBAR_X,
                               y, TRACKBAR_WIDTH, TRACKBAR_HEIGHT, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!bar)
        return nullptr;
    SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELONG(min, max));
    SendMessageA(bar, TBM_SETPAGESIZE, 0, max / 5);
    SendMessageA(bar, TBM_SETPOS, TRUE, pos);
    SetFocus(bar);
    return bar;
}

void graphicswindow_create(JointWindow* joint, HWND parent)
{
    if (!joint)
        return;
    HWND window = CreateWindowExA(0, "kxGraphicsWindow", "", WS_CHILD | WS_VISIBLE, 100, 100, 100, 100, parent,
                                  nullptr, nullptr, nullptr);
    joint->hwndGraphics = window;
    if (!window)
        return;
    // The preview lies over the tab control's display area; a new sibling
    // starts beneath the older ones, so bring it up or the tab control's
    // page would cover it.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    joint->hwndZoom = create_trackbar(window, GW_ZOOM_ID, ZOOM_Y, 0, TRACK_MAX, 0);
    joint->hwndZoomIn = create_label(window, "in");
    joint->hwndZoomOut = create_label(window, "out");
    attach_labels(joint->hwndZoom, joint->hwndZoomIn, joint->hwndZoomOut);

    joint->hwndExplode = create_trackbar(window, GW_EXPLODE_ID, EXPLODE_Y, 0, TRACK_MAX, 0);
    joint->hwndExplodeAsm = create_label(window, "asm");
    joint->hwndExplodeExp = create_label(window, "exp");
    attach_labels(joint->hwndExplode, joint->hwndExplodeAsm, joint->hwndExplodeExp);

    // A toggle the program checks and unchecks itself.
    joint->hwndShift = CreateWindowExA(3, "BUTTON", "Shift", WS_CHILD | WS_VISIBLE | BS_PUSHLIKE | BS_CHECKBOX, 1,
                                       310, 36, 24, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(GW_SHIFT_ID)),
                                       nullptr, nullptr);
    show(joint->hwndShift, false);

    for (HWND control : {joint->hwndZoomIn, joint->hwndZoomOut, joint->hwndExplodeAsm, joint->hwndExplodeExp,
                         joint->hwndShift})
        set_font(control);
}

void graphicswindow_showzoom(JointWindow* joint, bool visible)
{
    show(joint->hwndZoom, visible);
    show(joint->hwndZoomIn, visible);
    show(joint->hwndZoomOut, visible);
}

void graphicswindow_showexplode(JointWindow* joint, bool visible)
{
    show(joint->hwndExplode, visible);
    show(joint->hwndExplodeAsm, visible);
    show(joint->hwndExplodeExp, visible);
}

void graphicswindow_showshift(JointWindow* joint, bool visible)
{
    show(joint->hwndShift, visible);
}

void graphicswindow_enablebutton(int command, bool enable)
{
    if (toolBar)
        SendMessageA(toolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), enable ? TRUE : FALSE);
}

void graphicswindow_trackbar(HWND window, JointWindow* joint, WPARAM wParam, LPARAM lParam)
{
    if (!joint)
        return;
    const WORD code = LOWORD(wParam);
    if (code == TB_ENDTRACK)
        return;
    // The record of the tab in front; a joint without tabs has none.
    const int view = joint->currentView();
    if (view == VIEW_NONE)
        return;
    const int r = view + VIEW_RECORD_TEMPLATE0;
    if (r < 0 || r > VIEW_RECORD_LAST)
        return;
    HWND bar = reinterpret_cast<HWND>(lParam);
    int pos = static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0));
    if (code == TB_LINEUP)
        pos = pos <= ARROW_EXTRA ? 0 : pos - ARROW_EXTRA;
    else if (code == TB_LINEDOWN)
        pos = pos > TRACK_MAX - 10 ? TRACK_MAX : pos + ARROW_EXTRA;
    if (bar == joint->hwndZoom)
        joint->views[r].zoom = pos;
    else if (bar == joint->hwndExplode)
        joint->views[r].explode = pos;
    else
        return;
    InvalidateRect(window, nullptr, FALSE);
}
