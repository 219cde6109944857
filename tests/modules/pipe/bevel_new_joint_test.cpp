// Bevel and cone bevel joints as a user makes them: File > New Joint, the
// dialog's controls changed, the recompute after the change timer, the
// pipe (or cone) and plate tabs, and the joint saved and opened again.
#include "support/module_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/pipe/bevel.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "support/joint_driving.h"

namespace {

// Turns the Theta values, given in degrees, into the radians that the math functions take.
constexpr double PI = 3.14159265358979;

using BevelNewJoint = ModuleTest;

std::string tabText(JointWindow* joint, int i)
{
    // Starting from an empty string makes a missing tab read as "", so the comparison in the test
    // fails with a readable text.
    char text[64] = "";
    TCITEMA item{};
    // The mask tells the tab control which fields are wanted; without TCIF_TEXT it would not fill
    // the buffer.
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(joint->hwndTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::string statusPart2()
{
    char text[512] = {};
    // Status bar parts are counted from 0, so this reads the third one.
    SendMessageA(statusBar, SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(text));
    return text;
}

// Replaces the text of a field the way a user does, including leaving it. next has to be another
// control, so that the field really loses the focus after typing.
void typeInto(HWND edit, const char* text, HWND next)
{
    tubrix_test::focus(edit);
    // Selects the whole text first, so that typing replaces it. Otherwise "55" would be inserted
    // into the "70" already there.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    tubrix_test::typeText(text);
    tubrix_test::focus(next);
}

// Walks the real menus, so it also checks that the item is shown and enabled. Returns null when
// the item is not offered, cannot be chosen or opens no joint; callers assert on that.
JointWindow* chooseFromMenu(UINT command, const char* menuText)
{
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    bool offered = false;
    // Text, command and enabled state have to agree within one item. The |= keeps a match found
    // earlier while the other items are looked at.
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openSubmenu(frameWindow, 0))
        offered |= item.text == menuText && item.id == command && item.enabled;
    EXPECT_TRUE(offered);
    // GoogleTest's fatal assertions need a function returning void, so the failure is recorded
    // with EXPECT and the function leaves by hand.
    if (!offered || !tubrix_test::chooseShownItem(frameWindow, command))
        return nullptr;
    tubrix_test::pump();
    if (joints.empty())
        return nullptr;
    // One second is well past the 450 ms of the change timer, so a timer started while opening
    // does not disturb the test's own timing.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    return joints.back();
}

int sizeIndex(HWND combo, const char* prefix)
{
    // The search by prefix starts at the first entry because of the -1. With no match the result
    // is CB_ERR, which is negative, so callers check for at least 0.
    return static_cast<int>(
        SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix)));
}

// The pipe's outside line at arc s is d / sin(theta) - R cos(s / R) cot(theta).
void expectPipeTemplate(JointWindow* joint, double R, double d, double theta)
{
    // The second argument is the component and the last the kind of line. In the points, y is the
    // arc length around the pipe and x the position along it, so y / R is the angle in radians.
    const CutPath* outside = joint->paths.templatePath(PS_DISP, 0, 0, 0);
    ASSERT_GE(outside->count(), 25);
    for (const CutPoint* p : outside->points)
        EXPECT_NEAR(p->x, d / std::sin(theta) - R * std::cos(p->y / R) / std::tan(theta), 2e-3) << "at " << p->y;
}

}  // namespace

TEST_F(BevelNewJoint, MenuOpensABevelWhoseDialogChangesRecomputeBothTemplates)
{
    JointWindow* joint = chooseFromMenu(2100 + 0, "&Bevel");
    ASSERT_NE(joint, nullptr);
    EXPECT_STREQ(joint->moduleClass(), "bevel");
    EXPECT_EQ(tabText(joint, 1), "pipe");
    EXPECT_EQ(tabText(joint, 2), "plate");

    // The dialog shows the defaults.
    EXPECT_EQ(controlText(joint, BEVEL_IDC_NAME), "Bevel Joint");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_OD), "6");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_WALL), "0.5");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_PLATE), "0.5");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_ANGLE), "70");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_SURFACE), "On Surface");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_PRIMARY_BEVEL), "Bevel Cut");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_SECONDARY_BEVEL), "Bevel Cut");
    EXPECT_EQ(comboEntry(joint, BEVEL_IDC_SECONDARY_BEVEL, 0), "No Cut");
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);

    // A standard size and its first wall.
    HWND od = control(joint, BEVEL_IDC_OD);
    // The size is looked up by its text, so the test does not depend on its place in the list.
    const int size = sizeIndex(od, "NPS 8\"");
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, size);
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), 8.625f);
    ASSERT_GT(comboCount(joint, BEVEL_IDC_WALL), 0);
    tubrix_test::chooseComboEntry(control(joint, BEVEL_IDC_WALL), 0);
    // The exact wall comes from the size table and is left open; only a plausible range is
    // checked.
    const float wall = joint->getF("MainThick");
    EXPECT_GT(wall, 0.0f);
    EXPECT_LT(wall, 1.0f);

    typeInto(control(joint, BEVEL_IDC_PLATE), "0.75", control(joint, BEVEL_IDC_ANGLE));
    EXPECT_STREQ(joint->getS("PlateThick"), "0.75");
    typeInto(control(joint, BEVEL_IDC_ANGLE), "55", control(joint, BEVEL_IDC_PLATE));
    EXPECT_STREQ(joint->getS("Theta"), "55");

    // Both bevel kinds, then the pipe through to the far face: the plate's
    // "No Cut" goes with the surface.
    tubrix_test::chooseComboEntry(control(joint, BEVEL_IDC_PRIMARY_BEVEL), 1);
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");
    // "none" is chosen on purpose, so that the switch to the far surface below has a value to
    // replace.
    tubrix_test::chooseComboEntry(control(joint, BEVEL_IDC_SECONDARY_BEVEL), 0);
    EXPECT_STREQ(joint->getS("SecondaryBevel"), "none");
    tubrix_test::chooseComboEntry(control(joint, BEVEL_IDC_SURFACE), 1);
    EXPECT_STREQ(joint->getS("ThroughSurface"), "insidewall");
    EXPECT_STREQ(joint->getS("SecondaryBevel"), "bevelcut");
    EXPECT_EQ(comboCount(joint, BEVEL_IDC_SECONDARY_BEVEL), 3);
    // With "No Cut" gone the entries have moved up: index 2 is now "Hand Beveled", which was index
    // 3 before.
    tubrix_test::chooseComboEntry(control(joint, BEVEL_IDC_SECONDARY_BEVEL), 2);
    EXPECT_STREQ(joint->getS("SecondaryBevel"), "handbevel");

    // The change timer drops the lines 450 ms after the last change; the
    // tabs' recompute follows the new values.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    // The two steps of 449 and 1 ms enclose the deadline. The pathsFor just before made the paths
    // valid; without it the drop at 450 ms could not be observed.
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);
    // The far surface lies one plate thickness away, hence d = -0.75. With R = 4.3125 and 55
    // degrees the line runs from about -3.935 at arc 0 to about 2.104 half a turn further.
    expectPipeTemplate(joint, 8.625 / 2, -0.75, 55 * PI / 180);
    EXPECT_GE(joint->paths.templatePath(PS_DISP, 1, 0, 2)->count(), 3);

    // Both tabs draw their template on its page grid.
    for (int tab : {1, 2}) {
        // TCM_SETCURFOCUS makes the tab control notify its parent of the new selection, which
        // TCM_SETCURSEL does not do. The page text depends on that notification.
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
        tubrix_test::pump();
        const std::string pages = statusPart2();
        EXPECT_NE(pages.find(" pages"), std::string::npos) << tab << ": " << pages;
    }
}

TEST_F(BevelNewJoint, MenuOpensAConeBevelWhoseConeFollowsItsDialog)
{
    JointWindow* joint = chooseFromMenu(2100 + 2, "&Cone Bevel");
    ASSERT_NE(joint, nullptr);
    EXPECT_STREQ(joint->moduleClass(), "conebevel");
    EXPECT_EQ(tabText(joint, 1), "cone");
    EXPECT_EQ(tabText(joint, 2), "plate");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_NAME), "Cone Bevel Joint");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_OD2), "3");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_LENGTH), "8");
    EXPECT_EQ(controlText(joint, BEVEL_IDC_ORIGIN), "2");

    HWND od2 = control(joint, BEVEL_IDC_OD2);
    const int size = sizeIndex(od2, "NPS 4\"");
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od2, size);
    EXPECT_FLOAT_EQ(joint->getF("MainOD2"), 4.5f);
    typeInto(control(joint, BEVEL_IDC_LENGTH), "10", control(joint, BEVEL_IDC_ORIGIN));
    typeInto(control(joint, BEVEL_IDC_ORIGIN), "3", control(joint, BEVEL_IDC_LENGTH));
    EXPECT_STREQ(joint->getS("MainLen"), "10");
    EXPECT_STREQ(joint->getS("MainOrg"), "3");
    tubrix_test::advance(450);
    tubrix_test::pump();

    // The cone runs from radius 3 at z = -3 to 2.25 at z = 7.
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(joint->pathsFor(1, PS_DISP), 0);
    // Theta was not touched in this test, so the default of 70 degrees applies.
    const double theta = 70 * PI / 180;
    const CutPath* line = joint->paths.cutLine(PS_DISP, 0, 0, 0);
    ASSERT_GE(line->count(), 25);
    for (const CutPoint* p : line->points) {
        // The radius falls evenly along the axis, from half of 6 to half of 4.5 over the length
        // 10. At z = 2, for example, it is 3 + 5 * (-0.75) / 10 = 2.625.
        EXPECT_NEAR(std::hypot(p->x, p->y), 3 + (p->z + 3) * (2.25 - 3) / 10, 1e-4);
        // Each point must also lie in the plate's plane, which passes through the origin because
        // the surface is the near one. At y = 1 this gives z of about -0.364.
        EXPECT_NEAR(p->y * std::cos(theta) + p->z * std::sin(theta), 0.0, 1e-4);
    }
    EXPECT_GE(joint->paths.templatePath(PS_DISP, 0, 0, 0)->count(), 25);
}

TEST_F(BevelNewJoint, SavedParametersAndTemplatesComeBackWhenTheFileIsOpened)
{
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        JointWindow* joint = newJoint(index);
        ASSERT_NE(joint, nullptr);
        // The four values differ from the defaults, so a reader that ignored the file and kept the
        // defaults would fail below.
        joint->paramS("Theta", "62.5", 0);
        joint->paramS("ThroughSurface", "insidewall", 0);
        joint->paramS("PrimaryBevel", "handbevel", 0);
        joint->paramS("PlateThick", "0.375", 0);

        AppTempFolder folder;
        const std::string path = folder / "bevel.kxj";
        ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
        const std::string text = fileText(path);
        // Searching for single elements leaves their order and layout open. The second diameter,
        // length and origin are expected for the plain bevel too, since both classes declare them.
        for (const char* element : {"<MainOD>6</MainOD>", "<MainOD2>3</MainOD2>", "<MainLen>8</MainLen>",
                                    "<MainOrg>2</MainOrg>", "<PlateThick>0.375</PlateThick>", "<Theta>62.5</Theta>",
                                    "<ThroughSurface>insidewall</ThroughSurface>",
                                    "<PrimaryBevel>handbevel</PrimaryBevel>",
                                    "<SecondaryBevel>bevelcut</SecondaryBevel>"})
            EXPECT_NE(text.find(element), std::string::npos) << element;

        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
        ASSERT_NE(opened, nullptr);
        // If opening handed back the joint already open, each comparison below would hold without
        // the file having been read.
        ASSERT_NE(opened, joint);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        EXPECT_STREQ(opened->moduleClass(), joint->moduleClass());
        for (const char* name : {"MainOD", "MainOD2", "MainLen", "MainOrg", "MainThick", "PlateThick", "Theta",
                                 "ThroughSurface", "PrimaryBevel", "SecondaryBevel", "Units"})
            EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
        EXPECT_EQ(controlText(opened, BEVEL_IDC_SURFACE), "On Far Surface");

        for (int component : {0, 1}) {
            ASSERT_EQ(joint->pathsFor(component, PS_DISP), 0);
            ASSERT_EQ(opened->pathsFor(component, PS_DISP), 0);
            for (int kind : {0, 1, 2}) {
                const CutPath* a = joint->paths.templatePath(PS_DISP, component, 0, kind);
                const CutPath* b = opened->paths.templatePath(PS_DISP, component, 0, kind);
                // The counts must agree before both point lists are walked with one index.
                ASSERT_EQ(a->count(), b->count()) << component << " " << kind;
                // The x values are compared exactly, without a tolerance, because both joints
                // compute them from the same parameter texts.
                for (int i = 0; i < a->count(); ++i)
                    EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
            }
        }
    }
}

TEST_F(BevelNewJoint, PrintMenuGreysTheComponentThatHasNoTemplate)
{
    JointWindow* joint = newJoint(0);
    ASSERT_NE(joint, nullptr);
    // Opens the menu again on each call, so the enabled state is the one after the latest
    // parameter change. Only the two ids from first on are kept, one for each component, and
    // submenus are skipped.
    auto offered = [this](UINT first) {
        std::vector<std::string> items;
        for (const tubrix_test::ShownMenuItem& item : tubrix_test::openMenuBarPopup(frameWindow, 1))
            if (!item.popup && item.id >= first && item.id < first + 2)
                items.push_back(item.text + (item.enabled ? " enabled" : " greyed"));
        return items;
    };
    EXPECT_EQ(offered(3100), (std::vector<std::string>{"pipe enabled", "plate enabled"}));
    joint->paramS("SecondaryBevel", "none", 0);
    EXPECT_EQ(offered(3100), (std::vector<std::string>{"pipe enabled", "plate greyed"}));
    // The plate's cut is restored first, so that the last check shows the effect of the surface on
    // the pipe alone.
    joint->paramS("SecondaryBevel", "bevelcut", 0);
    joint->paramS("ThroughSurface", "insidepipe", 0);
    EXPECT_EQ(offered(3100), (std::vector<std::string>{"pipe greyed", "plate enabled"}));
}
