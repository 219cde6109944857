// The paint of the 3D tab: makes sure the joint has a working 3D view
// (freeing the hidden views of other joints when the first try fails), shows
// the tab's controls, and lets the view render 50 ms later.
#include "views/graphics_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "platform/win.h"
#include "views/d3d_window.h"

namespace {

const char* const NO_VIDEO_MEMORY =
    "Could not initialize Direct3D window. Possibly ran out of video memory. Try closing another joint's 3D "
    "preview window.";
const char* const NO_DIRECT3D =
    "Could not initialize Direct3D window. DirectX 9 or above may not be properly installed on this PC. Run dxdiag "
    "from the command prompt to check.";

const char* const BUILD_STOPPED_TEXT =
    "Building the 3D view was stopped (Esc). Choose a tab, or change the joint, to build it again.";

bool works(const D3DWindow* view)
{
    return view && view->d3d && view->device;
}

bool printing()
{
    return settings_int("DOINGPRINTNOW") != 0;
}

// An ordinary joint whose window is open and that keeps a 3D view.
bool holds_view(const JointWindow* joint)
{
    return joint->hwndChild && !joint->hostJoint && joint->view3d;
}

void drop_view(JointWindow* joint)
{
    delete joint->view3d;
    joint->view3d = nullptr;
}

// Frees the 3D views of the joints whose 3D tab is not in front.
void free_hidden_views()
{
    d3dwindow_freehidden(nullptr);
}

// Gives the joint a working 3D view, or none.
void make_view(HWND window, JointWindow* joint)
{
    if (joint->view3d) {
        // A view that lost its device is dropped; the next paint tries again.
        if (!works(joint->view3d))
            drop_view(joint);
        return;
    }
    joint->view3d = new D3DWindow(joint, window);
    if (works(joint->view3d))
        return;
    drop_view(joint);
    joint->invalidate(PS_DISP, CV_MODEL3D, 0);
    free_hidden_views();
    joint->view3d = new D3DWindow(joint, window);
    if (!works(joint->view3d))
        drop_view(joint);
}

void report_no_view(HWND window, JointWindow* joint)
{
    int holding = 0;
    for (size_t i = 0; i < joints.size(); ++i)
        if (holds_view(joints[i]))
            ++holding;
    joint->addMessage(static_cast<int>(ML_ERROR), holding > 0 ? NO_VIDEO_MEMORY : NO_DIRECT3D);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    graphicswindow_drawerrors(window, dc, joint, ROW_WHOLE_JOINT);
    EndPaint(window, &paint);
    // Drops the message too, so that the next paint tries afresh.
    joint->invalidate(PS_DISP, CV_ALL, -1);
}

void show_controls(JointWindow* joint)
{
    const ViewState& record = joint->views[VIEW_RECORD_3D];
    if (joint->hwndZoom)
        SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, record.zoom);
    graphicswindow_showzoom(joint, true);
    graphicswindow_showshift(joint, true);
    if (!joint->hwndExplode)
        return;
    int canExplode = 0;
    joint->proc(joint->hwndDialog, WM_USER_CANEXPLODE, 0, reinterpret_cast<LPARAM>(&canExplode));
    graphicswindow_showexplode(joint, canExplode != 0);
    if (canExplode)
        SendMessageA(joint->hwndExplode, TBM_SETPOS, TRUE, record.explode);
}

void clear_status_parts()
{
    if (!statusBar)
        return;
    SendMessageA(statusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(""));
    SendMessageA(statusBar, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>(""));
}

}  // namespace

void graphicswindow_paint3d(HWND window, JointWindow* joint)
{
    if (printing()) {
        graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
        return;
    }
    const bool active = joint == active_joint();
    if (active)
        graphicswindow_enablebutton(GW_CMD_PRINT, false);

    make_view(window, joint);
    if (!joint->view3d)
        report_no_view(window, joint);

    show_controls(joint);

    D3DWindow* view = joint->view3d;
    if (!works(view) || !view->window) {
        graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
        return;
    }
    if (joint->buildStopped) {
        ShowWindow(view->window, SW_HIDE);
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        graphicswindow_drawpanel(window, dc, BUILD_STOPPED_TEXT);
        EndPaint(window, &paint);
        graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
        if (active) {
            joint->showStatus(ROW_WHOLE_JOINT);
            clear_status_parts();
        }
        return;  // no timer: nothing is built until the joint changes or a tab is chosen
    }
    if (messagelist_flag(joint->messages, 1) || (joint->validate(0) & static_cast<int>(ML_ERROR))) {
        ShowWindow(view->window, SW_HIDE);
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        graphicswindow_drawerrors(window, dc, joint, ROW_WHOLE_JOINT);
        EndPaint(window, &paint);
        graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
    } else {
        ShowWindow(view->window, SW_SHOW);
        graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, true);
    }
    if (active) {
        joint->showStatus(ROW_WHOLE_JOINT);
        clear_status_parts();
    }
    SetTimer(window, GW_TIMER_3D, GW_TIMER_3D_MS, nullptr);
}
