// The window procedure of the graphics window ("kxGraphicsWindow"): paints
// the tab in front, repaints the 3D view after a 3D-tab paint, and passes the
// trackbars, the "Shift" button and the mouse on.
#include "views/graphics_window.h"

#include "app/common/bitmap_utils.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "geometry/point_range_error.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/template_tab_paint.h"
#include "views/view_drag.h"

void graphicswindow_paintprompt(HWND window, JointWindow* joint)
{
    const bool active = joint == active_joint();
    graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
    if (active)
        graphicswindow_enablebutton(GW_CMD_PRINT, false);
    if (joint->view3d && joint->view3d->window)
        ShowWindow(joint->view3d->window, SW_HIDE);
    graphicswindow_showzoom(joint, false);
    graphicswindow_showexplode(joint, false);
    graphicswindow_showshift(joint, false);

    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    if (HBITMAP picture = joint->bitmap(0)) {
        bitmap_center(dc, picture, client);
        DeleteObject(picture);
    }
    EndPaint(window, &paint);
    if (active)
        joint->showStatus(ROW_PROMPT);
}

LRESULT graphicswindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    JointWindow* joint = joint_fromchild(window);
    switch (message) {
    case WM_CREATE:
        viewDrag.leftDrag = viewDrag.rightDrag = viewDrag.panDrag3D = viewDrag.explodeDrag3D = 0;
        measure_reset();
        break;
    case WM_PAINT: {
        if (!joint)
            break;
        const int view = joint->currentView();
        // A line asked for a point it does not have: the joint lists the
        // error and shows it, and the program goes on with its joints.
        try {
            if (view == VIEW_PROMPT)
                graphicswindow_paintprompt(window, joint);
            else if (view == VIEW_3D)
                graphicswindow_paint3d(window, joint);
            else if (view >= 0)
                return graphicswindow_painttemplate(window, joint, view);
        } catch (const PointRangeError&) {
            graphicswindow_paintfailed(window, joint, view);
            return 0;
        }
        break;
    }
    case WM_TIMER:
        KillTimer(window, wParam);
        if (joint && joint->view3d && joint->view3d->window)
            InvalidateRect(joint->view3d->window, nullptr, FALSE);
        break;
    case WM_VSCROLL:
        graphicswindow_trackbar(window, joint, wParam, lParam);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == GW_SHIFT_ID)
            graphicswindow_shiftclicked(window, joint);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        graphicswindow_mouse(window, joint, message, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
