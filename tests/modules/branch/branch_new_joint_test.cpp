// Branch and interference joints as a user makes them: File > New Joint,
// the dialog's controls changed, the recompute after the change timer, and
// the joint saved and opened again.
#include "branch_fixture.h"

#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/joint/open_joints.h"
#include "modules/branch/branch.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "support/joint_driving.h"

namespace {

// The menu item's command id, 2101 for the branch and 2110 for the interference. openFromMenu
// requires the item's text and this id to belong together, so a change in the menu order fails
// there.
constexpr UINT NEW_BRANCH_COMMAND = 2100 + BRANCH_MODULE_INDEX;
constexpr UINT NEW_INTERFERENCE_COMMAND = 2100 + INTERFERENCE_MODULE_INDEX;

using BranchNewJoint = BranchTest;

// Index of the entry whose whole text matches, searched from the top of the list. Without a match
// it is CB_ERR (-1), which the callers pass on unchecked; the parameter test that follows each
// choice then has to catch it.
int entryOf(HWND combo, const char* text)
{
    return static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text)));
}

// The x values in point order, so that comparing two vectors compares both the point count and
// each x. The y values are not looked at.
std::vector<float> xs(const CutPath* line)
{
    std::vector<float> out;
    for (const CutPoint* p : line->points)
        out.push_back(p->x);
    return out;
}

// Chooses the command the way a user would and returns the last joint in the open list. The result
// is null when the item is missing, disabled or cannot be chosen, or when no joint is open, so
// callers must check it.
JointWindow* openFromMenu(HWND frame, UINT command, const char* text)
{
    tubrix_test::openMenuBarPopup(frame, 0);
    bool offered = false;
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openSubmenu(frame, 0))
        offered |= item.text == text && item.id == command && item.enabled;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the early return below takes its place.
    EXPECT_TRUE(offered) << text;
    if (!offered || !tubrix_test::chooseShownItem(frame, command))
        return nullptr;
    tubrix_test::pump();
    // Well past the 450 that the tests below allow for the change timer, so the new joint has
    // settled before it is used.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    return joints.empty() ? nullptr : joints.back();
}

}  // namespace

// Each step builds on the state the one before it left in the dialog, so the order of the edits
// matters.
TEST_F(BranchNewJoint, MenuOpensABranchWhoseDialogChangesRecomputeBothTemplates)
{
    JointWindow* j = openFromMenu(frameWindow, NEW_BRANCH_COMMAND, "&Branch");
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->moduleClass(), "branch");
    EXPECT_EQ(controlText(j, BRANCH_IDC_NAME), "Branch Joint");
    EXPECT_EQ(controlText(j, BRANCH_IDC_MAIN_OD), "6");
    EXPECT_EQ(controlText(j, BRANCH_IDC_BRANCH_OD), "4");
    EXPECT_EQ(controlText(j, BRANCH_IDC_THETA), "45");
    EXPECT_EQ(controlText(j, BRANCH_IDC_OFFSET), "0");
    EXPECT_EQ(controlText(j, BRANCH_IDC_SURFACE), "On Surface");
    EXPECT_EQ(controlText(j, BRANCH_IDC_PRIMARY_BEVEL), "Bevel Cut");
    EXPECT_EQ(controlText(j, BRANCH_IDC_MAIN_OD_UNITS), "in");
    EXPECT_EQ(comboEntry(j, BRANCH_IDC_PRIMARY_BEVEL, 0), "No Cut");
    // "No Cut" comes on top of the three bevels and is offered for the primary only, which makes
    // four entries against three for the secondary.
    EXPECT_EQ(comboCount(j, BRANCH_IDC_PRIMARY_BEVEL), 4);
    EXPECT_EQ(comboCount(j, BRANCH_IDC_SECONDARY_BEVEL), 3);
    EXPECT_EQ(comboCount(j, BRANCH_IDC_SURFACE), 6);
    EXPECT_EQ(comboEntry(j, BRANCH_IDC_SURFACE, 5), "All the Way Through");
    EXPECT_EQ(j->componentName(0), std::string("header"));
    EXPECT_EQ(j->componentName(1), std::string("branch"));

    // Both sizes and walls from the lists.
    HWND mainOD = control(j, BRANCH_IDC_MAIN_OD);
    // CB_FINDSTRING matches the start of an entry, so the rest of its text need not be known here.
    // The parameter then holds the real outside diameter, 8.625, not the nominal 8.
    tubrix_test::chooseComboEntry(mainOD, static_cast<int>(SendMessageA(
                                              mainOD, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>("NPS 8\""))));
    EXPECT_FLOAT_EQ(j->getF("MainOD"), 8.625f);
    // Choosing entry 0 below needs a list that is not empty.
    ASSERT_GT(comboCount(j, BRANCH_IDC_MAIN_WALL), 0);
    tubrix_test::chooseComboEntry(control(j, BRANCH_IDC_MAIN_WALL), 0);
    HWND branchOD = control(j, BRANCH_IDC_BRANCH_OD);
    tubrix_test::chooseComboEntry(branchOD, static_cast<int>(SendMessageA(
                                                branchOD, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>("NPS 4\""))));
    EXPECT_FLOAT_EQ(j->getF("BranchOD"), 4.5f);
    ASSERT_GT(comboCount(j, BRANCH_IDC_BRANCH_WALL), 0);
    tubrix_test::chooseComboEntry(control(j, BRANCH_IDC_BRANCH_WALL), 0);
    // Read back rather than fixed in the test, since the first wall in the list decides them. The
    // main wall is needed again for the bore radius.
    const float mainWall = j->getF("MainThick"), branchWall = j->getF("BranchThick");
    EXPECT_GT(mainWall, 0.0f);
    EXPECT_GT(branchWall, 0.0f);

    typeInto(control(j, BRANCH_IDC_THETA), "60");
    EXPECT_STREQ(j->getS("Theta"), "60");
    typeInto(control(j, BRANCH_IDC_OFFSET), "0.5");
    EXPECT_STREQ(j->getS("Offset"), "0.5");

    // "No Cut" is stored as "none"; leaving the surface turns it into a bevel cut.
    tubrix_test::chooseComboEntry(control(j, BRANCH_IDC_PRIMARY_BEVEL), 0);
    EXPECT_STREQ(j->getS("PrimaryBevel"), "none");
    HWND surface = control(j, BRANCH_IDC_SURFACE);
    tubrix_test::chooseComboEntry(surface, entryOf(surface, "On Inside Wall"));
    EXPECT_STREQ(j->getS("ThroughSurface"), "insidewall");
    // Changed by the surface choice alone; the test has not touched the primary bevel since
    // "none". The construction lookup refuses "none" on the inside wall.
    EXPECT_STREQ(j->getS("PrimaryBevel"), "bevelcut");
    // With "No Cut" gone the other entries move up by one, which is why the bevels below are found
    // by text and not by index.
    EXPECT_EQ(comboCount(j, BRANCH_IDC_PRIMARY_BEVEL), 3);
    EXPECT_EQ(comboEntry(j, BRANCH_IDC_PRIMARY_BEVEL, 0), "Bevel Cut");
    HWND secondary = control(j, BRANCH_IDC_SECONDARY_BEVEL);
    tubrix_test::chooseComboEntry(secondary, entryOf(secondary, "Hand Beveled"));
    EXPECT_STREQ(j->getS("SecondaryBevel"), "handbevel");
    HWND primary = control(j, BRANCH_IDC_PRIMARY_BEVEL);
    tubrix_test::chooseComboEntry(primary, entryOf(primary, "Perpendicular Cut"));
    EXPECT_STREQ(j->getS("PrimaryBevel"), "perpcut");

    // After the change timer the header and the branch show the recomputed lines.
    tubrix_test::advance(449);
    // Brings the time since the last edit to 449 + 1 = 450.
    tubrix_test::advance(1);
    tubrix_test::pump();
    // The timer leaves the branch's template paths invalid at this point. They are made when
    // pathsFor asks for them, so the two calls below must come before any line is read.
    EXPECT_FALSE(j->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    // 8.625 / 2 = 4.3125 for the outside; the bore is smaller by the wall chosen from the list.
    const double ho = 8.625 / 2, hi = ho - mainWall, bo = 2.25;
    // The branch's inside-wall line lies on the header's bore.
    for (const CutPoint* p : cutLine(j, 1, 0, 0)->points)
        EXPECT_NEAR(std::hypot(p->x, p->y), hi, 1e-4 * hi);
    // The loop above checks nothing if its line is empty, so the outline's point count shows that
    // the end was really made.
    EXPECT_GT(templateLine(j, 1, 0, 2)->count(), 20);
    for (const CutPoint* p : cutLine(j, 0, 0, 0)->points)
        EXPECT_NEAR(std::hypot(p->x, p->y), ho, 1e-4 * ho);
    EXPECT_GT(templateLine(j, 0, 0, 2)->count(), 20);
    (void)bo;

    // Saved and opened again: the same parameters and templates.
    AppTempFolder folder;
    const std::string path = folder / "branch.kxj";
    ASSERT_EQ(write_joint_file(j, path.c_str(), 0), 0);
    JointWindow* opened = nullptr;
    // Opens a second joint beside the first, which stays open for the comparison.
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    // Compared as stored text, so a number that was only reformatted on the way through the file
    // would fail as well.
    for (const char* name : {"MainOD", "MainThick", "BranchOD", "BranchThick", "Theta", "Offset", "ThroughSurface",
                             "PrimaryBevel", "SecondaryBevel", "Units"})
        EXPECT_STREQ(opened->getS(name), j->getS(name)) << name;
    ASSERT_EQ(opened->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(opened->pathsFor(1, PS_DISP), 0);
    // No tolerance: equal parameters have to give identical points. Both joints have had pathsFor
    // called for both components by now.
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(xs(templateLine(opened, c, 0, 2)), xs(templateLine(j, c, 0, 2))) << c;
}

// Covers what differs from the branch: the offset of 2 at the start, the component names and the
// lines each component gets.
TEST_F(BranchNewJoint, MenuOpensAnInterferenceWithItsPrimaryAndNotchedTabs)
{
    JointWindow* j = openFromMenu(frameWindow, NEW_INTERFERENCE_COMMAND, "&Interference");
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->moduleClass(), "interference");
    EXPECT_EQ(controlText(j, BRANCH_IDC_NAME), "Interference Joint");
    EXPECT_EQ(controlText(j, BRANCH_IDC_OFFSET), "2");
    EXPECT_EQ(comboEntry(j, BRANCH_IDC_PRIMARY_BEVEL, 0), "No Cut");
    EXPECT_EQ(j->componentName(0), std::string("primary"));
    EXPECT_EQ(j->componentName(1), std::string("notched"));
    // The notched pipe has radius 2 and the primary 3, so at this offset it reaches to 2.5 + 2 =
    // 4.5, past the primary's side.
    typeInto(control(j, BRANCH_IDC_OFFSET), "2.5");
    tubrix_test::advance(450);
    tubrix_test::pump();
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
    // A bevel cut prints the primary's two lines and the notched pipe's outline.
    EXPECT_GT(templateLine(j, 0, 0, 0)->count(), 20);
    EXPECT_GT(templateLine(j, 0, 0, 1)->count(), 20);
    EXPECT_GT(templateLine(j, 1, 0, 2)->count(), 20);
    // Radius 3 is half the primary's diameter, with a tolerance of 1e-4 of it. The points in the
    // notch must lie on the primary's outside too.
    for (const CutPoint* p : cutLine(j, 1, 0, 0)->points)
        EXPECT_NEAR(std::hypot(p->x, p->y), 3.0, 3e-4);
}
