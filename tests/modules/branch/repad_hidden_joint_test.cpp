// The pad's hidden branch joint: its name, its place in the open-joint list,
// what the pad feeds it, and that a pad never takes a joint it does not host.
#include "repad_fixture.h"

#include <algorithm>

#include "app/host/module_messages.h"
#include "shell/frame_commands.h"

namespace {

using RepadHiddenJoint = RepadTest;

}  // namespace

TEST_F(RepadHiddenJoint, EachPadHostsAHiddenJointOfItsOwnNamedUniquely)
{
    JointWindow* first = pad();
    JointWindow* second = pad();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(joints.size(), 4u);
    JointWindow* a = hidden(first);
    JointWindow* b = hidden(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(joints[1], a);
    EXPECT_EQ(joints[3], b);
    EXPECT_STREQ(a->getS("JointName"), "$$$repad$$$982369231");
    EXPECT_STREQ(b->getS("JointName"), "$$$repad$$$982369231 [1]");
    EXPECT_STREQ(first->getS("OtherJoint"), "$$$repad$$$982369231");
    EXPECT_STREQ(second->getS("OtherJoint"), "$$$repad$$$982369231 [1]");
    for (JointWindow* h : {a, b}) {
        EXPECT_STREQ(h->moduleClass(), "branch");
        EXPECT_EQ(h->hwndTabs, nullptr);
        EXPECT_EQ(h->hwndGraphics, nullptr);
        EXPECT_FALSE(IsWindowVisible(h->hwndDialog));
        EXPECT_STREQ(h->getS("ThroughSurface"), "insidewall");
        EXPECT_STREQ(h->getS("PrimaryBevel"), "bevelcut");
        EXPECT_STREQ(h->getS("SecondaryBevel"), "bevelcut");
    }
    EXPECT_EQ(a->hostJoint, first);
    EXPECT_EQ(b->hostJoint, second);

    // Each pad feeds its own.
    set(second, "HeaderOD", "10");
    EXPECT_STREQ(b->getS("MainOD"), "11");
    EXPECT_STREQ(a->getS("MainOD"), "7");

    // A repeated dialog filling keeps the hidden joint.
    SendMessageA(first->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    EXPECT_EQ(hidden(first), a);
    EXPECT_EQ(joints.size(), 4u);
}

TEST_F(RepadHiddenJoint, FedValuesFollowThePadsDimensions)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    JointWindow* h = hidden(p);
    ASSERT_NE(h, nullptr);
    struct Fed {
        const char* name;
        const char* value;
    };
    // The defaults: header 6, pad 0.5 thick, branch 4.
    for (const Fed& f : {Fed{"MainOD", "7"}, Fed{"MainThick", "0.5"}, Fed{"BranchOD", "4"}, Fed{"BranchThick", "0.2"},
                         Fed{"Theta", "45"}, Fed{"Offset", "0"}, Fed{"Units", "in"}})
        EXPECT_STREQ(h->getS(f.name), f.value) << f.name;

    set(p, "BranchOD", "0.1");
    EXPECT_STREQ(h->getS("BranchOD"), "0.1");
    EXPECT_STREQ(h->getS("BranchThick"), "0.01");
    set(p, "Theta", "70");
    set(p, "Offset", "0.75");
    set(p, "MainThick", "0.25");
    EXPECT_STREQ(h->getS("Theta"), "70");
    EXPECT_STREQ(h->getS("Offset"), "0.75");
    EXPECT_STREQ(h->getS("MainThick"), "0.25");
    EXPECT_STREQ(h->getS("MainOD"), "6.5");

    // A unit change converts the lengths and the hidden joint follows.
    SendMessageA(p->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(p->getS("Units"), "mm");
    EXPECT_STREQ(h->getS("Units"), "mm");
    EXPECT_NEAR(p->getF("HeaderOD"), 6 * 25.4, 1e-3);
    EXPECT_NEAR(h->getF("MainOD"), p->getF("HeaderOD") + 2 * p->getF("MainThick"), 1e-3);
    EXPECT_NEAR(p->getF("Width"), 25.4f, 1e-4);
    EXPECT_NEAR(p->getF("Radius"), 25.4f, 1e-4);
    EXPECT_STREQ(p->getS("Theta"), "70");
    // To the units it already has: nothing.
    set(p, "Width", "30");
    SendMessageA(p->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(p->getS("Width"), "30");
}

TEST_F(RepadHiddenJoint, AJointThePadDoesNotHostIsNeverTaken)
{
    // An ordinary joint named "00", the name a pad's link starts with.
    frame_command(frameWindow, 2100 + 11);  // a miter
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 1u);
    JointWindow* ordinary = joints[0];
    ordinary->setName("00", 0);
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    JointWindow* h = hidden(p);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, ordinary);

    // Pointed at the ordinary joint, or at another pad's hidden joint, the
    // pad has none and changes neither.
    JointWindow* other = pad();
    ASSERT_NE(other, nullptr);
    for (JointWindow* foreign : {ordinary, hidden(other)}) {
        p->paramS("OtherJoint", foreign->getS("JointName"), 0);
        EXPECT_EQ(hidden(p), nullptr);
        const std::string before = foreign->getS("MainOD");
        set(p, "HeaderOD", "12");
        EXPECT_EQ(foreign->getS("MainOD"), before);
        EXPECT_EQ(p->genPath(GP_BOTH, 0, PS_DISP, 0), 0);
    }
}

TEST_F(RepadHiddenJoint, ClosingThePadTakesItsHiddenJointAlong)
{
    JointWindow* keep = pad();
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(joints.size(), 4u);
    JointWindow* kept = hidden(keep);
    SendMessageA(p->hwndChild, WM_CLOSE, 0, 0);
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0], keep);
    EXPECT_EQ(joints[1], kept);
    EXPECT_EQ(find_joint_byname("$$$repad$$$982369231 [1]"), nullptr);
    // A new pad takes the freed name.
    JointWindow* again = pad();
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->getS("OtherJoint"), "$$$repad$$$982369231 [1]");
}

TEST_F(RepadHiddenJoint, ADuplicateMakesAHiddenJointOfItsOwn)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    JointWindow* h = hidden(p);
    set(p, "HeaderOD", "8");
    ASSERT_EQ(active_joint(), p);
    command_duplicate(frameWindow);
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 4u);
    JointWindow* copy = joints[2];
    EXPECT_STREQ(copy->moduleClass(), "repad");
    // The copied link named the source's hidden joint; the copy made its own.
    JointWindow* own = hidden(copy);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, h);
    EXPECT_EQ(own->hostJoint, copy);
    EXPECT_STREQ(copy->getS("OtherJoint"), "$$$repad$$$982369231 [1]");
    EXPECT_EQ(hidden(p), h);
    EXPECT_STREQ(own->getS("MainOD"), "9");
    set(copy, "HeaderOD", "10");
    EXPECT_STREQ(own->getS("MainOD"), "11");
    EXPECT_STREQ(h->getS("MainOD"), "9");
}
