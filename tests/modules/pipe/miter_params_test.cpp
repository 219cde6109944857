// The miter's parameter record: each way a parameter changes (the setters,
// the dialog's controls, the unit change, an opened file) reaches it, and
// through it the miter's points and lines.
#include "miter_fixture.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "modules/pipe/miter.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"

namespace {

constexpr double PI = 3.14159265358979;

// Half the angle in radians is degrees / 360 * PI, so 120 gives cot 60 = 0.577 and 90 gives cot 45
// = 1. The sine is zero at 0 and 360 degrees, so neither may be passed.
double cotHalf(double degrees)
{
    const double half = degrees / 360.0 * PI;
    return std::cos(half) / std::sin(half);
}

// The axial height of the cut at the top of a pipe of radius 1 (y = 1):
// cot(theta / 2) on the plane z = y cot(theta / 2).
double cutHeight(JointWindow* joint)
{
    // The point is asked for directly, with no pull beforehand, so the height shows whether the
    // values behind doPoint are current.
    CutPoint p;
    joint->doPoint(&p, 1.0f, 0.0f, 0.0f, 0, 0, 0);
    return p.z;
}

}  // namespace

TEST_F(MiterTest, RecordFollowsTheJointAngleHoweverItChanges)
{
    // The starting angle is 120 degrees, 2 * PI / 3 in radians. The table below begins with
    // another angle, and no entry repeats the one before it, so a record that missed a change
    // still holds the previous angle and fails.
    EXPECT_NEAR(miter_params(joint).theta, 2 * PI / 3, 1e-6);
    EXPECT_NEAR(cutHeight(joint), cotHalf(120), 1e-6);

    HWND angle = control(joint, MITER_IDC_ANGLE);
    // The changes run in order on the same joint, each starting from the angle its predecessor
    // left. The text in how only labels a failure.
    const struct {
        const char* how;
        std::function<void()> change;
        double degrees;
    } changes[] = {
        {"paramS", [this] { joint->paramS("Theta", "90", 0); }, 90},
        {"paramF", [this] { joint->paramF("Theta", 60.0f, 0); }, 60},
        {"paramI", [this] { joint->paramI("Theta", 45, 0); }, 45},
        {"a quiet set, as a file is read", [this] { joint->paramS("Theta", "150", PARAM_SET_QUIET); }, 150},
        {"typed into the dialog",
         [angle] {
             tubrix_test::focus(angle);
             // Selecting the whole text makes the typing replace it; otherwise 100 would be added
             // to the angle already in the edit.
             SendMessageA(angle, EM_SETSEL, 0, -1);
             tubrix_test::typeText("100");
         },
         100},
        {"the dialog's edit notification",
         [this, angle] {
             // The text has to be in the control before the notification goes out, because
             // EN_CHANGE carries no text of its own.
             SetWindowTextA(angle, "30");
             notify(joint, MITER_IDC_ANGLE, EN_CHANGE);
         },
         30},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.how);
        c.change();
        // Degrees and radians are separate fields of the record, so both are checked, and then the
        // geometry computed from them.
        EXPECT_FLOAT_EQ(miter_params(joint).thetaDegrees, static_cast<float>(c.degrees));
        EXPECT_NEAR(miter_params(joint).theta, c.degrees * PI / 180, 1e-6);
        EXPECT_NEAR(cutHeight(joint), cotHalf(c.degrees), 1e-5);
    }
}

TEST_F(MiterTest, RecordFollowsTheDialogsListsAndTheUnitChange)
{
    // Entry 2 of the list is the hand bevel. The record holds the choice both as the list index
    // and as the keyword, and the two have to agree.
    tubrix_test::chooseComboEntry(control(joint, MITER_IDC_BEVEL), 2);
    EXPECT_EQ(miter_params(joint).bevel, 2);
    EXPECT_EQ(miter_params(joint).bevelKeyword, "handbevel");
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    ASSERT_EQ(miter_construction(joint, &entry, 0, 0), 0);
    EXPECT_EQ(entry.outlineOp, OUTLINE_MERGE_NEAR);  // hand bevelled: the nearer line

    // A typed diameter: the lines of the pull lie on the new pipe.
    SetWindowTextA(control(joint, MITER_IDC_OD), "8.5");
    notify(joint, MITER_IDC_OD, CBN_EDITCHANGE);
    EXPECT_FLOAT_EQ(miter_params(joint).od, 8.5f);
    ASSERT_EQ(pull(), 0);
    for (const CutPoint* p : cutLine(0)->points)
        EXPECT_NEAR(std::hypot(p->x, p->y), 4.25, 1e-4);
    for (const CutPoint* p : cutLine(1)->points)
        EXPECT_NEAR(std::hypot(p->x, p->y), 3.75, 1e-4);

    // The conversion starts from the typed 8.5, not the default 6: 8.5 * 25.4 = 215.9 and 0.5 *
    // 25.4 = 12.7.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_EQ(miter_params(joint).units, "mm");
    EXPECT_NEAR(miter_params(joint).od, 8.5 * 25.4, 1e-3);
    EXPECT_NEAR(miter_params(joint).wall, 0.5 * 25.4, 1e-3);
    EXPECT_FLOAT_EQ(miter_params(joint).thetaDegrees, 120.0f);  // an angle is no length
}

TEST_F(MiterTest, RecordOfAnOpenedFileHoldsTheFilesValues)
{
    AppTempFolder folder;
    const std::string path = folder / "bend.kxj";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is opened. Diameter, wall, bevel, angle and units all differ from the defaults, so
    // a value that was not read shows up.
    std::ofstream(path) << "<tubrix version=\"1.0\" numjoints=\"1\">\r\n"
                           "<joint class=\"miter\" version=\"1.0\">\r\n"
                           "  <JointName>Bend</JointName>\r\n"
                           "  <MainOD>4</MainOD>\r\n"
                           "  <MainThick>0.25</MainThick>\r\n"
                           "  <PrimaryBevel>perpcut</PrimaryBevel>\r\n"
                           "  <Theta>90</Theta>\r\n"
                           "  <Units>mm</Units>\r\n"
                           "</joint>\r\n"
                           "</tubrix>\r\n";
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    const MiterParams p = miter_params(opened);
    // The lengths are taken as written: 4 in a file in mm stays 4 and is not converted from
    // inches.
    EXPECT_FLOAT_EQ(p.thetaDegrees, 90.0f);
    EXPECT_FLOAT_EQ(p.od, 4.0f);
    EXPECT_FLOAT_EQ(p.wall, 0.25f);
    EXPECT_EQ(p.bevel, 1);
    EXPECT_EQ(p.units, "mm");
    EXPECT_NEAR(cutHeight(opened), 1.0, 1e-6);  // cot 45
    EXPECT_FLOAT_EQ(miter_params(joint).od, 6.0f);  // the first joint keeps its own
}
