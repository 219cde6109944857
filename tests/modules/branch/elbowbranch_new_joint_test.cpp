// Elbow branch joints of each class as a user makes them: File > New Joint,
// the dialog's controls changed, the recompute after the change timer, and
// the joint saved and opened again.
#include "elbowbranch_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_point.h"
#include "support/joint_driving.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

namespace {

// Base of the menu command ids. The first test adds the module's index and the variant's number to
// it, so the three classes must take neighbouring ids in the order of ElbowVariant.
constexpr UINT NEW_JOINT_COMMAND = 2100;

// One class as the menu, the dialog and the file tests see it. A null lateral does more than leave
// a field untyped: it means the lateral row must be hidden, and it picks RadialOffset instead of
// AxialOffset as the parameter behind the offset field.
struct Variant {
    ElbowVariant variant;
    const char* menu;
    const char* cls;
    const char* name;
    const char* offsetLabel;
    const char* offset;   // typed into 1021
    const char* lateral;  // typed into 1003; null for the side
};

// The offsets are picked to suit the radius of 12 typed later. For the inside class, -10 puts the
// pipe's middle at R + offset = 2 from the bend's axis, well within the inner wall at about 12 -
// 4.31 = 7.69.
const Variant VARIANTS[] = {
    {ElbowVariant::End, "&Elbow Branch", "elbowbranch", "Elbow Branch", "Axial Offset", "1", "0.5"},
    {ElbowVariant::Side, "Elbow &Side Branch", "elbowsidebranch", "Elbow Side Branch", "Radial Offset", "1", nullptr},
    {ElbowVariant::Inside, "Elbow &Inside Branch", "elbowinsidebranch", "Elbow Inside Branch", "Axial Offset", "-10",
     "0.5"},
};

// CB_FINDSTRING matches the start of an entry, and -1 begins the search at the first row. The
// closing inch mark in the callers' text matters: a bare "NPS 4" would match a size such as 40
// too. With no match the result is CB_ERR, a negative row, so callers check for >= 0 before they
// choose it.
int sizeRow(HWND combo, const char* size)
{
    return static_cast<int>(
        SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(size)));
}

// The outside template line against the depth of its line on the torus,
// written from the torus of each class (inside: negated on the template).
void expectOutsideLine(JointWindow* j)
{
    // The sizes come from the joint's own parameters, so the formula follows whatever the dialog
    // has set and needs no second copy of the numbers.
    const ElbowBranchParams p = elbowbranch_read_params(j);
    const CutPath* line = j->paths.templatePath(PS_DISP, 0, 0, TEMPLATE_OUTSIDE);
    // An empty or nearly empty line would let the loop below pass without checking anything. A
    // failed assertion here leaves this helper only; the calling test carries on.
    ASSERT_GT(line->count(), 16);
    const double r = p.ro, rho = p.rho, R = p.R;
    for (const CutPoint* pt : line->points) {
        const double a = pt->param;
        double z = 0;
        // For the side class, w is the distance of the pipe's line from the bend's axis. With r
        // 2.25, rho 4.3125, R 12 and offset 1, a = 0 gives w = 15.25 and z = sqrt(18.598 -
        // 10.563), about 2.83. The max with 0 keeps rounding, or a line beside the tube, from
        // reaching the root of a negative number.
        if (p.variant == ElbowVariant::Side) {
            const double w = std::hypot(r * std::sin(a), p.radialOffset + r * std::cos(a) + R);
            z = std::sqrt(std::max(0.0, rho * rho - (w - R) * (w - R)));
        } else {
            // The end and inside classes share one formula. C is the radius at which the tube's
            // wall stands at lateral distance x: the outer wall for the end, the inner for the
            // inside, whose x is also mirrored. For the end with lateral 0.5, offset 1 and a = 90
            // degrees, x = 2.75, C is about 15.32 and z = sqrt(234.8 - 169), about 8.11.
            const bool inside = p.variant == ElbowVariant::Inside;
            const double x = p.lateralOffset + (inside ? -1 : 1) * r * std::sin(a);
            const double C = R + (inside ? -1 : 1) * std::sqrt(rho * rho - x * x);
            z = (inside ? -1 : 1) * std::sqrt(C * C - std::pow(R + p.axialOffset + r * std::cos(a), 2));
        }
        // The tolerance is 0.05 mm expressed in inches, about 0.002.
        EXPECT_NEAR(pt->x, z, 0.05 / 25.4) << "at a = " << a;
    }
}

}  // namespace

TEST_F(ElbowBranchTest, MenuOpensEachClassWhoseDialogChangesRecomputeTheTemplate)
{
    for (const Variant& v : VARIANTS) {
        SCOPED_TRACE(v.cls);
        // The enum's number serves as the distance from the first elbow class, so reordering
        // ElbowVariant would open the wrong joint here.
        const UINT command = NEW_JOINT_COMMAND + ELBOW_BRANCH_MODULE_INDEX + static_cast<int>(v.variant);
        const size_t before = joints.size();
        JointWindow* joint = openFromMenu(frameWindow, v.menu, command);
        ASSERT_NE(joint, nullptr);
        ASSERT_EQ(joints.size(), before + 1);
        EXPECT_STREQ(joint->moduleClass(), v.cls);

        // The dialog shows the class's defaults, rows and label.
        EXPECT_EQ(controlText(joint, ELBOWBRANCH_IDC_NAME), v.name);
        EXPECT_EQ(controlText(joint, ELBOWBRANCH_IDC_MAIN_OD), "6");
        EXPECT_EQ(controlText(joint, ELBOWBRANCH_IDC_ELBOW_OD), "8");
        EXPECT_EQ(controlText(joint, ELBOWBRANCH_IDC_OFFSET_LABEL), v.offsetLabel);
        EXPECT_EQ(IsWindowVisible(control(joint, ELBOWBRANCH_IDC_LATERAL)) != 0, v.lateral != nullptr);
        EXPECT_EQ(comboEntry(joint, ELBOWBRANCH_IDC_BEVEL, 1), "Perpendicular Cut");
        // The defaults must give a template before anything is changed; otherwise a failure
        // further down could not be put down to the edits.
        ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);

        // The pipe's size and wall, the elbow's size from the lists; typed radius and offsets; a bevel kind.
        HWND od = control(joint, ELBOWBRANCH_IDC_MAIN_OD);
        // Choosing a row by its nominal size must store the real outside diameter: 4.5 for NPS 4
        // and, below, 8.625 for NPS 8.
        const int pipeRow = sizeRow(od, "NPS 4\"");
        ASSERT_GE(pipeRow, 0);
        tubrix_test::chooseComboEntry(od, pipeRow);
        EXPECT_FLOAT_EQ(joint->getF("MainOD"), 4.5f);
        // The wall list is checked after the pipe size is chosen, as row 0 has to exist before it
        // can be picked.
        ASSERT_GT(comboCount(joint, ELBOWBRANCH_IDC_MAIN_WALL), 0);
        tubrix_test::chooseComboEntry(control(joint, ELBOWBRANCH_IDC_MAIN_WALL), 0);
        // Only a range is tested, so the check does not depend on which wall comes first in the
        // list.
        EXPECT_GT(joint->getF("MainThick"), 0.0f);
        EXPECT_LT(joint->getF("MainThick"), 1.0f);
        HWND elbowOD = control(joint, ELBOWBRANCH_IDC_ELBOW_OD);
        const int elbowRow = sizeRow(elbowOD, "NPS 8\"");
        ASSERT_GE(elbowRow, 0);
        tubrix_test::chooseComboEntry(elbowOD, elbowRow);
        EXPECT_FLOAT_EQ(joint->getF("ElbowOD"), 8.625f);
        typeInto(control(joint, ELBOWBRANCH_IDC_RADIUS), "12");
        EXPECT_STREQ(joint->getS("ElbowRadius"), "12");
        typeInto(control(joint, ELBOWBRANCH_IDC_OFFSET), v.offset);
        // The same dialog field feeds a different parameter by class, which is why the name
        // depends on whether a lateral offset exists.
        EXPECT_STREQ(joint->getS(v.lateral ? "AxialOffset" : "RadialOffset"), v.offset);
        if (v.lateral) {
            typeInto(control(joint, ELBOWBRANCH_IDC_LATERAL), v.lateral);
            EXPECT_STREQ(joint->getS("LateralOffset"), v.lateral);
        }
        tubrix_test::chooseComboEntry(control(joint, ELBOWBRANCH_IDC_BEVEL), 1);
        // The list shows "Perpendicular Cut" while the joint keeps the keyword; saved files and
        // the validation work with the keyword.
        EXPECT_STREQ(joint->getS("PrimaryBevel"), "perpcut");

        // 450 ms after the last change the lines are dropped and made again.
        ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
        // The wait is split into 449 and 1 to pin the delay from both sides: one millisecond early
        // the lines just made are still valid, and at 450 they are not.
        tubrix_test::advance(449);
        EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
        tubrix_test::advance(1);
        // The timer's work may still be waiting in the message queue, so the queue is run before
        // the lines are examined.
        tubrix_test::pump();
        EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
        ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
        EXPECT_TRUE(joint->messages.messages.empty());
        expectOutsideLine(joint);
        EXPECT_GT(joint->paths.templatePath(PS_DISP, 0, 0, TEMPLATE_OUTLINE)->count(), 16);
    }
}

TEST_F(ElbowBranchTest, SavedParametersAndTemplateComeBackWhenTheFileIsOpened)
{
    for (const Variant& v : VARIANTS) {
        SCOPED_TRACE(v.cls);
        JointWindow* joint = elbow(v.variant);
        ASSERT_NE(joint, nullptr);
        set(joint, "ElbowRadius", "9.5");
        set(joint, "PrimaryBevel", "handbevel");
        set(joint, v.lateral ? "AxialOffset" : "RadialOffset", v.variant == ElbowVariant::Inside ? "-9" : "0.75");
        if (v.lateral)
            set(joint, "LateralOffset", "-0.5");

        AppTempFolder folder;
        const std::string path = folder / "elbow.kxj";
        ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
        ASSERT_NE(opened, nullptr);
        // The file must open as a second joint; comparing the saved one with itself would prove
        // nothing.
        ASSERT_NE(opened, joint);
        // A second is well past the 450 ms change timer, so a recompute started by opening cannot
        // drop the lines while they are compared.
        tubrix_test::advance(1000);
        tubrix_test::pump();
        EXPECT_STREQ(opened->moduleClass(), v.cls);
        // The name gets a number while the joint it was saved from is still open.
        for (const char* name : {"MainOD", "MainThick", "ElbowOD", "ElbowRadius", "RadialOffset",
                                 "AxialOffset", "LateralOffset", "Units", "PrimaryBevel"})
            EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
        // The saved keyword "handbevel" has to be turned back into the list's own text.
        EXPECT_EQ(controlText(opened, ELBOWBRANCH_IDC_BEVEL), "Hand Beveled");

        ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
        ASSERT_EQ(opened->pathsFor(0, PS_DISP), 0);
        for (int kind : {TEMPLATE_OUTSIDE, TEMPLATE_INSIDE, TEMPLATE_OUTLINE}) {
            const CutPath* a = joint->paths.templatePath(PS_DISP, 0, 0, kind);
            const CutPath* b = opened->paths.templatePath(PS_DISP, 0, 0, kind);
            // The counts are compared first because the loop uses one index for both lines.
            ASSERT_GT(a->count(), 16);
            ASSERT_EQ(a->count(), b->count());
            for (int i = 0; i < a->count(); ++i) {
                // Equality is exact, with no tolerance: the same parameter texts run through the
                // same calculation must give the same numbers, so any difference means a value
                // changed on its way through the file.
                EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
                EXPECT_EQ(a->points[static_cast<size_t>(i)]->y, b->points[static_cast<size_t>(i)]->y);
            }
        }
    }
}
