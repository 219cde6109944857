// A dead end cap joint as a user makes it: File > New Joint > Dead End Cap,
// the dialog's controls changed, the recompute after the change timer, and
// the joint saved and opened again.
#include "support/joint_driving.h"
#include "support/module_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/pipe/endcap.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

namespace {

// Menu command 2106: the base id 2100 plus 6, the same index the second test passes to newJoint.
constexpr UINT NEW_ENDCAP_COMMAND = 2100 + 6;

using EndcapNewJoint = ModuleTest;

// The perpendicular cut prints the inside line on both components: on the
// pipe x(s) = -sqrt(rc^2 - r^2 sin^2(s / R)).
void expectPipeOutline(JointWindow* joint, double R, double r, double rc)
{
    // The arguments are set, component, end and line kind: the pipe's end 0, kind 2. The caller
    // has to run pathsFor for the pipe first.
    const CutPath* outline = joint->paths.templatePath(PS_DISP, 0, 0, 2);
    // The minimum count keeps the loop from passing on an empty line.
    ASSERT_GE(outline->count(), 25);
    for (const CutPoint* p : outline->points) {
        // y is arc length on the outside radius R, so y / R is the angle around the pipe. At y = 0
        // the expected x is -rc; a quarter turn on, where sn is 1, it is -sqrt(rc^2 - r^2). The
        // root needs r no larger than rc.
        const double sn = std::sin(p->y / R);
        EXPECT_NEAR(p->x, -std::sqrt(rc * rc - r * r * sn * sn), 2e-3) << "at " << p->y;
    }
}

int chooseSize(HWND combo, const char* prefix)
{
    // Starting at -1 searches the whole list from its first row. The match is by prefix, so the
    // inch mark in "NPS 4\"" keeps out longer numbers that begin with 4. With no match the result
    // is negative, nothing is chosen, and the caller's assertion stops the test.
    const LRESULT row = SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix));
    if (row >= 0)
        tubrix_test::chooseComboEntry(combo, static_cast<int>(row));
    return static_cast<int>(row);
}

}  // namespace

TEST_F(EndcapNewJoint, MenuOpensAnEndCapWhoseDialogChangesRecomputeBothTemplates)
{
    JointWindow* joint = openFromMenu(frameWindow, "&Dead End Cap", NEW_ENDCAP_COMMAND);
    ASSERT_NE(joint, nullptr);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joint->moduleClass(), "endcap");

    // The dialog shows the defaults; both size lists hold every size in table order.
    EXPECT_EQ(controlText(joint, ENDCAP_IDC_NAME), "End Cap Joint");
    for (int id : {ENDCAP_IDC_OD, ENDCAP_IDC_CAP_OD})
        EXPECT_EQ(controlText(joint, id), "6") << id;
    for (int id : {ENDCAP_IDC_WALL, ENDCAP_IDC_CAP_WALL})
        EXPECT_EQ(controlText(joint, id), "0.5") << id;
    EXPECT_EQ(controlText(joint, ENDCAP_IDC_BEVEL), "Bevel Cut");
    for (int id : {ENDCAP_IDC_OD_UNITS, ENDCAP_IDC_WALL_UNITS, ENDCAP_IDC_CAP_OD_UNITS, ENDCAP_IDC_CAP_WALL_UNITS})
        EXPECT_EQ(controlText(joint, id), "in") << id;
    ASSERT_EQ(comboCount(joint, ENDCAP_IDC_OD), 32);
    ASSERT_EQ(comboCount(joint, ENDCAP_IDC_CAP_OD), 32);
    // Comparing the lists row by row also catches a size that is present but out of order.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(comboEntry(joint, ENDCAP_IDC_OD, i), comboEntry(joint, ENDCAP_IDC_CAP_OD, i));
    EXPECT_EQ(comboEntry(joint, ENDCAP_IDC_BEVEL, 1), "Perpendicular Cut");
    EXPECT_STREQ(joint->componentName(0), "pipe");
    EXPECT_STREQ(joint->componentName(1), "cap");
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);

    // Both sizes and walls from the lists.
    ASSERT_GE(chooseSize(control(joint, ENDCAP_IDC_OD), "NPS 4\""), 0);
    // A nominal size is not the diameter: NPS 4" pipe measures 4.5 in outside, and NPS 8" below
    // measures 8.625.
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 4.5f);
    // The size is chosen before the wall because the wall list depends on the size; row 0 must
    // exist before it can be picked.
    ASSERT_GT(comboCount(joint, ENDCAP_IDC_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, ENDCAP_IDC_WALL), 0);
    const float wall = joint->getF("MainThick");
    EXPECT_GT(wall, 0.0f);
    ASSERT_GE(chooseSize(control(joint, ENDCAP_IDC_CAP_OD), "NPS 8\""), 0);
    EXPECT_FLOAT_EQ(joint->getF("CapOD"), 8.625f);
    ASSERT_GT(comboCount(joint, ENDCAP_IDC_CAP_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, ENDCAP_IDC_CAP_WALL), 0);
    const float capWall = joint->getF("CapThick");
    EXPECT_GT(capWall, 0.0f);
    // With the 9 in cap used below, a wall under 1 keeps rc above 3.5, well over the pipe's r of
    // less than 2.25, so the outline's square root stays real.
    EXPECT_LT(capWall, 1.0f);

    // A typed cap size empties its wall list and is taken as typed.
    HWND capOd = control(joint, ENDCAP_IDC_CAP_OD);
    tubrix_test::focus(capOd);
    // Clearing the box first makes the typed 9 the whole text instead of an addition to 8.625.
    SetWindowTextA(capOd, "");
    tubrix_test::typeText("9");
    EXPECT_STREQ(joint->getS("CapOD"), "9");
    EXPECT_EQ(comboCount(joint, ENDCAP_IDC_CAP_WALL), 0);

    tubrix_test::chooseComboEntry(control(joint, ENDCAP_IDC_BEVEL), 1);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");

    // 450 ms after the last change both tabs' lines are recomputed.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    tubrix_test::advance(1);
    tubrix_test::pump();
    // The timer only marks the lines invalid; the pathsFor calls that follow compute them again.
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);
    // R is half of 4.5. rc is half of the typed 9 less capWall, because the wall picked for the
    // 8.625 cap stays in force after its list is emptied.
    const double R = 4.5 / 2, r = R - wall, rc = 4.5 - capWall;
    expectPipeOutline(joint, R, r, rc);
    const CutPath* cap = joint->paths.templatePath(PS_DISP, 1, 0, 2);
    ASSERT_GE(cap->count(), 25);
    for (const CutPoint* p : cap->points) {
        // The cap's template is unrolled on its own outside radius, 4.5, not on the pipe's.
        const double sn = std::sin(p->y / 4.5);
        // The hole's edge lies on both sides of x = 0, hence fabs. |x| is r at y = 0 and falls to
        // 0 where sn reaches r / rc; there rounding can push the difference just below zero, which
        // max absorbs.
        EXPECT_NEAR(std::fabs(p->x), std::sqrt(std::max(0.0, r * r - rc * rc * sn * sn)), 2e-3);
    }
}

TEST_F(EndcapNewJoint, SavedParametersAndTemplatesComeBackWhenTheFileIsOpened)
{
    JointWindow* joint = newJoint(6);
    ASSERT_NE(joint, nullptr);
    // MainThick and Units are left at their defaults, so the comparison below covers both changed
    // and untouched parameters.
    joint->paramS("CapOD", "10.75", 0);
    joint->paramS("CapThick", "0.365", 0);
    joint->paramS("MainOD", "6.625", 0);
    joint->paramS("PrimaryBevel", "handbevel", 0);

    AppTempFolder folder;
    const std::string path = folder / "endcap.kxj";
    ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    // The file has to open as a second joint, or the comparisons would check the first one against
    // itself.
    ASSERT_NE(opened, joint);
    // One second is well past the 450 ms change timer, so a recompute pending from opening has run
    // before anything is compared.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    // Values are compared as text, so "0.365" must come back with the same spelling, not just the
    // same number.
    for (const char* name : {"MainOD", "MainThick", "CapOD", "CapThick", "Units", "PrimaryBevel"})
        EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
    EXPECT_EQ(controlText(opened, ENDCAP_IDC_BEVEL), "Hand Beveled");
    EXPECT_EQ(controlText(opened, ENDCAP_IDC_CAP_OD), "10.75");

    for (int c : {0, 1}) {
        SCOPED_TRACE(c);
        ASSERT_EQ(joint->pathsFor(c, PS_DISP), 0);
        ASSERT_EQ(opened->pathsFor(c, PS_DISP), 0);
        const CutPath* a = joint->paths.templatePath(PS_DISP, c, 0, 2);
        const CutPath* b = opened->paths.templatePath(PS_DISP, c, 0, 2);
        ASSERT_GT(a->count(), 0);
        ASSERT_EQ(a->count(), b->count());
        for (int i = 0; i < a->count(); ++i) {
            // Equality is exact, with no tolerance: equal parameters must give the same points in
            // the same order.
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->y, b->points[static_cast<size_t>(i)]->y);
        }
    }
}
