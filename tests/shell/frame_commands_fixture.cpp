/*
 * Starts the program over a temporary data folder and drives it through its menus and message
 * loop. SetUp installs the real file hooks and the 3D device factory before the start, and
 * TearDown takes the frame down before the environments it ran in. Menu choices and keys are
 * followed by a pump, so their effects are in place when a helper returns. Recomputes wait on
 * timers, which pumpOut runs by advancing the test clock.
 */
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/files/joint_file_hooks.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "shell/child_window.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <iterator>

void FrameCommandsTest::SetUp()
{
    FrameTest::SetUp();
    ASSERT_FALSE(folder.path().empty());
    // Set before the program starts, so that it never looks into the real user's data folder.
    dataHome = std::make_unique<AppScopedEnv>("XDG_DATA_HOME", (folder / "data").c_str());
    device3d = std::make_unique<tubrix_platform::testing::Device3DEnvironment>();
    d3dDeviceFactory = d3dwindow_defaultdevice;
    docfileOpener = docfile_open_for_frame;
    jointCloseSaver = joint_save_on_close;
    ASSERT_TRUE(start());
}

void FrameCommandsTest::TearDown()
{
    // The frame goes first: whatever it does while closing still finds the 3D environment and the
    // data folder.
    FrameTest::TearDown();
    device3d.reset();
    dataHome.reset();
}

JointWindow* FrameCommandsTest::newMiter()
{
    const size_t before = joints.size();
    // Choosing the command is not enough: a failed New Joint leaves the count as it was, and the
    // last joint would then be an older one.
    if (!choose(0, NEW_MITER, 0) || joints.size() != before + 1)
        return nullptr;
    pumpOut();
    return joints.back();
}

bool FrameCommandsTest::choose(int popup, UINT command, int submenu)
{
    tubrix_test::openMenuBarPopup(frameWindow, popup);
    if (submenu >= 0)
        tubrix_test::openSubmenu(frameWindow, submenu);
    if (!tubrix_test::chooseShownItem(frameWindow, command))
        return false;
    tubrix_test::pump();
    return true;
}

void FrameCommandsTest::keys(const std::vector<int>& chord)
{
    // The loop reads the modifiers as they are when the key comes out of
    // the queue, so the keys stay down until it has run.
    for (int key : chord)
        tubrix_test::keyDown(key);
    tubrix_test::pump();
    // Released in reverse, so the modifier is the last key up.
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key)
        tubrix_test::keyUp(*key);
    tubrix_test::pump();
}

void FrameCommandsTest::pumpOut()
{
    tubrix_test::advance(1000);
    tubrix_test::pump();
}

std::string FrameCommandsTest::title(JointWindow* joint) const
{
    return tubrix_test::text(joint->hwndChild);
}

std::string FrameCommandsTest::recent(int n) const
{
    char value[260] = {};
    reg_read("Recent", ("FILE" + std::to_string(n)).c_str(), "", value, sizeof value);
    return value;
}

bool FrameCommandsTest::toolbarChecked(int command) const
{
    return SendMessageA(toolBar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0) != 0;
}

std::string FrameCommandsTest::defaultsFolder() const
{
    return folder / "data/Quandrel/TBX/1.0/defaults";
}

tubrix_platform::ModalAnswer FrameCommandsTest::chose(const std::string& path)
{
    tubrix_platform::ModalAnswer answer;
    answer.result = 1;
    answer.path = path;
    return answer;
}
