// Segmented turn and helix joints as a user makes them: File > New Joint >
// Segmented Turn (or Segmented Helix), the dialog's controls changed with
// the turn's computed texts following at once, the recompute after the
// change timer on the one "pipe" tab, and the joint saved and opened again.
#include "segturn_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "support/joint_driving.h"

namespace {

// A New Joint command is 2100 plus the module's index, so these follow the indexes if the modules
// are reordered.
constexpr UINT NEW_HELIX_COMMAND = 2100 + HELIX_MODULE_INDEX;
constexpr UINT NEW_SEGTURN_COMMAND = 2100 + SEGTURN_MODULE_INDEX;
constexpr double PI = 3.14159265358979;

using SegturnNewJoint = ModuleTest;

bool shown(JointWindow* joint, int id)
{
    // IsWindowVisible is true only if the control and all its parents are visible, so a true
    // answer also means the dialog itself is showing.
    return IsWindowVisible(GetDlgItem(joint->hwndDialog, id)) != 0;
}

// The segment's lines as a template tab pulls them, against the miter forms
// x(s) = r cos(s / ro) tan(alpha / 2) at end 0 and L - that at end 1.
void expectTurnTemplate(JointWindow* joint, double ro, double ri, double alpha, double R)
{
    // pathsFor answers 0 when the lines could be computed. It must come first, because the points
    // read below are its result.
    ASSERT_EQ(joint->pathsFor(SEGTURN_SEGMENT, PS_DISP), 0);
    // This is the segment's length along the pipe's centre line. For a radius of 12 and 24 degrees
    // a joint it is 24 tan(12 deg) = 5.1014, the same value the dialog shows as the centre length.
    const double L = 2 * R * std::tan(alpha / 2);
    for (int end : {0, 1})
        for (int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "end " << end << " kind " << kind);
            // Of the lines compared here, kind 0 is the cut on the outside surface and kind 1 the
            // cut on the inside, which is why the radius below changes with it.
            const CutPath* line = joint->paths.templatePath(PS_DISP, SEGTURN_SEGMENT, end, kind);
            ASSERT_GE(line->count(), 25);
            const double r = kind == 0 ? ro : ri;
            for (const CutPoint* p : line->points) {
                // Even for the inside line, y is a distance round the outside of the pipe, so
                // dividing by ro gives the angle for both kinds. At y = 0 the two ends are closest
                // together, which is the shortest side of the segment.
                const double x = r * std::cos(p->y / ro) * std::tan(alpha / 2);
                // End 1 mirrors end 0 about the middle of the segment. The tolerance is 0.05 mm
                // expressed in inches.
                EXPECT_NEAR(p->x, end == 0 ? x : L - x, 0.05 / 25.4);
            }
        }
}

}  // namespace

TEST_F(SegturnNewJoint, MenuOpensASegmentedTurnWhoseDialogChangesRewriteTheTextsAndTheTemplate)
{
    // The item is looked up by its menu text as well as its command, so the text here has to match
    // the module's "menu" answer, ampersand included.
    JointWindow* joint = openFromMenu(frameWindow, "&Segmented Turn", NEW_SEGTURN_COMMAND);
    ASSERT_NE(joint, nullptr);
    EXPECT_STREQ(joint->moduleClass(), "segturn");

    EXPECT_EQ(controlText(joint, SEGTURN_IDC_NAME), "Segmented Turn");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_OD), "6");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_WALL), "0.5");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_RADIUS), "8");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_ANGLE), "90");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_JOINTS), "6");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_BEVEL), "Bevel Cut");
    for (int id : {SEGTURN_IDC_OD_UNITS, SEGTURN_IDC_WALL_UNITS, SEGTURN_IDC_RADIUS_UNITS})
        EXPECT_EQ(controlText(joint, id), "in") << id;
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_MITER), "7.5 deg");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MIN), "1.3165 in");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_CENTRE), "2.1064 in");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MAX), "2.8964 in");
    // The turn's computed rows are shown in the place of the helix's rise row.
    for (int id : {SEGTURN_IDC_MITER, SEGTURN_IDC_MITER_LABEL, SEGTURN_IDC_LEN_MAX, SEGTURN_IDC_LEN_MIN_LABEL})
        EXPECT_TRUE(shown(joint, id)) << id;
    for (int id : {SEGTURN_IDC_RISE, SEGTURN_IDC_RISE_LABEL, SEGTURN_IDC_RISE_UNITS})
        EXPECT_FALSE(shown(joint, id)) << id;
    EXPECT_EQ(comboCount(joint, SEGTURN_IDC_OD), 32);
    EXPECT_EQ(comboEntry(joint, SEGTURN_IDC_BEVEL, 2), "Hand Beveled");
    // One template tab: the half segments ("-") have none.
    const std::vector<std::string> tabs = tabTexts(joint);
    // The half segments are components named "-", and a tab with that name would mean they had
    // been given a template.
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), "pipe"), 1);
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), "-"), 0);
    EXPECT_EQ(tabs.size(), 3u);  // the prompt, "pipe" and the 3D tab

    // Size and wall from the lists, then each typed value: the texts follow at once.
    HWND od = control(joint, SEGTURN_IDC_OD);
    // Passing -1 makes CB_FINDSTRING search from the first entry, and it matches any entry that
    // begins with the given text. It returns CB_ERR, which is negative, when nothing matches,
    // hence the check below.
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 6\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 6.625f);
    // The size is chosen before the wall, and the wall list must have entries by then, because the
    // next step picks its first one.
    ASSERT_GT(comboCount(joint, SEGTURN_IDC_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, SEGTURN_IDC_WALL), 0);
    // The wall comes from the list, so the test keeps the value it got and checks only that it is
    // plausible. It is needed again at the end for the inside radius.
    const float wall = joint->getF("MainThick");
    EXPECT_GT(wall, 0.0f);
    EXPECT_LT(wall, 1.0f);
    // The wall plays no part in this length; only the new outside radius of 3.3125 changes it.
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MIN), "1.2342 in");  // 2 tan(7.5 deg) (8 - 3.3125)

    typeInto(control(joint, SEGTURN_IDC_RADIUS), "12");
    EXPECT_STREQ(joint->getS("CurveRadius"), "12");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MIN), "2.2875 in");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_CENTRE), "3.1597 in");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MAX), "4.0319 in");
    // The controls are changed one at a time so that each shows its own effect on the miter: 120 /
    // 6 / 2 = 10 degrees now, then 120 / 5 / 2 = 12 once there are five joints.
    typeInto(control(joint, SEGTURN_IDC_ANGLE), "120");
    EXPECT_STREQ(joint->getS("CurveAngle"), "120");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_MITER), "10 deg");
    typeInto(control(joint, SEGTURN_IDC_JOINTS), "5");
    EXPECT_STREQ(joint->getS("NumSegments"), "5");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_MITER), "12 deg");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MIN), "3.6932 in");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_CENTRE), "5.1014 in");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_LEN_MAX), "6.5095 in");
    tubrix_test::chooseComboEntry(control(joint, SEGTURN_IDC_BEVEL), 2);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "handbevel");

    // 450 ms after the last change the tab's lines are recomputed.
    ASSERT_EQ(joint->pathsFor(SEGTURN_SEGMENT, PS_DISP), 0);
    tubrix_test::advance(449);
    // One millisecond before the timer is due the lines must still count as valid. Each change
    // starts the wait again, so the time runs from the bevel choice, the last change made.
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, SEGTURN_SEGMENT));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, SEGTURN_SEGMENT));
    // The lines were just marked out of date, so the pathsFor call inside this check computes them
    // again from the new values: diameter 6.625, 120 / 5 = 24 degrees a joint and radius 12.
    expectTurnTemplate(joint, 6.625 / 2, 6.625 / 2 - wall, 24 * PI / 180, 12);
}

TEST_F(SegturnNewJoint, MenuOpensASegmentedHelixThatShowsItsRiseInsteadOfTheTexts)
{
    JointWindow* joint = openFromMenu(frameWindow, "Segmented &Helix", NEW_HELIX_COMMAND);
    ASSERT_NE(joint, nullptr);
    EXPECT_STREQ(joint->moduleClass(), "helix");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_NAME), "Segmented Helix");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_ANGLE), "360");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_RISE), "10");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_RISE_LABEL), "Total Rise");
    EXPECT_EQ(controlText(joint, SEGTURN_IDC_RISE_UNITS), "in");
    for (int id : {SEGTURN_IDC_RISE, SEGTURN_IDC_RISE_LABEL, SEGTURN_IDC_RISE_UNITS})
        EXPECT_TRUE(shown(joint, id)) << id;
    // The rise row takes the place of the computed rows, so every one of these controls has to be
    // hidden, labels included.
    for (int id : {SEGTURN_IDC_MITER, SEGTURN_IDC_MITER_LABEL, SEGTURN_IDC_LEN_MAX, SEGTURN_IDC_LEN_MAX_LABEL,
                   SEGTURN_IDC_LEN_CENTRE, SEGTURN_IDC_LEN_CENTRE_LABEL, SEGTURN_IDC_LEN_MIN,
                   SEGTURN_IDC_LEN_MIN_LABEL})
        EXPECT_FALSE(shown(joint, id)) << id;
    const std::vector<std::string> tabs = tabTexts(joint);
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), "pipe"), 1);
    EXPECT_EQ(tabs.size(), 3u);

    // The "pipe" tab in front while the rise, joints and bevel kind change.
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 1, 0);
    tubrix_test::pump();
    ASSERT_EQ(joint->currentView(), 0);
    typeInto(control(joint, SEGTURN_IDC_RISE), "20");
    EXPECT_STREQ(joint->getS("Rise"), "20");
    typeInto(control(joint, SEGTURN_IDC_JOINTS), "8");
    EXPECT_STREQ(joint->getS("NumSegments"), "8");
    tubrix_test::chooseComboEntry(control(joint, SEGTURN_IDC_BEVEL), 1);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");

    // 450 ms after the last change the tab repaints, which recomputes its lines.
    tubrix_test::advance(449);
    tubrix_test::pump();
    // This test does not call pathsFor itself. The lines are still not valid at 449 ms, so finding
    // them valid at 450 ms shows that the repaint of the front tab computed them.
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, SEGTURN_SEGMENT));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, SEGTURN_SEGMENT));
    // The outside lines are miter forms about 0 and about the new segment
    // length sqrt(Lp^2 + h^2), Lp = 16 tan(22.5 deg), h = 20 / 8.
    const double L = std::hypot(16 * std::tan(PI / 8), 2.5);
    for (int end : {0, 1}) {
        const CutPath* line = joint->paths.templatePath(PS_DISP, SEGTURN_SEGMENT, end, 0);
        ASSERT_GE(line->count(), 25);
        double lo = 1e9, hi = -1e9;
        for (const CutPoint* p : line->points) {
            lo = std::min(lo, static_cast<double>(p->x));
            hi = std::max(hi, static_cast<double>(p->x));
        }
        // A cosine line swings equally to both sides of its centre, so the mean of its lowest and
        // highest x gives that centre without knowing how steep the cut is.
        EXPECT_NEAR((lo + hi) / 2, end == 0 ? 0.0 : L, 0.05 / 25.4) << end;
    }
}

TEST_F(SegturnNewJoint, SavedParametersAndTemplatesComeBackWhenTheFileIsOpened)
{
    // A joint to save: its module, the class name expected in the file and the parameters to set.
    // The values differ from the defaults, so a parameter that was not restored would show up as
    // its default.
    struct Saved {
        int module;
        const char* cls;
        std::vector<std::pair<const char*, const char*>> params;
    };
    const Saved cases[] = {
        {SEGTURN_MODULE_INDEX,
         "segturn",
         {{"MainOD", "8.625"}, {"MainThick", "0.322"}, {"CurveRadius", "20"}, {"CurveAngle", "75"},
          {"NumSegments", "7"}, {"PrimaryBevel", "perpcut"}}},
        {HELIX_MODULE_INDEX,
         "helix",
         {{"MainOD", "4.5"}, {"MainThick", "0.237"}, {"CurveRadius", "15"}, {"CurveAngle", "540"},
          {"NumSegments", "12"}, {"Rise", "30"}, {"PrimaryBevel", "handbevel"}}},
    };
    for (const Saved& c : cases) {
        SCOPED_TRACE(c.cls);
        JointWindow* joint = newJoint(c.module);
        ASSERT_NE(joint, nullptr);
        for (auto [name, value] : c.params)
            joint->paramS(name, value, 0);

        AppTempFolder folder;
        const std::string path = folder / (std::string(c.cls) + ".kxj");
        // The file must be written before the folder goes out of scope, and the reopening below
        // happens within the same pass for that reason.
        ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
        const std::string text = fileText(path);
        EXPECT_NE(text.find(std::string("<joint class=\"") + c.cls + "\" version=\"1.0\">"), std::string::npos);
        for (auto [name, value] : c.params) {
            // Values are expected in the file exactly as they were set, one element for each
            // parameter, with no reformatting of the number.
            const std::string element = std::string("<") + name + ">" + value + "</" + name + ">";
            EXPECT_NE(text.find(element), std::string::npos) << element;
        }
        // The turn has no rise, so its file must not contain the element at all.
        EXPECT_EQ(text.find("<Rise>") != std::string::npos, std::string(c.cls) == "helix");

        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
        ASSERT_NE(opened, nullptr);
        // The first joint is still open, and opening the file has to create a second one. If it
        // returned the same window, every comparison below would compare the joint with itself.
        ASSERT_NE(opened, joint);
        // A second is longer than the 450 ms change timer, so work set off by opening the file is
        // finished before the opened joint is read.
        tubrix_test::advance(1000);
        tubrix_test::pump();
        EXPECT_STREQ(opened->moduleClass(), c.cls);
        for (auto [name, value] : c.params)
            EXPECT_STREQ(opened->getS(name), value) << name;
        EXPECT_EQ(controlText(opened, SEGTURN_IDC_JOINTS), joint->getS("NumSegments"));

        // Both joints compute their lines before either is read, since the loop below compares the
        // two results point by point.
        ASSERT_EQ(joint->pathsFor(SEGTURN_SEGMENT, PS_DISP), 0);
        ASSERT_EQ(opened->pathsFor(SEGTURN_SEGMENT, PS_DISP), 0);
        for (int end : {0, 1}) {
            const CutPath* a = joint->paths.templatePath(PS_DISP, SEGTURN_SEGMENT, end, 2);
            const CutPath* b = opened->paths.templatePath(PS_DISP, SEGTURN_SEGMENT, end, 2);
            // Without this check two empty lines would count as equal and the loop would test
            // nothing.
            ASSERT_GT(a->count(), 0);
            ASSERT_EQ(a->count(), b->count());
            for (int i = 0; i < a->count(); ++i) {
                // The points are compared exactly, with no tolerance: both joints hold the same
                // parameter texts, so the same calculation has to give the same numbers.
                EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
                EXPECT_EQ(a->points[static_cast<size_t>(i)]->y, b->points[static_cast<size_t>(i)]->y);
            }
        }
    }
}

TEST_F(SegturnNewJoint, PrintReportAndExportOfferThePipeAloneUntilItsErrorIsListed)
{
    for (int module : {SEGTURN_MODULE_INDEX, HELIX_MODULE_INDEX}) {
        JointWindow* joint = newJoint(module);
        ASSERT_NE(joint, nullptr);
        SCOPED_TRACE(joint->moduleClass());
        // Print items first, then the Report and Export DXF submenus (items 1 and 2).
        auto offered = [this](int submenu, UINT command) {
            std::vector<std::string> items;
            std::vector<tubrix_test::ShownMenuItem> shown = tubrix_test::openMenuBarPopup(frameWindow, 1);
            if (submenu >= 0)
                shown = tubrix_test::openSubmenu(frameWindow, submenu);
            // Entries that open a submenu are left out, so the Print list does not include Report
            // or Export DXF themselves. An item reads "enabled" only if it also has the expected
            // command, so a wrong command shows as "greyed".
            for (const tubrix_test::ShownMenuItem& item : shown)
                if (!item.popup)
                    items.push_back(item.text + (item.id == command && item.enabled ? " enabled" : " greyed"));
            return items;
        };
        EXPECT_EQ(offered(-1, 3100), std::vector<std::string>{"pipe enabled"});
        EXPECT_EQ(offered(1, 3300), std::vector<std::string>{"pipe enabled"});
        EXPECT_EQ(offered(2, 3200), std::vector<std::string>{"pipe enabled"});
        // One joint is below the allowed minimum of 2, so this makes the joint invalid.
        joint->paramS("NumSegments", "1", 0);
        // Computing the lines has to come before the menu is opened again: the failed attempt is
        // what lists the error, and the items are greyed from then on.
        EXPECT_NE(joint->pathsFor(SEGTURN_SEGMENT, PS_DISP), 0);
        EXPECT_EQ(offered(-1, 3100), std::vector<std::string>{"pipe greyed"});
        EXPECT_EQ(offered(2, 3200), std::vector<std::string>{"pipe greyed"});
    }
}
