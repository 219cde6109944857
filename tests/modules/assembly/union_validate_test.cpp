// The union's validation: the texts of every finding (typos kept), the
// answer's bits, what a named joint's own answer adds, and the chains of
// unions that a file can bring, which neither recurse nor hang.
#include "union_fixture.h"

#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "modules/assembly/union.h"
#include "modules/pipe/miter.h"

namespace {

// The answer the answering test module gives to every validation.
int forcedAnswer = 0;

// Answers validation with the forced value and hands every other message to the miter, so the
// joint still has a miter's components and parameters for a union to name. The value is read when
// the message arrives, not when the joint is made.
INT_PTR answeringProc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER_VALIDATE) {
        if (lParam)
            *reinterpret_cast<int*>(lParam) = forcedAnswer;
        return 0;
    }
    return miter_proc(joint, dialog, message, wParam, lParam);
}

// Adds a joint whose verdict the test chooses. The verdict lives in a global because the module
// table takes a plain function, which cannot carry a pointer to the fixture.
class UnionValidation : public UnionTest {
protected:
    // Clears the list first, so that the messages checked afterwards belong to this call alone.
    int validate(JointWindow* u)
    {
        u->messages.clear();
        return union_validate(u, 0);
    }
    // The answer is shared by all joints of this module: a later call also changes what earlier
    // joints reply. The module is registered on the first call only, and later calls add joints to
    // it.
    JointWindow* answering(int answer)
    {
        forcedAnswer = answer;
        if (answeringIndex < 0)
            answeringIndex = addModule(BuiltinModuleRow{miter_info, 0, answeringProc, miter_getgui, miter_getdlg,
                                                        miter_dopoint, miter_do3dpoint, miter_mappoint,
                                                        miter_genpath, miter_mapto3d});
        return newJoint(answeringIndex);
    }
    // Negative until the module is registered. Each test gets a new fixture object, so each one
    // registers its own.
    int answeringIndex = -1;
};

const std::string EMPTY_BLOCK =
    "Additional joint is not specified. Select a joint name for each open joint, or close empty joint block.";

}  // namespace

TEST_F(UnionValidation, FreshUnionAndOnlyUnionsOpen)
{
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(validate(u), ML_ERROR_ALL);
    // Stops the test here if there are too few messages, since the next lines index the list.
    ASSERT_GE(u->messages.messages.size(), 2u);
    EXPECT_EQ(u->messages.messages[0].text, "Another joint must be loaded and selected as Base Joint.");
    EXPECT_EQ(u->messages.messages[1].text, "Base Joint is not specified.");

    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    EXPECT_EQ(validate(u), ML_ERROR_ALL);
    // With a miter open, the finding that no other joint is loaded disappears and only the missing
    // base remains. The answer is the same in both states, so only the messages tell them apart.
    ASSERT_EQ(u->messages.messages.size(), 1u);
    EXPECT_TRUE(hasMessage(u, ML_ERROR_ALL, "Base Joint is not specified."));
    // Quiet: the same answer, no message.
    u->messages.clear();
    EXPECT_EQ(union_validate(u, static_cast<unsigned>(VALIDATE_QUIET)), ML_ERROR_ALL);
    EXPECT_TRUE(u->messages.messages.empty());
}

TEST_F(UnionValidation, BaseNotOpenAndEmptyComponents)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    // One wrong name is reported twice over: once in the words for the base joint and once in the
    // words used for any named joint. The missing component is doubled in the same way, which
    // makes four texts.
    setBlock(u, 0, "Gone", "");
    EXPECT_EQ(validate(u), ML_ERROR_ALL);
    for (const char* text : {"Base Joint (Gone) is not a currently loaded joint.", "Joint not found: (Gone) is not loaded.",
                             "Component of Base Joint (Gone) is not specified.",
                             "Component of Joint (Gone) is not specified."})
        EXPECT_TRUE(hasMessage(u, ML_ERROR_ALL, text)) << text;

    // Now the joint is found, so its components can be searched as well. The empty name is
    // reported both as not specified and as not part of the joint, which is why the parentheses in
    // the text are empty.
    setBlock(u, 0, "Miter Joint", "");
    EXPECT_EQ(validate(u), ML_ERROR_ALL);
    for (const char* text :
         {"Component of Base Joint (Miter Joint) is not specified.",
          "Joint Component () is not part of specfied Base Joint (Miter Joint).",
          "Component of Joint (Miter Joint) is not specified.",
          "Joint Component: () is not part of specfied Joint (Miter Joint)."})
        EXPECT_TRUE(hasMessage(u, ML_ERROR_ALL, text)) << text;
}

TEST_F(UnionValidation, EmptySecondBlockIsAWarningAndTheRestIsChecked)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    // Block 1 is left without a joint on purpose, between a good base and a block with an unknown
    // name.
    setCount(u, 3);
    setBlock(u, 0, "Miter Joint", miter->componentName(0));
    setBlock(u, 2, "Elsewhere", "pipe");
    // The warning and the error are combined in one answer. The error can only come from block 2,
    // so the check must go on past the empty block.
    EXPECT_EQ(static_cast<unsigned>(validate(u)), ML_WARNING_ALL | ML_ERROR_ALL);
    EXPECT_TRUE(hasMessage(u, 0x10000, EMPTY_BLOCK));
    EXPECT_TRUE(hasMessage(u, ML_ERROR_ALL, "Joint not found: (Elsewhere) is not loaded."));
}

TEST_F(UnionValidation, WhatTheNamedJointAnswersForItself)
{
    struct Case {
        int answer;
        bool allMessage;
        bool flagMessage;
        int expected;
    };
    // Only the lower 16 bits of the named joint's answer count. 0x80010001 leaves 0x0001, the bit
    // of the component the union uses, and becomes an error for everything; 0x80010000 leaves 0
    // and adds nothing. Bit 15 is passed on separately: 0x8000 gives its own message and answer,
    // and 0xFFFF holds both bits and gives both messages.
    const Case cases[] = {
        {0xFFFF, true, true, 0xFFFF},
        // Its error half names component 0, the union's; no bit 15.
        {static_cast<int>(0x80010001u), true, false, 0xFFFF},
        {static_cast<int>(0x80010000u), false, false, 0},  // a warning only
        {0x8000, false, true, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        JointWindow* named = answering(c.answer);
        ASSERT_NE(named, nullptr);
        named->setName("Named", 0);
        JointWindow* u = newUnion();
        ASSERT_NE(u, nullptr);
        // The name is read back from the joint, so the block and the expected text follow whatever
        // name it really holds.
        setBlock(u, 0, named->getS("JointName"), named->componentName(0));
        named->invalidate(PS_DISP, CV_ALL, -1);
        const std::string text = std::string("Error returned from dependant joint (") + named->getS("JointName") + ").";
        EXPECT_EQ(validate(u), c.expected);
        EXPECT_EQ(hasMessage(u, ML_ERROR_ALL, text), c.allMessage);
        EXPECT_EQ(hasMessage(u, 0x8000, text), c.flagMessage);
    }
}

TEST_F(UnionValidation, UnionsNamingUnionsAreLeftOutWithAWarning)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    JointWindow* u = newUnion();
    JointWindow* v = newUnion();
    ASSERT_NE(u, nullptr);
    ASSERT_NE(v, nullptr);
    u->setName("U", 0);
    v->setName("V", 0);
    // U names itself and V, V names U: as joint files can bring them.
    setCount(u, 3);
    // Both unions have the miter as a sound base, so what is reported here comes from the blocks
    // that name unions.
    setBlock(u, 0, "Miter Joint", miter->componentName(0));
    setBlock(u, 1, "U", "union");
    setBlock(u, 2, "V", "union");
    setCount(v, 2);
    setBlock(v, 0, "Miter Joint", miter->componentName(0));
    setBlock(v, 1, "U", "union");
    const int answer = validate(u);
    EXPECT_EQ(answer & 0x8000, 0);
    EXPECT_TRUE(hasMessage(u, 0x10000, std::string("U") + UNION_NAMES_UNION));
    EXPECT_TRUE(hasMessage(u, 0x10000, std::string("V") + UNION_NAMES_UNION));
    // Asks again through the joint's own entry point rather than the module's function. With U
    // naming V and V naming U, this must also come back, and without bit 15.
    EXPECT_EQ(u->validate(0) & 0x8000, 0);
    // A union as the base is an error.
    setBlock(v, 0, "U", "union");
    // An added block can be left out of the result, but the base cannot, so the same text that was
    // a warning above is an error here.
    EXPECT_EQ(validate(v) & 0xFFFF, ML_ERROR_ALL);
    EXPECT_TRUE(hasMessage(v, ML_ERROR_ALL, std::string("U") + UNION_NAMES_UNION));
}

TEST_F(UnionValidation, MoreBlocksThanAUnionHoldsAreRefused)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setBlock(u, 0, "Miter Joint", miter->componentName(0));
    // Writes the count directly and fills no further blocks, as a file with a bad count would. The
    // refusal has to come from the count itself.
    u->paramI("JointCount", UNION_MAX_FILE_BLOCKS + 2, 0);
    EXPECT_EQ(validate(u), ML_ERROR_ALL);
    EXPECT_TRUE(hasMessage(u, ML_ERROR_ALL, UNION_TOO_MANY_BLOCKS));
    // The other end of the range: no blocks gives the same answer with a different text.
    u->paramI("JointCount", 0, 0);
    EXPECT_EQ(validate(u), ML_ERROR_ALL);
    EXPECT_TRUE(hasMessage(u, ML_ERROR_ALL, "No joints selected, so nothing to show. "));
}

// A block turned or moved by no number (typed "1e39", or read from a file)
// is refused by name; a rotation of many turns is a rotation like any other.
TEST_F(UnionValidation, ABlockPlacedByNoNumberIsRefused)
{
    JointWindow* a = newMiter();
    JointWindow* b = newMiter();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setName("A", 0);
    b->setName("B", 0);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 2);
    setBlock(u, 0, "A", "pipe");
    // The texts name B, the joint of the block being placed, so the user can tell which block to
    // correct.
    const std::string ROTATION = "Rotation of Joint (B) must be a number of reasonable size.";
    const std::string DISPLACEMENT = "Displacement of Joint (B) must be a number of reasonable size.";
    // 1e39 lies above the largest float, about 3.4e38, so it has no finite value there. 2e6 is
    // finite but still refused as a displacement, while the rotation 4e9 is accepted: lengths have
    // a limit on their size that turns do not share.
    const struct {
        const char* displacement;
        const char* rotation;
        bool rotationRefused, displacementRefused;
    } cases[] = {
        {"0", "4e9", false, false},
        {"0", "1e39", true, false},
        {"0", "-1e39", true, false},
        {"1e39", "0", false, true},
        {"2e6", "0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.displacement) + " " + c.rotation);
        // Rewrites the same block in every pass, so a refusal cannot carry over from the case
        // before.
        setBlock(u, 1, "B", "pipe", c.displacement, c.rotation);
        const int answer = validate(u);
        // Only the error bits are compared; warnings in the upper half do not matter here.
        EXPECT_EQ(answer & ML_ERROR_ALL, c.rotationRefused || c.displacementRefused ? ML_ERROR_ALL : 0);
        EXPECT_EQ(hasMessage(u, ML_ERROR_ALL, ROTATION), c.rotationRefused);
        EXPECT_EQ(hasMessage(u, ML_ERROR_ALL, DISPLACEMENT), c.displacementRefused);
    }
}
