/*
 * Makes a joint, judges success by its dialog window, and otherwise removes the child window
 * before deleting the joint.
 */
#include "app/joint/joint_create.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "platform/win.h"

JointWindow* joint_create(int moduleIndex)
{
    auto* joint = new JointWindow(moduleIndex, nullptr);
    if (joint->hwndDialog)
        return joint;
    if (joint->hwndChild) {
        if (clientWindow && IsWindow(clientWindow))
            SendMessageA(clientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(joint->hwndChild), 0);
        // Catches a child the MDI client did not destroy.
        if (IsWindow(joint->hwndChild))
            DestroyWindow(joint->hwndChild);
    }
    delete joint;
    return nullptr;
}
