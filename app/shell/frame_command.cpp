// The frame's commands as far as the frame itself needs them: new joints
// from the New Joint menu, Close Joint, Exit and About. Every other id takes
// the default frame handling.
#include "app/shell/frame_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_create.h"
#include "app/joint/joint_window.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/shell/startup.h"
#include "platform/win.h"

namespace {

constexpr size_t JOINTS_MAX = 70;

bool jointLimitReached(HWND frame)
{
    if (joints.size() < JOINTS_MAX)
        return false;
    MessageBoxA(frame, "Too many joints open", "error", MB_ICONINFORMATION);
    return true;
}

void newJoint(HWND frame, int moduleIndex)
{
    if (jointLimitReached(frame))
        return;
    if (moduleIndex < 0 || moduleIndex >= MODULE_TABLE_SIZE || !moduleTable[moduleIndex])
        return;
    JointWindow* joint = joint_create(moduleIndex);
    if (!joint)
        return;
    joints.push_back(joint);
    joint_start(joint);
}

void closeJoint()
{
    JointWindow* joint = active_joint();
    if (joint && SendMessageA(joint->hwndChild, WM_QUERYENDSESSION, 0, 0))
        SendMessageA(clientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(joint->hwndChild), 0);
}

}  // namespace

LRESULT frame_command(HWND frame, int id)
{
    if (id >= 2100 && id < 2100 + MODULE_TABLE_SIZE) {
        newJoint(frame, id - 2100);
        return 0;
    }
    switch (id) {
    case 2012:
        closeJoint();
        return 0;
    case 2013:
        SendMessageA(frame, WM_CLOSE, 0, 0);
        return 0;
    case 2033:
        DialogBoxParamA(programInstance, "IDD_DLG_ABOUT", frame, about_dlgproc, 0);
        InvalidateRect(frame, nullptr, TRUE);
        return 0;
    default:
        return DefFrameProcA(frame, clientWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
}

void frame_acceleratorcommand(HWND, int)
{
    // The accelerator-only commands act on the previews and settings; they
    // come with the rest of the frame's commands.
}
