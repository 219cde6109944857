// The pad's hidden branch joint: found by name and host, made when the pad
// starts, and fed the pad's dimensions after every change. Its header is
// the pad itself (outside diameter HeaderOD + 2 MainThick, wall MainThick)
// and its branch ends on that header's inside wall, the header pipe's own
// surface, so its header lines are the pad's hole.
#include "modules/branch/repad.h"

#include <algorithm>
#include <cstring>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "geometry/geom_helpers.h"
#include "platform/win.h"

JointWindow* repad_hidden_joint(JointWindow* pad)
{
    JointWindow* hidden = find_joint_byname(repad_params(pad).otherJoint.c_str());
    // An ordinary joint of that name, or one another pad hosts, is not ours.
    return hidden && hidden->hostJoint == pad ? hidden : nullptr;
}

void repad_make_hidden_joint(JointWindow* pad)
{
    if (repad_hidden_joint(pad))
        return;
    auto* hidden = new JointWindow(REPAD_HIDDEN_MODULE_INDEX, pad);
    if (!hidden->hwndDialog) {
        if (hidden->hwndChild)
            DestroyWindow(hidden->hwndChild);
        delete hidden;
        return;
    }
    joints.push_back(hidden);
    hidden->paramS("JointName", REPAD_HIDDEN_NAME, 0);
    hidden->setName(REPAD_HIDDEN_NAME, 0);
    hidden->paramS("PrimaryBevel", "bevelcut", 0);
    hidden->paramS("SecondaryBevel", "bevelcut", 0);
    hidden->paramS("ThroughSurface", "insidewall", 0);
    pad->paramS("OtherJoint", hidden->getS("JointName"), 0);
}

void repad_feed_hidden_joint(JointWindow* pad)
{
    JointWindow* hidden = repad_hidden_joint(pad);
    if (!hidden)
        return;
    const RepadParams p = repad_params(pad);  // a copy: setting the hidden joint's values moves the revision
    constexpr int QUIET = 1;
    hidden->paramF("MainOD", p.headerOD + 2.0f * p.thick, QUIET);
    hidden->paramF("MainThick", p.thick, QUIET);
    hidden->paramF("BranchOD", p.branchOD, QUIET);
    hidden->paramF("BranchThick", max_f(p.branchOD / 20.0f, 0.01f), QUIET);
    hidden->paramF("Theta", p.thetaDegrees, QUIET);
    hidden->paramF("Offset", p.offset, QUIET);
    hidden->paramS("Units", p.units.c_str(), QUIET);
    hidden->invalidate(PS_DISP, CV_ALL, -1, 0);
    hidden->invalidate(PS_PRINT, CV_ALL, -1, 0);
    SendMessageA(hidden->hwndDialog, WM_USER_REFRESH, 0, 0);
}
