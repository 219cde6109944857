// Writing joint and project files.
#include "app/files/joint_files.h"

#include "app/files/doc_text.h"
#include "app/files/file_paths.h"
#include "app/files/file_replace.h"
#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/recent_files.h"
#include "app/common/text_utils.h"
#include "platform/win.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

std::string root_start_tag(std::size_t jointCount)
{
    return "<tubrix version=\"1.0\" numjoints=\"" + std::to_string(jointCount) + "\">\n";
}

const char* ROOT_END_TAG = "</tubrix>\n";

// A path the joint's path field cannot hold would be stored cut.
bool usable_path(const char* path)
{
    return path && *path && std::strlen(path) < PATH_BUFFER_SIZE;
}

// 0 written, else the system's reason it was not.
int write_doc(const char* path, const std::string& lfText)
{
    if (!usable_path(path))
        return path && *path ? ENAMETOOLONG : ENOENT;
    int reason = 0;
    return write_file_replacing(path, with_crlf_lines(lfText), &reason) == 0 ? 0 : reason;
}

// The path, and the system's reason, as the settings store gives its own.
void report_save_failure(const char* path, int reason)
{
    const std::string text = std::string("The file could not be saved:\n") + (path ? path : "") + " (" +
                             std::strerror(reason) + ").\nA file that was there before is unchanged.";
    MessageBoxA(frameWindow, text.c_str(), "Failed", MB_OK | MB_ICONINFORMATION);
}

// write_joint_file with the reason: 0 written, else why not.
int write_joint(JointWindow* joint, const char* path, int asDefault)
{
    if (!joint)
        return EINVAL;
    if (const int reason = write_doc(path, root_start_tag(1) + joint->toXml() + ROOT_END_TAG))
        return reason;
    if (asDefault == 0) {
        copy_field(joint->filePath, sizeof joint->filePath, path);
        joint->clearModified();
        recent_add(path);
    }
    return 0;
}

}  // namespace

int write_joint_file(JointWindow* joint, const char* path, int asDefault)
{
    return write_joint(joint, path, asDefault) == 0 ? 0 : 1;
}

int save_joint(JointWindow* joint, const char* path, int asDefault)
{
    const int reason = write_joint(joint, path, asDefault);
    if (reason == 0)
        return 0;
    report_save_failure(path, reason);
    return 1;
}

int save_project(const char* path)
{
    std::string body;
    std::size_t count = 0;
    for (const JointWindow* joint : joints) {
        if (joint->hostJoint)
            continue;
        body += joint->toXml();
        ++count;
    }
    if (const int reason = write_doc(path, root_start_tag(count) + body + ROOT_END_TAG)) {
        report_save_failure(path, reason);
        return 1;
    }
    // Only a project that is on disk makes its joints unchanged.
    for (JointWindow* joint : joints)
        if (!joint->hostJoint)
            joint->clearModified();
    recent_add(path);
    return 0;
}
