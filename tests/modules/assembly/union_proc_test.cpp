// The union's procedure: blocks closed and renumbered, closings, renames
// and recomputes of the joints the blocks name, the units change, and the
// answers about its one component.
#include "union_fixture.h"

#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "geometry/shape_params.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

using UnionProc = UnionTest;

// The procedure writes its answer through the address in WPARAM. Used starts at 0, so a message
// left unanswered reads as not used.
int uses(JointWindow* u, const char* name)
{
    int used = 0;
    u->proc(u->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&used), reinterpret_cast<LPARAM>(name));
    return used;
}

// Joins the block's values in setBlock's argument order, each followed by a bar, so one comparison
// covers the whole block and shows values mixed between blocks.
std::string block(JointWindow* u, int n)
{
    std::string text;
    for (const char* prefix : {"Joint_", "Joint_JN_", "Displacement_", "Rotation_", "Orientation_"})
        text += std::string(u->getS(union_name(prefix, n).c_str())) + "|";
    return text;
}

}  // namespace

// Each block has its own displacement and rotation, so the values found under number 2 afterwards
// tell which block landed there. Block 1 must stay as it was, and number 3 must be free.
TEST_F(UnionProc, ClosingBlockTwoOfFourMovesTheLastDown)
{
    for (const char* name : {"one", "two", "three"}) {
        JointWindow* m = newMiter();
        ASSERT_NE(m, nullptr);
        m->setName(name, 0);
    }
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 4);
    setBlock(u, 0, "one", "pipe");
    setBlock(u, 1, "one", "pipe", "1", "10", "0");
    setBlock(u, 2, "two", "pipe", "2", "20", "1");
    setBlock(u, 3, "three", "pipe", "3", "30", "1");
    // The blocks were written as parameters only. This message builds the dialog from them, so
    // that the close buttons clicked below exist.
    u->proc(u->hwndDialog, WM_USER_INITDLL, 0, 0);
    tubrix_test::pump();
    ASSERT_NE(control(u, UNION_ID_CLOSE + 3), nullptr);
    click(u, UNION_ID_CLOSE + 2);
    EXPECT_EQ(u->getI("JointCount"), 3);
    EXPECT_EQ(block(u, 1), "one|pipe|1|10|0|");
    EXPECT_EQ(block(u, 2), "three|pipe|3|30|1|");
    // The moved block's old parameters have to be gone, not just blank: param gives null only for
    // a name that does not exist.
    for (const char* prefix : {"Joint_", "Joint_JN_", "Displacement_", "Rotation_", "Orientation_"})
        EXPECT_EQ(u->param(union_name(prefix, 3).c_str()), nullptr) << prefix;
    // The dialog was made again for two further blocks.
    EXPECT_NE(control(u, UNION_ID_CLOSE + 2), nullptr);
    EXPECT_EQ(control(u, UNION_ID_CLOSE + 3), nullptr);
}

TEST_F(UnionProc, CloseIdsOutsideTheBlocksAreIgnored)
{
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 3);
    setBlock(u, 1, "one", "a");
    setBlock(u, 2, "two", "b");
    // A stale button after a quiet close, and ids past the blocks.
    for (int n : {3, 5, 999}) {
        // The command goes straight to the procedure, as there is no button to click for these
        // ids. With a count of 3 the blocks are 0 to 2, so 3 is the first number past the end.
        u->proc(u->hwndDialog, WM_COMMAND, MAKEWPARAM(UNION_ID_CLOSE + n, UNION_QUIET_CLOSE), 0);
        EXPECT_EQ(u->getI("JointCount"), 3) << n;
    }
    // The last block is still in its place, so no ignored id moved it into another number.
    EXPECT_STREQ(u->getS("Joint_2"), "two");
    // Block 0 has no close button.
    u->proc(u->hwndDialog, WM_COMMAND, MAKEWPARAM(UNION_ID_CLOSE, BN_CLICKED), 0);
    EXPECT_EQ(u->getI("JointCount"), 3);
}

// The blocks name A, B, A, B. From the last down, 3 goes first, then 1 goes and block 2 takes its
// number, leaving A, A. From the first up, closing 1 would bring block 3, also a B, down to a
// number already passed, and it would survive.
TEST_F(UnionProc, AJointClosingTakesItsBlocksFromTheLastDown)
{
    JointWindow* a = newMiter();
    JointWindow* b = newMiter();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setName("A", 0);
    b->setName("B", 0);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 4);
    setBlock(u, 0, "A", "pipe");
    setBlock(u, 1, "B", "pipe", "1");
    setBlock(u, 2, "A", "pipe", "2");
    setBlock(u, 3, "B", "pipe", "3");
    u->proc(u->hwndDialog, WM_USER_INITDLL, 0, 0);
    tubrix_test::pump();
    EXPECT_EQ(uses(u, "B"), 1);
    u->proc(u->hwndDialog, WM_USER_JOINTCLOSING, reinterpret_cast<WPARAM>("B"), 0);
    tubrix_test::pump();
    EXPECT_EQ(u->getI("JointCount"), 2);
    EXPECT_STREQ(u->getS("Joint_1"), "A");
    // Displacement 2 marks the former block 2, so it was moved whole and not just renamed.
    EXPECT_FLOAT_EQ(u->getF("Displacement_1"), 2.0f);
    // The base closing clears the base.
    u->proc(u->hwndDialog, WM_USER_JOINTCLOSING, reinterpret_cast<WPARAM>("A"), 0);
    tubrix_test::pump();
    // Block 0 cannot be removed, so its name is emptied. Block 1 named A as well and goes, which
    // brings the count from 2 to 1.
    EXPECT_STREQ(u->getS("Joint_0"), "");
    EXPECT_EQ(u->getI("JointCount"), 1);
}

TEST_F(UnionProc, RenamesAreFollowedAndUsesNamesOnlyNamedJoints)
{
    JointWindow* a = newMiter();
    ASSERT_NE(a, nullptr);
    a->setName("A", 0);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 3);
    setBlock(u, 0, "A", "pipe");
    // A is named by blocks 0 and 2 with block 1 between them, so a rename that stopped at the
    // first match would fail.
    setBlock(u, 2, "A", "pipe", "5");
    a->setName("Renamed", 0);
    tubrix_test::pump();
    EXPECT_STREQ(u->getS("Joint_0"), "Renamed");
    EXPECT_STREQ(u->getS("Joint_2"), "Renamed");
    EXPECT_EQ(uses(u, "Renamed"), 1);
    EXPECT_EQ(uses(u, "A"), 0);
    EXPECT_EQ(uses(u, "Nobody"), 0);
}

// U names V, V names U, and V's block 0 names V itself. Following such names would send a
// gathering round in a circle, so a union named in a block counts as not used, though its name
// stays stored.
TEST_F(UnionProc, UnionsNamingEachOtherAreNotFollowed)
{
    JointWindow* u = newUnion();
    JointWindow* v = newUnion();
    ASSERT_NE(u, nullptr);
    ASSERT_NE(v, nullptr);
    u->setName("U", 0);
    v->setName("V", 0);
    setCount(u, 2);
    setBlock(u, 1, "V", "union");
    setCount(v, 2);
    setBlock(v, 1, "U", "union");
    setBlock(v, 0, "V", "union");  // itself
    EXPECT_EQ(uses(u, "V"), 0);
    EXPECT_EQ(uses(v, "U"), 0);
    EXPECT_EQ(uses(v, "V"), 0);
    tubrix_test::pump();
    // Drawing either gathers nothing from the other and returns.
    u->pathsFor(0, PS_DISP);
    u->proc(u->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    v->proc(v->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    EXPECT_TRUE(u->paths.viewGroup(0).empty());
    EXPECT_TRUE(v->paths.viewGroup(0).empty());
    // A recompute of the other union asks for no recompute of this one.
    ASSERT_TRUE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    // The gathering above left the print paths valid, so an invalidation caused by this message
    // would show in the next check.
    u->proc(u->hwndDialog, WM_USER_JOINTCHANGED, 0, reinterpret_cast<LPARAM>("V"));
    tubrix_test::pump();
    EXPECT_TRUE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    // The names stay as the file gave them.
    EXPECT_STREQ(u->getS("Joint_1"), "V");
    // A union is never a base: no surface is asked of it.
    setBlock(u, 0, "V", "union");
    EXPECT_EQ(u->componentType(0), 0);
    EXPECT_EQ(v->componentType(0), 0);
    u->proc(u->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    // Even after a refresh there is no shape for the base, so callers must expect null from
    // shape(0) when block 0 names a union.
    EXPECT_EQ(u->shape(0), nullptr);
}

TEST_F(UnionProc, UnitsChangeConvertsEveryBlockBlockZeroIncluded)
{
    JointWindow* a = newMiter();
    ASSERT_NE(a, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 2);
    setBlock(u, 0, a->getS("JointName"), "pipe", "2", "0");
    setBlock(u, 1, a->getS("JointName"), "pipe", "1", "45");
    u->proc(u->hwndDialog, WM_USER_INITDLL, 0, 0);
    tubrix_test::pump();
    // The union is already in these units: the answer is 0 and the text stays "1". A conversion
    // would have written it anew with fixed decimals.
    EXPECT_EQ(u->proc(u->hwndDialog, WM_USER_SETUNITS, 2022, 0), 0);
    EXPECT_STREQ(u->getS("Displacement_1"), "1");
    EXPECT_EQ(u->proc(u->hwndDialog, WM_USER_SETUNITS, 2023, 0), 1);
    EXPECT_STREQ(u->getS("Units"), "mm");
    // 1 in becomes 25.40 mm. Block 0's 2 in becomes 50.80 the same way, checked below.
    EXPECT_STREQ(u->getS("Displacement_1"), "25.40");
    EXPECT_EQ(controlText(u, UNION_ID_DISPLACEMENT + 1), "25.40");
    // Block 0 has no control: its stored value is converted, not lost.
    EXPECT_STREQ(u->getS("Displacement_0"), "50.80");
    EXPECT_FLOAT_EQ(u->getF("Rotation_1"), 45.0f);  // degrees stay
    EXPECT_NEAR(u->getF("MainOD"), 6.0f * 25.4f, 1e-3);
    EXPECT_EQ(controlText(u, UNION_ID_DISPLACEMENT_UNITS + 1), "mm");
    u->proc(u->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    // Going back gives 50.80 / 25.4 = 2.000: the value survives the round trip, but its text is
    // now "2.000" where the test had set "2".
    EXPECT_STREQ(u->getS("Displacement_0"), "2.000");
    EXPECT_STREQ(u->getS("Displacement_1"), "1.000");
}

TEST_F(UnionProc, AnswersAboutItsComponent)
{
    JointWindow* a = newMiter();
    ASSERT_NE(a, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    EXPECT_STREQ(u->componentName(0), "union");
    EXPECT_STREQ(u->componentName(1), "");
    EXPECT_EQ(u->componentType(0), 0);
    setBlock(u, 0, a->getS("JointName"), "pipe");
    // The type ignores the component number and answers for the base each time, unlike the name
    // and the template, which exist for 0 only.
    for (int c : {0, 1, 7})
        EXPECT_EQ(u->componentType(c), SHAPE_PIPE) << c;
    int has = 0;
    u->proc(u->hwndDialog, WM_USER_HASTEMPLATE, 0, reinterpret_cast<LPARAM>(&has));
    EXPECT_EQ(has, 1);
    // Cleared before the second question, or the 1 from the first would remain if the procedure
    // wrote nothing.
    has = 0;
    u->proc(u->hwndDialog, WM_USER_HASTEMPLATE, 1, reinterpret_cast<LPARAM>(&has));
    EXPECT_EQ(has, 0);
    int tabs = 0, bitmap = 0;
    u->proc(u->hwndDialog, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&tabs));
    // The tab flags are compared as a whole sum, so an extra tab fails as surely as a missing one.
    EXPECT_EQ(tabs, VT_PROMPT + VT_TEMPLATES + VT_3D);
    // The last pair asks for a picture number the union does not know, which has to give id 0.
    for (auto [which, id] : {std::pair<WPARAM, int>{BITMAPID_ICON, 403}, {BITMAPID_THUMBNAIL, 105},
                             {BITMAPID_PROMPT, 104}, {7, 0}}) {
        bitmap = 0;
        u->proc(u->hwndDialog, WM_USER_GET_BITMAPID, which, reinterpret_cast<LPARAM>(&bitmap));
        EXPECT_EQ(bitmap, id) << which;
    }
    u->proc(u->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    EXPECT_FLOAT_EQ(u->odOf(0), 6.0f);
}

TEST_F(UnionProc, AddJointStopsAtTheLargestDialog)
{
    JointWindow* a = newMiter();
    ASSERT_NE(a, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    // The count is written directly, without making the blocks, to reach the limit at once. Adding
    // must then return 0 and leave the count alone.
    u->paramI("JointCount", UNION_MAX_BLOCKS + 1, 0);
    EXPECT_EQ(u->proc(u->hwndDialog, WM_COMMAND, MAKEWPARAM(UNION_IDC_ADD, BN_CLICKED), 0), 0);
    EXPECT_EQ(u->getI("JointCount"), UNION_MAX_BLOCKS + 1);
    // Only block 0 was set up, so the count is brought back to 1 before the fixture ends.
    u->paramI("JointCount", 1, 0);
}
