// The procedure of every module dialog (and of the hidden dialog of hosted
// joints): the module's messages go to its Proc, a parameter change
// invalidates at once and recomputes through timer 1 a delay after the last
// change, and tall dialogs follow their scroll position.
#include "app/joint/joint_dialog_proc.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_views.h"
#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/common/posted_text.h"
#include "app/settings/settings.h"
#include "geometry/shape_params.h"
#include "platform/win.h"

#include <string>

namespace {

constexpr UINT_PTR RECOMPUTE_TIMER = 1;
constexpr int COMPONENT_MAX = 71;

// The index alone is not enough: a slot within the table's range can still be null.
bool hasModule(JointWindow* joint)
{
    return joint && joint->moduleIndex >= 0 && joint->moduleIndex < MODULE_TABLE_SIZE &&
           moduleTable[joint->moduleIndex];
}

// Brings the shapes in line with the current parameters: a missing one is created, one of the
// wrong type is replaced, and the result is updated. The walk stops at the first empty component
// name, so components after a gap are not reached.
void refreshShapes(JointWindow* joint)
{
    for (int i = 0; i < COMPONENT_MAX && joint->componentName(i)[0]; ++i) {
        ShapeParams* s = joint->shape(i);
        if (!s) {
            joint->setShape(i, nullptr);
            s = create_shapeparams(joint->componentType(i), joint, i);
            joint->setShape(i, s);
        }
        if (s && s->getType() != joint->componentType(i)) {
            delete s;
            s = create_shapeparams(joint->componentType(i), joint, i);
            joint->setShape(i, s);
        }
        // Creation can yield null for a component type that has no shape.
        if (s)
            s->update();
    }
}

// Stale lines are dropped at once, but the recompute waits. Setting a timer with the same id
// restarts its countdown, so a burst of changes ends in one recompute: with the default 450 ms,
// changes at 0, 200 and 400 ms lead to one at about 850 ms.
void refresh(HWND dialog, JointWindow* joint, WPARAM wParam, LPARAM lParam)
{
    const UINT delay = wParam ? static_cast<UINT>(wParam) : REFRESH_DEFAULT_DELAY_MS;
    if (!joint)
        return;
    joint->invalidate(PS_DISP, CV_ALL, -1);
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->setName(nullptr, 0);
    if (hasModule(joint)) {
        // The module hears of the change before the shapes are refreshed, so they pick up
        // parameters it adjusts in reply. It gets wParam as sent: 0 stays 0 even though the timer
        // uses 450.
        joint->proc(dialog, WM_USER_PARAMSCHANGED, wParam, lParam);
        refreshShapes(joint);
    }
    // A hosted joint starts no recompute timer here.
    if (!joint->hostJoint)
        SetTimer(dialog, RECOMPUTE_TIMER, delay, nullptr);
    if (joint == active_joint() && statusBar) {
        for (WPARAM part : {0, 2, 1})
            SendMessageA(statusBar, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(""));
    }
}

// Builds no lines itself: it drops the stored ones, tells the other joints and asks for a repaint.
void recompute(JointWindow* joint)
{
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->invalidate(PS_DISP, CV_ALL, -1);
    const int view = joint->currentView();
    // Each message carries its own copy of the name, released by the
    // receiving dialog: this joint may be renamed or closed before it is read.
    const std::string name = joint->getS("JointName");
    for (size_t i = 0; i < joints.size(); ++i) {
        JointWindow* other = joints[i];
        if (other != joint && other->hwndDialog) {
            const LPARAM copy = posted_text_copy(name.c_str());
            // A posted copy belongs to the receiver; when posting fails nobody will receive it, so
            // it is released here.
            if (!PostMessageA(other->hwndDialog, WM_USER_JOINTCHANGED, 0, copy))
                posted_text_release(copy);
        }
    }
    if ((view >= 0 || view == VIEW_3D) && joint->hwndGraphics)
        InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
}

// Overrides the position the dialog is about to take, so that a move or resize cannot undo the
// scrolling. V_SCROLL_POS counts thousandths of the height that does not fit: a dialog 900 high in
// a client area of 500 at position 250 gets y = -(400 / 1000 * 250) = -100, and at 1000 y = -400,
// where the bottom edges meet.
void keepScrollPosition(HWND dialog, JointWindow* joint, WINDOWPOS* pos)
{
    if (!joint || !joint->hasVScroll() || !joint->hwndChild || !pos)
        return;
    const int scroll = joint->getI("V_SCROLL_POS");
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(joint->hwndChild, &client);
    const int h = window.bottom - window.top;
    const int c = client.bottom - client.top;
    pos->x = 0;
    if (h < c)
        pos->y = 0;
    else
        pos->y = -static_cast<int>(static_cast<float>(h - c) / 1000.0f * static_cast<float>(scroll));
}

}  // namespace

INT_PTR jointdlg_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    JointWindow* joint = joint_fromchild(dialog);
    // Must come before the range test below: 0x8013 lies inside the module range, and that branch
    // would pass on the raw lParam and never release the copy. The release happens even when there
    // is no module to tell.
    if (message == WM_USER_JOINTCHANGED) {
        if (hasModule(joint))
            joint->proc(dialog, message, wParam, reinterpret_cast<LPARAM>(posted_text(lParam)));
        posted_text_release(lParam);
        return 0;
    }
    // WM_USER_REFRESH (0x8064) and WM_USER_NAMECHANGED (0x8066) lie above this range, so they
    // reach the switch.
    if (message >= WM_USER_MODULE_FIRST && message <= WM_USER_MODULE_LAST) {
        if (hasModule(joint))
            joint->proc(dialog, message, wParam, lParam);
        return 0;
    }
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_PAINT:
    case WM_COMMAND:
        // The module only gets to see these; returning 0 leaves the dialog's default handling in
        // place.
        if (hasModule(joint))
            joint->proc(dialog, message, wParam, lParam);
        return 0;
    case WM_INITDIALOG:
        if (openScreen) {
            DestroyWindow(openScreen);
            openScreen = nullptr;
        }
        return 0;
    case WM_CLOSE:
        KillTimer(dialog, RECOMPUTE_TIMER);
        DestroyWindow(dialog);
        return 0;
    case WM_MOUSEACTIVATE:
        // A click in the dialog brings its MDI child forward, unless wParam already names that
        // window.
        if (joint && joint->hwndChild && reinterpret_cast<HWND>(wParam) != joint->hwndChild) {
            BringWindowToTop(joint->hwndChild);
            SetActiveWindow(joint->hwndChild);
            return 3;
        }
        return 0;
    case WM_WINDOWPOSCHANGING:
        keepScrollPosition(dialog, joint, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (jointViews.cancelMeasure)
            jointViews.cancelMeasure();
        return 0;
    case WM_TIMER:
        if (wParam == RECOMPUTE_TIMER) {
            // A print, report or export works from the lines it made when it
            // started, across its modal dialogs: a recompute falling due
            // meanwhile would drop them under it. The timer stays set and
            // falls due again once the command has ended.
            if (settings_int("DOINGPRINTNOW") != 0)
                return 0;
            // Windows timers repeat until killed, so this makes the recompute happen once per
            // countdown.
            KillTimer(dialog, RECOMPUTE_TIMER);
            if (joint)
                recompute(joint);
        } else if (hasModule(joint)) {
            // Other timer ids belong to the module, which therefore must not use id 1.
            joint->proc(dialog, WM_USER_TIMER, wParam, lParam);
        }
        return 0;
    case WM_USER_REFRESH:
        refresh(dialog, joint, wParam, lParam);
        return 0;
    case WM_USER_NAMECHANGED:
        if (joint) {
            for (size_t i = 0; i < joints.size(); ++i) {
                JointWindow* other = joints[i];
                // Sent rather than posted, so both name pointers need to last only until this loop
                // ends and no copies are made.
                if (other != joint && other->hwndDialog)
                    SendMessageA(other->hwndDialog, WM_USER_JOINTRENAMED, wParam, lParam);
            }
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT phantom_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
