/*
 * Exercises a joint's parameter map through its typed accessors. The param calls store a value as
 * text and hand back what the map now holds, the get calls read without inserting, and param()
 * exposes the entry so its flags can be checked. The tests open a joint on the fixture's resource
 * module, whose declared parameters are the starting state. Tests about notification call watch()
 * first, because the static seen list is filled only from then on.
 */
#include "joint_fixture.h"

#include "app/host/module_messages.h"

#include "app/host/module_table.h"

#include <cstring>
#include <string>

namespace {

TEST_F(JointTest, NumberedFamilyMembersComeFromTheirTemplate)
{
    JointWindow* joint = open();
    // The first write creates the member from its numbered family: the number is added to a base
    // control id, 200 + 3 = 203 here and 200 + 12 = 212 below. Type, control kind, flags and
    // dialog are already filled in.
    EXPECT_STREQ(joint->paramS("Offset_3", "2.5", 0), "2.5");
    const Param* member = joint->param("Offset_3");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->controlId, 203);
    EXPECT_EQ(member->type, PV_REAL);
    EXPECT_EQ(member->controlKind, CK_EDIT);
    EXPECT_EQ(member->flags, PF_LENGTH);
    EXPECT_EQ(member->changed, 0);
    EXPECT_EQ(member->dirty, 1);
    EXPECT_EQ(member->hwndDialog, joint->hwndDialog);
    EXPECT_STREQ(member->original, "2.5");

    // Digits are read up to the first other character, so "12abc" counts as 12 while the entry
    // keeps its full name.
    EXPECT_STREQ(joint->paramS("Offset_12abc", "1", 0), "1");
    EXPECT_EQ(joint->param("Offset_12abc")->controlId, 212);

    // Counted after both members were created, so the final comparison shows that the refused
    // names added nothing.
    const size_t declared = joint->paramMap.size();
    for (const char* name : {"Offset_1000", "Offset_x", "Offset_", "Unknown", "Other_3"})
        EXPECT_STREQ(joint->paramS(name, "1", 0), "") << name;
    // A name the field cannot hold whole would be created again on every write.
    const std::string longName = std::string(60, 'L') + "Offset_4";
    EXPECT_STREQ(joint->paramS(longName.c_str(), "1", 0), "");
    EXPECT_EQ(joint->paramI("Undeclared", 5, 0), 0);
    EXPECT_EQ(joint->paramF("Undeclared", 5.0f, 0), 0.0f);
    EXPECT_EQ(joint->paramMap.size(), declared);
}

TEST_F(JointTest, NumbersAreStoredAsText)
{
    JointWindow* joint = open();
    joint->paramF("MainOD", 0.1f, 0);
    EXPECT_STREQ(joint->param("MainOD")->value, "0.1");
    joint->paramF("MainOD", 0.5e-5f, 0);
    EXPECT_STREQ(joint->param("MainOD")->value, "5e-06");
    // Text keeps six significant digits, so 1234567 comes back as 1234570. A float does not
    // survive a round trip beyond that.
    EXPECT_FLOAT_EQ(joint->paramF("MainOD", 1234567.0f, 0), 1234570.0f);
    EXPECT_EQ(joint->paramI("Count", -7, 0), -7);
    EXPECT_STREQ(joint->param("Count")->value, "-7");
}

TEST_F(JointTest, UndeclaredReadsAskTheModuleEveryTime)
{
    JointWindow* joint = open();
    EXPECT_STREQ(joint->getS("Computed"), "42");
    EXPECT_EQ(joint->getI("Computed"), 42);
    EXPECT_DOUBLE_EQ(joint->getD("Computed"), 42.0);
    EXPECT_STREQ(joint->getS("NotAnswered"), "");  // not the previous answer
    testModule().computed = "7.5";
    EXPECT_FLOAT_EQ(joint->getF("Computed"), 7.5f);
    EXPECT_EQ(joint->param("Computed"), nullptr);  // reads insert nothing
    EXPECT_EQ(joint->paramById(1001), joint->param("MainOD"));
    EXPECT_EQ(joint->paramById(4242), nullptr);
}

TEST_F(JointTest, ModifiedCountsOnlyShownParameters)
{
    JointWindow* joint = open();
    joint->clearModified();
    // A hidden parameter records its own change but does not make the joint modified.
    joint->paramS("Scroll", "500", 0);
    EXPECT_EQ(joint->isModified(), 0);
    EXPECT_EQ(joint->param("Scroll")->changed, 1);
    joint->clearModified();
    EXPECT_EQ(joint->param("Scroll")->changed, 0);
    joint->paramS("Count", "4", 0);
    EXPECT_EQ(joint->isModified(), 1);

    EXPECT_EQ(joint->isDirty(), 1);
    joint->clearDirty();
    EXPECT_EQ(joint->isDirty(), 0);
}

TEST_F(JointTest, WritesNotifyTheDialogUnlessQuiet)
{
    JointWindow* joint = open();
    watch(joint);
    joint->paramS("Count", "9", PARAM_SET_QUIET);
    EXPECT_TRUE(seen.empty());
    joint->paramS("Count", "10", 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_USER_REFRESH);
    // With no dialog bound the write has nobody to notify, so the count stays at 1.
    joint->bindParams(nullptr);
    joint->paramS("Count", "11", 0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(JointTest, FileBlockHoldsTheShownParametersInNameOrder)
{
    JointWindow* joint = open();
    std::strcpy(moduleTable[RESOURCE_MODULE]->version, "1.0");
    joint->paramS("Offset_2", "1.5", 0);
    joint->paramS("Scroll", "300", 0);  // hidden: not written
    EXPECT_EQ(joint->toXml(),
              "<joint class=\"testjoint\" version=\"1.0\">\n"
              "  <Count>3</Count>\n"
              "  <JointName>Joint</JointName>\n"
              "  <MainOD>6.625</MainOD>\n"
              "  <Offset_0>0</Offset_0>\n"
              "  <Offset_2>1.5</Offset_2>\n"
              "</joint>\n");
}

}  // namespace
