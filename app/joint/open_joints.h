// The open-joint list (ordinary and phantom joints, in creation order) and
// its lookup by name.
#pragma once

#include <vector>

#include "platform/wintypes.h"

class JointWindow;

extern std::vector<JointWindow*> joints;

// The open joint whose "JointName" is exactly name; null when none.
JointWindow* find_joint_byname(const char* name);

// Index in `joints` of the joint whose child window is the MDI client's
// active child; -1 when none.
int active_joint_index();
JointWindow* active_joint();
// The first joint whose file path is exactly path; null when none.
JointWindow* find_joint_bypath(const char* path);
// The joint whose child window is hwnd; of_child maps a module dialog (whose
// parent is that window) to its joint.
JointWindow* joint_fromwindow(HWND hwnd);
JointWindow* joint_fromchild(HWND hwnd);
// Every joint recomputes: both path sets invalidated, then PARAMSCHANGED.
void joints_refreshall();
// Repaints the previews that show a template (and the 3D tab when with3D).
void joints_repaint(int with3D);
// Asks and closes the ordinary joints from the last to the first; 0 when
// one refused (the ones closed until then stay closed).
int joints_closeall();
// Orders the list so that each joint follows the joints it refers to; a
// ring of joints that refer to each other ends in some order, each once.
void joints_sortbydependency();
