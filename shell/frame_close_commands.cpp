// Close Joint and Exit: the joint is asked first (references, unsaved
// changes), then closed; Exit closes every joint and then the frame.
#include "shell/frame_commands.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "shell/frame_command_steps.h"
#include "platform/win.h"

void command_closejoint(HWND frame)
{
    JointWindow* joint = active_joint();
    if (!joint || !joint->hwndDialog)
        return;
    focus_return(frame, joint);
    if (SendMessageA(joint->hwndChild, WM_QUERYENDSESSION, 0, 0))
        SendMessageA(clientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(joint->hwndChild), 0);
}

void command_exit(HWND frame)
{
    if (JointWindow* joint = active_joint())
        focus_return(frame, joint);
    SendMessageA(frame, WM_CLOSE, 0, 0);
}
