// Open Joint/Project and Open Recent: a file already open brings its joint
// to the front; any other goes through the one opener that also serves the
// command line and dropped files.
#include "shell/frame_commands.h"

#include "app/common/frame_windows.h"
#include "app/files/file_dialogs.h"
#include "app/files/file_paths.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "shell/frame_command_steps.h"
#include "shell/startup.h"
#include "platform/win.h"

#include <string>

namespace {

// Activates the open joint of that file; false when none has it. An unsaved
// joint has an empty path, which no file has.
bool activateOpen(const char* path)
{
    JointWindow* open = path[0] ? find_joint_bypath(path) : nullptr;
    if (!open || !open->hwndChild)
        return false;
    SendMessageA(clientWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(open->hwndChild), 0);
    return true;
}

// Opens the file; false after the message when it cannot be.
bool openFile(HWND frame, const char* path, JointWindow** opened)
{
    *opened = nullptr;
    const int result = path[0] && docfileOpener ? docfileOpener(path, opened, nullptr, 0) : DOCFILE_NOT_OPENED;
    if (result == DOCFILE_OPENED)
        return true;
    if (result == DOCFILE_TOLD)
        return false;  // the opener said what is wrong with the file
    // The box names the file, so the user knows which one would not open.
    MessageBoxA(frame, ("File open failed for: " + std::string(path)).c_str(), "Error", MB_ICONINFORMATION);
    return false;
}

}  // namespace

void command_open(HWND frame)
{
    if (joint_limit_reached(frame))
        return;
    char path[PATH_BUFFER_SIZE] = {};
    const int chosen = choose_jointfile_open(frame, "", path);
    full_redraw();
    if (!chosen || activateOpen(path))
        return;
    JointWindow* opened = nullptr;
    openFile(frame, path, &opened);
}

void command_openrecent(HWND frame, int n)
{
    if (joint_limit_reached(frame))
        return;
    char path[PATH_BUFFER_SIZE] = {};
    reg_read("Recent", ("FILE" + std::to_string(n)).c_str(), "", path, sizeof path);
    if (activateOpen(path))
        return;
    JointWindow* opened = nullptr;
    if (openFile(frame, path, &opened))
        activate_opened(opened);
}
