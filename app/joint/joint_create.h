// Making a new ordinary joint for the commands that open one (New, the
// picker, the open screen): the joint with its windows, or nothing at all.
#pragma once

class JointWindow;

// The new joint, not yet in the open-joint list; null when its module
// dialog could not be made, in which case its child window is destroyed and
// the joint deleted, so no orphan window stays on screen.
JointWindow* joint_create(int moduleIndex);
