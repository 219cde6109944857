// The running program for the frame's commands: a fresh per-user data folder
// (so the defaults folder is the test's own), the real file hooks, a 3D
// device environment, and helpers that reach the commands as a user does:
// through the menu bar, the toolbar and the keyboard.
#pragma once

#include "support/frame_fixture.h"

#include "app/files/app_temp_folder.h"
#include "platform/modal_hook.h"
#include "platform/testing/device3d_testing.h"

#include <vector>
#include <memory>
#include <string>

class FrameCommandsTest : public FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // File > New Joint > Miter; its first recompute run out.
    JointWindow* newMiter();
    // Opens popup `popup` of the menu bar (submenu `submenu` of it when not
    // negative) and chooses the command; false when it is not shown enabled.
    bool choose(int popup, UINT command, int submenu = -1);
    // The keys pressed together through the program's message loop.
    void keys(const std::vector<int>& chord);
    void pumpOut();  // the recompute timers run out

    std::string title(JointWindow* joint) const;
    std::string recent(int n) const;  // the registry's FILE n of "Recent"
    bool toolbarChecked(int command) const;
    // The folder where the defaults of the test's user are kept.
    std::string defaultsFolder() const;

    static tubrix_platform::ModalAnswer chose(const std::string& path);

    AppTempFolder folder;
    std::unique_ptr<AppScopedEnv> dataHome;
    std::unique_ptr<tubrix_platform::testing::Device3DEnvironment> device3d;
};

inline constexpr UINT NEW_MITER = 2100 + 11;
