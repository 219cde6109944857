// The rolling offset's descriptor, answers, validation, report lines, path
// declarations and 3D scene.
#include "offset_fixture.h"
#include "outline_expect.h"
#include "end_view_facts.h"

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "app/params/param.h"
#include "geometry/path_kinds.h"
#include "geometry/template_view.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

namespace {

// Drives a rolling offset joint through its dialog messages and checks what comes back: texts,
// posted refusals, report lines, declared path views and the 3D scene. Component 0 is the travel
// and component 1 the ends, one shape used at both joints. Data runs in a fixed order: parameters
// are set, a pull validates them and computes the lines, a declare message lists the views of
// those lines, and build3D makes the scene. The fixture makes a new joint for each test, but the
// rows of a loop share one, so a row must set or restore whatever it depends on.
constexpr double PI = 3.14159265358979;

const char* const CONSTRUCTION = "Joint Construction parameters not valid";
const char* const TEMPLATE = "Template Thickness is negative and more than the radius of the Pipe.";
const char* const HALF = "Pipe Thickness must be less than half the Pipe Diameter";
const char* const DIAMETER = "Pipe Diameter must be a positive number of reasonable size.";
const char* const WALL = "Pipe wall thickness must be a positive number of reasonable size.";
const char* const RUN = "Run must be a number of reasonable size.";
const char* const SET = "Set must be a number of reasonable size.";
const char* const ROLL = "Roll must be a number of reasonable size.";
// Refused only when Set and Roll are both 0; either one alone is enough of an offset, and Run
// plays no part.
const char* const NO_OFFSET = "No offset specified, nothing to do.";

// One row changes parameters of the shared joint, starting from the defaults: diameter 4, wall
// 0.5, Run 6, Set 4, Roll 3.
struct ValidationCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<const char*> messages;  // in posting order; none: valid
};

// The upper bound in millimetres is 999999 * 25.4 = 25399974.6, so 25400000 is refused and
// 25000000 passes. -1e39 is beyond the range of a float, which ends near 3.4e38. The row with
// every check at once cannot show SET or ROLL, since NO_OFFSET needs both to be 0; the last row
// covers those two.
const ValidationCase validationCases[] = {
    {"defaults", {}, {}},
    {"run 0", {{"Run", "0"}}, {}},
    {"negative distances", {{"Run", "-5"}, {"Set", "-4"}, {"Roll", "-3"}}, {}},
    // Only the upper bound is checked: a hugely negative value is a very long
    // travel, though one that is no number at all is refused.
    {"hugely negative distances", {{"Run", "-5000000"}, {"Set", "-5000000"}, {"Roll", "-5000000"}}, {}},
    {"negative distances of no number", {{"Run", "-1e39"}, {"Set", "-1e39"}, {"Roll", "-1e39"}}, {RUN, SET, ROLL}},
    {"set only", {{"Roll", "0"}}, {}},
    {"roll only", {{"Set", "0"}}, {}},
    {"no offset", {{"Set", "0"}, {"Roll", "0"}}, {NO_OFFSET}},
    {"run at the bound", {{"Run", "999999"}}, {}},
    {"run too large", {{"Run", "1000000"}}, {RUN}},
    {"set too large", {{"Set", "1000000"}}, {SET}},
    {"roll too large", {{"Roll", "1000000"}}, {ROLL}},
    // In millimetres the bound is 999999 inches in millimetres.
    {"mm run in range", {{"Units", "mm"}, {"Run", "25000000"}}, {}},
    {"mm run too large", {{"Units", "mm"}, {"Run", "25400000"}}, {RUN}},
    {"wall half the diameter", {{"MainThick", "2"}}, {HALF}},
    {"diameter 0", {{"MainOD", "0"}}, {TEMPLATE, HALF, DIAMETER}},
    {"bevel keyword unknown", {{"PrimaryBevel", "none"}}, {CONSTRUCTION}},
    {"every check at once",
     {{"PrimaryBevel", "x"}, {"MainOD", "-2"}, {"MainThick", "-1"}, {"Run", "2e6"}, {"Set", "0"}, {"Roll", "0"}},
     {CONSTRUCTION, TEMPLATE, HALF, DIAMETER, WALL, RUN, NO_OFFSET}},
    {"set and roll too large", {{"Set", "3e6"}, {"Roll", "3e6"}}, {SET, ROLL}},
};

}  // namespace

TEST_F(OffsetTest, DescriptorAnswersForVariantZeroOnly)
{
    // The last key is one the descriptor does not know; it gets an empty string, not a null
    // pointer.
    const std::pair<const char*, const char*> keys[] = {
        {"num", "1"},
        {"name", "Rolling Offset"},
        {"class", "offset"},
        {"category", "joint"},
        {"menu", "&Rolling Offset"},
        {"description", "creates a rolling offset or jog between two parallel pipes"},
        {"version", "1.0"},
        {"thumb", "108"},
        {"dlgname", "IDD_DLG_OFFSET"},
        {"other", ""},
    };
    for (auto [key, answer] : keys) {
        EXPECT_STREQ(offset_info(0, key), answer) << key;
        // Variant 1 gets an empty string for the keys that describe the joint, while "num" still
        // answers "1".
        EXPECT_STREQ(offset_info(1, key), std::string(key) == "num" ? "1" : "") << key;
    }
}

TEST_F(OffsetTest, DefaultsGiveTheInformationTextsAndTheTravelLength)
{
    // The offset is sqrt(4 * 4 + 3 * 3) = 5. The travel leaves the pipe axis at atan2(5, 6) = 39.8
    // deg, and the miter is half of what is left to 180: (180 - 39.8) / 2 = 70.1 deg.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_OFFSET_TEXT), "offset: 5 in");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_MITER_TEXT), "miter: 70.1 deg");
    const OffsetParams& p = offset_params(joint);
    EXPECT_NEAR(p.length, std::sqrt(61.0), 1e-5);
    EXPECT_NEAR(p.offset, 5.0, 1e-6);
    EXPECT_NEAR(p.miterDegrees, (180 - std::atan2(5.0, 6.0) * 180 / PI) / 2, 1e-4);

    struct TextCase {
        const char* run;
        const char* set;
        const char* roll;
        const char* offset;
        const char* miter;
    };
    // Run 0 turns the travel by 90 deg, which leaves a miter of 45. Run -6 turns it by 140.2 deg,
    // which leaves 19.9; an arctangent of 5 / -6 would lose that quadrant. The middle row has no
    // offset and would fail validation, yet its texts are still written.
    for (const TextCase& c : {TextCase{"0", "4", "3", "offset: 5 in", "miter: 45 deg"},
                              TextCase{"6", "0", "0", "offset: 0 in", "miter: 90 deg"},
                              TextCase{"-6", "4", "-3", "offset: 5 in", "miter: 19.9 deg"}}) {
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        // Sent by hand, so the check does not rest on the set calls to bring the texts up to date.
        joint->proc(joint->hwndDialog, WM_USER_PARAMSCHANGED, 0, 0);
        EXPECT_EQ(controlText(joint, OFFSET_IDC_OFFSET_TEXT), c.offset) << c.run;
        EXPECT_EQ(controlText(joint, OFFSET_IDC_MITER_TEXT), c.miter) << c.run;
    }
}

TEST_F(OffsetTest, AnswersGiveTheSamePipeForEveryComponentNumber)
{
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 0), "travel");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 1), "ends");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 2), "");
    // Numbers 2 and 7 name no component, yet the questions about the pipe are answered as for 0
    // and 1. Only the component type, like the name above, tells them apart.
    for (WPARAM c : {0, 1, 2, 7}) {
        EXPECT_EQ(intAnswer(joint, WM_USER_HASTEMPLATE, c), 1) << c;
        EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, c), PM_ENDCUT) << c;
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, c), "MainOD") << c;
        // The wall is answered as an inside diameter, MainID, and not as the dialog's MainThick.
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, c), "MainID") << c;
        EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, c), c < 2 ? 1 : 0) << c;
    }
    // Request 2 gives the number that the descriptor gives as text for "thumb"; 11 and 3 have no
    // bitmap and get 0.
    for (auto [request, id] : {std::pair<WPARAM, int>{1, 406}, {2, 108}, {10, 107}, {11, 0}, {3, 0}})
        EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, request), id) << request;
    char answer[ANSWER_TEXT_SIZE] = {};
    // MainID is derived from the diameter and the wall: 4 - 2 * 0.5 = 3. The name travels in
    // wParam and the text comes back in the buffer behind lParam.
    joint->proc(joint->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("MainID"),
                reinterpret_cast<LPARAM>(answer));
    EXPECT_STREQ(answer, "3");
    EXPECT_STREQ(joint->componentName(1), "ends");

    // Each component is a plain cylinder of the pipe's radius and wall.
    for (int c : {0, 1}) {
        // With no taper the smallest and largest radius both equal radius1, half of the diameter
        // 4. The length stays 0: the shape does not carry the travel's length.
        const ShapeParams* shape = joint->shape(c);
        ASSERT_NE(shape, nullptr);
        EXPECT_FLOAT_EQ(shape->radius1, 2.0f);
        EXPECT_FLOAT_EQ(shape->thickness, 0.5f);
        EXPECT_FLOAT_EQ(shape->radiusMin, 2.0f);
        EXPECT_FLOAT_EQ(shape->radiusMax, 2.0f);
        EXPECT_FLOAT_EQ(shape->length, 0.0f);
    }
}

TEST_F(OffsetTest, UnitChangeConvertsTheFiveLengthsAndRewritesTheTexts)
{
    // The stored texts themselves are converted, at 25.4 to the inch and with two decimals: Run 6
    // becomes "152.40". The Units parameter and the unit labels change with them.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(joint->getS("Units"), "mm");
    for (auto [name, value] : {std::pair<const char*, const char*>{"MainOD", "101.60"},
                               {"MainThick", "12.70"},
                               {"Run", "152.40"},
                               {"Set", "101.60"},
                               {"Roll", "76.20"}})
        EXPECT_STREQ(joint->getS(name), value) << name;
    for (int id : {OFFSET_IDC_OD_UNITS, OFFSET_IDC_WALL_UNITS, OFFSET_IDC_RUN_UNITS, OFFSET_IDC_SET_UNITS,
                   OFFSET_IDC_ROLL_UNITS})
        EXPECT_EQ(controlText(joint, id), "mm") << id;
    joint->proc(joint->hwndDialog, WM_USER_PARAMSCHANGED, 0, 0);
    // The offset scales with the lengths, 5 * 25.4 = 127, while the miter is an angle and must not
    // move.
    EXPECT_EQ(controlText(joint, OFFSET_IDC_OFFSET_TEXT), "offset: 127 mm");
    EXPECT_EQ(controlText(joint, OFFSET_IDC_MITER_TEXT), "miter: 70.1 deg");
}

TEST_F(OffsetTest, ValidationPostsEachFailedCheckInItsOrder)
{
    for (const ValidationCase& c : validationCases) {
        SCOPED_TRACE(c.what);
        for (auto [name, value] : c.params)
            set(name, value);
        // Emptied first, because setting parameters or an earlier row may have left messages in
        // the list.
        joint->messages.clear();
        EXPECT_EQ(intAnswer(joint, WM_USER_VALIDATE, 0), c.messages.empty() ? 0 : 0xFFFF);
        std::vector<std::string> posted;
        for (const Message& m : joint->messages.messages) {
            EXPECT_EQ(m.code, 0xFFFF) << m.text;
            posted.push_back(m.text);
        }
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        // Quietly: the same answer, nothing posted.
        joint->messages.clear();
        // The quiet call must give the same verdict while the list, just cleared, stays empty.
        EXPECT_EQ(intAnswer(joint, WM_USER_VALIDATE, VALIDATE_QUIET), c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_TRUE(joint->messages.messages.empty());

        // The row's parameters go back to their original values; the next row counts on the
        // defaults for whatever it does not set.
        for (auto [name, value] : c.params)
            set(name, joint->param(name)->original);
    }
}

TEST_F(OffsetTest, NoOffsetDrawsNothing)
{
    set("Set", "0");
    set("Roll", "0");
    // With Set and Roll at 0 validation refuses the joint as a whole, so both components answer
    // non-zero and neither gets lines.
    EXPECT_NE(pull(OFFSET_TRAVEL), 0);
    EXPECT_NE(pull(OFFSET_ENDS), 0);
    EXPECT_EQ(cutLine(OFFSET_TRAVEL, 0, 0)->count(), 0);
    EXPECT_EQ(templateLine(OFFSET_ENDS, 0, 0)->count(), 0);
}

TEST_F(OffsetTest, ReportKeepsItsUnitsTightAndTellsHowToUseTheEndsTemplate)
{
    // Diameter, wall and template thickness have a space before the unit, but Run, Set and Roll
    // have none; the texts are compared exactly.
    const std::vector<std::string> common = {"Pipe Bevel: Bevel Cut", "Pipe Diameter: 4 in", "Pipe Wall: 0.5 in",
                                             "Run: 6in", "Set: 4in", "Roll: 3in", "Template Thickness: 0 in"};
    std::vector<std::string> travel = {"Joint Type: Rolling Offset", "Component: travel"};
    travel.insert(travel.end(), common.begin(), common.end());
    EXPECT_EQ(report(joint, OFFSET_TRAVEL), travel);
    std::vector<std::string> ends = {"Joint Type: Rolling Offset", "Component: ends"};
    ends.insert(ends.end(), common.begin(), common.end());
    // The one ends template serves both joints, so its report alone carries these two lines.
    ends.push_back("Use this template for each end attached to the offset.");
    ends.push_back("Rotate template 180 deg. around second end.");
    EXPECT_EQ(report(joint, OFFSET_ENDS), ends);

    // Roll keeps six digits, Run and Set four; the ordinate lines come last.
    set("Roll", "3.14159");
    set("Run", "3.14159");
    set("Set", "-2.5");
    set("PrimaryBevel", "perpcut");
    setSetting("LineStyleMeasure", "SOLID");
    setSetting("MeasureFrom", "tipline");
    setSetting("MeasureValue", "2");
    // The count is 2 heading lines, 7 common ones, 2 on using the ends template and 2 on the
    // ordinate lines, 13 in all. The indexes below rely on that order.
    const std::vector<std::string> lines = report(joint, OFFSET_ENDS);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "Pipe Bevel: Perpendicular Cut");
    EXPECT_EQ(lines[5], "Run: 3.142in");
    EXPECT_EQ(lines[6], "Set: -2.5in");
    EXPECT_EQ(lines[7], "Roll: 3.14159in");
    EXPECT_EQ(lines[9], "Use this template for each end attached to the offset.");
    EXPECT_EQ(lines[11], "Ordinate lines every 2 in");
    EXPECT_EQ(lines[12], "from 'tip of each line'");
}

TEST_F(OffsetTest, PrintDeclarationsGiveEachCutEndItsOwnEntryAndTag)
{
    for (int c : {0, 1})
        ASSERT_EQ(pull(c, PS_PRINT), 0);
    // The print views come from the print set, which is why the pulls above ask for PS_PRINT and
    // not the default display set.
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    // A bevel cut prints both lines of every cut end.
    EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{{0, 0, 0, 0, 0, 1, 0, PM_ENDCUT},
                                                                       {0, 0, 1, 1, 1, 0, 0, PM_ENDCUT},
                                                                       {0, 1, 0, 0, 0, 1, 0x100, PM_ENDCUT},
                                                                       {0, 1, 1, 1, 1, 0, 0x100, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.viewGroup(1)),
              (std::vector<ViewFacts>{{1, 0, 0, 0, 0, 1, 0, PM_ENDCUT}, {1, 0, 1, 1, 1, 0, 0, PM_ENDCUT}}));
    // Declaring leaves a valid mark for each component; the check at the end of this test depends
    // on these marks.
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 1));

    // Perpendicular cut: one outline per end (role 2), each from its own entry.
    set("PrimaryBevel", "perpcut");
    for (int c : {0, 1})
        ASSERT_EQ(pull(c, PS_PRINT), 0);
    // The marks were valid after the first declaration, and with both valid a declaration does
    // nothing. The new bevel and pull must therefore have dropped them, or the old views would
    // still stand.
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    EXPECT_EQ(facts(joint->paths.viewGroup(0)),
              (std::vector<ViewFacts>{{0, 0, 2, 2, 0, 1, 0, PM_ENDCUT}, {0, 1, 2, 2, 0, 1, 0x100, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.viewGroup(1)), (std::vector<ViewFacts>{{1, 0, 2, 2, 0, 1, 0, PM_ENDCUT}}));
    // The travel's first end and the ends get the farther line, the
    // travel's second end the nearer; a hand-bevelled cut the other way round.
    for (int end : {0, 1}) {
        SCOPED_TRACE(end);
        // The travel lies between its two cuts, so the direction that leads into its pipe is
        // reversed from one end to the other. The last argument, true for the farther line, flips
        // with the end for that reason.
        expect_merged_outline(*templateLine(0, end, 2, PS_PRINT), *templateLine(0, end, 0, PS_PRINT),
                              *templateLine(0, end, 1, PS_PRINT), end == 0);
    }
    expect_merged_outline(*templateLine(1, 0, 2, PS_PRINT), *templateLine(1, 0, 0, PS_PRINT),
                          *templateLine(1, 0, 1, PS_PRINT), true);
    set("PrimaryBevel", "handbevel");
    for (int c : {0, 1})
        ASSERT_EQ(pull(c, PS_PRINT), 0);
    for (int end : {0, 1}) {
        SCOPED_TRACE(end);
        expect_merged_outline(*templateLine(0, end, 2, PS_PRINT), *templateLine(0, end, 0, PS_PRINT),
                              *templateLine(0, end, 1, PS_PRINT), end == 1);
    }
    set("PrimaryBevel", "perpcut");
    for (int c : {0, 1})
        ASSERT_EQ(pull(c, PS_PRINT), 0);
    // The hand bevel was pulled but not declared, so this declaration brings the views and both
    // marks up to date before the skip is tried.
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);

    // Both valid: nothing is done, even with views gone.
    joint->paths.clearViewGroup(1);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    // Still empty shows the early return: a new declaration would have put the ends' view back.
    EXPECT_TRUE(joint->paths.viewGroup(1).empty());
}

TEST_F(OffsetTest, RenderDeclarationReadsTheTravelsFirstEntryForAllThreeEnds)
{
    for (int c : {0, 1})
        ASSERT_EQ(pull(c), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_EQ(facts(joint->paths.rowViews(0, 0)),
              (std::vector<ViewFacts>{{0, 0, 0, 0, 0, 1, 0, PM_ENDCUT}, {0, 1, 0, 0, 0, 1, 0x100, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.rowViews(1, 0)),
              (std::vector<ViewFacts>{{0, 0, 1, 1, 1, 0, 0, PM_ENDCUT}, {0, 1, 1, 1, 1, 0, 0x100, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.rowViews(0, 1)), (std::vector<ViewFacts>{{1, 0, 0, 0, 0, 1, 1, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.rowViews(1, 1)), (std::vector<ViewFacts>{{1, 0, 1, 1, 1, 0, 1, PM_ENDCUT}}));
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 1));

    // Only the travel's mark counts: with it valid nothing is done.
    joint->paths.clearRowViews(0, 1);
    // The ends' mark is dropped and one of their rows emptied, so a declaration that looked at
    // their mark would fill the row again.
    joint->invalidate(PS_DISP, CV_RENDERPATHS, 1, 1);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_TRUE(joint->paths.rowViews(0, 1).empty());
}

namespace {

// The point y with first.place(y) = q, for a part placed by rotations only.
CutPoint unplace(const ScenePart* first, const CutPoint& q)
{
    // Each unit axis is overwritten with its rotated image, so together they hold the columns of
    // the rotation.
    CutPoint axes[3];
    axes[0].x = 1, axes[1].y = 1, axes[2].z = 1;
    for (CutPoint& a : axes)
        first->place(&a);
    // A rotation keeps the images at unit length and square to each other, so the dot product of q
    // with each gives back one coordinate. A shift in the part's operations would be added to all
    // three images and spoil this; the caller checks that the first part has a single operation.
    CutPoint y;
    y.x = axes[0].x * q.x + axes[0].y * q.y + axes[0].z * q.z;
    y.y = axes[1].x * q.x + axes[1].y * q.y + axes[1].z * q.z;
    y.z = axes[2].x * q.x + axes[2].y * q.y + axes[2].z * q.z;
    return y;
}

}  // namespace

TEST_F(OffsetTest, SceneCarriesTheFirstEndsCutToTheSecondJoint)
{
    // The rows take a plain travel, one with Roll 0, which needs fewer operations, and one that
    // turns back with Run -5.
    struct SceneCase {
        const char* run;
        const char* set;
        const char* roll;
    };
    for (const SceneCase& c : {SceneCase{"6", "4", "3"}, SceneCase{"8", "-3", "0"}, SceneCase{"-5", "2", "-6"}}) {
        SCOPED_TRACE(c.run);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        for (int comp : {0, 1})
            ASSERT_EQ(pull(comp), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        joint->build3D(1, 0);
        ASSERT_EQ(joint->scene.parts.size(), 3u);
        const ScenePart* first = joint->scene.parts[0];
        const ScenePart* travel = joint->scene.parts[1];
        const ScenePart* second = joint->scene.parts[2];
        // Both end parts draw mesh 1, so the ends' cut exists once and only its placement differs.
        EXPECT_EQ(first->meshIndex, 1);
        EXPECT_EQ(travel->meshIndex, 0);
        EXPECT_EQ(second->meshIndex, 1);
        for (const ScenePart* part : {first, travel, second}) {
            EXPECT_STREQ(part->units, "in");
            EXPECT_EQ(part->flag, 1);
        }
        // The ends move down by the travel's drawn length when exploded: its
        // wall, cut at both ends, drawn a pipe radius (2) beyond each cut.
        CutPoint a0, a1;
        // These two points lie one unit apart along the travel, so their difference is its
        // direction and the dot product below measures distance along it.
        joint->do3DPoint(&a0, 0, 0.0f, 0.0f, 0.0f);
        joint->do3DPoint(&a1, 0, 0.0f, 1.0f, 0.0f);
        double low = 1e9, high = -1e9;
        for (const CutPoint& v : joint->scene.meshAt(0)) {
            // This colour marks label vertices; they are left out so that lettering cannot stretch
            // the measured wall.
            if (static_cast<unsigned>(scene_vertex_colour(v)) == 0xFF0A0A5Au)
                continue;
            const double along = (v.x - a0.x) * (a1.x - a0.x) + (v.y - a0.y) * (a1.y - a0.y) +
                                 (v.z - a0.z) * (a1.z - a0.z);
            low = std::fmin(low, along);
            high = std::fmax(high, along);
        }
        // Fails if no wall vertex was found, since low and high would still hold their starting
        // values.
        ASSERT_LT(low, high);
        for (const ScenePart* part : {first, second})
            EXPECT_NEAR(part->origin.z, -(high - low + 4.0), 1e-3);
        // The travel stays where it is; only the two ends move away from it.
        EXPECT_FLOAT_EQ(travel->origin.z, 0.0f);
        ASSERT_EQ(first->ops.size(), 1u);
        ASSERT_EQ(travel->ops.size(), 1u);
        // A travel without Roll takes two operations fewer. In either case the shift to the second
        // joint comes last but one, before the final operation.
        ASSERT_EQ(second->ops.size(), std::string(c.roll) == "0" ? 3u : 5u);
        EXPECT_EQ(scene_op_code(second->ops[second->ops.size() - 2]), SCENE_OP_TRANSLATE);

        // The ends' cut, placed as the second end and seen as the first is,
        // lies on the travel's second cut: at R from the travel axis and
        // from the second pipe's axis, on the bisector plane through T.
        const OffsetShape s{std::stod(c.run), std::stod(c.set), std::stod(c.roll)};
        const double L = s.length();
        const double tx = s.roll / L, ty = s.set / L, tz = s.run / L;
        // The bisector plane's normal is the travel's unit direction plus the pipe's, (tx, ty, tz
        // + 1), and nn is its length. For 6, 4, 3 the direction is about (0.384, 0.512, 0.768) and
        // nn about 1.88. It would be 0 only for a travel straight back along the pipe, which has
        // no offset.
        const double nn = std::sqrt(tx * tx + ty * ty + (tz + 1) * (tz + 1));
        const CutPath* cut = cutLine(OFFSET_ENDS, 0, 0);
        ASSERT_GE(cut->count(), 25);
        for (const CutPoint* p : cut->points) {
            // place overwrites its argument, so it works on a copy; the point itself belongs to
            // the joint's cut line.
            CutPoint q = *p;
            second->place(&q);
            const CutPoint y = unplace(first, q);
            EXPECT_NEAR(OffsetShape::fromLine(y, s.roll, s.set, s.run, 0, 0, 1), 2.0, 1e-3);
            EXPECT_NEAR(OffsetShape::fromLine(y, 0, 0, 0, tx, ty, tz), 2.0, 1e-3);
            EXPECT_NEAR(((y.x - s.roll) * tx + (y.y - s.set) * ty + (y.z - s.run) * (tz + 1)) / nn, 0.0, 1e-3);
        }
        // The first end pipe lies below the first joint; the second rises above the second.
        CutPoint below;
        // A point 3 below the cut of the end pipe must come out 3 above the second joint: for 6,
        // 4, 3 that is (3, 4, 9). This catches a second end that is moved but not turned over,
        // which the symmetric distance checks could let through.
        below.z = -3.0f;
        second->place(&below);
        const CutPoint up = unplace(first, below);
        EXPECT_NEAR(up.x, s.roll, 1e-4);
        EXPECT_NEAR(up.y, s.set, 1e-4);
        EXPECT_NEAR(up.z, s.run + 3.0, 1e-4);
    }
}

TEST_F(OffsetTest, LabelsNameTheTravelAtItsMiddleAndTheEndsNearTheirCut)
{
    setSetting("Annotate", "1");
    struct LabelCase {
        const char* run;
        const char* set;
        const char* roll;
        double endsEnd;  // the end pipe's drawn length E
    };
    // When the travel turns back, the end pipe is drawn longer: tan(atan2(5, -6)) has the size 5 /
    // 6, so E = 4 + 4 / (5 / 6) = 8.8. The other rows keep 4.
    const double backwards = 4 + 4 / std::fabs(std::tan(std::atan2(5.0, -6.0)));
    // The last case has a travel along -x: its label axis needs a fallback.
    for (const LabelCase& c : {LabelCase{"6", "4", "3", 4.0}, LabelCase{"6", "3", "4", 4.0},
                               LabelCase{"-6", "4", "3", backwards}, LabelCase{"0", "0", "-8", 4.0}}) {
        SCOPED_TRACE(c.run + std::string(" ") + c.set + " " + c.roll);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        for (int comp : {0, 1})
            ASSERT_EQ(pull(comp), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        joint->build3D(1, 0);
        const OffsetShape s{std::stod(c.run), std::stod(c.set), std::stod(c.roll)};
        const auto& travelMesh = joint->scene.meshAt(0);
        const auto& endsMesh = joint->scene.meshAt(1);
        ASSERT_FALSE(travelMesh.empty());
        ASSERT_FALSE(endsMesh.empty());
        // The travel's labels lie about its middle, a pipe radius or so off its axis.
        for (const CutPoint& v : travelMesh) {
            // Checked on wall and label vertices alike, because a label axis of zero length would
            // show up as coordinates that are not finite.
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
                continue;  // the wall
            // fromLine scales the direction to unit length itself, so the raw distances can be
            // passed as they are.
            const double off = OffsetShape::fromLine(v, 0, 0, 0, s.roll, s.set, s.run);
            EXPECT_NEAR(off, 2.0, 1.0);
        }
        // The ends' labels sit on both sides of the pipe, just inside its drawn far end.
        int left = 0, right = 0;
        for (const CutPoint& v : endsMesh) {
            if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
                continue;  // the wall
            EXPECT_NEAR(std::fabs(v.x), 2.0, 0.5);
            EXPECT_NEAR(v.z, 0.4 - c.endsEnd, 2.5);
            // Together with the line above, E = 4 allows z from -4.5 to -1.1, and E = 8.8 from
            // -9.3 to -5.9.
            EXPECT_GT(v.z, -c.endsEnd - 0.5);
            (v.x < 0 ? left : right)++;
        }
        // Needed beside the equality, which would also hold with no labels at all, 0 on each side.
        EXPECT_GT(left, 0);
        EXPECT_EQ(left, right);
    }
}

// The bevel cut's entry names the copy code for its outline, which the
// offset does not know: the outline is left as it was, here never made.
TEST_F(OffsetTest, ABevelCutLeavesItsOutlineAsItWas)
{
    for (int c : {0, 1})
        ASSERT_EQ(pull(c), 0);
    // The three cut ends: the travel's first and second, and the ends' only one.
    for (auto [component, end] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(std::to_string(component) + " " + std::to_string(end));
        EXPECT_GE(templateLine(component, end, 0)->count(), 25);
        EXPECT_EQ(templateLine(component, end, 2)->count(), 0);
    }
}
