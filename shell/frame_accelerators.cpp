// The accelerator-only commands 0x8000 + n: tab focus, the trackbars, the
// view reset, the curve resolution, refreshing every preview, the two
// preview switches and the measuring button. Each needs an active joint
// unless it works on the settings.
#include "shell/frame_window.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/frame_command_steps.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"
#include "views/measure_state.h"

namespace {

enum : int {
    TAB_LAST_DIGIT = 9,   // Ctrl+0 to Ctrl+9
    TAB_3D = 10,          // Ctrl+R
    FOCUS_ZOOM = 11,      // Ctrl+W
    FOCUS_EXPLODE = 12,   // Ctrl+E
    RESET_VIEW = 13,      // Ctrl+H
    FOCUS_DIALOG = 14,    // F2
    RESOLUTION_FIRST = 15,  // F8 to F12
    RESOLUTION_LAST = 19,
    REFRESH_ALL = 22,     // F5
    FULL_DIAMETER = 23,   // Ctrl+F
    IGNORE_PAGE = 24,     // Ctrl+T
    MEASURE_BUTTON = 25,  // Ctrl+L
};

const char* const RESOLUTIONS[] = {"Fastest", "Fast", "Medium", "Good Resolution", "Best Resolution"};

int viewTabs(JointWindow* joint)
{
    int bits = 0;
    joint->proc(joint->hwndDialog, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&bits));
    return bits;
}

int tabCount(JointWindow* joint)
{
    return static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
}

void focusTab(JointWindow* joint, int tab)
{
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
}

void focusTrackbar(JointWindow* joint, HWND trackbar)
{
    if (!joint->hwndTabs || !trackbar)
        return;
    focusTab(joint, static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETCURSEL, 0, 0)));
    SetFocus(trackbar);
}

// The 3D tab back to its first orientation, pan, explode and zoom; a
// template tab back to its centred page grid (its other fields stay).
void resetView(JointWindow* joint)
{
    if (!joint->hwndTabs || !joint->hwndGraphics)
        return;
    const int tab = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETCURSEL, 0, 0));
    const int bits = viewTabs(joint);
    if ((bits & VT_3D) && tab == tabCount(joint) - 1) {
        ViewState& view = joint->views[VIEW_RECORD_3D];
        view.set3DOrientation();
        view.set3DDefaults();
    } else {
        // Record 1 is the prompt tab's: without a prompt tab the first tab
        // is the first template's, record 2.
        const int record = tab + ((bits & VT_PROMPT) ? VIEW_RECORD_PROMPT : VIEW_RECORD_TEMPLATE0);
        if (record < 0 || record > VIEW_RECORD_LAST)
            return;
        ViewState& view = joint->views[record];
        view.panX = view.panY = VIEW_PAN_CENTRE;
        view.zoom = VIEW_ZOOM_TEMPLATE;
    }
    InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
}

// Every 3D view is made anew, at the new resolution, when its tab next paints.
void setResolution(const char* text)
{
    if (Param* setting = settings.get("Resolution"))
        setting->set(text, 0);
    joints_refreshall();
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointWindow* joint = joints[i];
        if (!joint->view3d)
            continue;
        delete joint->view3d;
        joint->view3d = nullptr;
        joint->invalidate(PS_DISP, CV_MODEL3D, 0);
    }
    joints_repaint(1);
}

void refreshAll()
{
    joints_refreshall();
    joints_repaint(1);
}

void toggle(const char* key)
{
    if (Param* setting = settings.get(key))
        setting->set(settings_int(key) != 0 ? "0" : "1", 0);
    refreshAll();
}

void measureButton(JointWindow* joint)
{
    if (!joint->hwndShift)
        return;
    if (SendMessageA(joint->hwndShift, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED)) {
        measure_cancel();
        measureState.active = 0;
        if (joint->hwndGraphics)
            InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
    } else {
        SendMessageA(joint->hwndShift, BM_SETCHECK, BST_CHECKED, 0);
    }
}

// The commands that need an active joint.
void jointCommand(HWND frame, JointWindow* joint, int n)
{
    if (n <= TAB_LAST_DIGIT) {
        if (joint->hwndTabs && tabCount(joint) > n)
            focusTab(joint, n);
        return;
    }
    switch (n) {
    case TAB_3D:
        if (joint->hwndTabs && (viewTabs(joint) & VT_3D))
            focusTab(joint, tabCount(joint) - 1);
        break;
    case FOCUS_ZOOM: focusTrackbar(joint, joint->hwndZoom); break;
    case FOCUS_EXPLODE: focusTrackbar(joint, joint->hwndExplode); break;
    case RESET_VIEW: resetView(joint); break;
    case FOCUS_DIALOG:
        if (joint->hwndDialog)
            focus_return(frame, joint);
        break;
    case MEASURE_BUTTON: measureButton(joint); break;
    default: break;
    }
}

}  // namespace

void frame_acceleratorcommand(HWND frame, int n)
{
    if (n >= RESOLUTION_FIRST && n <= RESOLUTION_LAST) {
        setResolution(RESOLUTIONS[n - RESOLUTION_FIRST]);
        return;
    }
    switch (n) {
    case REFRESH_ALL: refreshAll(); return;
    case FULL_DIAMETER: toggle("FullDiamTemplates"); return;
    case IGNORE_PAGE: toggle("IgnorePageSize"); return;
    default: break;
    }
    if (JointWindow* joint = active_joint(); joint && n >= 0)
        jointCommand(frame, joint, n);
}
