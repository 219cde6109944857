// Lookups, refresh, repaint, close and order of the open-joint list. Every
// operation reads the list afresh at each step: closing a joint changes it.
#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>

int active_joint_index()
{
    if (joints.empty() || !clientWindow)
        return -1;
    HWND active = reinterpret_cast<HWND>(SendMessageA(clientWindow, WM_MDIGETACTIVE, 0, 0));
    if (!active)
        return -1;
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i] && joints[i]->hwndChild == active)
            return static_cast<int>(i);
    return -1;
}

JointWindow* active_joint()
{
    const int i = active_joint_index();
    return i < 0 ? nullptr : joints[static_cast<size_t>(i)];
}

JointWindow* find_joint_bypath(const char* path)
{
    if (!path)
        return nullptr;
    for (JointWindow* joint : joints)
        if (joint && std::strcmp(joint->filePath, path) == 0)
            return joint;
    return nullptr;
}

JointWindow* joint_fromwindow(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    for (JointWindow* joint : joints)
        if (joint && joint->hwndChild == hwnd)
            return joint;
    return nullptr;
}

JointWindow* joint_fromchild(HWND hwnd)
{
    return hwnd ? joint_fromwindow(GetParent(hwnd)) : nullptr;
}

void joints_refreshall()
{
    for (size_t i = 0; i < joints.size(); ++i) {
        JointWindow* joint = joints[i];
        joint->invalidate(PS_DISP, CV_ALL, -1);
        joint->invalidate(PS_PRINT, CV_ALL, -1);
        joint->proc(joint->hwndDialog, WM_USER_PARAMSCHANGED, 0, 0);
    }
}

void joints_repaint(int with3D)
{
    for (size_t i = 0; i < joints.size(); ++i) {
        JointWindow* joint = joints[i];
        if (!joint->hwndGraphics)
            continue;
        const int view = joint->currentView();
        if (view >= 0 || (view == VIEW_3D && with3D))
            InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    }
}

int joints_closeall()
{
    // Each time the last ordinary joint not yet asked: a closed joint takes
    // its hidden joints with it, wherever they stand in the list.
    std::vector<JointWindow*> asked;
    for (;;) {
        JointWindow* joint = nullptr;
        for (size_t at = joints.size(); at > 0; --at) {
            JointWindow* candidate = joints[at - 1];
            if (!candidate->hostJoint && std::find(asked.begin(), asked.end(), candidate) == asked.end()) {
                joint = candidate;
                break;
            }
        }
        if (!joint)
            return 1;
        asked.push_back(joint);
        if (!SendMessageA(joint->hwndChild, WM_QUERYENDSESSION, 0, 0))
            return 0;
        SendMessageA(clientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(joint->hwndChild), 0);
    }
}

void joints_sortbydependency()
{
    // A ring of joints that use each other never settles; as many passes as
    // there are joints put every chain in order.
    const size_t passes = joints.size() + 1;
    for (size_t pass = 0; pass < passes; ++pass) {
        bool moved = false;
        for (size_t i = 0; i + 1 < joints.size(); ++i) {
            for (size_t k = i + 1; k < joints.size(); ++k) {
                JointWindow* p = joints[i];
                JointWindow* q = joints[k];
                int uses = 0;
                p->proc(p->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&uses),
                        reinterpret_cast<LPARAM>(q->getS("JointName")));
                if (uses == 1) {
                    std::rotate(joints.begin() + static_cast<long>(i), joints.begin() + static_cast<long>(k),
                                joints.begin() + static_cast<long>(k) + 1);
                    moved = true;
                }
            }
        }
        if (!moved)
            return;
    }
}
