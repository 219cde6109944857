/*
 * Holds the list of open joints and returns the first whose name matches byte for byte, skipping
 * null entries.
 */
#include "app/joint/open_joints.h"

#include "app/joint/joint_window.h"

#include <cstring>

std::vector<JointWindow*> joints;

JointWindow* find_joint_byname(const char* name)
{
    if (!name)
        return nullptr;
    for (JointWindow* joint : joints)
        if (joint && std::strcmp(joint->getS("JointName"), name) == 0)
            return joint;
    return nullptr;
}
