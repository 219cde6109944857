/*
 * Fits the opening and saving of joint files to the calls of the frame and of a closing window.
 * After a failed open, the problem record open_docfile left decides between a message here and
 * silence.
 */
#include "app/files/joint_file_hooks.h"

#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "platform/win.h"

#include <string>

int docfile_open_for_frame(const char* path, JointWindow** joint, JointWindow*, int mode)
{
    const int result = open_docfile(path, joint, mode);
    if (result == DOCFILE_OPENED)
        return result;
    const DocfileProblem& problem = docfile_problem();
    // Covers a declined project question, for example, where a second message would only repeat.
    if (problem.told)
        return DOCFILE_TOLD;
    if (problem.text.empty())
        return result;  // the caller's own words: the file is not there
    const std::string text = std::string("The file ") + (path ? path : "") + " could not be opened: " + problem.text + ".";
    MessageBoxA(frameWindow, text.c_str(), "Error", MB_OK | MB_ICONINFORMATION);
    return DOCFILE_TOLD;
}

int joint_save_on_close(JointWindow* joint, const char* path)
{
    // Any failure code of the writer becomes 1.
    return write_joint_file(joint, path, 0) == 0 ? 0 : 1;
}
