/*
 * Runs the life of a joint's MDI child window: it lays out the dialog, scroll bar, tabs and
 * graphics, scrolls the dialog, and swaps it for a new one on request. Closing has two stages.
 * First mayClose asks its questions and saves, and can still refuse; then the default handling
 * destroys the window, and WM_DESTROY leads to destroyJoint, which frees the joint and tells the
 * remaining ones. The joint is looked up anew for each message and may be null.
 */
#include "shell/child_window.h"

#include "app/files/file_dialogs.h"
#include "app/common/frame_windows.h"
#include "app/files/joint_file_hooks.h"
#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "shell/frame_command_steps.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"
#include "views/view_drag.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

// Set from the start, so closing can save without a set-up call. A null here counts as a failed
// save.
JointCloseSaver jointCloseSaver = joint_save_on_close;

namespace {

constexpr int SCROLL_WIDTH = 15;
constexpr int TAB_GAP = 5;
constexpr int GRAPHICS_MIN = 20;
// Scroll positions run from 0 to 1000 whatever the dialog's height; steps are scaled by the number
// of pages.
constexpr int SCROLL_MAX = 1000;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

void toolbarButtons(std::initializer_list<int> ids, UINT message, BOOL on)
{
    if (!toolBar)
        return;
    for (int id : ids)
        SendMessageA(toolBar, message, static_cast<WPARAM>(id), on);
}

// The questions asked before a joint closes; false keeps it open.
bool mayClose(HWND hwnd, JointWindow* joint)
{
    const std::string name = joint->getS("JointName");
    for (size_t i = 0; i < joints.size(); ++i) {
        JointWindow* other = joints[i];
        if (other == joint)
            continue;
        // Starts at 0, so a module that does not answer the message counts as not using the joint.
        // Each joint that sets it to 1 brings its own question, and the first refusal ends the
        // close.
        int uses = 0;
        other->proc(other->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&uses),
                    reinterpret_cast<LPARAM>(name.c_str()));
        if (uses != 1)
            continue;
        const std::string text = "This joint is referenced by joint '" + std::string(other->getS("JointName")) +
                                 "'.\n Are you sure you want to delete '" + name + "'?";
        if (MessageBoxA(hwnd, text.c_str(), "Please confirm delete", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    if (!joint->isModified())
        return true;
    const std::string text =
        "Settings have changed,in '" + name + "'.\n Do you wish to save the changes? ";
    const int answer =
        MessageBoxA(hwnd, text.c_str(), "Warning: Settings have changed", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    // "No" closes the joint and drops the changes. Cancel, handled above, keeps it open.
    if (answer != IDYES)
        return true;
    char path[JOINT_PATH_SIZE] = {};
    // A joint that already has a file is saved there without asking for a path. Otherwise the user
    // picks one, and cancelling that choice also cancels the close.
    if (joint->filePath[0]) {
        copy_field(path, sizeof path, joint->filePath);
    } else {
        const int chosen = choose_jointfile_save(hwnd, "", path, "Save this joint to a file");
        full_redraw();
        if (!chosen)
            return false;
    }
    if (!jointCloseSaver || jointCloseSaver(joint, path) != 0) {
        // The work is not lost to a failed save: the joint stays open.
        const std::string failed = "'" + name + "' could not be saved to " + path + "; it stays open.";
        MessageBoxA(hwnd, failed.c_str(), "Failed", MB_ICONINFORMATION);
        return false;
    }
    joint->setName(nullptr, 0);
    return true;
}

void destroyJoint(JointWindow* joint)
{
    // Copied now because the other joints are told the name after this joint has been deleted.
    const std::string name = std::string(joint->getS("JointName")).substr(0, CLOSING_NAME_MAX);
    // Sent first, while the module's dialog and the joint's other windows still exist.
    joint->proc(joint->hwndDialog, WM_USER_JOINTDESTROY, 0, 0);
    if (joint->hwndDialog) {
        KillTimer(joint->hwndDialog, 1);
        DestroyWindow(joint->hwndDialog);
        joint->hwndDialog = nullptr;
    }
    if (joint->hwndTabs) {
        DestroyWindow(joint->hwndTabs);
        joint->hwndTabs = nullptr;
    }
    if (joint->hwndGraphics) {
        DestroyWindow(joint->hwndGraphics);
        joint->hwndGraphics = nullptr;
    }
    // Joints hosted by this one go before it is deleted, so none is left pointing at a freed host.
    // After an erase the next joint moves into position i, so i advances only when nothing was
    // removed.
    for (size_t i = 0; i < joints.size();) {
        JointWindow* hidden = joints[i];
        if (hidden->hostJoint != joint) {
            ++i;
            continue;
        }
        if (hidden->hwndChild)
            DestroyWindow(hidden->hwndChild);
        joints.erase(joints.begin() + static_cast<long>(i));
        delete hidden;
    }
    joints.erase(std::remove(joints.begin(), joints.end(), joint), joints.end());
    joint->hwndChild = nullptr;  // being destroyed by the caller
    delete joint;
    // The closing joint and those it hosted are already out of the list, so only the remaining
    // ones get the message.
    for (size_t i = 0; i < joints.size(); ++i) {
        JointWindow* other = joints[i];
        if (other->hwndDialog)
            SendMessageA(other->hwndDialog, WM_USER_JOINTCLOSING, reinterpret_cast<WPARAM>(name.c_str()), 0);
    }
    if (joints.empty()) {
        toolbarButtons({2023, 2022}, TB_CHECKBUTTON, FALSE);
        toolbarButtons({2023, 2022, 2001, 2002, 2008, 2038}, TB_ENABLEBUTTON, FALSE);
        // The client repaints uncovered, which brings the start screen back
        // and clears what the status bar said of the joint.
        if (clientWindow)
            InvalidateRect(clientWindow, nullptr, TRUE);
    }
}

void scroll(JointWindow* joint, UINT message, WPARAM wParam)
{
    if (!joint || !joint->hwndDialog || !joint->hwndScroll || !joint->hasVScroll())
        return;
    RECT dialog{}, client{};
    GetWindowRect(joint->hwndDialog, &dialog);
    GetClientRect(joint->hwndChild, &client);
    // A minimised child or one not yet laid out has no height: one page.
    const int clientHeight = height(client);
    // Whole client heights in the dialog, at least 1, so the divisions below are sound. A dialog
    // 900 high in a client of 300 gives 3 pages: a line step is 250 / 3 = 83 and a page step 1000
    // / 3 = 333.
    const int pages = std::max(1, clientHeight > 0 ? height(dialog) / clientHeight : 1);
    int pos = joint->getI("V_SCROLL_POS");
    bool thumb = false;
    if (message == WM_MOUSEWHEEL) {
        // One wheel notch is 120 and moves the position by 100. Turning away from the user gives a
        // positive delta and so scrolls up; the clamp below holds the ends.
        pos -= (GET_WHEEL_DELTA_WPARAM(wParam) / 120) * 100;
    } else {
        switch (LOWORD(wParam)) {
        case SB_LINEUP: pos = std::max(0, pos - 250 / pages); break;
        case SB_LINEDOWN: pos = std::min(SCROLL_MAX, pos + 250 / pages); break;
        case SB_PAGEUP: pos = std::max(0, pos - 1000 / pages); break;
        case SB_PAGEDOWN: pos = std::min(SCROLL_MAX, pos + 1000 / pages); break;
        case SB_THUMBTRACK: pos = static_cast<short>(HIWORD(wParam)); thumb = true; break;
        default: break;
        }
    }
    pos = std::clamp(pos, 0, SCROLL_MAX);
    // A step that changes nothing, such as line up at 0, stops here. A thumb drag goes on even
    // when the bar already reports the new position.
    if (!thumb && GetScrollPos(joint->hwndScroll, SB_CTL) == pos)
        return;
    SetScrollPos(joint->hwndScroll, SB_CTL, pos, TRUE);
    joint->paramI("V_SCROLL_POS", pos, 0);
    SetWindowPos(joint->hwndDialog, nullptr, 0, 0, width(dialog), height(dialog), SWP_NOZORDER);
}

void activate(HWND hwnd, JointWindow* joint, LPARAM activated)
{
    // On a switch both the child losing activation and the one gaining it get this message, with
    // the gaining window in lParam. Only the gaining one sets the toolbar and status bar; the rest
    // below runs for both.
    if (reinterpret_cast<HWND>(activated) == hwnd) {
        if (joint) {
            toolbarButtons({2023, 2022, 2001, 2002, 2008}, TB_ENABLEBUTTON, TRUE);
            toolbarButtons({2038}, TB_ENABLEBUTTON, FALSE);
            const bool mm = std::strcmp(joint->getS("Units"), "mm") == 0;
            toolbarButtons({mm ? 2023 : 2022}, TB_CHECKBUTTON, TRUE);
            if (statusBar)
                SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(joint->statusText));
        } else if (statusBar) {
            SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
        }
    }
    if (frameWindow)
        DrawMenuBar(frameWindow);
    // A drag or measurement begun in one joint must not carry on in another.
    viewDrag.rightDrag = viewDrag.explodeDrag3D = 0;
    measure_cancel();
}

LRESULT recreateDialog(HWND hwnd, JointWindow* joint, LPARAM lParam)
{
    if (!joint)
        return 0;
    // The module's count less one, computed wide: the lowest int has no
    // count below it.
    const int n = static_cast<int>(std::max<long long>(static_cast<int>(lParam), INT_MIN + 1LL) - 1);
    HWND old = joint->hwndDialog;
    if (old)
        KillTimer(old, 1);
    HWND created = joint->createChildDlg(joint->moduleIndex, n);
    // The new dialog is stored before the old one is destroyed, so messages sent during the
    // destruction find the new handle. If creation failed, the old dialog still goes and the joint
    // is left with a null handle, which layout and scrolling check for.
    joint->hwndDialog = created;
    if (old)
        DestroyWindow(old);
    if (!created)
        return 0;
    // The parameters are tied to the new controls before the module is asked to refresh them. The
    // WM_MOVE that follows serves to run childwindow_layout, which fits the new dialog into the
    // window.
    joint->bindParams(created);
    joint->proc(created, WM_USER_REFRESHDLG, 0, 0);
    SendMessageA(hwnd, WM_MOVE, 0, 0);
    if (joint->hwndGraphics)
        InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    return 0;
}

}  // namespace

void childwindow_layout(HWND hwnd, JointWindow* joint)
{
    if (!joint || !joint->hwndDialog)
        return;
    RECT client{}, dialog{};
    GetClientRect(hwnd, &client);
    GetWindowRect(joint->hwndDialog, &dialog);
    int dialogWidth = width(dialog), dialogHeight = height(dialog);
    if (joint->hwndTabs) {
        // With a scroll bar and a dialog 200 wide, left is 15 + 200 + 5 = 220. In a client of 800
        // by 600 the tab control then gets 580 by 595.
        const int left = (joint->hwndScroll ? SCROLL_WIDTH : 0) + dialogWidth + TAB_GAP;
        const int tabHeight = height(client) - TAB_GAP;
        SetWindowPos(joint->hwndTabs, nullptr, left, TAB_GAP, client.right - left, tabHeight, SWP_NOZORDER);
        RECT area{left, TAB_GAP, client.right, TAB_GAP + tabHeight};
        // FALSE turns the tab control's outer rectangle into the area inside its tabs. The result
        // stays in the child window's coordinates, which is what placing the graphics window
        // needs.
        SendMessageA(joint->hwndTabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        if (joint->hwndGraphics) {
            // An area of 20 pixels or less either way hides the graphics window; a later layout
            // with more room shows it again.
            if (width(area) <= GRAPHICS_MIN || height(area) <= GRAPHICS_MIN) {
                ShowWindow(joint->hwndGraphics, SW_HIDE);
            } else {
                SetWindowPos(joint->hwndGraphics, nullptr, area.left, area.top, width(area), height(area),
                             SWP_NOZORDER);
                ShowWindow(joint->hwndGraphics, SW_SHOW);
                if (joint->view3d)
                    joint->view3d->place(joint->hwndGraphics);
            }
        }
        if (joint->hwndScroll)
            SetWindowPos(joint->hwndScroll, nullptr, dialogWidth, 0, SCROLL_WIDTH, area.bottom, SWP_NOZORDER);
    } else {
        // Without tabs the dialog fills the whole client area instead of keeping its own size.
        dialogWidth = width(client);
        dialogHeight = height(client);
    }
    SetWindowPos(joint->hwndDialog, nullptr, 0, 0, dialogWidth, dialogHeight, SWP_NOZORDER);
}

LRESULT childwindow_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    JointWindow* joint = joint_fromwindow(hwnd);
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
        childwindow_layout(hwnd, joint);
        break;
    case WM_CLOSE:
        // Returning 0 here keeps the window open. Going on to the default procedure destroys it,
        // which brings WM_DESTROY.
        if (joint && !mayClose(hwnd, joint))
            return 0;
        break;
    case WM_QUERYENDSESSION:
        if (joint && !mayClose(hwnd, joint))
            return 0;
        // A 1 lets the session end and a 0 objects to it, so the same questions guard unsaved work
        // at log-off.
        return 1;
    case WM_DESTROY:
        // The joint is freed by this call, so nothing after it in this procedure may use the
        // pointer.
        if (joint)
            destroyJoint(joint);
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->code == TCN_SELCHANGE && joint) {
            if (Param* p = settings.get("DOINGPRINTNOW"))
                p->set("0", 0);
            measure_cancel();
            joint->buildStopped = false;  // a 3D build stopped with Esc may run again
            if (joint->hwndGraphics)
                InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
        }
        break;
    }
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        scroll(joint, message, wParam);
        return 0;
    case WM_MOUSEMOVE:
        // The mouse is now over the child window itself, so a drag in progress ends.
        viewdrag_release();
        measure_erase();
        break;
    case WM_MDIACTIVATE:
        activate(hwnd, joint, lParam);
        break;
    case WM_USER_RECREATEDLG:
        return recreateDialog(hwnd, joint, lParam);
    default:
        break;
    }
    // Cases that break also reach the MDI default. It needs WM_MOVE and WM_SIZE among others to
    // keep the frame's scroll bars and maximised state right, so these must not return early.
    return DefMDIChildProcA(hwnd, message, wParam, lParam);
}
