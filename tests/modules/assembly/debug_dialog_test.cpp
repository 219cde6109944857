// The automation joint's dialog in the running program: the base joint
// list, the choice of a single candidate, and one row per visible real
// parameter of the base joint, labelled and filled from it.
#include "debug_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "modules/assembly/debug.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

using DebugDialog = DebugTest;

}  // namespace

TEST_F(DebugDialog, AloneItShowsNoRowsAndNoPreview)
{
    JointWindow* debug = newDebug();
    ASSERT_NE(debug, nullptr);
    EXPECT_STREQ(debug->moduleClass(), "debug");
    EXPECT_EQ(controlText(debug, DEBUG_IDC_NAME), "Debug Window");
    EXPECT_EQ(comboCount(debug, DEBUG_IDC_BASE), 0);
    EXPECT_EQ(controlText(debug, DEBUG_IDC_STEPS), "10");
    for (int id : {DEBUG_IDC_MATRIX, DEBUG_IDC_STOP, DEBUG_IDC_MOVE, DEBUG_IDC_RESET})
        EXPECT_NE(control(debug, id), nullptr) << id;
    EXPECT_EQ(control(debug, DEBUG_ID_LABEL), nullptr);
    EXPECT_EQ(control(debug, DEBUG_ID_GO), nullptr);
    EXPECT_EQ(debug->getI("JointCount"), 0);
    EXPECT_STREQ(debug->getS("Joint_0"), "");
    // No tabs: the dialog fills the child window.
    EXPECT_EQ(debug->hwndTabs, nullptr);
    EXPECT_EQ(debug->hwndGraphics, nullptr);
    RECT child{}, dialog{};
    GetClientRect(debug->hwndChild, &child);
    GetClientRect(debug->hwndDialog, &dialog);
    EXPECT_EQ(dialog.right - dialog.left, child.right - child.left);
    EXPECT_EQ(dialog.bottom - dialog.top, child.bottom - child.top);
}

TEST_F(DebugDialog, ASingleMiterBecomesTheBaseWithOneRowPerRealParameter)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    miter->paramS("Theta", "135", 0);
    JointWindow* debug = newDebug();
    ASSERT_NE(debug, nullptr);
    tubrix_test::pump();

    EXPECT_STREQ(debug->getS("Joint_0"), "Miter Joint");
    EXPECT_EQ(controlText(debug, DEBUG_IDC_BASE), "Miter Joint");
    EXPECT_EQ(debug->getI("JointCount"), 3);
    const char* names[] = {"MainOD", "MainThick", "Theta"};
    const char* values[] = {"6", "0.5", "135"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + k), names[k]);
        const std::string i = std::to_string(k);
        EXPECT_STREQ(debug->getS(("RangeStart_" + i).c_str()), values[k]);
        EXPECT_STREQ(debug->getS(("RangeEnd_" + i).c_str()), values[k]);
        EXPECT_EQ(controlText(debug, DEBUG_ID_START + k), values[k]);
        EXPECT_EQ(controlText(debug, DEBUG_ID_END + k), values[k]);
        EXPECT_NE(control(debug, DEBUG_ID_GO + k), nullptr);
    }
    // The dialog was made again for exactly the three rows.
    EXPECT_EQ(control(debug, DEBUG_ID_LABEL + 3), nullptr);
    // The miter is counted as used by the automation joint.
    int uses = 0;
    debug->proc(debug->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&uses),
                reinterpret_cast<LPARAM>("Miter Joint"));
    EXPECT_EQ(uses, 1);
    uses = 0;
    debug->proc(debug->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&uses),
                reinterpret_cast<LPARAM>("Miter"));
    EXPECT_EQ(uses, 0);
}

TEST_F(DebugDialog, RowsFollowTheByteOrderOfTheVisibleRealNames)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    miter->paramMap.add(new Param("X_2", -1, "2", PV_REAL, CK_NONE, 0));
    miter->paramMap.add(new Param("X_10", -1, "10", PV_REAL, CK_NONE, 0));
    miter->paramMap.add(new Param("aLower", -1, "7", PV_REAL, CK_NONE, 0));
    miter->paramMap.add(new Param("Hidden", -1, "3", PV_REAL, CK_NONE, PF_HIDDEN));
    miter->paramMap.add(new Param("Count", -1, "3", PV_INT, CK_NONE, 0));
    JointWindow* debug = newDebug();
    ASSERT_NE(debug, nullptr);
    tubrix_test::pump();

    const std::vector<std::string> want = {"MainOD", "MainThick", "Theta", "X_10", "X_2", "aLower"};
    ASSERT_EQ(debug->getI("JointCount"), static_cast<int>(want.size()));
    for (size_t k = 0; k < want.size(); ++k)
        EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + static_cast<int>(k)), want[k]) << k;
    EXPECT_STREQ(debug->getS("RangeStart_3"), "10");
    EXPECT_STREQ(debug->getS("RangeEnd_4"), "2");
}

TEST_F(DebugDialog, ListsOrdinaryJointsOfOtherClassesInListOrder)
{
    JointWindow* a = newMiter();
    JointWindow* other = newDebug();
    JointWindow* joined = newUnionClassJoint();
    JointWindow* b = newMiter();
    ASSERT_TRUE(a && other && joined && b);
    // A joint hosted by another joint is no candidate.
    auto* hidden = new JointWindow(DEBUG_TEST_MITER_INDEX, a);
    joints.push_back(hidden);
    hidden->setName("Hidden Miter", 1);
    JointWindow* debug = newDebug();
    ASSERT_NE(debug, nullptr);
    tubrix_test::pump();

    std::vector<std::string> listed;
    for (int i = 0; i < comboCount(debug, DEBUG_IDC_BASE); ++i)
        listed.push_back(comboEntry(debug, DEBUG_IDC_BASE, i));
    EXPECT_EQ(listed, (std::vector<std::string>{a->getS("JointName"), joined->getS("JointName"),
                                                b->getS("JointName")}));
    // Three candidates: none is chosen.
    EXPECT_STREQ(debug->getS("Joint_0"), "");
    EXPECT_EQ(debug->getI("JointCount"), 0);
}

TEST_F(DebugDialog, ChoosingABaseMakesItsRowsAndAFillRestoresTheRanges)
{
    JointWindow* a = newMiter();
    JointWindow* b = newMiter();
    ASSERT_TRUE(a && b);
    b->paramMap.add(new Param("Extra", -1, "4", PV_REAL, CK_NONE, 0));
    JointWindow* debug = newDebug();
    ASSERT_NE(debug, nullptr);
    tubrix_test::pump();
    ASSERT_EQ(debug->getI("JointCount"), 0);

    chooseBase(debug, a->getS("JointName"));
    EXPECT_STREQ(debug->getS("Joint_0"), a->getS("JointName"));
    EXPECT_EQ(debug->getI("JointCount"), 3);
    EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + 2), "Theta");

    // A typed range holds until the next fill.
    type(debug, DEBUG_ID_START + 0, "9");
    EXPECT_STREQ(debug->getS("RangeStart_0"), "9");
    debug->proc(debug->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    EXPECT_STREQ(debug->getS("RangeStart_0"), "6");

    // A base with more rows: the dialog grows to them.
    Param* kept = debug->param("RangeStart_3");  // one past the last row
    ASSERT_NE(kept, nullptr);
    chooseBase(debug, b->getS("JointName"));
    EXPECT_EQ(debug->getI("JointCount"), 4);
    EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + 0), "Extra");
    EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + 3), "Theta");
    EXPECT_STREQ(debug->getS("RangeEnd_0"), "4");
    // Rows made again are the same records, reset in place.
    EXPECT_EQ(debug->param("RangeStart_3"), kept);

    // Back to the smaller base: the extra row stays, its label from before.
    chooseBase(debug, a->getS("JointName"));
    EXPECT_EQ(debug->getI("JointCount"), 3);
    EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + 0), "MainOD");
    EXPECT_NE(control(debug, DEBUG_ID_LABEL + 3), nullptr);
}

// A base with more visible real parameters than the row ids leave room for
// drives only the first thousand: the start edits never reach the end edits'
// ids.
TEST_F(DebugDialog, AtMostAThousandRows)
{
    JointWindow* miter = newMiter();
    ASSERT_NE(miter, nullptr);
    for (int i = 0; i < 1002; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%04d", i);
        miter->paramMap.add(new Param(name, -1, std::to_string(i).c_str(), PV_REAL, CK_NONE, 0));
    }
    JointWindow* debug = newDebug();
    ASSERT_NE(debug, nullptr);
    tubrix_test::pump();
    EXPECT_EQ(debug->getI("JointCount"), DEBUG_MAX_ROWS);
    // MainOD and MainThick sort first, then P0000 ...; Theta is left out.
    EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + 999), "P0997");
    EXPECT_EQ(control(debug, DEBUG_ID_LABEL + 1000), nullptr);
    EXPECT_EQ(debug->param("RangeStart_1000"), nullptr);
    EXPECT_STREQ(debug->getS("RangeEnd_999"), "997");
    EXPECT_STREQ(debug->getS("RangeStart_999"), "997");
}
