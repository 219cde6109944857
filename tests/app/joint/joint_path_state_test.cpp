#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "app/host/module_messages.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

#include <string>

namespace {

std::string statusPart(int part)
{
    char text[300] = {};
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST(MessageListFind, ErrorHalfMatchesByComponentAndEnd)
{
    MessageList list;
    list.add(0x0201, "end 1 of component 0");  // error end 2 = end 1
    EXPECT_EQ(list.find(0, -1, 1), 0);
    EXPECT_EQ(list.find(0, 1, 1), 0x0201);
    EXPECT_EQ(list.find(0, 1, 5), 0x0201);
    EXPECT_EQ(list.find(0, 0, 5), 0);
    EXPECT_EQ(list.find(-1, 1, 1), 0);
    EXPECT_EQ(list.errorFlag, 0);

    list.add(0x80FF, "");
    EXPECT_EQ(list.find(3, -1, 1), 0xFF);
    EXPECT_EQ(list.errorFlag, 1);
    EXPECT_EQ(mlcode_matchwarning(0x10000, 0, -1), 0x10000);
    EXPECT_EQ(mlcode_matchwarning(0x10000, 1, -1), 0);
    EXPECT_EQ(mlcode_matchwarning(0x80FF, 0, -1), 0);
}

TEST(MessageListAdd, SameCodeAndTextIsKeptOnce)
{
    MessageList list;
    list.add(1, "too short");
    list.add(1, "too short");
    list.add(2, "too short");
    ASSERT_EQ(list.messages.size(), 2u);
    list.add(static_cast<int>(0x80010000u), "-RenderColor");
    EXPECT_EQ(list.warningFlag, 1);
    EXPECT_EQ(messagelist_has(list, 0, "-RenderColor"), 1);
    EXPECT_EQ(messagelist_has(list, 1, "-RenderColor"), 0);
    EXPECT_EQ(messagelist_flag(list, 1), 0);
    EXPECT_EQ(messagelist_flag(list, 2), 1);
}

TEST(MessageListAdd, AHintIsBelievedOnlyWhereItsMessageStands)
{
    MessageList list;
    list.add(1, "a");
    list.add(2, "b");
    struct Case {
        const char* what;
        int code;
        const char* text;
        std::size_t hint;
        std::size_t at;  // where the message stands afterwards
    };
    for (const Case& c : {Case{"right", 2, "b", 1, 1}, Case{"another message", 2, "b", 0, 1},
                          Case{"past the end", 1, "a", 99, 0}, Case{"same code, other text", 1, "c", 0, 2},
                          Case{"new past the end", 3, "a", 7, 3}, Case{"null text", 4, nullptr, 3, 4},
                          Case{"empty text", 4, "", 0, 4}}) {
        EXPECT_EQ(list.add(c.code, c.text, c.hint), c.at) << c.what;
        ASSERT_LT(c.at, list.messages.size()) << c.what;
        EXPECT_EQ(list.messages[c.at].code, c.code) << c.what;
    }
    EXPECT_EQ(list.messages.size(), 5u);
    // Changed from outside where the hint points: found again, not believed.
    list.messages[1].text = "changed";
    EXPECT_EQ(list.add(2, "b", 1), 5u);
    list.messages.clear();
    EXPECT_EQ(list.add(2, "b", 5), 0u);
    EXPECT_EQ(list.add(static_cast<int>(ML_ERROR), "x", 0), 1u);
    EXPECT_EQ(list.errorFlag, 1);
}

TEST_F(FrameTest, ValidityVectorsGrowOnDemandAndAllNeedsEveryEntry)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    joint->validity[PS_PRINT][CV_CUTPATHS].clear();
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, -1), 0);  // never filled
    joint->setvalid(PS_PRINT, CV_CUTPATHS, -1, 1);             // an empty vector stays empty
    EXPECT_TRUE(joint->validity[PS_PRINT][CV_CUTPATHS].empty());
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, 2), 0);
    EXPECT_EQ(joint->validity[PS_PRINT][CV_CUTPATHS].size(), 3u);
    joint->markvalid(PS_PRINT, CV_CUTPATHS, 0);
    joint->markvalid(PS_PRINT, CV_CUTPATHS, 1);
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, -1), 0);
    joint->markvalid(PS_PRINT, CV_CUTPATHS, 2);
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, -1), 1);
    // Validation lives in the display row whatever set is named.
    joint->markvalid(PS_PRINT, CV_VALIDATION, 0);
    EXPECT_EQ(joint->isvalid(PS_DISP, CV_VALIDATION, 0), 1);
    EXPECT_EQ(joint->isvalid(2, CV_CUTPATHS, 0), 0);
    EXPECT_EQ(joint->isvalid(PS_DISP, 7, 0), 0);
}

TEST_F(FrameTest, GenPathAsksOnlyForWhatIsNotValid)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    joint->markvalid(PS_DISP, CV_CUTPATHS, 0);
    joint->genPath(GP_BOTH, 0, PS_DISP, 90);
    EXPECT_EQ(module.genPathWhat, (std::vector<int>{GP_2D}));
    EXPECT_EQ(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 1);
    joint->genPath(GP_BOTH, 0, PS_DISP, 90);
    EXPECT_EQ(module.genPathCalls, 1);

    // pathsFor: validation once, then 3D and template lines; an error blocks.
    module.genPathWhat.clear();
    joint->invalidate(PS_DISP, CV_ALL, -1);
    EXPECT_EQ(joint->pathsFor(1, PS_DISP), 0);
    EXPECT_EQ(module.genPathWhat, (std::vector<int>{GP_3D, GP_2D}));
    EXPECT_EQ(module.count(WM_USER_VALIDATE), 1);
    joint->invalidate(PS_DISP, CV_ALL, -1);
    joint->addMessage(0xFF, "");
    EXPECT_EQ(joint->pathsFor(1, PS_DISP), 0xFF);
    EXPECT_EQ(module.genPathWhat.size(), 2u);
}

TEST_F(FrameTest, InvalidationReachesReferringJointsOnceInARing)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    JointWindow* c = newJoint("C");
    ASSERT_TRUE(a && b && c);
    module.uses["A"] = {"B"};
    module.uses["B"] = {"A"};
    for (JointWindow* j : {a, b, c})
        j->markvalid(PS_DISP, CV_TEMPLATEPATHS, 0);
    a->invalidate(PS_DISP, CV_TEMPLATEPATHS, 0);
    EXPECT_EQ(a->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 0);
    EXPECT_EQ(b->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 0);
    EXPECT_EQ(c->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 1);
    // B was asked about A once and A about B once: the wave ended.
    EXPECT_EQ(module.count(WM_USER_USESJOINT, "B"), 1);
    EXPECT_EQ(module.count(WM_USER_USESJOINT, "A"), 0);  // A started the wave
    EXPECT_EQ(module.count(WM_USER_USESJOINT, "C"), 2);  // asked about A, then about B

    module.seen.clear();
    b->markvalid(PS_DISP, CV_TEMPLATEPATHS, 0);
    a->invalidate(PS_DISP, CV_TEMPLATEPATHS, 0, 1);
    EXPECT_EQ(b->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 1);
    EXPECT_EQ(module.count(WM_USER_USESJOINT), 0);
}

TEST_F(FrameTest, StatusShowsTheFirstErrorOrWarningButNoMarker)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    joint->addMessage(0, "ignored");
    EXPECT_TRUE(joint->messages.messages.empty());

    joint->addMessage(0xFF, "");
    joint->addMessage(0x0201, "end only");
    joint->showStatus(0);
    EXPECT_EQ(statusPart(0), "");

    joint->addMessage(0x10000, "-RenderColor");
    joint->addMessage(0x10000, "thin wall");
    joint->showStatus(0);
    EXPECT_EQ(statusPart(0), "Warning: thin wall");
    joint->addMessage(1, "branch too large");
    joint->showStatus(0);
    EXPECT_EQ(statusPart(0), "Invalid Setting: branch too large");
    joint->showStatus(1);
    EXPECT_EQ(statusPart(0), "");
}
