// What closing a joint leaves on the screen: the whole screen redrawn after
// the save question's file dialog, and, after the last joint, the start
// screen back and the status bar empty.
#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "shell/child_window.h"
#include "shell/frame_window.h"
#include "platform/modal_hook.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <string>

namespace {

std::string statusPart(int part)
{
    char text[256] = {};
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST_F(FrameTest, AfterTheLastJointClosesTheStartScreenIsBackAndTheStatusBarEmpty)
{
    ASSERT_TRUE(start());
    ASSERT_NE(openScreen, nullptr);
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    tubrix_test::pump();
    ASSERT_EQ(openScreen, nullptr);
    for (WPARAM part : {0, 1, 2})
        SendMessageA(statusBar, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(" 3 pages"));

    frame_command(frameWindow, 2012);
    tubrix_test::pump();
    ASSERT_TRUE(joints.empty());
    ASSERT_NE(openScreen, nullptr);
    EXPECT_TRUE(IsWindowVisible(openScreen));
    for (int part : {0, 1, 2})
        EXPECT_EQ(statusPart(part), "") << part;
}

TEST_F(FrameTest, TheSaveQuestionsFileDialogIsFollowedByARedrawOfEveryWindow)
{
    module.viewTabs = VT_PROMPT | VT_TEMPLATES;
    ASSERT_TRUE(start());
    JointWindow* shown = newJoint("Shown");
    JointWindow* closing = newJoint("Closing");
    ASSERT_TRUE(shown && closing);
    // The first joint shows its template beside the one that closes.
    SendMessageA(clientWindow, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    SendMessageA(shown->hwndTabs, TCM_SETCURFOCUS, 1, 0);
    tubrix_test::pump();
    SendMessageA(clientWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(closing->hwndChild), 0);
    tubrix_test::pump();
    closing->paramS("MainOD", "9", 0);

    // Each paint of a preview asks its module which tabs it has; by the time
    // the joint is written, the other joint's preview has painted again.
    static int paintsAtSave = -1;
    static FrameModuleState* state = nullptr;
    state = &module;
    const int paintsBefore = module.count(WM_USER_GET_VIEWTABS, "Shown");
    jointCloseSaver = [](JointWindow*, const char*) {
        paintsAtSave = state->count(WM_USER_GET_VIEWTABS, "Shown");
        return 0;
    };
    tubrix_platform::ModalAnswer chosen;
    chosen.result = 1;
    chosen.path = "/tmp/closing.kxj";
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDYES, "Warning: Settings have changed").answer("GetSaveFileName", chosen);
    EXPECT_NE(SendMessageA(closing->hwndChild, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_GT(paintsAtSave, paintsBefore);
    jointCloseSaver = nullptr;
}
