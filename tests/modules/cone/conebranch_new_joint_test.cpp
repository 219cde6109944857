// Cone branch and cone miter joints as a user makes them: File > New Joint,
// the dialog's controls changed, the recompute after the change timer, and
// the joint saved and opened again.
#include "support/module_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/cone/conebranch.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

namespace {

using ConeNewJoint = ModuleTest;

// Drives the cone branch and cone miter dialogs by menu choice, combo pick and typed text, and
// checks what arrives in the joint's parameters, its computed paths and its saved file. The tests
// step time with advance and deliver waiting messages with pump, so checks on the delayed
// recompute follow those calls. pathsFor brings a component's paths up to date and templatePath
// reads the stored result, so a pull comes before the read.
constexpr int NEW_JOINT = 2100;
// A class's menu id is NEW_JOINT plus its index, so the cone branch is 2103 and the cone miter
// 2104; newJoint takes the bare index.
constexpr int CONEBRANCH_INDEX = 3;
constexpr int CONEMITER_INDEX = 4;

// A file that cannot be opened gives an empty string, in which no hidden name would be found; the
// caller's search for the VerticalOffset element fails in that case.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Focus comes first because typed keys go to the focused window. The old text is emptied so that
// the new value replaces it instead of being added to it.
void typeInto(HWND control, const char* text)
{
    tubrix_test::focus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
    SetWindowTextA(control, "");
    tubrix_test::typeText(text);
}

}  // namespace

TEST_F(ConeNewJoint, MenuOffersBothClassesWithTheirDefaults)
{
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    int offered = 0;
    // An entry adds 1 only when its text, id and enabled state all agree, so one match for each
    // class gives the 2 expected below.
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openSubmenu(frameWindow, 0)) {
        offered += item.text == "&Cone Branch" && item.id == NEW_JOINT + CONEBRANCH_INDEX && item.enabled;
        offered += item.text == "&Cone Miter" && item.id == NEW_JOINT + CONEMITER_INDEX && item.enabled;
    }
    EXPECT_EQ(offered, 2);
    ASSERT_TRUE(tubrix_test::chooseShownItem(frameWindow, NEW_JOINT + CONEBRANCH_INDEX));
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 1u);
    JointWindow* branch = joints.back();
    // 1000 ms is well past the 450 ms change timer, so the new joint has settled before its
    // controls are read.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_STREQ(branch->moduleClass(), "conebranch");
    EXPECT_EQ(controlText(branch, CONE_IDC_MAIN_OD), "7");
    EXPECT_EQ(controlText(branch, CONE_IDC_MAIN_OD2), "4");
    EXPECT_EQ(controlText(branch, CONE_IDC_THETA), "60");
    EXPECT_EQ(controlText(branch, CONE_IDC_SURFACE), "On Surface");
    EXPECT_EQ(comboCount(branch, CONE_IDC_SURFACE), 6);  // no "Aligned"
    EXPECT_EQ(comboEntry(branch, CONE_IDC_PRIMARY_BEVEL, 0), "No Cut");
    EXPECT_EQ(comboCount(branch, CONE_IDC_MAIN_OD2), comboCount(branch, CONE_IDC_MAIN_OD));
    EXPECT_GT(comboCount(branch, CONE_IDC_BRANCH_OD2), 0);
    EXPECT_EQ(controlText(branch, 1233), "in");

    JointWindow* miter = newJoint(CONEMITER_INDEX);
    ASSERT_NE(miter, nullptr);
    EXPECT_STREQ(miter->moduleClass(), "conemiter");
    EXPECT_EQ(controlText(miter, CONE_IDC_MAIN_OD), "3");
    EXPECT_EQ(controlText(miter, CONE_IDC_THETA), "30");
    EXPECT_EQ(control(miter, CONE_IDC_SURFACE), nullptr);
    EXPECT_EQ(SendMessageA(control(miter, CONE_IDC_SIMPLIFY), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(comboEntry(miter, CONE_IDC_PRIMARY_BEVEL, 0), "Bevel Cut");
    // Every control inside the dialog's 154 x 700 units.
    for (JointWindow* j : {branch, miter}) {
        RECT dialog{0, 0, 154, 700};
        // MapDialogRect turns dialog units into pixels in place, using the dialog's own font, so
        // the limits below are client pixels.
        MapDialogRect(j->hwndDialog, &dialog);
        for (HWND child = GetWindow(j->hwndDialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            // GetWindowRect answers in screen coordinates; the lower right corner must be
            // converted to the dialog's client area before it can be compared with those limits.
            POINT corner{r.right, r.bottom};
            ScreenToClient(j->hwndDialog, &corner);
            EXPECT_LE(corner.x, dialog.right) << GetDlgCtrlID(child);
            EXPECT_LE(corner.y, dialog.bottom) << GetDlgCtrlID(child);
        }
    }
}

// One joint carries all the edits, so later steps build on earlier ones: the timer check counts
// from the last combo choice, and the final pull uses every value entered before it.
TEST_F(ConeNewJoint, DialogChangesStoreParametersAndRecomputeTheTemplates)
{
    JointWindow* j = newJoint(CONEBRANCH_INDEX);
    ASSERT_NE(j, nullptr);
    // A standard header size fills its walls; the second diameter's list keeps its own choice.
    HWND od = control(j, CONE_IDC_MAIN_OD);
    // Starting at -1 searches the whole list for an entry that begins with this text. A miss
    // returns a negative value, which the assertion stops from being used as an index.
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 8\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    EXPECT_FLOAT_EQ(j->getF("MainOD"), 8.625f);
    EXPECT_GT(comboCount(j, CONE_IDC_MAIN_WALL), 0);
    // Two entries further up is a smaller size, and the strict comparison would fail if the second
    // diameter had merely followed the first to 8.625.
    tubrix_test::chooseComboEntry(control(j, CONE_IDC_MAIN_OD2), static_cast<int>(size) - 2);
    EXPECT_LT(j->getF("MainOD2"), 8.625f);
    typeInto(control(j, CONE_IDC_BRANCH_OD2), "2.5");
    EXPECT_STREQ(j->getS("BranchOD2"), "2.5");
    const struct {
        int id;
        const char* name;
        const char* text;
    } edits[] = {{CONE_IDC_MAIN_LEN, "MainLen", "12"},      {CONE_IDC_MAIN_ORG, "MainOrg", "3"},
                 {CONE_IDC_BRANCH_LEN, "BranchLen", "7"},   {CONE_IDC_BRANCH_ORG, "BranchOrg", "0.5"},
                 {CONE_IDC_THETA, "Theta", "75"},           {CONE_IDC_OFFSET, "Offset", "0.25"},
                 {CONE_IDC_VERTICAL_OFFSET, "VerticalOffset", "0.5"}};
    // Stored values are compared as text, so "0.25" must be kept exactly as typed; no advance is
    // made before the check.
    for (const auto& e : edits) {
        typeInto(control(j, e.id), e.text);
        EXPECT_STREQ(j->getS(e.name), e.text) << e.name;
    }
    // Off the surface the header cannot go uncut: "No Cut" leaves the list.
    tubrix_test::chooseComboEntry(control(j, CONE_IDC_PRIMARY_BEVEL), 0);
    EXPECT_STREQ(j->getS("PrimaryBevel"), "none");
    // Leaving the surface while the bevel is "none" must change the stored value as well as the
    // list, or the parameter would name a choice no longer offered.
    tubrix_test::chooseComboEntry(control(j, CONE_IDC_SURFACE), 1);
    EXPECT_STREQ(j->getS("ThroughSurface"), "insidewall");
    EXPECT_STREQ(j->getS("PrimaryBevel"), "bevelcut");
    EXPECT_EQ(comboEntry(j, CONE_IDC_PRIMARY_BEVEL, 0), "Bevel Cut");
    tubrix_test::chooseComboEntry(control(j, CONE_IDC_SURFACE), 0);
    EXPECT_EQ(comboEntry(j, CONE_IDC_PRIMARY_BEVEL, 0), "No Cut");
    tubrix_test::chooseComboEntry(control(j, CONE_IDC_SECONDARY_BEVEL), 1);
    EXPECT_STREQ(j->getS("SecondaryBevel"), "perpcut");

    // Pulled at once, then dropped by the change timer 450 ms after the last change.
    ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
    EXPECT_GT(j->paths.templatePath(PS_DISP, 1, 0, 0)->count(), 20);
    // The last change was the secondary bevel, so 449 ms leaves the paths valid and one more
    // millisecond reaches the limit.
    tubrix_test::advance(449);
    EXPECT_TRUE(j->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(j->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
    EXPECT_GT(j->paths.templatePath(PS_DISP, 0, 0, 2)->count(), 20);
    EXPECT_GT(j->paths.templatePath(PS_DISP, 1, 0, 0)->count(), 20);

    JointWindow* m = newJoint(CONEMITER_INDEX);
    ASSERT_NE(m, nullptr);
    HWND simplify = control(m, CONE_IDC_SIMPLIFY);
    // BM_SETCHECK changes the box without notifying its parent, so the click is sent by hand;
    // without it the dialog would not hear of the change.
    SendMessageA(simplify, BM_SETCHECK, BST_CHECKED, 0);
    notify(m, CONE_IDC_SIMPLIFY, BN_CLICKED);
    EXPECT_EQ(m->getI("Simplify"), 1);
}

TEST_F(ConeNewJoint, SavedJointsKeepNoWorkingValuesAndShowTheSameTemplates)
{
    for (int index : {CONEBRANCH_INDEX, CONEMITER_INDEX}) {
        JointWindow* j = newJoint(index);
        ASSERT_NE(j, nullptr);
        // Both angles differ from the class defaults of 60 and 30, so a file that lost Theta would
        // not reopen with the same templates.
        j->paramS("Theta", index == CONEBRANCH_INDEX ? "80" : "35", 0);
        // Both components are computed before saving, so working values stored during the
        // computation would be there to show up in the file.
        ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
        ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
        AppTempFolder folder;
        const std::string path = folder / "cone.kxj";
        ASSERT_EQ(write_joint_file(j, path.c_str(), 0), 0);
        const std::string text = fileText(path);
        for (const char* hidden : {"headCT_E", "miterpredata", "transneg", "transpos"})
            EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
        EXPECT_NE(text.find("<VerticalOffset>0</VerticalOffset>"), std::string::npos);
        // Comparing two booleans tests both directions: the cone branch must write ThroughSurface
        // and the cone miter must not.
        EXPECT_EQ(text.find("ThroughSurface") != std::string::npos, index == CONEBRANCH_INDEX);

        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
        ASSERT_NE(opened, nullptr);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(opened->pathsFor(c, PS_DISP), 0);
            ASSERT_EQ(j->pathsFor(c, PS_DISP), 0);
            const CutPath* a = j->paths.templatePath(PS_DISP, c, 0, 2);
            const CutPath* b = opened->paths.templatePath(PS_DISP, c, 0, 2);
            // Equal counts are asserted first because the loop uses the first path's count to
            // index both.
            ASSERT_EQ(a->count(), b->count()) << index << " " << c;
            ASSERT_GT(a->count(), 20);
            for (int i = 0; i < a->count(); ++i) {
                EXPECT_FLOAT_EQ(a->at(static_cast<unsigned>(i))->x, b->at(static_cast<unsigned>(i))->x);
                EXPECT_FLOAT_EQ(a->at(static_cast<unsigned>(i))->y, b->at(static_cast<unsigned>(i))->y);
            }
        }
    }
}
