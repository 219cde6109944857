// Ends the program a test started: the frame and its joints, the program's
// own state and the test's registry.
#pragma once

#include "app/shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "app/shell/startup.h"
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
    docfileOpener = nullptr;
    tubrix_test::useMemoryRegistry();
}
