// A rolling offset joint as a user makes it: File > New Joint > Rolling
// Offset, the dialog's controls changed with both information texts
// following at once, the recompute after the change timer on both template
// tabs, and the joint saved and opened again.
#include "support/module_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/pipe/offset.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "support/joint_driving.h"

namespace {

// Sends edits to one rolling offset joint through its dialog controls in the first test and
// through its parameters in the second, then compares stored strings, dialog texts and template
// points with hand-worked values. Lines are read from the joint's paths after pathsFor has
// returned 0 for that component, because that call brings them up to date. Time moves when a test
// advances the clock, so the change timer fires at a known step. The second test keeps the saved
// and the reopened joint alive side by side and compares them point by point.
constexpr UINT NEW_OFFSET_COMMAND = 2100 + 15;

using OffsetNewJoint = ModuleTest;

// The largest axial coordinate of a template line.
double largestX(const CutPath* line)
{
    // Starts below any real coordinate so that the first point replaces it. A line without points
    // returns -1e9, which fails the comparisons made with the result.
    double most = -1e9;
    for (const CutPoint* p : line->points)
        most = std::max(most, static_cast<double>(p->x));
    return most;
}

}  // namespace

TEST_F(OffsetNewJoint, MenuOpensARollingOffsetWhoseDialogChangesRecomputeBothTemplates)
{
    JointWindow* joint = openFromMenu(frameWindow, "&Rolling Offset", NEW_OFFSET_COMMAND);
    ASSERT_NE(joint, nullptr);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joint->moduleClass(), "offset");

    // The dialog shows the defaults and the two computed texts.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_NAME), "Rolling Offset");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_OD), "4");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_WALL), "0.5");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_RUN), "6");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_SET), "4");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_ROLL), "3");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_BEVEL), "Bevel Cut");
    for (int id : {OFFSET_IDC_OD_UNITS, OFFSET_IDC_WALL_UNITS, OFFSET_IDC_RUN_UNITS, OFFSET_IDC_SET_UNITS,
                   OFFSET_IDC_ROLL_UNITS})
        EXPECT_EQ(controlText(joint, id), "in") << id;
    // The offset is the diagonal of Set and Roll: sqrt(4 * 4 + 3 * 3) = 5.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_OFFSET_TEXT), "offset: 5 in");
    // The miter is half of what the turn leaves of 180 degrees: atan2(5, 6) is 39.81, and (180 -
    // 39.81) / 2 gives 70.1.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_MITER_TEXT), "miter: 70.1 deg");
    EXPECT_EQ(comboCount(joint, OFFSET_IDC_OD), 32);
    EXPECT_EQ(comboEntry(joint, OFFSET_IDC_BEVEL, 2), "Hand Beveled");
    EXPECT_STREQ(joint->componentName(0), "travel");
    EXPECT_STREQ(joint->componentName(1), "ends");

    // Size and wall from the lists.
    HWND od = control(joint, OFFSET_IDC_OD);
    // A start index of -1 searches the list from its top for an entry that begins with this text.
    // The result is negative when nothing matches, so it is checked before it serves as an index.
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 6\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 6.625f);
    ASSERT_GT(comboCount(joint, OFFSET_IDC_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, OFFSET_IDC_WALL), 0);
    const float wall = joint->getF("MainThick");
    // The wall is held to a range, not a value. The peak checked further down comes from the
    // outside surface and does not depend on it.
    EXPECT_GT(wall, 0.0f);
    EXPECT_LT(wall, 1.0f);

    // Each distance is stored as typed and both texts follow at once.
    typeInto(control(joint, OFFSET_IDC_RUN), "8");
    EXPECT_STREQ(joint->getS("Run"), "8");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_MITER_TEXT), "miter: 74 deg");  // (180 - atan2(5, 8)) / 2
    typeInto(control(joint, OFFSET_IDC_SET), "-3");
    EXPECT_STREQ(joint->getS("Set"), "-3");
    // The sign of Set drops out in the square: sqrt(9 + 9) = 4.243.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_OFFSET_TEXT), "offset: 4.243 in");
    typeInto(control(joint, OFFSET_IDC_ROLL), "2.5");
    EXPECT_STREQ(joint->getS("Roll"), "2.5");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_OFFSET_TEXT), "offset: 3.905 in");
    // With d = sqrt(9 + 6.25) = 3.905 the turn is atan2(3.905, 8) = 26.02 degrees, so the miter is
    // (180 - 26.02) / 2.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_MITER_TEXT), "miter: 76.99 deg");

    tubrix_test::chooseComboEntry(control(joint, OFFSET_IDC_BEVEL), 1);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");

    // 450 ms after the last change both tabs' lines are recomputed.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);
    // One millisecond short of the delay, so both components must still count as valid.
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    tubrix_test::advance(1);
    tubrix_test::pump();
    // The timer's effect is seen as cleared flags; the pathsFor calls that follow compute the
    // lines anew.
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);

    // The farther line at each angle: its peak is the outside miter's,
    // R tan(beta / 2) with beta = atan2(d, Run); on the travel's second end
    // the nearer line, whose lowest point is L - R tan(beta / 2).
    const double R = 6.625 / 2, d = std::sqrt(9 + 6.25), beta = std::atan2(d, 8.0);
    const double L = std::sqrt(64 + 9 + 6.25);
    // 0.05 mm expressed in inches, since the joint is in inches here.
    const double tolerance = 0.05 / 25.4;
    EXPECT_NEAR(largestX(joint->paths.templatePath(PS_DISP, 1, 0, 2)), R * std::tan(beta / 2), tolerance);
    EXPECT_NEAR(largestX(joint->paths.templatePath(PS_DISP, 0, 0, 2)), R * std::tan(beta / 2), tolerance);
    double lowest = 1e9;
    const CutPath* second = joint->paths.templatePath(PS_DISP, 0, 1, 2);
    // Demands a full line first, so that the minimum is not taken from a few stray points.
    ASSERT_GE(second->count(), 25);
    for (const CutPoint* p : second->points)
        lowest = std::min(lowest, static_cast<double>(p->x));
    EXPECT_NEAR(lowest, L - R * std::tan(beta / 2), tolerance);
}

TEST_F(OffsetNewJoint, SavedParametersAndTemplatesComeBackWhenTheFileIsOpened)
{
    JointWindow* joint = newJoint(15);
    ASSERT_NE(joint, nullptr);
    joint->paramS("MainOD", "8.625", 0);
    joint->paramS("MainThick", "0.322", 0);
    // A negative Run turns the pipe by more than a right angle: atan2(3.905, -2) is 117.12
    // degrees, which gives the 31.44 degree miter expected after opening.
    joint->paramS("Run", "-2", 0);
    joint->paramS("Set", "3", 0);
    joint->paramS("Roll", "-2.5", 0);
    joint->paramS("PrimaryBevel", "handbevel", 0);

    AppTempFolder folder;
    const std::string path = folder / "offset.kxj";
    ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
    const std::string text = fileText(path);
    // The text itself is searched because a wrong element name shared by writer and reader would
    // still survive a save and open.
    for (const char* element : {"<joint class=\"offset\" version=\"1.0\">", "<JointName>Rolling Offset</JointName>",
                                "<MainOD>8.625</MainOD>", "<Run>-2</Run>", "<Set>3</Set>", "<Roll>-2.5</Roll>",
                                "<Units>in</Units>", "<PrimaryBevel>handbevel</PrimaryBevel>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;

    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    // Opening must yield a second window; otherwise the comparisons below would hold the joint
    // against itself.
    ASSERT_NE(opened, joint);
    // Longer than the 450 ms change delay, so a recompute started by opening is over before the
    // controls and lines are read.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    for (const char* name : {"MainOD", "MainThick", "Run", "Set", "Roll", "Units", "PrimaryBevel"})
        EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
    EXPECT_EQ(controlText(opened, OFFSET_IDC_BEVEL), "Hand Beveled");
    EXPECT_EQ(controlText(opened, OFFSET_IDC_ROLL), "-2.5");
    EXPECT_EQ(controlText(opened, OFFSET_IDC_OFFSET_TEXT), "offset: 3.905 in");
    EXPECT_EQ(controlText(opened, OFFSET_IDC_MITER_TEXT), "miter: 31.44 deg");

    struct End {
        int component, end;
    };
    for (End e : {End{0, 0}, End{0, 1}, End{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "component " << e.component << " end " << e.end);
        ASSERT_EQ(joint->pathsFor(e.component, PS_DISP), 0);
        ASSERT_EQ(opened->pathsFor(e.component, PS_DISP), 0);
        const CutPath* a = joint->paths.templatePath(PS_DISP, e.component, e.end, 2);
        const CutPath* b = opened->paths.templatePath(PS_DISP, e.component, e.end, 2);
        // Two empty lines would have equal counts and pass the loop unchecked.
        ASSERT_GT(a->count(), 0);
        ASSERT_EQ(a->count(), b->count());
        for (int i = 0; i < a->count(); ++i) {
            // Compared without a tolerance: equal parameter strings put through the same
            // computation must give identical coordinates.
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->y, b->points[static_cast<size_t>(i)]->y);
        }
    }
}
