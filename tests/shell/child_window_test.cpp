/*
 * Drives the frame and its joint windows by sending them the messages a user's actions would
 * cause, then checks the toolbar, the list of open joints, scrolling and layout. The fixture
 * starts the frame, opens joints of a test module and records the messages that module receives. A
 * ModalScript supplies the answers to message boxes and file dialogs and keeps a transcript of
 * what was asked. Closing is mostly tested through WM_QUERYENDSESSION, where 0 means the joint
 * refused to go.
 */
#include "support/frame_fixture.h"

#include "shell/child_window.h"
#include "shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

bool enabled(int id) { return SendMessageA(toolBar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0; }
bool checked(int id) { return SendMessageA(toolBar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0) != 0; }

// Runs the queued messages after the close, so that whatever closing posted has been handled
// before a test looks at the result.
void closeFrame()
{
    SendMessageA(frameWindow, WM_CLOSE, 0, 0);
    tubrix_test::pump();
}

}  // namespace

// With one joint open its commands are enabled and 2022 is the checked one of 2022 and 2023. When
// the last joint goes, the buttons are disabled and both checks are cleared.
TEST_F(FrameTest, ActivationAndTheLastCloseSetTheToolbar)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    for (int id : {2023, 2022, 2001, 2002, 2008})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(2038));
    EXPECT_TRUE(checked(2022));
    EXPECT_FALSE(checked(2023));

    frame_command(frameWindow, 2012);  // Close Joint: unchanged, so no question
    tubrix_test::pump();
    EXPECT_TRUE(joints.empty());
    for (int id : {2023, 2022, 2001, 2002, 2008, 2038})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(checked(2022));
    EXPECT_FALSE(checked(2023));
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

TEST_F(FrameTest, AReferencedJointAsksOncePerReferrerAndNoKeepsIt)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    JointWindow* c = newJoint("C");
    ASSERT_TRUE(a && b && c);
    // Makes the module report that B and C each use A, which gives A two referrers to ask about.
    module.uses["B"] = {"A"};
    module.uses["C"] = {"A"};
    {
        tubrix_test::ModalScript script;
        // The answers are used in order: Yes for B only leads on to the question for C, and the No
        // there is enough to keep A.
        script.answer("MessageBox", IDYES, "Please confirm delete").answer("MessageBox", IDNO, "Please confirm delete");
        EXPECT_EQ(SendMessageA(a->hwndChild, WM_QUERYENDSESSION, 0, 0), 0);
        ASSERT_EQ(script.transcript().size(), 2u);
        EXPECT_EQ(script.transcript()[0].text,
                  "This joint is referenced by joint 'B'.\n Are you sure you want to delete 'A'?");
        EXPECT_EQ(script.transcript()[1].text,
                  "This joint is referenced by joint 'C'.\n Are you sure you want to delete 'A'?");
    }
    EXPECT_EQ(joints.size(), 3u);
}

// Closing runs from the end of the list: C goes first together with its hidden joint, then B asks
// and the Cancel ends it before A is reached. What has closed by then stays closed.
TEST_F(FrameTest, ClosingTheFrameClosesFromTheLastAndStopsAtARefusal)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    JointWindow* c = newJoint("C");
    ASSERT_TRUE(a && b && c);
    // A joint without a window of its own, made with C as its owner and put into the list by hand.
    // It has to disappear with C, which the size of 2 below confirms.
    auto* hidden = new JointWindow(testModuleIndex(), c);
    joints.push_back(hidden);
    hidden->setName("C hidden", 1);
    b->paramS("MainOD", "9", 0);  // B has changes
    ASSERT_TRUE(b->isModified());
    // Forgets the messages from opening and editing, so that the counts below cover the closing
    // alone.
    module.seen.clear();
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDCANCEL, "Warning: Settings have changed");
        closeFrame();
        // One question only: C had no changes and closed silently, and the Cancel for B kept A
        // from being asked.
        ASSERT_EQ(script.transcript().size(), 1u);
        EXPECT_EQ(script.transcript()[0].text, "Settings have changed,in 'B'.\n Do you wish to save the changes? ");
    }
    // C and its hidden joint went; B refused, so B and A stay and so does the frame.
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0], a);
    EXPECT_EQ(joints[1], b);
    EXPECT_TRUE(IsWindow(frameWindow));
    EXPECT_EQ(module.count(WM_USER_JOINTDESTROY, "C"), 1);
    for (const auto& s : module.seen) {
        if (s.message == WM_USER_JOINTCLOSING) {
            EXPECT_EQ(s.text, "C");  // none for the hidden joint
        }
    }
    EXPECT_EQ(module.count(WM_USER_JOINTCLOSING), 2);  // A and B; the hidden joint was gone by then

    // Answering No closes without saving.
    {
        tubrix_test::ModalScript script;
        // One answer is enough, since B is still the only joint with changes.
        script.answer("MessageBox", IDNO, "Warning: Settings have changed");
        closeFrame();
    }
    EXPECT_TRUE(joints.empty());
    EXPECT_FALSE(IsWindow(frameWindow));
    EXPECT_TRUE(tubrix_test::quitSeen());
}

TEST_F(FrameTest, SavingOnCloseThatFailsKeepsTheJoint)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    a->paramS("MainOD", "9", 0);
    // The saver is a plain function pointer, so its lambda can't capture; the result and the saved
    // paths are static for that reason. The list is cleared because statics keep their content if
    // the test is repeated in one run.
    static int result = 0;
    static std::vector<std::string> saved;
    saved.clear();
    jointCloseSaver = [](JointWindow*, const char* path) {
        saved.push_back(path);
        return result;
    };
    // Without a file path the user is asked for one; cancelling keeps the joint.
    {
        tubrix_test::ModalScript script;
        // The 0 for the file dialog stands for Cancel, so the saver must not be called at all.
        script.answer("MessageBox", IDYES, "Warning: Settings have changed").answer("GetSaveFileName", 0);
        EXPECT_EQ(SendMessageA(a->hwndChild, WM_QUERYENDSESSION, 0, 0), 0);
        EXPECT_TRUE(saved.empty());
    }
    // With a path the joint is saved there without a dialog; a failed save
    // is reported and keeps the joint.
    std::strcpy(a->filePath, "/tmp/joint a.kxj");
    // The failing save has to come first: it leaves the joint open and modified for the second
    // round, where result 0 means success and lets it close.
    for (const int r : {2, 0}) {
        result = r;
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDYES, "Warning: Settings have changed");
        if (r != 0)
            script.answer("MessageBox", IDOK, "Failed");
        EXPECT_EQ(SendMessageA(a->hwndChild, WM_QUERYENDSESSION, 0, 0) != 0, r == 0) << r;
    }
    // Two entries with the same path show that both rounds reached the saver, the failed one
    // included.
    EXPECT_EQ(saved, (std::vector<std::string>{"/tmp/joint a.kxj", "/tmp/joint a.kxj"}));
}

TEST_F(FrameTest, WheelAndScrollBarMoveATallDialog)
{
    module.scrollMode = "v";
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->hwndScroll, nullptr);
    // The wheel delta is a signed value in the high word of wParam; going through short and WORD
    // keeps the bits of a negative one. The return value is the scroll position afterwards.
    auto wheel = [&](int delta) {
        SendMessageA(a->hwndChild, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
        return a->getI("V_SCROLL_POS");
    };
    // A notch is 120 and moves the dialog by 100. A delta of -119 is short of one and does
    // nothing, -240 is two notches down to 200, and 120 goes back up to 100.
    EXPECT_EQ(wheel(-119), 0);
    EXPECT_EQ(wheel(-240), 200);
    EXPECT_EQ(GetScrollPos(a->hwndScroll, SB_CTL), 200);
    EXPECT_EQ(wheel(120), 100);
    // Six times 200 from position 100 would be 1300; the position stops at 1000, the end of the
    // range.
    for (int i = 0; i < 6; ++i)
        wheel(-240);
    EXPECT_EQ(a->getI("V_SCROLL_POS"), 1000);

    // Line and page steps are divided by the dialog's pages.
    RECT dialog{}, client{};
    GetWindowRect(a->hwndDialog, &dialog);
    GetClientRect(a->hwndChild, &client);
    // Whole pages only, and at least one. With a dialog 900 high in a client area of 400 this
    // gives 2, so a line is 125 and a page 500: from 1000 to 875, then to 375. With a single page
    // the second step would end at -250, which is why the expected value is held at 0.
    const int pages = std::max(1, static_cast<int>(dialog.bottom - dialog.top) / std::max(1, static_cast<int>(client.bottom)));
    SendMessageA(a->hwndChild, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(a->getI("V_SCROLL_POS"), 1000 - 250 / pages);
    SendMessageA(a->hwndChild, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(a->getI("V_SCROLL_POS"), std::max(0, 1000 - 250 / pages - 1000 / pages));

    // A minimised child has no client height: scrolling still divides by one page.
    ShowWindow(a->hwndChild, SW_MINIMIZE);
    // With one page the step is the full 1000, so the position reaches the end from anywhere, and
    // the line step after it must not go past.
    SendMessageA(a->hwndChild, WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageA(a->hwndChild, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(a->getI("V_SCROLL_POS"), 1000);
}

TEST_F(FrameTest, ChildLaysOutTheDialogBesideTheTabsAndHidesATinyPreview)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    // The preview's own windows, as the graphics window makes them.
    a->hwndTabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a->hwndChild, nullptr,
                                  nullptr, nullptr);
    a->hwndGraphics = CreateWindowExA(0, "kxGraphicsWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a->hwndChild,
                                      nullptr, nullptr, nullptr);
    ASSERT_TRUE(a->hwndTabs && a->hwndGraphics);
    // Laid out without tabs until now, the dialog filled the child: give it
    // its own size again.
    SetWindowPos(frameWindow, nullptr, 0, 0, 1000, 800, SWP_NOZORDER);
    SetWindowPos(a->hwndDialog, nullptr, 0, 0, 200, 300, SWP_NOZORDER);
    // The move message makes the child lay out its windows again without actually being moved.
    SendMessageA(a->hwndChild, WM_MOVE, 0, 0);
    RECT dialog{};
    GetWindowRect(a->hwndDialog, &dialog);
    const RECT tabs = tubrix_test::info(a->hwndTabs).rect;
    // The tabs start 5 pixels right of the dialog, for example at 205 beside a dialog 200 wide.
    // The width is measured and not assumed.
    EXPECT_EQ(tabs.left, (dialog.right - dialog.left) + 5);
    EXPECT_EQ(tabs.top, 5);
    EXPECT_EQ(tubrix_test::info(a->hwndDialog).rect.left, 0);
    EXPECT_TRUE(IsWindowVisible(a->hwndGraphics));

    // Restores the child first, so that it can take the sizes set below even if it was maximised.
    SendMessageA(clientWindow, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a->hwndChild), 0);
    // Only 30 pixels beyond the dialog leave at most 25 after the gap, too little for a preview,
    // so it is hidden. At 400 beyond it must come back, which shows that hiding is not final.
    SetWindowPos(a->hwndChild, nullptr, 0, 0, (dialog.right - dialog.left) + 30, 400, SWP_NOZORDER);
    EXPECT_FALSE(IsWindowVisible(a->hwndGraphics));
    SetWindowPos(a->hwndChild, nullptr, 0, 0, (dialog.right - dialog.left) + 400, 400, SWP_NOZORDER);
    EXPECT_TRUE(IsWindowVisible(a->hwndGraphics));
}

TEST_F(FrameTest, RecreatedDialogReplacesTheOldOneAndIsRefreshed)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    HWND old = a->hwndDialog;
    SendMessageA(a->hwndChild, WM_USER_RECREATEDLG, 0, 2);
    ASSERT_NE(a->hwndDialog, nullptr);
    EXPECT_NE(a->hwndDialog, old);
    EXPECT_FALSE(IsWindow(old));
    // A parameter keeps the dialog's handle itself. Without an update it would go on addressing
    // the window that was just destroyed.
    EXPECT_EQ(a->param("MainOD")->hwndDialog, a->hwndDialog);
    // The new dialog starts with the template's contents, so the module must be asked to refresh
    // it, and exactly once.
    EXPECT_EQ(module.count(WM_USER_REFRESHDLG, "A"), 1);

    // A count at the bottom of the int range asks for no block below it.
    SendMessageA(a->hwndChild, WM_USER_RECREATEDLG, 0, static_cast<LPARAM>(INT_MIN));
    EXPECT_NE(a->hwndDialog, nullptr);
}

TEST_F(FrameTest, AnotherPreviewTabEndsAPrintInProgressFlag)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    Param* printing = settings.get("DOINGPRINTNOW");
    ASSERT_NE(printing, nullptr);
    printing->set("1", 0);
    // A notification built by hand: the window and the control id are left empty, and the code
    // alone says that the selected tab changed.
    NMHDR header{nullptr, 0, TCN_SELCHANGE};
    SendMessageA(a->hwndChild, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    EXPECT_STREQ(printing->value, "0");
}
