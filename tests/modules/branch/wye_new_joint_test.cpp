// Wye and cross joints as a user makes them: File > New Joint > Wye (or
// Cross), the dialog's controls changed, the recompute after the change
// timer, the joint saved and opened again, and the Print, Report and Export
// DXF menus offering the pipes.
#include "wye_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/joint/open_joints.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "support/joint_driving.h"

namespace {

constexpr double PI = 3.14159265358979;
using WyeNewJoint = WyeTest;

// The trunk's perpendicular-cut outline: at arc s the farther of the
// outside and the inside mitre, the outside one R |cos(s / R)| tan(T / 2).
void expectTrunkOutline(JointWindow* joint, double R, double t)
{
    // A failed ASSERT here returns from this helper alone; the calling test carries on.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    const CutPath* outline = joint->paths.templatePath(PS_DISP, 0, 0, 2);
    // Without a minimum count an empty outline would pass the loop below unchecked.
    ASSERT_GE(outline->count(), 25);
    // The wall thickness does not enter: both mitres scale with their radius, so the outside one
    // is the deeper at every angle.
    for (const CutPoint* p : outline->points)
        EXPECT_NEAR(p->x, R * std::fabs(std::cos(p->y / R)) * std::tan(t / 2), 2e-3) << p->y;
}

}  // namespace

TEST_F(WyeNewJoint, MenuOpensAWyeWhoseDialogChangesRecomputeItsTemplates)
{
    // The command id is the base 2100 plus the module's place in the menu order, 2119 for the wye.
    JointWindow* joint = openFromMenu(frameWindow, "&Wye", 2100 + WYE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    EXPECT_STREQ(joint->moduleClass(), "wye");
    std::vector<std::string> tabs = tabTexts(joint);
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), "trunk"), tabs.end());
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), "branch"), tabs.end());

    EXPECT_EQ(controlText(joint, WYE_IDC_NAME), "Wye Joint");
    EXPECT_EQ(controlText(joint, WYE_IDC_OD), "6");
    EXPECT_EQ(controlText(joint, WYE_IDC_ANGLE), "45");
    EXPECT_EQ(controlText(joint, WYE_IDC_BEVEL), "Bevel Cut");
    EXPECT_EQ(controlText(joint, WYE_IDC_OD_UNITS), "in");
    EXPECT_EQ(controlText(joint, WYE_IDC_WALL_UNITS), "in");
    EXPECT_EQ(comboCount(joint, WYE_IDC_OD), 32);
    EXPECT_EQ(comboCount(joint, WYE_IDC_BEVEL), 3);
    EXPECT_EQ(comboEntry(joint, WYE_IDC_BEVEL, 2), "Hand Beveled");

    HWND od = control(joint, WYE_IDC_OD);
    // The search from -1 starts at the top of the list and matches on the beginning of an entry.
    // It returns a negative value when nothing matches, hence the check before the index is used.
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("NPS 8\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 8.625f);
    // Choosing a listed size has to fill the wall list, since the next step picks its first entry.
    ASSERT_GT(comboCount(joint, WYE_IDC_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, WYE_IDC_WALL), 0);
    const float wall = joint->getF("MainThick");
    EXPECT_GT(wall, 0.0f);
    typeInto(control(joint, WYE_IDC_ANGLE), "60");
    EXPECT_STREQ(joint->getS("Theta"), "60");
    tubrix_test::chooseComboEntry(control(joint, WYE_IDC_BEVEL), 1);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");

    // R is 4.3125, so at s = 0 the outline should reach 4.3125 tan 30, about 2.49.
    const double R = 8.625 / 2, t = 60 * PI / 180;
    expectTrunkOutline(joint, R, t);
    // The templates just made must outlast 449 and be dropped by the 1 that follows, which pins
    // the delay at 450. The outline is then checked again because pathsFor has to make it anew.
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    expectTrunkOutline(joint, R, t);

    // A typed diameter empties the wall list.
    tubrix_test::focus(od);
    // Clearing the box first makes the typed 7 the whole diameter, not an addition to the chosen
    // size's text.
    SetWindowTextA(od, "");
    tubrix_test::typeText("7");
    EXPECT_STREQ(joint->getS("MainOD"), "7");
    EXPECT_EQ(comboCount(joint, WYE_IDC_WALL), 0);
}

TEST_F(WyeNewJoint, MenuOpensACrossWithOnePipeTabAndNoAngle)
{
    JointWindow* joint = openFromMenu(frameWindow, "&Cross", 2100 + CROSS_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    EXPECT_STREQ(joint->moduleClass(), "cross");
    const std::vector<std::string> tabs = tabTexts(joint);
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), "pipe"), tabs.end());
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "branch"), tabs.end());
    EXPECT_EQ(control(joint, WYE_IDC_ANGLE), nullptr);
    EXPECT_EQ(controlText(joint, WYE_IDC_NAME), "Cross Joint");
    tubrix_test::chooseComboEntry(control(joint, WYE_IDC_BEVEL), 2);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "handbevel");
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    // The hand bevel keeps the shallower inside mitre, radius 2.5, and tan 45 is 1. The angle
    // still comes from the outside arc, so s is divided by 3: at s = 0 the depth is 2.5, not 3.
    for (const CutPoint* p : joint->paths.templatePath(PS_DISP, 0, 0, 2)->points)
        EXPECT_NEAR(p->x, 2.5 * std::fabs(std::cos(p->y / 3)), 2e-3);
}

// A cross's hidden angle is not written and comes back as 90; a wye's is
// saved; both templates come back the same.
TEST_F(WyeNewJoint, SavedParametersAndTemplatesComeBackWhenTheFileIsOpened)
{
    struct Case {
        int module;
        const char* file;
        bool thetaSaved;
    };
    for (const Case& c : {Case{CROSS_MODULE_INDEX, "cross.kxj", false}, Case{WYE_MODULE_INDEX, "wye.kxj", true}}) {
        SCOPED_TRACE(c.file);
        JointWindow* joint = newJoint(c.module);
        ASSERT_NE(joint, nullptr);
        set(joint, "MainOD", "10.75");
        set(joint, "PrimaryBevel", "handbevel");
        if (c.thetaSaved)
            set(joint, "Theta", "52.5");
        AppTempFolder folder;
        const std::string path = folder / c.file;
        ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
        const std::string text = fileText(path);
        EXPECT_NE(text.find("<MainOD>10.75</MainOD>"), std::string::npos);
        EXPECT_NE(text.find("<PrimaryBevel>handbevel</PrimaryBevel>"), std::string::npos);
        // Comparing the two truth values checks presence for the wye and absence for the cross in
        // one line.
        EXPECT_EQ(text.find("<Theta>") != std::string::npos, c.thetaSaved);

        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
        ASSERT_NE(opened, nullptr);
        // This is longer than the 450 change delay, so a recompute left pending by the opening is
        // over before anything is read.
        tubrix_test::advance(1000);
        tubrix_test::pump();
        EXPECT_STREQ(opened->getS("Theta"), c.thetaSaved ? "52.5" : "90");
        // MainThick and Units were never set here, so this also covers values left at their
        // defaults.
        for (const char* name : {"MainOD", "MainThick", "Units", "PrimaryBevel"})
            EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
        ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
        ASSERT_EQ(opened->pathsFor(0, PS_DISP), 0);
        const CutPath* a = joint->paths.templatePath(PS_DISP, 0, 0, 2);
        const CutPath* b = opened->paths.templatePath(PS_DISP, 0, 0, 2);
        // The loop indexes both lines by the first one's count, so the counts must agree first.
        ASSERT_EQ(a->count(), b->count());
        // Equality is exact: the same parameters must give the same numbers, with no rounding from
        // the file.
        for (int i = 0; i < a->count(); ++i)
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
    }
}

TEST_F(WyeNewJoint, PrintReportAndExportOfferThePipesUntilAnErrorIsListed)
{
    // Lists a popup's plain items with their state; a submenu of -1 reads the popup itself. An
    // item counts as enabled only if its id is the command or the one after it, so a wrong id
    // shows as greyed too.
    auto offered = [this](int submenu, UINT command) {
        std::vector<std::string> items;
        std::vector<tubrix_test::ShownMenuItem> shown = tubrix_test::openMenuBarPopup(frameWindow, 1);
        if (submenu >= 0)
            shown = tubrix_test::openSubmenu(frameWindow, submenu);
        for (const tubrix_test::ShownMenuItem& item : shown)
            if (!item.popup)
                items.push_back(item.text + (item.id >= command && item.id <= command + 1 && item.enabled
                                                 ? " enabled"
                                                 : " greyed"));
        return items;
    };
    JointWindow* joint = newJoint(WYE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    const std::vector<std::string> both{"trunk enabled", "branch enabled"};
    EXPECT_EQ(offered(-1, 3100), both);
    // The Report and Export DXF submenus follow the two print items.
    EXPECT_EQ(offered(2, 3300), both);
    EXPECT_EQ(offered(3, 3200), both);
    set(joint, "Theta", "180");
    // This call has to come before the menu is read, as it puts the angle error in the joint's
    // message list.
    EXPECT_NE(joint->pathsFor(0, PS_DISP), 0);
    EXPECT_TRUE(hasMessage(joint, "Wye Angle must be greater than 0 and less than 180 deg."));
    EXPECT_EQ(offered(-1, 3100), (std::vector<std::string>{"trunk greyed", "branch greyed"}));

    // The wye still has its error, yet the menu must now follow the new cross.
    JointWindow* c = newJoint(CROSS_MODULE_INDEX);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(offered(-1, 3100), std::vector<std::string>{"pipe enabled"});
}

// Export DXF of the branch writes its template with the wye's label lines.
TEST_F(WyeNewJoint, ExportDxfWritesTheBranchTemplateWithTheWyesLabels)
{
    JointWindow* joint = newJoint(WYE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    set(joint, "Theta", "30");
    AppTempFolder folder;
    const std::string file = folder / "branch.dxf";
    {
        // The answer is queued before the menu item is chosen, because the save dialog asks for it
        // while the command runs.
        tubrix_test::ModalScript script;
        tubrix_platform::ModalAnswer answer;
        answer.result = 1;
        answer.path = file;
        script.answer("GetSaveFileName", answer);
        tubrix_test::openMenuBarPopup(frameWindow, 1);
        tubrix_test::openSubmenu(frameWindow, 3);
        // The branch is component 1, hence 3200 + 1.
        ASSERT_TRUE(tubrix_test::chooseShownItem(frameWindow, 3201));
        tubrix_test::pump();
    }
    const std::string text = fileText(file);
    ASSERT_FALSE(text.empty());
    // The 30 differs from the default 45, so the angle label must come from the changed parameter.
    for (const char* expected : {"External", "Internal", "Component: branch", "Wye Angle: 30 deg",
                                 "Pipe Bevel: Bevel Cut"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}
