// Steps the frame's commands share: the open-joint limit, handing the focus
// back to a joint's dialog, the redraw of the whole screen that follows each
// modal dialog, and the ending of a command nothing else claims.
#pragma once

#include "platform/wintypes.h"

class JointWindow;

// True, after the "Too many joints open" box, when the open-joint list
// (hidden joints included) already holds the most joints the program keeps.
bool joint_limit_reached(HWND frame);

// The keyboard focus to the frame and back to the joint's module dialog, so
// that a control being edited gives up its text before the command reads it.
void focus_return(HWND frame, JointWindow* joint);

// Every window of the screen invalidated, erased and repainted now, frames
// and children included.
void full_redraw();

// The cursor set where it is, so its window chooses its shape again.
void refresh_cursor();

// Ids no command claims: the full redraw, previews painting again, then the
// default frame handling (the Window menu's window list). Its result.
LRESULT common_ending(HWND frame, int id);
