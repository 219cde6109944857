// The open-joint list (ordinary and phantom joints, in creation order) and
// its lookup by name.
#pragma once

#include <vector>

class JointWindow;

extern std::vector<JointWindow*> joints;

// The open joint whose "JointName" is exactly name; null when none.
JointWindow* find_joint_byname(const char* name);
