// The reducer's hidden cone miter children: made once when the joint
// starts, kept through refills of the dialog, and needed for any line.
#include "conereducer_fixture.h"

#include <string>

#include "app/host/module_messages.h"
#include "platform/win.h"

using ConereducerChildren = ConereducerTest;

TEST_F(ConereducerChildren, TheJointStartsWithTwoNamedConeMiterChildren)
{
    const std::vector<JointWindow*> kids = children();
    ASSERT_EQ(kids.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(kids[i]->moduleClass(), "conemiter") << i;
        EXPECT_STREQ(kids[i]->getS("JointName"), CONEREDUCER_CHILD_NAMES[i]) << i;
        EXPECT_NE(kids[i]->hwndDialog, nullptr) << i;
    }
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    EXPECT_EQ(first, kids[0]);
    EXPECT_EQ(second, kids[1]);
}

TEST_F(ConereducerChildren, RefillingTheDialogMakesNoFurtherChildren)
{
    const std::vector<JointWindow*> before = children();
    for (int i = 0; i < 3; ++i)
        SendMessageA(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    EXPECT_EQ(children(), before);
}

TEST_F(ConereducerChildren, OnlyTheFirstTwoHostedJointsAreTheChildren)
{
    std::vector<JointWindow*> kids = children();
    ASSERT_EQ(kids.size(), 2u);
    // A third hosted joint, listed after them, is not a child.
    auto* third = new JointWindow(kids[0]->moduleIndex, joint);
    joints.push_back(third);
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    EXPECT_EQ(first, kids[0]);
    EXPECT_EQ(second, kids[1]);
    // With one child gone the second slot is the next hosted joint.
    std::erase(joints, kids[0]);
    conereducer_getchildren(joint, &first, &second);
    EXPECT_EQ(first, kids[1]);
    EXPECT_EQ(second, third);
    joints.push_back(kids[0]);
}

TEST_F(ConereducerChildren, GenPathReportsMissingChildren)
{
    EXPECT_EQ(conereducer_genpath(joint, 0, 0, PS_DISP, 0), 0);
    const std::vector<JointWindow*> kids = children();
    std::erase(joints, kids[1]);
    joint->messages.clear();
    EXPECT_EQ(conereducer_genpath(joint, 0, 0, PS_DISP, 0), CONEREDUCER_INIT_ERROR);
    ASSERT_EQ(joint->messages.messages.size(), 1u);
    EXPECT_EQ(joint->messages.messages[0].code, CONEREDUCER_INIT_ERROR);
    EXPECT_EQ(joint->messages.messages[0].text, "Error initializing Cone Reducer");
    joints.push_back(kids[1]);
}
