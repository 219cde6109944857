// Ends the program a test started: the frame and its joints, the program's
// own state (the calls a test may replace among it, as the program sets
// them) and the test's registry.
#pragma once

#include "app/files/joint_file_hooks.h"
#include "shell/child_window.h"
#include "shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"
#include "platform/testing/registry_capture.h"
#include "platform/win.h"

inline void program_shutdown(bool started)
{
    tubrix_test::setPumpFilter(nullptr);
    if (frameWindow && IsWindow(frameWindow))
        DestroyWindow(frameWindow);  // its MDI children take their joints down
    for (JointWindow* joint : joints)
        delete joint;
    joints.clear();
    if (started)
        program_release();
    frameWindow = clientWindow = statusBar = toolBar = openScreen = nullptr;
    frameMenu = nullptr;
    docfileOpener = docfile_open_for_frame;
    jointCloseSaver = joint_save_on_close;
    tubrix_test::useMemoryRegistry();
}
