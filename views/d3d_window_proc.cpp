// The 3D view window ("kx3DWindow"): its paint computes the joint's lines
// and 3D model when they are missing and renders them; its mouse spins,
// pans, zooms and explodes the model.
#include "views/d3d_window.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "app/joint/view_state.h"
#include "app/settings/settings.h"
#include "platform/win.h"
#include "views/graphics_window.h"
#include "views/view_drag.h"

namespace {

const char* const NOTHING_TO_DISPLAY = "There is nothing to display at this time.";
constexpr int NOTHING_WARNING = static_cast<int>(0x80000000u);
constexpr int NOTHING_ERROR = 0x8000;

// The same test by which graphicswindow_paint3d picks the error panel over the 3D view.
bool has_error(JointWindow* joint)
{
    return messagelist_flag(joint->messages, 1) != 0;
}

void restore_cursor()
{
    // Setting the pointer to where it already is makes Windows choose the cursor for that spot
    // again.
    POINT cursor{};
    if (GetCursorPos(&cursor))
        SetCursorPos(cursor.x, cursor.y);  // the hourglass goes
}

}  // namespace

void d3dwindow_devicelost(JointWindow* joint)
{
    // Deleting the view destroys its window too, so a caller must use neither afterwards. The null
    // pointer lets the next paint of the 3D tab make a new view.
    delete joint->view3d;
    joint->view3d = nullptr;
    joint->invalidate(PS_DISP, CV_MODEL3D, -1);
    // Posted, not sent, so the refresh runs after the paint in progress has returned.
    PostMessageA(joint->hwndDialog, WM_USER_REFRESH, 0, 0);
}

// Each early exit validates the window, since an area left invalid would bring another WM_PAINT.
void d3dwindow_paint(HWND window, JointWindow* joint)
{
    D3DWindow* view = joint->view3d;
    if (!view || !view->d3d || !view->device || (joint->validate(0) & static_cast<int>(ML_ERROR))) {
        ValidateRect(window, nullptr);
        return;
    }
    if (joint->buildStopped) {
        // The graphics window beneath shows that the build was stopped.
        ShowWindow(window, SW_HIDE);
        ValidateRect(window, nullptr);
        return;
    }
    // The hourglass shows only when the model or the cut paths have to be computed.
    if (!joint->isvalid(PS_DISP, CV_MODEL3D, 0) || !joint->isvalid(PS_DISP, CV_CUTPATHS, 0))
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    const ViewState& record = joint->views[VIEW_RECORD_3D];
    // The trackbars write only to the joint's record, so the view takes its zoom and explode from
    // there before each render.
    view->zoom = record.zoom;
    view->explode = record.explode;
    if (!joint->buildFor3D()) {
        view->setBounds(D3DWindow::DEFAULT_BOUNDS);
        // With a null joint this drops the old meshes and builds none. Hiding the window then
        // uncovers the graphics window, which is repainted.
        view->loadScene(nullptr);
        ShowWindow(window, SW_HIDE);
        if (joint->hwndGraphics)
            InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
        if (joint == active_joint())
            joint->showStatus(ROW_WHOLE_JOINT);
        restore_cursor();
        ValidateRect(window, nullptr);
        return;
    }
    bool lost = false;
    if (!has_error(joint)) {
        const int result = view->render(0);
        if (result == 1 || result == 2) {
            ShowWindow(window, SW_HIDE);
            joint->addMessage(NOTHING_WARNING, NOTHING_TO_DISPLAY);
        } else if (result == 5) {
            // From here view and window are dead; the flag keeps the final ValidateRect off the
            // destroyed handle.
            d3dwindow_devicelost(joint);
            lost = true;
        }
    } else {
        // Messages can hold an error even after a successful build; the model is then given up and
        // nothing is rendered.
        joint->invalidate(PS_DISP, CV_MODEL3D, -1);
        view->setBounds(D3DWindow::DEFAULT_BOUNDS);
        view->loadScene(nullptr);
        joint->addMessage(NOTHING_ERROR, NOTHING_TO_DISPLAY);
        ShowWindow(window, SW_HIDE);
    }
    if (joint == active_joint())
        joint->showStatus(ROW_WHOLE_JOINT);
    restore_cursor();
    if (!lost)
        ValidateRect(window, nullptr);
}

LRESULT d3dwindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    JointWindow* joint = joint_fromchild(GetParent(window));
    switch (message) {
    case WM_CREATE:
        // The drag state is shared by all the views, so creating one clears any drag in progress.
        viewDrag.leftDrag = viewDrag.rightDrag = 0;
        viewDrag.panDrag3D = viewDrag.explodeDrag3D = 0;
        viewDrag.zoomCarry3D = 0;
        break;
    case WM_PAINT:
        // A skipped paint goes on to DefWindowProcA, which validates the window without drawing
        // the model.
        if (settings_int("DOINGPRINTNOW") != 0 || !joint || joint->currentView() != VIEW_3D)
            break;
        d3dwindow_paint(window, joint);
        if (!IsWindow(window))
            return 0;  // the view went with a lost device
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        d3dwindow_mouse(window, joint, message, wParam, lParam);
        // Checked after the mouse handler too, so that default handling never gets a destroyed
        // window.
        if (!IsWindow(window))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
