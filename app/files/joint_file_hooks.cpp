#include "app/files/joint_file_hooks.h"

#include "app/files/joint_files.h"

int docfile_open_for_frame(const char* path, JointWindow** joint, JointWindow*, int mode)
{
    return open_docfile(path, joint, mode);
}

int joint_save_on_close(JointWindow* joint, const char* path)
{
    return write_joint_file(joint, path, 0) == 0 ? 0 : 1;
}
