/*
 * Follows joint windows from creation to start: the MDI child, the dialog inside it, titles,
 * unique names, view tabs, coordinate conversion and scroll bars. open() adds joints to the list
 * that name checks compare against, so the number and order of joints opened in a test decide the
 * suffixes. The test module's state is set before the call that consults it, and watch() is called
 * after open() so that creation messages are not recorded.
 */
#include "joint_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_create.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "geometry/shape_params.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string title_of(JointWindow* joint)
{
    return tubrix_test::text(joint->hwndChild);
}

bool has(const std::vector<UINT>& messages, UINT message)
{
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

TEST_F(JointTest, JointFromAResourceDialog)
{
    JointWindow* joint = open();
    ASSERT_NE(joint->hwndChild, nullptr);
    EXPECT_EQ(tubrix_test::info(joint->hwndChild).className, "kxChildWindow");
    EXPECT_EQ(GetParent(joint->hwndChild), clientWindow);
    // WS_MAXIMIZE is read from the live window, so this checks what the MDI client did and not
    // just what was asked of it.
    EXPECT_TRUE(GetWindowLongA(joint->hwndChild, GWL_STYLE) & WS_MAXIMIZE);  // no active child before
    ASSERT_NE(joint->hwndDialog, nullptr);
    EXPECT_EQ(GetParent(joint->hwndDialog), joint->hwndChild);
    EXPECT_TRUE(IsWindowVisible(joint->hwndDialog));
    EXPECT_EQ(joint->mdiCreate.lParam, reinterpret_cast<LPARAM>(joint));
    EXPECT_STREQ(joint->moduleClass(), "testjoint");

    // Parameters declared by the module, bound to its dialog.
    EXPECT_EQ(joint->paramMap.size(), 5u);
    EXPECT_EQ(joint->param("MainOD")->hwndDialog, joint->hwndDialog);
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 6.625f);
    EXPECT_FLOAT_EQ(joint->odOf(0), 6.625f);
    EXPECT_EQ(joint->getI("Count"), 3);
    // Without a file path the title ends in "unsaved"; the asterisk below appears once a parameter
    // has changed.
    EXPECT_EQ(title_of(joint), "Joint (Test Joint) unsaved");

    // Components and their surfaces.
    EXPECT_STREQ(joint->componentName(1), "Branch");
    EXPECT_EQ(joint->findComponent("Branch"), 1);
    EXPECT_EQ(joint->findComponent("Header"), -1);
    EXPECT_EQ(joint->findComponent(""), -1);
    EXPECT_NE(joint->shape(0), nullptr);
    // Shape 0 was made while the type was still 1. Shape 1 is first requested after the switch to
    // 9, which has no surface, so it comes back null.
    testModule().componentType = 9;
    EXPECT_EQ(joint->shape(1), nullptr);

    // A change refreshes the joint through its dialog: it is retitled as modified.
    EXPECT_STREQ(joint->paramS("MainOD", "8.625", 0), "8.625");
    EXPECT_EQ(title_of(joint), "Joint (Test Joint)  * unsaved");

    // The active child is maximised, so the next one is too.
    JointWindow* second = open();
    EXPECT_TRUE(GetWindowLongA(second->hwndChild, GWL_STYLE) & WS_MAXIMIZE);
    EXPECT_STREQ(second->getS("JointName"), "Joint [1]");
}

TEST_F(JointTest, NewChildIsMaximisedOnlyAfterAMaximisedOne)
{
    JointWindow* first = open();
    // Restoring the first child removes the maximised state that a new child would otherwise take
    // over.
    SendMessageA(clientWindow, WM_MDIRESTORE, reinterpret_cast<WPARAM>(first->hwndChild), 0);
    ASSERT_FALSE(GetWindowLongA(first->hwndChild, GWL_STYLE) & WS_MAXIMIZE);
    JointWindow* second = open();
    EXPECT_EQ(second->mdiCreate.style, 0u);
    EXPECT_FALSE(GetWindowLongA(second->hwndChild, GWL_STYLE) & WS_MAXIMIZE);
}

TEST_F(JointTest, JointFromAnInMemoryTemplate)
{
    JointWindow* joint = open(TEMPLATE_MODULE);
    ASSERT_NE(joint->hwndDialog, nullptr);
    EXPECT_EQ(tubrix_test::text(joint->hwndDialog), "Template Joint");
    EXPECT_NE(GetDlgItem(joint->hwndDialog, 1002), nullptr);
    EXPECT_EQ(GetParent(joint->hwndDialog), joint->hwndChild);
}

TEST_F(JointTest, JointWithoutItsDialogIsNotLeftOnScreen)
{
    // The script has to be active before the failing creation, because it answers the message box
    // that would otherwise wait for a user.
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "failed");
    EXPECT_EQ(joint_create(BROKEN_MODULE), nullptr);
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_EQ(script.transcript()[0].text, "createChildDlg");
    EXPECT_EQ(script.transcript()[0].owner, nullptr);
    // The child window is gone as well, not just the missing dialog.
    EXPECT_TRUE(tubrix_test::children(clientWindow).empty());

    // A failed creation must not spoil the next one.
    JointWindow* made = joint_create(RESOURCE_MODULE);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tubrix_test::children(clientWindow).size(), 1u);
    // joint_create bypasses open(), so the joint is put in the list here for the fixture to
    // delete.
    opened.push_back(made);
}

TEST_F(JointTest, PhantomJointIsHidden)
{
    JointWindow* host = open();
    // Passing a host makes a phantom: it has its own dialog and bound parameters but stays hidden,
    // lies outside the MDI client and gets neither tabs nor a scroll bar.
    JointWindow* phantom = open(RESOURCE_MODULE, host);
    EXPECT_EQ(phantom->hostJoint, host);
    ASSERT_NE(phantom->hwndChild, nullptr);
    EXPECT_EQ(tubrix_test::info(phantom->hwndChild).className, "kxClientWindowPhantom");
    EXPECT_FALSE(IsWindowVisible(phantom->hwndChild));
    ASSERT_NE(phantom->hwndDialog, nullptr);
    EXPECT_EQ(GetParent(phantom->hwndDialog), phantom->hwndChild);
    EXPECT_FALSE(IsWindowVisible(phantom->hwndDialog));
    EXPECT_EQ(phantom->param("MainOD")->hwndDialog, phantom->hwndDialog);
    EXPECT_EQ(phantom->hwndTabs, nullptr);
    EXPECT_EQ(phantom->hwndScroll, nullptr);
    EXPECT_EQ(tubrix_test::children(clientWindow).size(), 1u);  // only the host's child
    EXPECT_EQ(phantom->views[0].rotY, -30.0f);
}

TEST_F(JointTest, NamesAreMadeUnique)
{
    JointWindow* a = open();
    JointWindow* b = open();
    JointWindow* c = open();
    EXPECT_STREQ(a->getS("JointName"), "Joint");
    EXPECT_STREQ(b->getS("JointName"), "Joint [1]");
    EXPECT_STREQ(c->getS("JointName"), "Joint [2]");

    struct Case {
        const char* asked;
        const char* stored;
    };
    // c is renamed while a and b keep "Joint" and "Joint [1]".
    b->setName("Joint [7]", 1);
    const Case cases[] = {
        {"Joint [7]", "Joint [8]"},
        {"  Pipe A  ", "Pipe A"},
        {"Joint [x]", "Joint [x]"},
        {"   ", "unnamed"},
    };
    // The rows rename the same joint one after another. Blanks around a name are trimmed, "Joint
    // [x]" is free and stays as it is, and a name of blanks alone becomes "unnamed".
    for (const Case& k : cases) {
        c->setName(k.asked, 1);
        EXPECT_STREQ(c->getS("JointName"), k.stored) << k.asked;
    }
    // c still holds "unnamed" from the last row, so a gets a suffix.
    a->setName("", 1);
    EXPECT_STREQ(a->getS("JointName"), "unnamed [1]");
    c->setName("Joint [x]", 1);
    // "[x]" is not a number to count up, so a fresh " [1]" is appended after it.
    a->setName("Joint [x]", 1);
    EXPECT_STREQ(a->getS("JointName"), "Joint [x] [1]");
    b->setName("Joint [99999999]", 1);
    c->setName("Joint [99999999]", 1);  // the bracket part is too long to count up
    EXPECT_STREQ(c->getS("JointName"), "Joint [99999999] [1]");
}

TEST_F(JointTest, RenamingNotifiesTheDialogOnce)
{
    JointWindow* joint = open();
    watch(joint);
    joint->setName("Pipe", 0);
    // The parameter write refreshes the dialog first, and the name message with the old and new
    // names follows. A handler of the refresh therefore already finds the new name.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_USER_REFRESH);
    EXPECT_EQ(seen[1].message, WM_USER_NAMECHANGED);
    EXPECT_EQ(seen[1].wText, "Joint");
    EXPECT_EQ(seen[1].lText, "Pipe");

    seen.clear();
    // Setting the name it already has sends nothing at all.
    joint->setName("Pipe", 0);
    EXPECT_TRUE(seen.empty());
    joint->setName("Other", 1);  // quiet: the parameter notifies, the name message is left out
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_USER_REFRESH);
}

TEST_F(JointTest, LongNamesAreShortenedBeforeTheSuffix)
{
    // 259 characters are the longest name stored. Four are given up for " [1]", so b keeps 255 of
    // the base plus the suffix. Appending without shortening would lose the suffix and leave two
    // equal names.
    const std::string base(259, 'n');
    JointWindow* a = open();
    JointWindow* b = open();
    a->setName(base.c_str(), 1);
    b->setName(base.c_str(), 1);
    const std::string stored = b->getS("JointName");
    EXPECT_EQ(stored.size(), 259u);
    EXPECT_EQ(stored.substr(255), " [1]");
    EXPECT_STRNE(a->getS("JointName"), b->getS("JointName"));
}

TEST_F(JointTest, TitleShowsModificationAndFile)
{
    JointWindow* joint = open();
    joint->setName("A", 1);
    joint->clearModified();
    std::strcpy(joint->filePath, "/home/fitter/jobs/b.kxj");
    joint->setTitle();
    EXPECT_EQ(title_of(joint), "A (Test Joint) b.kxj");
    // The quiet write marks the joint modified without notifying the dialog, so the title has to
    // be set by hand.
    joint->paramS("MainOD", "4.5", PARAM_SET_QUIET);
    joint->setTitle();
    EXPECT_EQ(title_of(joint), "A (Test Joint)  * b.kxj");
    joint->clearModified();
    // Of the 51 characters the last 40 are kept behind "...", hence substr(11). The end is the
    // part that carries the extension.
    const std::string longName = std::string(47, 'f') + ".kxj";  // 51 characters
    std::strcpy(joint->filePath, ("/tmp/" + longName).c_str());
    // A null name keeps "A" and only renews the title.
    joint->setName(nullptr, 1);
    EXPECT_EQ(title_of(joint), "A (Test Joint) ..." + longName.substr(11));
}

TEST_F(JointTest, CurrentViewByTabAndModuleTabs)
{
    JointWindow* joint = open();
    // There is no tab control yet, so no view is current.
    EXPECT_EQ(joint->currentView(), VIEW_NONE);
    joint->hwndTabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, joint->hwndChild,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(joint->hwndTabs, nullptr);
    for (const char* label : {"prompt", "Main Pipe", "Branch", "3D"}) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(label);
        // Index 10 lies beyond the existing tabs, so each label goes to the end.
        SendMessageA(joint->hwndTabs, TCM_INSERTITEMA, 10, reinterpret_cast<LPARAM>(&item));
    }
    testModule().viewTabs = VT_PROMPT | VT_TEMPLATES | VT_3D;
    // The module's flags say what a tab position means: the prompt comes first, then one template
    // for each of the two components, then 3D. Position 0 is VIEW_PROMPT here but template 0 once
    // the prompt flag is dropped below.
    const int expected[] = {VIEW_PROMPT, 0, 1, VIEW_3D};
    for (int focus = 0; focus < 4; ++focus) {
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(focus), 0);
        EXPECT_EQ(joint->currentView(), expected[focus]) << focus;
    }
    // Without the prompt tab the first tab is template 0.
    testModule().viewTabs = VT_TEMPLATES | VT_3D;
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 0, 0);
    EXPECT_EQ(joint->currentView(), 0);
}

TEST_F(JointTest, ScreenAndWorldConversions)
{
    JointWindow joint;
    // 100 by 50 pixels cover 50 by 25 world units, half a unit per pixel. Pixel 60 gives (60 - 10)
    // * 0.5 = 25, and world y 12.5 gives 20 + 12.5 / 0.5 = 45.
    joint.viewClip = CutPoint{10, 20, 110, 70};
    joint.viewPixel = CutPoint{10, 20, 110, 70};
    joint.viewWorld = CutPoint{0, 0, 50, 25};
    float out[2] = {-1, -1};
    EXPECT_EQ(joint.screenToWorld(out, 110, 70), 1);  // the right and bottom edges count
    EXPECT_FLOAT_EQ(out[0], 50.0f);
    EXPECT_FLOAT_EQ(out[1], 25.0f);
    // One pixel outside the clip rectangle on either side is reported as 0.
    EXPECT_EQ(joint.screenToWorld(out, 111, 70), 0);
    EXPECT_EQ(joint.screenToWorld(out, 9, 30), 0);
    EXPECT_EQ(joint.screenToWorld(out, 60, 45), 1);
    EXPECT_FLOAT_EQ(out[0], 25.0f);
    int px = 0, py = 0;
    const float world[2] = {25.0f, 12.5f};
    EXPECT_EQ(joint.worldToScreen(world, &px, &py), 1);
    EXPECT_EQ(px, 60);
    EXPECT_EQ(py, 45);
    // With equal corners there is no scale to divide by, so the conversion falls back to the
    // corner of the pixel rectangle.
    joint.viewWorld = CutPoint{3, 4, 3, 4};  // no extent: the pixel corner
    joint.worldToScreen(world, &px, &py);
    EXPECT_EQ(px, 10);
    EXPECT_EQ(py, 20);
}

TEST_F(JointTest, ScrollingDialogGetsAScrollBar)
{
    testModule().scrollMode = "v";
    JointWindow* scrolled = open();
    ASSERT_NE(scrolled->hwndScroll, nullptr);
    EXPECT_EQ(GetParent(scrolled->hwndScroll), scrolled->hwndChild);
    EXPECT_EQ(GetScrollPos(scrolled->hwndScroll, SB_CTL), 0);
    int low = -1, high = -1;
    GetScrollRange(scrolled->hwndScroll, SB_CTL, &low, &high);
    EXPECT_EQ(high, 1000);
    // Blank, "n" and empty modes give no scroll bar; "b" below asks for horizontal scrolling too.
    for (const char* mode : {" ", "n", ""}) {
        testModule().scrollMode = mode;
        EXPECT_EQ(open()->hwndScroll, nullptr) << "'" << mode << "'";
    }
    testModule().scrollMode = "b";
    JointWindow* both = open();
    EXPECT_EQ(both->hasHScroll(), 1);
}

TEST_F(JointTest, StartMakesShapesInitialisesAndCounts)
{
    JointWindow* joint = open();
    watch(joint);
    // Opening already sent messages to the module, so they are dropped to leave only those of
    // joint_start.
    testModule().messages.clear();
    joint_start(joint);
    const auto& m = testModule().messages;
    ASSERT_TRUE(has(m, WM_USER_INITDLL));
    const auto init = std::find(m.begin(), m.end(), WM_USER_INITDLL);
    // The end is checked before the next element is read. The dialog refresh must come directly
    // after WM_USER_INITDLL.
    ASSERT_NE(init + 1, m.end());
    EXPECT_EQ(*(init + 1), WM_USER_REFRESHDLG);
    ASSERT_EQ(joint->shapes.size(), 2u);
    EXPECT_NE(joint->shapes[0], nullptr);
    EXPECT_NE(joint->shapes[1], nullptr);
    char counter[REG_VALUE_SIZE];
    // Starting a joint raises the use counter of its class, from nothing to 1 here.
    reg_read("Recent", "class_testjoint", "", counter, sizeof counter);
    EXPECT_STREQ(counter, "1");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, WM_USER_REFRESH);
    EXPECT_EQ(seen.back().lParam, REFRESH_START);

    // A joint without its dialog is not started.
    JointWindow bare;
    // With no dialog joint_start does nothing, so reading the counter returns the default "none".
    joint_start(&bare);
    reg_read("Recent", "class_", "none", counter, sizeof counter);
    EXPECT_STREQ(counter, "none");
}

}  // namespace
