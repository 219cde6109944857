// The segmented turn and helix module's host side: descriptors, parameters,
// answers, computed texts, unit change, validation and report lines.
#include "segturn_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "app/params/param.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

namespace {

// The message constants are the full texts validation is expected to post.
// ValidationPostsEachFailedCheckInItsOrder compares them whole, so rewording a message in the
// module means rewording it here too.
const char* const CONSTRUCTION = "Joint Construction parameters not valid";
const char* const TEMPLATE = "Template Thickness is negative and more than the radius of the Pipe.";
// Equality already fails: a wall of 3 on the default diameter of 6 is exactly half and posts this.
// Diameter 0 posts it too, since the default wall of 0.5 is then more than half.
const char* const HALF = "Pipe Thickness must be less than half the Pipe Diameter";
const char* const DIAMETER = "Pipe Diameter must be a positive number of reasonable size.";
const char* const WALL = "Pipe wall thickness must be a positive number of reasonable size.";
// The three radius messages exclude one another in the cases below. With the default diameter of
// 6, -1 posts this one alone, 0 and 2.999 post RADIUS_HALF, 3 is valid, and 1e6 posts RADIUS_SIZE.
const char* const RADIUS = "Turn Radius can not be negative.";
const char* const RADIUS_HALF = "Turn Radius must be at least half of Pipe Diameter.";
const char* const RADIUS_SIZE = "Turn Radius must be a number of reasonable size.";
const char* const RISE_SIZE = "Rise must be a number of reasonable size.";
// The turn and the helix have separate angle rules. 361 degrees fails here for a turn, while a
// helix at 720 is valid and fails with HELIX_ANGLE only at 0, at almost nothing or past its size
// bound.
const char* const TURN_ANGLE = "Turn Angle must be greater than 0 and no more than 360 deg.";
const char* const HELIX_ANGLE = "Turn Angle must be reasonable positive number.";
// Both ends of the range are allowed: 2 and 1000 joints pass, 1 and 1001 do not. The check does
// not end validation, so TOO_FEW can follow it.
const char* const JOINTS = "Number of Joints in a Segmented turn must be between 2 and 1000.";
// This depends on the turn at each joint, the angle divided by the count: 354 / 2 = 177 degrees
// passes and 356 / 2 = 178 does not. Zero joints fail it as well, but -3 joints post only JOINTS.
const char* const TOO_FEW = "Not enough segments to complete specified Turn Angle.";

// One row of the validation table: the parameters to change on a joint that otherwise has its
// defaults, and the exact messages expected. The helix flag picks which of the fixture's two
// joints is used.
struct ValidationCase {
    const char* what;
    bool helix;
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<const char*> messages;  // in posting order; none: valid
};

// A row names only what differs from the defaults: diameter 6, wall 0.5, radius 8, 6 joints, and
// 90 degrees for the turn or 360 for the helix. "1001 joints" therefore turns 90 / 1001 degrees a
// joint and posts JOINTS alone. In the last row a wall of -1 on a diameter of -2 still counts as
// half, so HALF is posted beside DIAMETER and WALL, nine messages in all.
const ValidationCase validationCases[] = {
    {"turn defaults", false, {}, {}},
    {"helix defaults", true, {}, {}},
    {"177 degrees a joint", false, {{"CurveAngle", "354"}, {"NumSegments", "2"}}, {}},
    {"178 degrees a joint", false, {{"CurveAngle", "356"}, {"NumSegments", "2"}}, {TOO_FEW}},
    {"one joint of 180", false, {{"CurveAngle", "180"}, {"NumSegments", "1"}}, {JOINTS, TOO_FEW}},
    {"no joints", false, {{"NumSegments", "0"}}, {JOINTS, TOO_FEW}},
    {"negative joints", true, {{"NumSegments", "-3"}}, {JOINTS}},
    {"1000 joints", false, {{"NumSegments", "1000"}}, {}},
    {"1001 joints", false, {{"NumSegments", "1001"}}, {JOINTS}},
    {"full circle", false, {{"CurveAngle", "360"}, {"NumSegments", "3"}}, {}},
    {"past a full circle", false, {{"CurveAngle", "361"}, {"NumSegments", "3"}}, {TURN_ANGLE}},
    {"no turn", false, {{"CurveAngle", "0"}}, {TURN_ANGLE}},
    {"helix twice round", true, {{"CurveAngle", "720"}}, {}},
    {"helix at no angle", true, {{"CurveAngle", "0"}}, {HELIX_ANGLE}},
    {"helix past the bound", true, {{"CurveAngle", "1000000"}, {"NumSegments", "1000"}}, {HELIX_ANGLE, TOO_FEW}},
    // The helix's bound is 999999 inches in the joint's units.
    {"helix in mm under its bound", true, {{"Units", "mm"}, {"CurveAngle", "2000000"}, {"NumSegments", "1000"}},
     {TOO_FEW}},
    // Inside the pipe's radius a segment's two cuts cross.
    {"radius 0", false, {{"CurveRadius", "0"}}, {RADIUS_HALF}},
    {"helix radius 0", true, {{"CurveRadius", "0"}}, {RADIUS_HALF}},
    {"radius just inside the pipe", true, {{"CurveRadius", "2.999"}}, {RADIUS_HALF}},
    {"radius on the pipe's side", false, {{"CurveRadius", "3"}}, {}},
    {"radius past the bound", false, {{"CurveRadius", "1e6"}}, {RADIUS_SIZE}},
    {"rise past the bound", true, {{"Rise", "-1e6"}}, {RISE_SIZE}},
    {"rise of no number", true, {{"Rise", "1e39"}}, {RISE_SIZE}},
    // Too little turn a joint to tell the corners apart in single precision.
    {"helix of almost no turn", true, {{"CurveAngle", "1e-6"}}, {HELIX_ANGLE}},
    {"negative radius", true, {{"CurveRadius", "-1"}}, {RADIUS}},
    {"wall half the diameter", false, {{"MainThick", "3"}}, {HALF}},
    {"diameter 0", true, {{"MainOD", "0"}}, {TEMPLATE, HALF, DIAMETER}},
    {"bevel keyword unknown", false, {{"PrimaryBevel", "square"}}, {CONSTRUCTION}},
    {"every check at once",
     false,
     {{"PrimaryBevel", "x"}, {"MainOD", "-2"}, {"MainThick", "-1"}, {"CurveRadius", "-5"}, {"CurveAngle", "400"},
      {"NumSegments", "1"}},
     {CONSTRUCTION, TEMPLATE, HALF, DIAMETER, WALL, RADIUS, TURN_ANGLE, JOINTS, TOO_FEW}},
};

}  // namespace

TEST_F(SegturnTest, DescriptorsAnswerPerVariantAndTwoForAny)
{
    // Each key is paired with the answers of variant 0, the turn, and variant 1, the helix. Both
    // variants share one dialog template, so their "dlgname" answers are equal.
    const std::pair<const char*, std::pair<const char*, const char*>> keys[] = {
        {"name", {"Segmented Turn", "Segmented Helix"}},
        {"class", {"segturn", "helix"}},
        {"category", {"joint", "joint"}},
        {"menu", {"&Segmented Turn", "Segmented &Helix"}},
        {"description",
         {"a slow turn from segments of straight pipe",
          "a slow spiral turn made from a series of segments of straight pipe"}},
        {"version", {"1.0", "1.0"}},
        {"thumb", {"112", "114"}},
        {"dlgname", {"IDD_DLG_SEGTURN", "IDD_DLG_SEGTURN"}},
        {"other", {"", ""}},
    };
    for (auto [key, answers] : keys) {
        EXPECT_STREQ(segturn_info(0, key), answers.first) << key;
        EXPECT_STREQ(segturn_info(1, key), answers.second) << key;
        // Variant 2 is one past the last class. It must answer with an empty string, not null,
        // because EXPECT_STREQ treats the two as different.
        EXPECT_STREQ(segturn_info(2, key), "") << key;
    }
    // The number of classes does not depend on the variant asked, so even 2 and -1, which name no
    // class, get "2".
    for (int variant : {0, 1, 2, -1})
        EXPECT_STREQ(segturn_info(variant, "num"), "2") << variant;
}

TEST_F(SegturnTest, EachClassDeclaresItsParametersInOrder)
{
    // One expected parameter with its dialog control, its default in each class, its type and its
    // flags. Units has control -1, unlike the other rows, which give a dialog control's number.
    struct Declared {
        const char* name;
        int control;
        const char* turnDefault;
        const char* helixDefault;  // null: the turn has it alone; "" the helix alone
        int type;
        int flags;
    };
    const Declared declared[] = {
        {"JointName", 100, "Segmented Turn", "Segmented Helix", PV_TEXT, 0},
        {"MainOD", 101, "6", "6", PV_REAL, PF_LENGTH},
        {"MainThick", 102, "0.5", "0.5", PV_REAL, PF_LENGTH},
        {"CurveRadius", 103, "8", "8", PV_REAL, PF_LENGTH},
        {"CurveAngle", 104, "90", "360", PV_REAL, 0},
        {"NumSegments", 105, "6", "6", PV_INT, 0},
        {"Units", -1, "in", "in", PV_TEXT, 0},
        {"PrimaryBevel", 112, "bevelcut", "bevelcut", PV_TEXT, 0},
        {"Rise", 110, nullptr, "10", PV_REAL, PF_LENGTH},
    };
    for (JointWindow* joint : {turn, helix}) {
        const bool isHelix = joint == helix;
        std::vector<std::string> order;
        for (const Declared& d : declared) {
            // A null default means this class must not have the parameter at all. Rise is the one
            // such row: its turn default is null, so param() must return null for the turn and a
            // value of "10" for the helix.
            const char* expected = isHelix ? d.helixDefault : d.turnDefault;
            const Param* p = joint->param(d.name);
            if (!expected) {
                EXPECT_EQ(p, nullptr) << d.name;
                continue;
            }
            // The assertion stops the test here because the lines below read through the pointer.
            ASSERT_NE(p, nullptr) << d.name;
            order.push_back(d.name);
            EXPECT_STREQ(p->value, expected) << d.name;
            EXPECT_EQ(p->type, d.type) << d.name;
            EXPECT_EQ(p->flags, d.flags) << d.name;
            EXPECT_EQ(p->controlId, d.control) << d.name;
        }
        // The names found are counted against the table: all nine rows for the helix, and eight
        // for the turn, which skips Rise.
        EXPECT_EQ(order.size(), isHelix ? 9u : 8u);
    }
}

TEST_F(SegturnTest, AnswersGiveOneTemplateAndThePipeForEveryComponentNumber)
{
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 0), "pipe");
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 1), "-");
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 2), "-");
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 3), "");
        // Numbers 3 and 9 lie past the three named components, yet the path mode, type and
        // parameter names are the same for them. Only the template answer depends on the number:
        // component 0 has one and the others do not.
        for (WPARAM c : {0, 1, 2, 3, 9}) {
            EXPECT_EQ(intAnswer(joint, WM_USER_HASTEMPLATE, c), c == 0 ? 1 : 0) << c;
            EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, c), PM_ENDCUT) << c;
            EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, c), 1) << c;
            EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, c), "MainOD") << c;
            EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, c), "MainID") << c;
        }
        const bool isHelix = joint == helix;
        // Each pair is a request number and the bitmap id expected for it. Requests 1, 2 and 10
        // differ between the classes, while 11 and 3 answer 0 for both.
        for (auto [request, id] : {std::pair<WPARAM, int>{1, isHelix ? 410 : 409},
                                   {2, isHelix ? 114 : 112},
                                   {10, isHelix ? 113 : 111},
                                   {11, 0},
                                   {3, 0}})
            EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, request), id) << request;
        char answer[ANSWER_TEXT_SIZE] = {};
        // The parameter's name goes in through WPARAM and the answer is written to the buffer in
        // LPARAM. "MainID" is not among the declared parameters; its value is the inside diameter,
        // 6 - 2 * 0.5 = 5.
        joint->proc(joint->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("MainID"),
                    reinterpret_cast<LPARAM>(answer));
        EXPECT_STREQ(answer, "5");
        // The buffer still holds "5" from the request above, so reading "0" proves that this
        // request wrote an answer of its own.
        joint->proc(joint->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("zero"),
                    reinterpret_cast<LPARAM>(answer));
        EXPECT_STREQ(answer, "0");
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_SCROLLMODE, 0), "n");
        EXPECT_EQ(intAnswer(joint, WM_USER_CANEXPLODE, 0), 1);

        // The segment and both half segments are plain cylinders of the pipe.
        for (int c : {0, 1, 2}) {
            const ShapeParams* shape = joint->shape(c);
            ASSERT_NE(shape, nullptr) << c;
            // The radius is half the default diameter, 6 / 2 = 3. The smallest and largest radius
            // equal it because a cylinder does not taper.
            EXPECT_FLOAT_EQ(shape->radius1, 3.0f);
            EXPECT_FLOAT_EQ(shape->thickness, 0.5f);
            EXPECT_FLOAT_EQ(shape->radiusMin, 3.0f);
            EXPECT_FLOAT_EQ(shape->radiusMax, 3.0f);
            EXPECT_FLOAT_EQ(shape->length, 0.0f);
        }
    }
}

TEST_F(SegturnTest, ComputedTextsFollowEveryChangeAndStayEmptyWithoutJoints)
{
    // An angle and a joint count with the four texts they should give: the miter angle and a
    // segment's shortest, centre and longest length.
    struct TextCase {
        const char* angle;
        const char* joints;
        const char* miter;
        const char* shortest;
        const char* centre;
        const char* longest;
    };
    // The miter is half the turn at a joint: 90 / 6 / 2 = 7.5 degrees. A length is 2 tan(miter)
    // times a distance from the turn's centre, here 8 - 3, 8 and 8 + 3, which gives 1.3165, 2.1064
    // and 2.8964. Lengths are shown to five digits. The last row follows two rows with empty
    // texts, so it also shows that the texts come back once the count is valid again.
    for (const TextCase& c : {TextCase{"90", "6", "7.5 deg", "1.3165 in", "2.1064 in", "2.8964 in"},
                              TextCase{"120", "6", "10 deg", "1.7633 in", "2.8212 in", "3.8792 in"},
                              TextCase{"90", "0", "", "", "", ""},
                              TextCase{"90", "-2", "", "", "", ""},
                              TextCase{"354", "2", "88.5 deg", "381.89 in", "611.02 in", "840.15 in"}}) {
        SCOPED_TRACE(c.joints);
        set(turn, "CurveAngle", c.angle);
        set(turn, "NumSegments", c.joints);
        EXPECT_EQ(controlText(turn, SEGTURN_IDC_MITER), c.miter);
        EXPECT_EQ(controlText(turn, SEGTURN_IDC_LEN_MIN), c.shortest);
        EXPECT_EQ(controlText(turn, SEGTURN_IDC_LEN_CENTRE), c.centre);
        EXPECT_EQ(controlText(turn, SEGTURN_IDC_LEN_MAX), c.longest);
    }
}

TEST_F(SegturnTest, UnitChangeConvertsTheLengthsAndTheHelixsRise)
{
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        // After this request Units reads "mm" and each length has been multiplied by 25.4 and
        // written with two decimals: 6 becomes 152.40 and the helix's rise of 10 becomes 254.00.
        joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
        EXPECT_STREQ(joint->getS("Units"), "mm");
        for (auto [name, value] : {std::pair<const char*, const char*>{"MainOD", "152.40"},
                                   {"MainThick", "12.70"},
                                   {"CurveRadius", "203.20"}})
            EXPECT_STREQ(joint->getS(name), value) << name;
        // The angle and the joint count are not lengths, so they must keep their text through the
        // change.
        EXPECT_STREQ(joint->getS("CurveAngle"), joint == helix ? "360" : "90");
        EXPECT_STREQ(joint->getS("NumSegments"), "6");
        if (joint == helix) {
            EXPECT_STREQ(joint->getS("Rise"), "254.00");
        }
        for (int id : {SEGTURN_IDC_OD_UNITS, SEGTURN_IDC_WALL_UNITS, SEGTURN_IDC_RADIUS_UNITS, SEGTURN_IDC_RISE_UNITS})
            EXPECT_EQ(controlText(joint, id), "mm") << id;
        // Switching to the unit already set changes nothing.
        joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
        // A second conversion would have multiplied the diameter by 25.4 again, to about 3871.
        EXPECT_STREQ(joint->getS("MainOD"), "152.40");
    }
    // The computed length is worked out in the new unit, 2.10644 in * 25.4 = 53.504 mm, while the
    // miter angle does not depend on the unit.
    EXPECT_EQ(controlText(turn, SEGTURN_IDC_LEN_CENTRE), "53.504 mm");
    EXPECT_EQ(controlText(turn, SEGTURN_IDC_MITER), "7.5 deg");
}

TEST_F(SegturnTest, ValidationPostsEachFailedCheckInItsOrder)
{
    for (const ValidationCase& c : validationCases) {
        SCOPED_TRACE(c.what);
        JointWindow* joint = c.helix ? helix : turn;
        for (auto [name, value] : c.params)
            set(joint, name, value);
        // Clearing here makes the list hold only what the next request posts, not anything left
        // from setting the parameters or from the case before.
        joint->messages.clear();
        // Validation answers 0 for a valid joint and 0xFFFF for any failure, however many messages
        // it posts. Each message carries the same 0xFFFF code.
        EXPECT_EQ(intAnswer(joint, WM_USER_VALIDATE, 0), c.messages.empty() ? 0 : 0xFFFF);
        std::vector<std::string> posted;
        for (const Message& m : joint->messages.messages) {
            EXPECT_EQ(m.code, 0xFFFF) << m.text;
            posted.push_back(m.text);
        }
        // The expected pointers are copied into strings so that the comparison is by text.
        // Comparing whole vectors also checks the order and that no extra message was posted.
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        // Quietly: the same answer, nothing posted.
        joint->messages.clear();
        EXPECT_EQ(intAnswer(joint, WM_USER_VALIDATE, VALIDATE_QUIET), c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_TRUE(joint->messages.messages.empty());

        // All cases share the same two joints, so each one puts back what it changed. Otherwise a
        // joint count left at 0 would make the later cases fail for the wrong reason.
        for (auto [name, value] : c.params)
            set(joint, name, joint->param(name)->original);
    }
}

TEST_F(SegturnTest, ReportWritesTheTurnAndTheHelixsRise)
{
    const std::vector<std::string> turnLines = {"Joint Type: Segmented Turn", "Component: pipe",
                                                "Pipe Bevel: Bevel Cut",      "Pipe Diameter: 6 in",
                                                "Pipe Wall: 0.5 in",          "Turn Radius: 8 in",
                                                "Turn Angle: 90 deg",         "Number of Joints: 6",
                                                "Template Thickness: 0 in"};
    EXPECT_EQ(report(turn, 0), turnLines);
    // The count has the name the dialog gives it next to its field.
    std::vector<std::string> dialogLabels;
    // GW_CHILD gives the dialog's first child and GW_HWNDNEXT each following sibling, so the loop
    // visits every direct child window and ends on null.
    for (HWND child = GetWindow(turn->hwndDialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[64] = {};
        GetWindowTextA(child, text, sizeof text);
        dialogLabels.push_back(text);
    }
    EXPECT_NE(std::find(dialogLabels.begin(), dialogLabels.end(), "Number of Joints"), dialogLabels.end());
    std::vector<std::string> helixLines = turnLines;
    helixLines[0] = "Joint Type: Segmented Helix";
    helixLines[6] = "Turn Angle: 360 deg";
    // The rise goes in at index 8, after the joint count, and moves the template thickness to
    // index 9. The helix therefore reports ten lines where the turn reports nine.
    helixLines.insert(helixLines.begin() + 8, "Total Rise: 10 in");
    EXPECT_EQ(report(helix, 0), helixLines);

    // The angles and lengths keep four digits, the segments and the rise six.
    set(helix, "CurveRadius", "12.34567");
    set(helix, "CurveAngle", "123.4567");
    set(helix, "Rise", "12.34567");
    set(helix, "PrimaryBevel", "handbevel");
    // With these settings the report ends with two more lines about the ordinates, at indexes 10
    // and 11, which brings the helix's ten lines to twelve.
    setSetting("LineStyleMeasure", "SOLID");
    setSetting("MeasureFrom", "tipline");
    setSetting("MeasureValue", "2");
    const std::vector<std::string> lines = report(helix, 0);
    // The count is asserted first because the checks below index up to lines[11].
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], "Pipe Bevel: Hand Beveled");
    // 12.34567 is written with four digits as 12.35 here, while the same value as a rise keeps six
    // and becomes 12.3457.
    EXPECT_EQ(lines[5], "Turn Radius: 12.35 in");
    EXPECT_EQ(lines[6], "Turn Angle: 123.5 deg");
    EXPECT_EQ(lines[8], "Total Rise: 12.3457 in");
    EXPECT_EQ(lines[10], "Ordinate lines every 2 in");
    EXPECT_EQ(lines[11], "from 'tip of each line'");
}
