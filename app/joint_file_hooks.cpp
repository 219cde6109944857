/*
 * Opens a document through the file code, and saves a joint to its own path or to one chosen in a
 * dialog.
 */
#include "app/joint_file_hooks.h"

#include "app/file_dialogs.h"
#include "app/file_paths.h"
#include "app/frame_windows.h"
#include "app/joint_files.h"
#include "app/joint_window.h"
#include "platform/win.h"

#include <cstring>

namespace {

void redraw_all()
{
    if (frameWindow)
        InvalidateRect(frameWindow, nullptr, TRUE);
}

}  // namespace

int docfile_open_for_frame(const char* path, JointWindow** joint, JointWindow*, int mode)
{
    return open_docfile(path, joint, mode);
}

int joint_save_on_close(JointWindow* joint)
{
    char path[PATH_BUFFER_SIZE] = {};
    if (joint->filePath[0]) {
        std::strcpy(path, joint->filePath);
    } else {
        const int chosen = choose_jointfile_save(frameWindow, "", path, "Save this joint to a file");
        // Repaints before the answer is tested, so a cancelled dialog is followed by a redraw too.
        redraw_all();
        if (!chosen)
            return 1;
    }
    // 0 means written, 2 a failed write; 1 above means the user cancelled.
    return write_joint_file(joint, path, 0) == 0 ? 0 : 2;
}
