// The paint of a template tab: the component's lines are computed on
// demand, the module declares which of them make the template, and a screen
// layout draws the page view into the graphics window. When the template
// cannot be drawn the error panel takes its place.
#include "views/template_tab_paint.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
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

// The controls of a template tab: zoom and "Shift", no explode.
void showControls(JointWindow* joint, int zoom)
{
    if (joint->view3d && joint->view3d->window)
        ShowWindow(joint->view3d->window, SW_HIDE);
    if (joint->hwndZoom)
        SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, zoom);
    graphicswindow_showzoom(joint, true);
    graphicswindow_showshift(joint, true);
    graphicswindow_showexplode(joint, false);
}

// Any measurement ends with the drawing it was made on.
void endMeasurement(JointWindow* joint)
{
    if (!joint->hwndShift)
        return;
    measure_cancel();
    graphicswindow_showshift(joint, false);
}

// The status bar and the Print button of a template that is not shown.
void reportNotDrawn(JointWindow* joint, int t, bool save3d)
{
    if (active_joint() != joint)
        return;
    graphicswindow_enablebutton(GW_CMD_PRINT, false);
    if (save3d)
        graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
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
    return LF_WRAPSEAM | (settings_int("FullDiamTemplates") != 0 ? LF_FULLDIAM : 0);
}

LRESULT graphicswindow_painttemplate(HWND window, JointWindow* joint, int t)
{
    measureState.lineDrawn = 0;
    graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
    if (settings_int("DOINGPRINTNOW") != 0 || !joint || t < 0 || t + VIEW_RECORD_TEMPLATE0 > VIEW_RECORD_LAST)
        return DefWindowProcA(window, WM_PAINT, 0, 0);

    const ViewState& view = joint->views[t + VIEW_RECORD_TEMPLATE0];
    showControls(joint, view.zoom);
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
        graphicswindow_showzoom(joint, false);
        graphicswindow_showshift(joint, false);
        InvalidateRect(window, nullptr, TRUE);
        panelOnly(window, joint, t);
        reportNotDrawn(joint, t, false);
        refreshCursor();
        return 0;
    }

    PrintLayout layout(joint);
    layout.setup(joint->odOf(t) * 0.5f, graphicswindow_templateflags(), t, 1, view.zoom, view.panX, view.panY);
    if (layout.preparePaths(0) == 1) {
        joint->addMessage(t + 1, "Nothing to draw");
        graphicswindow_showzoom(joint, false);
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

    const bool noPageSize = settings_int("IgnorePageSize") != 0;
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
    try {
        layout.drawPageView(dc, rect);
    } catch (...) {
        EndPaint(window, &ps);  // the caller paints the error instead
        throw;
    }
    if (joint->messages.find(t, -1, 1)) {
        graphicswindow_showzoom(joint, false);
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
        graphicswindow_enablebutton(GW_CMD_PRINT, status.printable);
        if (status.printable)
            graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, true);
        statusPart(2, status.text.c_str());
        joint->showStatus(t);
    }
    refreshCursor();
    return 0;
}
