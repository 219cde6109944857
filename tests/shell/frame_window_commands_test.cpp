// Close Joint, Close All, Exit and the Window menu, reached through the menus
// of the running program.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "shell/frame_window.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <string>
#include <vector>

namespace {

// Works on joints with unsaved changes, where closing raises the save question. asked() gives the
// order of the questions and names() what is still open, which together show where a series of
// closes stopped.
class WindowCommands : public FrameCommandsTest {
protected:
    // Three changed joints A, B, C in this order.
    void openChanged()
    {
        // A failed assertion leaves this helper but not the calling test, which then fails at its
        // own checks.
        for (const char* name : {"A", "B", "C"}) {
            JointWindow* joint = newJoint(name);
            ASSERT_NE(joint, nullptr);
            // The new value is what makes the joint count as changed; without it there would be no
            // question to answer.
            joint->paramS("MainOD", "9", 0);
        }
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (JointWindow* joint : joints)
            out.push_back(joint->getS("JointName"));
        return out;
    }
    // The joints named in the save questions shown so far, in order.
    static std::vector<std::string> asked()
    {
        std::vector<std::string> out;
        for (const auto& shown : tubrix_test::modalTranscript()) {
            const auto open = shown.text.find('\'');
            // Takes the text between the first two single quotes. In "save 'B'?" the quotes are at
            // 5 and 7, so the length is 7 - 5 - 1 = 1. A text without quotes comes back whole,
            // because npos + 1 wraps to 0.
            out.push_back(shown.text.substr(open + 1, shown.text.find('\'', open + 1) - open - 1));
        }
        return out;
    }
};

}  // namespace

TEST_F(WindowCommands, ExitWithoutAJointEndsAtOnce)
{
    // The first argument is the popup's place in the menu bar, here File, and the second the
    // command id of its Exit item.
    ASSERT_TRUE(choose(0, 2013));
    EXPECT_FALSE(IsWindow(frameWindow));
    EXPECT_TRUE(tubrix_test::quitSeen());
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

TEST_F(WindowCommands, ExitAsksFromTheLastJointToTheFirstAndStopsAtARefusal)
{
    openChanged();
    {
        tubrix_test::ModalScript script;
        // The answers are used in order: No lets C close unsaved, then Cancel at B ends the exit,
        // so A is not asked.
        script.answer("MessageBox", IDNO, "Warning: Settings have changed")
            .answer("MessageBox", IDCANCEL, "Warning: Settings have changed");
        ASSERT_TRUE(choose(0, 2013));
    }
    EXPECT_EQ(asked(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));  // C closed before B refused
    EXPECT_TRUE(IsWindow(frameWindow));
    EXPECT_FALSE(tubrix_test::quitSeen());

    // asked() reads the whole transcript, so the questions of the first round must go before the
    // second is checked.
    tubrix_test::modalTranscript().clear();
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDNO, "Warning: Settings have changed")
            .answer("MessageBox", IDNO, "Warning: Settings have changed");
        ASSERT_TRUE(choose(0, 2013));
    }
    EXPECT_EQ(asked(), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(joints.empty());
    EXPECT_TRUE(tubrix_test::quitSeen());
}

TEST_F(WindowCommands, CloseAllAsksEveryJointAndLeavesTheFrameOpen)
{
    openChanged();
    {
        tubrix_test::ModalScript script;
        // One answer for each of the three changed joints.
        for (int i = 0; i < 3; ++i)
            script.answer("MessageBox", IDNO, "Warning: Settings have changed");
        ASSERT_TRUE(choose(3, 4003));
    }
    EXPECT_EQ(asked(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(joints.empty());
    // Unlike Exit, closing the joints must neither destroy the frame nor end the message loop.
    EXPECT_TRUE(IsWindow(frameWindow));
    EXPECT_FALSE(tubrix_test::quitSeen());
}

TEST_F(WindowCommands, CloseJointAsksForTheJointInFrontOnly)
{
    openChanged();
    {
        tubrix_test::ModalScript script;
        // Cancel leaves C open and in front, so the second Close Joint asks about C again and not
        // about B.
        script.answer("MessageBox", IDCANCEL, "Warning: Settings have changed");
        ASSERT_TRUE(choose(0, 2012));
    }
    EXPECT_EQ(joints.size(), 3u);
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDNO, "Warning: Settings have changed");
        ASSERT_TRUE(choose(0, 2012));
    }
    EXPECT_EQ(asked(), (std::vector<std::string>{"C", "C"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(WindowCommands, TileCascadeAndTheWindowListArrangeTheJointWindows)
{
    for (const char* name : {"A", "B"})
        ASSERT_NE(newJoint(name), nullptr);
    // A maximised MDI child fills the client area, so the window is restored first to let the
    // tiled places show.
    ShowWindow(joints[1]->hwndChild, SW_RESTORE);
    tubrix_test::pump();
    ASSERT_TRUE(choose(3, 4001));
    const RECT a = tubrix_test::info(joints[0]->hwndChild).rect;
    const RECT b = tubrix_test::info(joints[1]->hwndChild).rect;
    RECT area{};
    GetClientRect(clientWindow, &area);
    // Tiled horizontally: one above the other, each the client's width.
    EXPECT_EQ(a.right - a.left, area.right);
    EXPECT_EQ(b.right - b.left, area.right);
    // Either joint may be the upper one; what counts is that they do not overlap.
    EXPECT_TRUE(a.bottom <= b.top || b.bottom <= a.top);

    ASSERT_TRUE(choose(3, 4002));
    const RECT ca = tubrix_test::info(joints[0]->hwndChild).rect;
    const RECT cb = tubrix_test::info(joints[1]->hwndChild).rect;
    EXPECT_NE(ca.left, cb.left);  // cascaded: each one step further in
    EXPECT_NE(ca.top, cb.top);
    // Checked here is just that the command can be chosen, not what it does to the windows.
    EXPECT_TRUE(choose(3, 4004));

    // An entry of the window list brings its joint to the front.
    ASSERT_EQ(active_joint(), joints[1]);
    // 4100 is the entry of joints[0]. The check before it makes sure that the other joint was in
    // front, so the change can be seen.
    frame_command(frameWindow, 4100);
    tubrix_test::pump();
    EXPECT_EQ(active_joint(), joints[0]);
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}
