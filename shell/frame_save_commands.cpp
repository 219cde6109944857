// Save Joint, Save Joint As, Save Project and Store as Default. A save that
// fails has said so in its own box and left the old file as it was; nothing
// that assumes a written file follows it.
#include "shell/frame_commands.h"

#include "app/common/text_utils.h"
#include "app/files/default_joint_file.h"
#include "app/files/file_dialogs.h"
#include "app/files/file_paths.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "shell/frame_command_steps.h"
#include "platform/win.h"

#include <string>

namespace {

// The joint a save works on: the active one, when it has its dialog.
JointWindow* savable()
{
    JointWindow* joint = active_joint();
    return joint && joint->hwndDialog ? joint : nullptr;
}

void refuseDefault(HWND frame, const std::string& why)
{
    MessageBoxA(frame, ("The default joint could not be stored: " + why).c_str(), "Error", MB_ICONINFORMATION);
}

}  // namespace

void command_save(HWND frame, bool alwaysAsk)
{
    JointWindow* joint = savable();
    if (!joint)
        return;
    focus_return(frame, joint);
    char path[PATH_BUFFER_SIZE] = {};
    if (!alwaysAsk && joint->filePath[0]) {
        copy_field(path, sizeof path, joint->filePath);
    } else {
        const int chosen = choose_jointfile_save(frame, "", path, "Save this joint to a file");
        full_redraw();
        if (!chosen)
            return;
    }
    if (save_joint(joint, path, 0) == 0)
        joint->setName(nullptr, 0);
}

void command_saveproject(HWND frame)
{
    joints_sortbydependency();
    if (!active_joint())
        return;
    char path[PATH_BUFFER_SIZE] = {};
    const int chosen = choose_jointfile_save(frame, "", path, "Save this project to a file");
    full_redraw();
    if (!chosen || save_project(path) != 0)
        return;
    // The joints now live in the project file, none in a file of its own.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        joints[i]->filePath[0] = '\0';
        joints[i]->setName(nullptr, 0);
    }
}

void command_storedefault(HWND frame)
{
    JointWindow* joint = savable();
    if (!joint)
        return;
    focus_return(frame, joint);
    std::string path;
    switch (default_joint_path(joint->moduleClass(), path)) {
    case DEFAULT_PATH_READY:
        break;
    case DEFAULT_PATH_NO_FOLDER:
        refuseDefault(frame, "the folder for default joints cannot be made.");
        return;
    case DEFAULT_PATH_FOLDER_TOO_LONG:
        refuseDefault(frame, "the path of the folder for default joints is longer than " +
                                 std::to_string(DEFAULTS_FOLDER_MAX) + " characters:\n" + path);
        return;
    case DEFAULT_PATH_NOT_PLAIN:
        refuseDefault(frame, std::string("the joint type's class \"") + joint->moduleClass() +
                                 "\" is not a plain file name.");
        return;
    }
    if (save_joint(joint, path.c_str(), 1) == 0)
        joint->setName(nullptr, 0);
}
