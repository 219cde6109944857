// A miter joint as a user makes it: File > New Joint > Miter, the dialog's
// controls changed, the recompute after the change timer, and the joint
// saved and opened again.
#include "support/module_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/app_temp_folder.h"
#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_path_state.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/pipe/miter.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "support/joint_driving.h"

namespace {

constexpr UINT NEW_MITER_COMMAND = 2100 + 11;

using MiterNewJoint = ModuleTest;

// The miter's perpendicular-cut outline at the joint's dimensions, for
// Theta 90: at arc s the farther of R cos(s / R) and r cos(s / R).
void expectPerpendicularOutline(JointWindow* joint, double R, double r)
{
    const CutPath* outline = joint->paths.templatePath(PS_DISP, 0, 0, 2);
    ASSERT_GE(outline->count(), 25);
    for (const CutPoint* p : outline->points) {
        const double c = std::cos(p->y / R);
        EXPECT_NEAR(p->x, c >= 0 ? R * c : r * c, 2e-3) << "at " << p->y;
    }
}

}  // namespace

TEST_F(MiterNewJoint, MenuOpensAMiterWhoseDialogChangesRecomputeTheTemplate)
{
    JointWindow* joint = openFromMenu(frameWindow, "&Miter", NEW_MITER_COMMAND);
    ASSERT_NE(joint, nullptr);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joint->moduleClass(), "miter");

    // The dialog shows the defaults.
    EXPECT_EQ(controlText(joint, MITER_IDC_NAME), "Miter Joint");
    EXPECT_EQ(controlText(joint, MITER_IDC_OD), "6");
    EXPECT_EQ(controlText(joint, MITER_IDC_ANGLE), "120");
    EXPECT_EQ(controlText(joint, MITER_IDC_BEVEL), "Bevel Cut");
    EXPECT_EQ(controlText(joint, MITER_IDC_OD_UNITS), "in");
    EXPECT_EQ(comboCount(joint, MITER_IDC_OD), 32);
    EXPECT_EQ(comboEntry(joint, MITER_IDC_BEVEL, 2), "Hand Beveled");
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);

    // The name is taken when the edit loses the focus, trimmed.
    HWND name = control(joint, MITER_IDC_NAME);
    tubrix_test::focus(name);
    SendMessageA(name, EM_SETSEL, 0, -1);
    tubrix_test::typeText("  Elbow 3 ");
    tubrix_test::focus(control(joint, MITER_IDC_ANGLE));
    EXPECT_STREQ(joint->getS("JointName"), "Elbow 3");
    EXPECT_EQ(controlText(joint, MITER_IDC_NAME), "Elbow 3");

    // A standard size, its first wall, a right angle and a perpendicular cut.
    HWND od = control(joint, MITER_IDC_OD);
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("NPS 8\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 8.625f);
    ASSERT_GT(comboCount(joint, MITER_IDC_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, MITER_IDC_WALL), 0);
    const float wall = joint->getF("MainThick");
    EXPECT_GT(wall, 0.0f);
    EXPECT_LT(wall, 1.0f);

    HWND angle = control(joint, MITER_IDC_ANGLE);
    tubrix_test::focus(angle);
    SendMessageA(angle, EM_SETSEL, 0, -1);
    tubrix_test::typeText("90");
    EXPECT_STREQ(joint->getS("Theta"), "90");

    tubrix_test::chooseComboEntry(control(joint, MITER_IDC_BEVEL), 1);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");

    // The lines follow the new values as soon as something pulls them; the
    // change timer then drops them once more for the recompute.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    expectPerpendicularOutline(joint, 8.625 / 2, 8.625 / 2 - wall);
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    expectPerpendicularOutline(joint, 8.625 / 2, 8.625 / 2 - wall);

    // A typed diameter empties the wall list and is taken as typed.
    tubrix_test::focus(od);
    SetWindowTextA(od, "");
    tubrix_test::typeText("7");
    EXPECT_STREQ(joint->getS("MainOD"), "7");
    EXPECT_EQ(comboCount(joint, MITER_IDC_WALL), 0);
}

TEST_F(MiterNewJoint, SavedParametersComeBackWhenTheFileIsOpened)
{
    JointWindow* joint = newJoint(11);
    ASSERT_NE(joint, nullptr);
    joint->paramS("Theta", "135", 0);
    joint->paramS("PrimaryBevel", "handbevel", 0);
    joint->paramS("MainOD", "10.75", 0);

    AppTempFolder folder;
    const std::string path = folder / "miter.kxj";
    ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
    const std::string text = fileText(path);
    for (const char* element : {"<joint class=\"miter\" version=\"1.0\">", "<JointName>Miter Joint</JointName>",
                                "<MainOD>10.75</MainOD>", "<MainThick>0.5</MainThick>", "<Theta>135</Theta>",
                                "<Units>in</Units>", "<PrimaryBevel>handbevel</PrimaryBevel>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;

    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, joint);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    for (const char* name : {"MainOD", "MainThick", "Theta", "Units", "PrimaryBevel"})
        EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
    EXPECT_EQ(controlText(opened, MITER_IDC_BEVEL), "Hand Beveled");

    // The same template from the file as from the joint it was saved from.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(opened->pathsFor(0, PS_DISP), 0);
    const CutPath* a = joint->paths.templatePath(PS_DISP, 0, 0, 2);
    const CutPath* b = opened->paths.templatePath(PS_DISP, 0, 0, 2);
    ASSERT_EQ(a->count(), b->count());
    for (int i = 0; i < a->count(); ++i)
        EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
}

TEST_F(MiterNewJoint, PrintMenuOffersThePipeUntilItsErrorIsListed)
{
    JointWindow* joint = newJoint(11);
    ASSERT_NE(joint, nullptr);
    auto offered = [this](UINT command) {
        std::vector<std::string> items;
        for (const tubrix_test::ShownMenuItem& item : tubrix_test::openMenuBarPopup(frameWindow, 1))
            if (!item.popup)
                items.push_back(item.text + (item.id == command && item.enabled ? " enabled" : " greyed"));
        return items;
    };
    EXPECT_EQ(offered(3100), std::vector<std::string>{"pipe enabled"});
    // Once a view has pulled the invalid pipe, its error greys it.
    joint->paramS("Theta", "360", 0);
    EXPECT_NE(joint->pathsFor(0, PS_DISP), 0);
    EXPECT_EQ(offered(3100), std::vector<std::string>{"pipe greyed"});
}
