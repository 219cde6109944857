/*
 * Helpers that the frame's commands call around their own work, acting on the shared open-joint
 * list, settings and window handles. common_ending combines the redraw and cursor steps with a
 * refresh of the previews before it passes the id to the default frame handling.
 */
#include "shell/frame_command_steps.h"

#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "platform/win.h"

bool joint_limit_reached(HWND frame)
{
    if (joints.size() < static_cast<std::size_t>(JOINT_OPEN_LIMIT))
        return false;
    MessageBoxA(frame, "Too many joints open", "error", MB_ICONINFORMATION);
    return true;
}

void focus_return(HWND frame, JointWindow* joint)
{
    SetFocus(frame);
    if (joint && joint->hwndDialog)
        SetFocus(joint->hwndDialog);
}

void full_redraw()
{
    // A null window means the desktop, so other programs' windows are redrawn too.
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
}

void refresh_cursor()
{
    POINT at{0, 0};
    GetCursorPos(&at);
    SetCursorPos(at.x, at.y);
}

// Successful prints, reports and exports end here as well, with their own ids.
LRESULT common_ending(HWND frame, int id)
{
    full_redraw();
    if (Param* printing = settings.get("DOINGPRINTNOW"))
        printing->set("0", 0);
    if (JointWindow* joint = active_joint())
        joint->invalidate(PS_DISP, CV_ALL, -1);
    joints_repaint(0);
    refresh_cursor();
    return DefFrameProcA(frame, clientWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}
