// The paint of a template tab: the component's lines are computed on
// demand, the module declares which of them make the template, and a screen
// layout draws the page view into the graphics window. When the template
// cannot be drawn the error panel takes its place.
#include "views/template_tab_paint.h"

#include "app/frame_windows.h"
#include "app/joint_path_state.h"
#include "app/joint_window.h"
#include "app/module_messages.h"
#include "app/open_joints.h"
#include "app/settings.h"
#include "app/text_utils.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/print_layout.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"
#include "views/measure_state.h"
#include "views/template_tab_status.h"
#include "views/template_virtual_page.h"

#include <optional>

namespace {

constexpr int TRACKBAR_ROOM = 40;  // pixels kept free at the left for the trackbars
constexpr int PAGE_INSET = 10;     // pixels between the window and the page view

int settingInt(const char* key)
{
    const Param* p = settings.get(key);
    return p ? parse_int(p->value) : 0;
}

// The zoom and pan a template tab's record holds, whichever way the record
// names its pan.
template <class View>
void viewSettings(const View& v, int* zoom, int* panX, int* panY)
{
    *zoom = static_cast<int>(v.zoom);
    if constexpr (requires { v.panX; }) {
        *panX = static_cast<int>(v.panX);
        *panY = static_cast<int>(v.panY);
    } else {
        *panX = static_cast<int>(v.pan[0]);
        *panY = static_cast<int>(v.pan[1]);
    }
}

void show(HWND control, bool visible)
{
    if (control)
        ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
}

void enableButton(int command, bool enable)
{
    if (toolBar)
        SendMessageA(toolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELONG(enable ? 1 : 0, 0));
}

void statusPart(int part, const char* text)
{
    if (statusBar)
        SendMessageA(statusBar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

// Setting the cursor where it is makes the window choose its cursor again,
// which ends the hourglass.
void refreshCursor()
{
    POINT at{0, 0};
    GetCursorPos(&at);
    SetCursorPos(at.x, at.y);
}

void showZoom(JointWindow* joint, int zoom)
{
    if (joint->view3d)
        show(joint->view3d->window, false);
    if (joint->hwndZoom)
        SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, zoom);
    show(joint->hwndZoom, true);
    show(joint->hwndZoomIn, true);
    show(joint->hwndZoomOut, true);
    show(joint->hwndShift, true);
    show(joint->hwndExplode, false);
    show(joint->hwndExplodeAsm, false);
    show(joint->hwndExplodeExp, false);
}

void hideZoom(JointWindow* joint)
{
    show(joint->hwndZoom, false);
    show(joint->hwndZoomIn, false);
    show(joint->hwndZoomOut, false);
}

// Any measurement ends with the drawing it was made on.
void endMeasurement(JointWindow* joint)
{
    if (!joint->hwndShift)
        return;
    measure_cancel();
    show(joint->hwndShift, false);
}

// The status bar and the Print button of a template that is not shown.
void reportNotDrawn(JointWindow* joint, int t, bool save3d)
{
    if (active_joint() != joint)
        return;
    enableButton(CMD_PRINT, false);
    if (save3d)
        enableButton(CMD_SAVE3DIMAGE, false);
    statusPart(2, "");
    statusPart(1, "");
    joint->showStatus(t);
}

void panelOnly(HWND window, JointWindow* joint, int t)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    graphicswindow_drawerrors(window, dc, joint, t);
    EndPaint(window, &ps);
}

// The printer's page metrics come back at every exit of a paint that put a
// virtual page in their place.
class MetricsKeeper {
public:
    MetricsKeeper() : saved_(pageMetrics) {}
    ~MetricsKeeper() { pageMetrics = saved_; }
    MetricsKeeper(const MetricsKeeper&) = delete;
    MetricsKeeper& operator=(const MetricsKeeper&) = delete;

private:
    PageMetrics saved_;
};

void replayMeasurement(HWND window)
{
    if (!measureState.active || !measureState.joint || !measureState.joint->hwndGraphics)
        return;
    measureState.replay = 3;
    SendMessageA(window, WM_MOUSEMOVE, 0, 0);
    measureState.replay = 0;
}

}  // namespace

int graphicswindow_templateflags()
{
    return LF_WRAPSEAM | (settingInt("FullDiamTemplates") != 0 ? LF_FULLDIAM : 0);
}

LRESULT graphicswindow_painttemplate(HWND window, JointWindow* joint, int t)
{
    measureState.lineDrawn = 0;
    enableButton(CMD_SAVE3DIMAGE, false);
    if (settingInt("DOINGPRINTNOW") != 0 || !joint || t < 0 || t + 2 >= JOINT_VIEW_COUNT)
        return DefWindowProcA(window, WM_PAINT, 0, 0);

    int zoom = 0, panX = 0, panY = 0;
    viewSettings(joint->views[t + 2], &zoom, &panX, &panY);
    showZoom(joint, zoom);
    const char* name = joint->componentName(t);
    if (!name || !*name || *name == '-')
        return DefWindowProcA(window, WM_PAINT, 0, 0);

    if (!joint->isvalid(PS_DISP, CV_CUTPATHS, t))
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));  // a computation follows
    joint->pathsFor(t, PS_DISP);
    RECT rect{0, 0, 0, 0};
    GetClientRect(window, &rect);
    rect.left += TRACKBAR_ROOM;
    if (!joint->messages.find(t, -1, 1))
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(t), PS_DISP);
    if (joint->messages.find(t, -1, 1)) {
        hideZoom(joint);
        show(joint->hwndShift, false);
        InvalidateRect(window, nullptr, TRUE);
        panelOnly(window, joint, t);
        reportNotDrawn(joint, t, false);
        refreshCursor();
        return 0;
    }

    PrintLayout layout(joint);
    layout.setup(joint->odOf(t) * 0.5f, graphicswindow_templateflags(), t, 1, zoom, panX, panY);
    if (layout.preparePaths(0) == 1) {
        joint->addMessage(t + 1, "Nothing to draw");
        hideZoom(joint);
        endMeasurement(joint);
        panelOnly(window, joint, t);
        reportNotDrawn(joint, t, true);
        refreshCursor();
        return 0;
    }
    rect.left += PAGE_INSET;
    rect.top += PAGE_INSET;
    rect.right -= PAGE_INSET;
    rect.bottom -= PAGE_INSET;

    const bool noPageSize = settingInt("IgnorePageSize") != 0;
    std::optional<MetricsKeeper> printerMetrics;
    if (noPageSize) {
        printerMetrics.emplace();
        virtualpage_place(layout);
    } else {
        float x = 0, y = 0;
        layout.placeOnPages(&x, &y);
    }
    layout.originX = layout.extents.x;
    layout.originY = layout.extents.y;

    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    layout.drawPageView(dc, rect);
    if (joint->messages.find(t, -1, 1)) {
        hideZoom(joint);
        endMeasurement(joint);
        graphicswindow_drawerrors(window, dc, joint, t);
        EndPaint(window, &ps);
        reportNotDrawn(joint, t, true);
        refreshCursor();
        return 0;
    }
    EndPaint(window, &ps);

    replayMeasurement(window);
    if (active_joint() == joint) {
        const PageStatus status =
            graphicswindow_pagestatus(static_cast<long long>(layout.pageCols) * layout.pageRows, noPageSize);
        enableButton(CMD_PRINT, status.printable);
        if (status.printable)
            enableButton(CMD_SAVE3DIMAGE, true);
        statusPart(2, status.text.c_str());
        joint->showStatus(t);
    }
    refreshCursor();
    return 0;
}
