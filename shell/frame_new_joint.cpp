// New joint of a module: read from the class's default joint file when the
// user stored one, else made with the module's own defaults. Either way the
// joint starts unsaved and unchanged.
#include "shell/frame_commands.h"

#include "app/files/default_joint_file.h"
#include "app/files/file_paths.h"
#include "app/files/joint_files.h"
#include "app/host/module_table.h"
#include "app/joint/joint_create.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "shell/frame_command_steps.h"
#include "shell/startup.h"
#include "platform/win.h"

#include <string>

namespace {

// The joint read from the defaults file (mode 1: not a recent file); null,
// after the message, when the file cannot be read.
JointWindow* fromDefaults(HWND frame, const std::string& path)
{
    JointWindow* joint = nullptr;
    const int result = docfileOpener ? docfileOpener(path.c_str(), &joint, nullptr, DOCFILE_NO_RECENT) : DOCFILE_NOT_OPENED;
    if (result == DOCFILE_TOLD)
        return nullptr;  // the opener said what is wrong with the file
    if (result != DOCFILE_OPENED) {
        MessageBoxA(frame, ("File open failed for: " + path).c_str(), "Error", MB_ICONINFORMATION);
        return nullptr;
    }
    if (joint)
        joint->filePath[0] = '\0';  // not bound to the defaults file
    return joint;
}

JointWindow* withModuleDefaults(int moduleIndex)
{
    JointWindow* joint = joint_create(moduleIndex);
    if (!joint)
        return nullptr;  // its dialog could not be made, which was reported
    joints.push_back(joint);
    joint_start(joint);
    return joint;
}

}  // namespace

void command_newjoint(HWND frame, int moduleIndex)
{
    if (joint_limit_reached(frame))
        return;
    if (moduleIndex < 0 || moduleIndex >= moduleCount || !moduleTable[moduleIndex])
        return;
    // Without a usable defaults file (no folder, a folder path too long for
    // the file name, a class key that is no plain name) the module's own
    // defaults make the joint, as when no file was stored.
    std::string path;
    const bool stored = default_joint_path(moduleTable[moduleIndex]->className, path) == DEFAULT_PATH_READY &&
                        file_exists(path.c_str());
    JointWindow* joint = stored ? fromDefaults(frame, path) : withModuleDefaults(moduleIndex);
    if (!joint)
        return;
    // Taking a unique name ("Joint [1]") is the program's doing, not a
    // change the user would be asked to save.
    joint->clearModified();
    joint->setName(nullptr, 1);
}
