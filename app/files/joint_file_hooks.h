// The file operations in the shapes the frame and the child window call
// them through (startup.h's DocfileOpener, child_window.h's JointCloseSaver).
#pragma once

class JointWindow;

// open_docfile for the frame: mode is open_docfile's flags; a host is not
// used by joint files. A file that cannot be opened for a reason the user
// should hear is reported here, once, with the path and the reason, and
// gives DOCFILE_TOLD; a file that is not there gives its code unreported.
int docfile_open_for_frame(const char* path, JointWindow** joint, JointWindow* host, int mode);

// Saves a changed joint whose window is closing to path, as Save Joint
// does. 0 saved; 1 not saved (the caller says so and keeps the joint open).
int joint_save_on_close(JointWindow* joint, const char* path);
