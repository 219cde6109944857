// The union's dialog in the running program: File > New Joint > Union, the
// base joint and component chosen in its combos, a further block added and
// filled, and the rules that fill each block's component list.
#include "union_fixture.h"

#include <string>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "geometry/shape_params.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

using UnionDialog = UnionTest;

bool enabled(HWND control)
{
    return control && IsWindowEnabled(control);
}

}  // namespace

TEST_F(UnionDialog, ANewUnionHasOnlyTheBaseRowsAndWaitsForABase)
{
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    EXPECT_STREQ(u->moduleClass(), "union");
    EXPECT_EQ(controlText(u, UNION_IDC_NAME), "Union Joint");
    EXPECT_EQ(u->getI("JointCount"), 1);
    EXPECT_EQ(control(u, UNION_ID_JOINT + 1), nullptr);
    EXPECT_EQ(comboCount(u, UNION_ID_JOINT), 0);
    EXPECT_FALSE(enabled(control(u, UNION_IDC_ADD)));
    EXPECT_FALSE(enabled(control(u, UNION_IDC_SIMPLIFY)));
    EXPECT_NE(u->hwndTabs, nullptr);
}

TEST_F(UnionDialog, BaseChosenThenABlockAddedFilledAndPlaced)
{
    JointWindow* a = newBranch();
    ASSERT_NE(a, nullptr);
    a->setName("Header A", 0);
    JointWindow* b = newBranch();
    ASSERT_NE(b, nullptr);
    b->setName("Header B", 0);
    b->paramS("BranchOD", "2", 0);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    // Ordinary joints in list order; no union.
    ASSERT_EQ(comboCount(u, UNION_ID_JOINT), 2);
    EXPECT_EQ(comboEntry(u, UNION_ID_JOINT, 0), "Header A");
    EXPECT_EQ(comboEntry(u, UNION_ID_JOINT, 1), "Header B");
    // Nothing is chosen yet; the list's own search for the empty original
    // shows its first entry all the same.
    EXPECT_STREQ(u->getS("Joint_0"), "");
    EXPECT_EQ(controlText(u, UNION_ID_JOINT), "Header A");
    EXPECT_EQ(SendMessageA(control(u, UNION_ID_JOINT), CB_GETCURSEL, 0, 0), 0);

    choose(u, UNION_ID_JOINT, "Header A");
    EXPECT_STREQ(u->getS("Joint_0"), "Header A");
    // The base combo lists every component; several and none chosen: the last.
    EXPECT_EQ(comboCount(u, UNION_ID_COMPONENT), 2);
    EXPECT_STREQ(u->getS("Joint_JN_0"), "branch");
    choose(u, UNION_ID_COMPONENT, "header");
    EXPECT_STREQ(u->getS("Joint_JN_0"), "header");
    EXPECT_EQ(u->componentType(0), SHAPE_PIPE);
    EXPECT_FLOAT_EQ(u->getF("MainOD"), 6.0f);
    EXPECT_FLOAT_EQ(u->getF("MainID"), 5.0f);
    EXPECT_TRUE(enabled(control(u, UNION_IDC_ADD)));
    EXPECT_TRUE(enabled(control(u, UNION_IDC_SIMPLIFY)));

    click(u, UNION_IDC_ADD);
    EXPECT_EQ(u->getI("JointCount"), 2);
    ASSERT_NE(control(u, UNION_ID_JOINT + 1), nullptr);
    ASSERT_NE(control(u, UNION_ID_CLOSE + 1), nullptr);
    // The close mark: a button's earlier mark is freed once it shows the next.
    auto mark = [&] {
        return reinterpret_cast<HBITMAP>(SendMessageA(control(u, UNION_ID_CLOSE + 1), BM_GETIMAGE, IMAGE_BITMAP, 0));
    };
    // The new block shows every control of its own, and until its joint is
    // chosen the union warns of it.
    for (int id : {UNION_ID_CLOSE, UNION_ID_JOINT, UNION_ID_COMPONENT, UNION_ID_REVERSE, UNION_ID_DISPLACEMENT,
                   UNION_ID_ROTATION, UNION_ID_DISPLACED_LABEL, UNION_ID_ORIENTATION_LABEL})
        EXPECT_TRUE(IsWindowVisible(control(u, id + 1))) << id;
    const std::string emptyBlock =
        "Additional joint is not specified. Select a joint name for each open joint, or close empty joint block.";
    u->messages.clear();
    union_validate(u, 0);
    EXPECT_TRUE(hasText(u, emptyBlock));
    EXPECT_EQ(comboCount(u, UNION_ID_JOINT + 1), 2);
    EXPECT_STREQ(u->getS("Joint_1"), "");
    EXPECT_EQ(controlText(u, UNION_ID_JOINT + 1), "Header A");
    HBITMAP first = mark();
    ASSERT_NE(first, nullptr);
    BITMAP info{};
    EXPECT_NE(GetObjectA(first, sizeof info, &info), 0);
    // Filled again, the button shows a live mark, the one it had (a dialog of
    // many blocks repaints no button for it); a mark it no longer shows is freed.
    u->proc(u->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    HBITMAP second = mark();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_NE(GetObjectA(second, sizeof info, &info), 0);
    SendMessage(control(u, UNION_ID_CLOSE + 1), BM_SETIMAGE, IMAGE_BITMAP, 0);
    u->proc(u->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    HBITMAP third = mark();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_EQ(GetObjectA(first, sizeof info, &info), 0);
    choose(u, UNION_ID_JOINT + 1, "Header B");
    // Only B's header fits the 6 x 0.5 base (its branch is 2 in): chosen at once.
    EXPECT_EQ(comboCount(u, UNION_ID_COMPONENT + 1), 1);
    EXPECT_STREQ(u->getS("Joint_JN_1"), "header");
    EXPECT_TRUE(enabled(control(u, UNION_ID_DISPLACEMENT + 1)));
    EXPECT_TRUE(enabled(control(u, UNION_ID_REVERSE + 1)));
    EXPECT_EQ(controlText(u, UNION_ID_ROTATION_LABEL + 1), "Rotation");
    EXPECT_EQ(controlText(u, UNION_ID_ROTATION_UNITS + 1), "deg.");
    EXPECT_EQ(controlText(u, UNION_ID_DISPLACEMENT_UNITS + 1), "in");
    EXPECT_EQ(controlText(u, UNION_ID_JOINT + 1), "Header B");
    EXPECT_EQ(controlText(u, UNION_ID_COMPONENT + 1), "header");
    tubrix_test::advance(1000);
    tubrix_test::pump();
    u->messages.clear();
    union_validate(u, 0);
    EXPECT_FALSE(hasText(u, emptyBlock));

    HWND edit = control(u, UNION_ID_DISPLACEMENT + 1);
    SetWindowTextA(edit, "3");
    notify(u, UNION_ID_DISPLACEMENT + 1, EN_KILLFOCUS);
    SetWindowTextA(control(u, UNION_ID_ROTATION + 1), "90");
    notify(u, UNION_ID_ROTATION + 1, EN_KILLFOCUS);
    SendMessageA(control(u, UNION_ID_REVERSE + 1), BM_SETCHECK, BST_CHECKED, 0);
    notify(u, UNION_ID_REVERSE + 1, BN_CLICKED);
    tubrix_test::pump();
    EXPECT_FLOAT_EQ(u->getF("Displacement_1"), 3.0f);
    EXPECT_FLOAT_EQ(u->getF("Rotation_1"), 90.0f);
    EXPECT_EQ(u->getI("Orientation_1"), 1);

    // "Add Joint" answers only a click.
    notify(u, UNION_IDC_ADD, EN_KILLFOCUS);
    tubrix_test::pump();
    EXPECT_EQ(u->getI("JointCount"), 2);
}

// The base block picks its component itself when the joint is chosen; the
// buttons that need a base follow that pick at once, and grey again with it.
TEST_F(UnionDialog, AddJointFollowsTheComponentTheBaseBlockPicked)
{
    JointWindow* a = newBranch();
    ASSERT_NE(a, nullptr);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    choose(u, UNION_ID_JOINT, a->getS("JointName"));
    ASSERT_STREQ(u->getS("Joint_JN_0"), "branch");
    EXPECT_TRUE(enabled(control(u, UNION_ID_COMPONENT)));
    EXPECT_TRUE(enabled(control(u, UNION_IDC_ADD)));
    EXPECT_TRUE(enabled(control(u, UNION_IDC_SIMPLIFY)));

    u->paramS("Joint_0", "Not Open", 0);
    u->proc(u->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    tubrix_test::pump();
    EXPECT_FALSE(enabled(control(u, UNION_ID_COMPONENT)));
    EXPECT_FALSE(enabled(control(u, UNION_IDC_ADD)));
    EXPECT_FALSE(enabled(control(u, UNION_IDC_SIMPLIFY)));
}

TEST_F(UnionDialog, HostedJointsAndUnionsAreNeverListed)
{
    JointWindow* a = newBranch();
    ASSERT_NE(a, nullptr);
    JointWindow* first = newUnion();
    ASSERT_NE(first, nullptr);
    JointWindow* hidden = newMiter();
    ASSERT_NE(hidden, nullptr);
    hidden->hostJoint = a;
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    u->proc(u->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    ASSERT_EQ(comboCount(u, UNION_ID_JOINT), 1);
    EXPECT_EQ(comboEntry(u, UNION_ID_JOINT, 0), a->getS("JointName"));
    hidden->hostJoint = nullptr;
}

TEST_F(UnionDialog, ConeAndPlateBasesSetTheBlockRows)
{
    struct Case {
        int module;  // New Joint menu place: cone bevel, bevel
        const char* component;
        bool placementShown;
        const char* rotationLabel;
        const char* rotationUnits;
    };
    const Case cases[] = {
        {2, "cone", false, "Rotation", "deg."},
        {0, "plate", true, "Shift", "in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        JointWindow* a = newJoint(c.module);
        JointWindow* b = newJoint(c.module);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        JointWindow* u = newUnion();
        ASSERT_NE(u, nullptr);
        setCount(u, 2);
        setBlock(u, 0, a->getS("JointName"), c.component);
        setBlock(u, 1, b->getS("JointName"), c.component, "4", "0", "1");
        u->proc(u->hwndDialog, WM_USER_INITDLL, 0, 0);
        tubrix_test::pump();
        ASSERT_NE(control(u, UNION_ID_DISPLACEMENT + 1), nullptr);
        EXPECT_STREQ(u->getS("Joint_JN_1"), c.component);
        for (int id : {UNION_ID_DISPLACEMENT, UNION_ID_REVERSE, UNION_ID_DISPLACEMENT_UNITS,
                       UNION_ID_ORIENTATION_LABEL, UNION_ID_DISPLACED_LABEL})
            EXPECT_EQ(enabled(control(u, id + 1)), c.placementShown) << id;
        EXPECT_TRUE(enabled(control(u, UNION_ID_ROTATION + 1)));
        EXPECT_EQ(controlText(u, UNION_ID_ROTATION_LABEL + 1), c.rotationLabel);
        EXPECT_EQ(controlText(u, UNION_ID_ROTATION_UNITS + 1), c.rotationUnits);
        if (!c.placementShown) {
            // On a cone: no displacement, and the same apex side is not reversed.
            EXPECT_FLOAT_EQ(u->getF("Displacement_1"), 0.0f);
            EXPECT_EQ(u->getI("Orientation_1"), 0);
        } else {
            EXPECT_FLOAT_EQ(u->getF("Displacement_1"), 4.0f);
        }
    }
}
