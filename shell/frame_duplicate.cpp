// Duplicate Joint: a new joint of the same module whose parameters are
// copies of the active joint's, named after it with the next free suffix.
#include "shell/frame_commands.h"

#include "app/joint/joint_create.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "shell/frame_command_steps.h"

#include <cstring>
#include <string>

namespace {

// Stands in the copy's name until the name check runs: no joint is called
// this, so the check cannot find the copy itself holding the source's name.
constexpr char NAME_PLACEHOLDER[] = "Dup_0_placeholder_Xq7Z";
static_assert(sizeof NAME_PLACEHOLDER - 1 == 22);

// A fresh record of the source's name, control, type, kind, flags and
// value (also as the value it started with), unchanged, bound to dialog.
Param* copyOf(const Param& source, const char* value, HWND dialog)
{
    auto* copy = new Param(source.name, source.controlId, value, source.type, source.controlKind, source.flags);
    copy->hwndDialog = dialog;
    return copy;
}

}  // namespace

void command_duplicate(HWND frame)
{
    if (joint_limit_reached(frame))
        return;
    JointWindow* source = active_joint();
    if (!source)
        return;
    JointWindow* copy = joint_create(source->moduleIndex);
    if (!copy)
        return;
    focus_return(frame, copy);
    joints.push_back(copy);
    for (const auto& entry : source->paramMap) {
        const Param& p = *entry.second;
        const bool name = std::strcmp(p.name, "JointName") == 0;
        copy->paramMap.add(copyOf(p, name ? NAME_PLACEHOLDER : p.value, copy->hwndDialog));
    }
    copy->setName(source->getS("JointName"), 1);
    // The copy holds what the source holds: nothing of it is the user's change yet.
    copy->clearModified();
    copy->setTitle();
    joint_start(copy);
}
