// The end cap's checks, report, outlines by bevel kind, path declarations,
// answers to the host and 3D scene.
#include "endcap_fixture.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/cut_point.h"
#include "geometry/pipe_params.h"
#include "geometry/template_view.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

namespace {

// These texts are compared character by character with what the module posts, so a change of
// wording there must be made here too.
const char* const CONSTRUCTION = "Joint Construction parameters not valid";
const char* const TEMPLATE_PIPE = "Template Thickness is negative and more than the radius of the Pipe.";
const char* const TEMPLATE_CAP = "Template Thickness is negative and more than the radius of the Cap.";
// The half-diameter and wall checks are separate: a wall of 3 on a diameter of 6 fails the first
// alone, -0.1 fails the second alone, and 0 passes both.
const char* const HALF_PIPE = "Pipe Thickness must be less than half the Pipe Diameter";
const char* const HALF_CAP = "Cap Thickness must be less than half the Cap Diameter";
const char* const CAP_SMALLER = "Cap OD but be equal or larger than Pipe OD";
const char* const PIPE_DIAMETER = "Pipe Diameter must be a positive number of reasonable size.";
const char* const PIPE_WALL = "Pipe wall thickness must be a positive number of reasonable size.";
const char* const CAP_DIAMETER = "Cap Diameter must be a positive number of reasonable size.";
const char* const CAP_WALL = "Cap wall thickness must be a positive number of reasonable size.";

// A row needs no expected code, since each failed check of the end cap posts 0xFFFF; the expected
// answer follows from whether messages is empty.
struct ValidationCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<std::pair<const char*, const char*>> settings;
    std::vector<const char*> messages;  // in posting order; none: valid
};

// Rows start from diameters of 6 and walls of 0.5. A pipe diameter of 0 fails three checks: radius
// 0 plus template thickness 0 is not above zero, the wall 0.5 is not below 0, and the diameter is
// not positive. In the last row the pipe's radius -1 plus thickness 1 gives 0, its wall -1 equals
// half of -2, and the cap's -3 is below the pipe's -2, so the relative checks fail along with the
// range checks.
const ValidationCase cases[] = {
    {"defaults", {}, {}, {}},
    {"cap smaller than the pipe", {{"CapOD", "5.9"}}, {}, {CAP_SMALLER}},
    {"cap larger", {{"CapOD", "12"}}, {}, {}},
    {"pipe wall half its diameter", {{"MainThick", "3"}}, {}, {HALF_PIPE}},
    {"cap wall half its diameter", {{"CapThick", "3"}}, {}, {HALF_CAP}},
    {"walls 0", {{"MainThick", "0"}, {"CapThick", "0"}}, {}, {}},
    {"pipe wall negative", {{"MainThick", "-0.1"}}, {}, {PIPE_WALL}},
    {"cap wall negative", {{"CapThick", "-0.1"}}, {}, {CAP_WALL}},
    {"pipe diameter 0", {{"MainOD", "0"}}, {}, {TEMPLATE_PIPE, HALF_PIPE, PIPE_DIAMETER}},
    {"cap diameter too large", {{"CapOD", "1000000"}}, {}, {CAP_DIAMETER}},
    {"both diameters too large", {{"MainOD", "1000000"}, {"CapOD", "1000001"}}, {}, {PIPE_DIAMETER, CAP_DIAMETER}},
    {"mm cap in range", {{"Units", "mm"}, {"MainOD", "152.4"}, {"CapOD", "25000000"}}, {}, {}},
    {"bevel keyword unknown", {{"PrimaryBevel", "none"}}, {}, {CONSTRUCTION}},
    {"perpendicular cut", {{"PrimaryBevel", "perpcut"}}, {}, {}},
    {"hand bevel", {{"PrimaryBevel", "handbevel"}}, {}, {}},
    // Both template-thickness checks: deeper than the pipe's radius, not the cap's.
    {"template deeper than the pipe's radius", {{"CapOD", "8"}}, {{"TemplateThickness", "-3"}}, {TEMPLATE_PIPE}},
    {"template deeper than both radii", {}, {{"TemplateThickness", "-3"}}, {TEMPLATE_PIPE, TEMPLATE_CAP}},
    {"every check, interleaved",
     {{"PrimaryBevel", "x"}, {"MainOD", "-2"}, {"MainThick", "-1"}, {"CapOD", "-3"}, {"CapThick", "-1"}},
     {{"TemplateThickness", "1"}},
     {CONSTRUCTION, TEMPLATE_PIPE, TEMPLATE_CAP, HALF_PIPE, HALF_CAP, CAP_SMALLER, PIPE_DIAMETER, PIPE_WALL,
      CAP_DIAMETER, CAP_WALL}},
};

// The view fields compared here leave out component and end. The defaulted comparison is what lets
// whole vectors of them be tested with EXPECT_EQ.
struct ViewFacts {
    int kind, role, pen, flags, tag, mode;
    bool operator==(const ViewFacts&) const = default;
};

// Keeps the order of the views, so a comparison also fails when the right views are declared in
// the wrong order.
std::vector<ViewFacts> facts(const std::vector<TemplateView*>& views)
{
    std::vector<ViewFacts> out;
    for (const TemplateView* v : views)
        out.push_back({v->lineKind, v->lineRole, v->pen, v->flags, v->lineId, v->userValue});
    return out;
}

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as ViewFacts.
void PrintTo(const ViewFacts& f, std::ostream* os)
{
    *os << "{kind " << f.kind << ", role " << f.role << ", pen " << f.pen << ", flags " << f.flags << ", tag "
        << f.tag << ", mode " << f.mode << "}";
}

// The points of two lines, equal one by one.
void expectSameLine(const CutPath* a, const CutPath* b)
{
    // The count is asserted first because the loop indexes both lines by it. A failure here leaves
    // this helper but not the test that called it.
    ASSERT_EQ(a->count(), b->count());
    for (int i = 0; i < a->count(); ++i) {
        // Compared exactly, without a tolerance: the expected line is built by the same path
        // operations from the same input, so even the rounding must agree.
        EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
        EXPECT_EQ(a->points[static_cast<size_t>(i)]->y, b->points[static_cast<size_t>(i)]->y);
    }
}

}  // namespace

// Each row is validated twice on one shared joint, first posting and then quietly, and both must
// give the same answer.
TEST_F(EndcapTest, ValidationPostsEachFailedCheckInItsOrder)
{
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [name, value] : c.params)
            set(name, value);
        for (auto [key, value] : c.settings)
            setSetting(key, value);
        // Drops anything posted while the values were being set, so that only the validation's own
        // messages are collected.
        joint->messages.clear();
        EXPECT_EQ(intAnswer(joint, WM_USER_VALIDATE, 0), c.messages.empty() ? 0 : 0xFFFF);
        std::vector<std::string> posted;
        for (const Message& m : joint->messages.messages) {
            EXPECT_EQ(m.code, 0xFFFF) << m.text;
            posted.push_back(m.text);
        }
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        joint->messages.clear();
        EXPECT_EQ(intAnswer(joint, WM_USER_VALIDATE, VALIDATE_QUIET), c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_TRUE(joint->messages.messages.empty());

        // Without this the next row would start from the wrong sizes. A cap of 8 left by the row
        // before "template deeper than both radii" would give 4 - 3 = 1, and the cap's message
        // would be missing.
        for (auto [name, value] : c.params)
            set(name, joint->param(name)->original);
        // The thickness is a setting and not a joint parameter, so the loop above does not restore
        // it.
        setSetting("TemplateThickness", "0");
        setSetting("TemplateThicknessUnits", "in");
    }
}

// Both components get the same lines apart from the component's name. The expected values are
// rounded for display, 168.28 to 168.3 and 219.075 to 219.1, while 7.11 stays whole. The template
// thickness keeps its own unit, so it still reads "in" when the joint is in mm.
TEST_F(EndcapTest, ReportGivesBothSizesForEitherComponent)
{
    EXPECT_EQ(report(joint, ENDCAP_PIPE),
              (std::vector<std::string>{"Joint Type: Dead End Cap", "Component: pipe", "Pipe Bevel: Bevel Cut",
                                        "Pipe Diameter: 6 in", "Pipe Wall: 0.5 in", "Cap Diameter: 6 in",
                                        "Cap Wall: 0.5 in", "Template Thickness: 0 in"}));
    set("PrimaryBevel", "perpcut");
    set("Units", "mm");
    set("MainOD", "168.28");
    set("MainThick", "7.11");
    set("CapOD", "219.075");
    set("CapThick", "8.18");
    EXPECT_EQ(report(joint, ENDCAP_CAP),
              (std::vector<std::string>{"Joint Type: Dead End Cap", "Component: cap", "Pipe Bevel: Perpendicular Cut",
                                        "Pipe Diameter: 168.3 mm", "Pipe Wall: 7.11 mm", "Cap Diameter: 219.1 mm",
                                        "Cap Wall: 8.18 mm", "Template Thickness: 0 in"}));
}

// The outline codes as the end cap reads them: 4 copies the inside line, 5
// takes the envelope with the inside line first.
TEST_F(EndcapTest, OutlineOfEachComponentByBevelKind)
{
    set("CapOD", "8");
    set("CapThick", "0.75");
    // The print kinds are line numbers as templateLine takes them: 0 outside, 1 inside, 2 the
    // outline.
    struct OutlineCase {
        const char* bevel;
        int component;
        int printKind1, printKind2;
    };
    const OutlineCase outlines[] = {
        {"bevelcut", ENDCAP_PIPE, 0, 1}, {"bevelcut", ENDCAP_CAP, 0, 1},   {"perpcut", ENDCAP_PIPE, 2, 2},
        {"perpcut", ENDCAP_CAP, 2, 2},   {"handbevel", ENDCAP_PIPE, 2, 2}, {"handbevel", ENDCAP_CAP, 2, 2},
    };
    for (const OutlineCase& c : outlines) {
        SCOPED_TRACE(std::string(c.bevel) + " " + std::to_string(c.component));
        set("PrimaryBevel", c.bevel);
        // Pulled after the bevel is set, because the lines read below must be computed for the new
        // bevel.
        ASSERT_EQ(pull(c.component), 0);
        const CutPath* outside = templateLine(c.component, 0);
        const CutPath* inside = templateLine(c.component, 1);
        const CutPath* outline = templateLine(c.component, 2);
        CutPath expected;
        expected.copyFrom(outline);  // the same path properties, rebuilt below
        const std::string bevel = c.bevel;
        // Rebuilds the outline with the path class's own operations, which pins the operation
        // chosen for each bevel and the order of its arguments. A hand bevel is the one case where
        // the components differ: the pipe takes the nearer-point merge and the cap the envelope.
        if (bevel == "bevelcut")
            expected.copyFrom(outside);
        else if (bevel == "perpcut")
            expected.copyFrom(inside);
        else if (c.component == ENDCAP_PIPE)
            expected.mergeNear(outside, inside);
        else
            expected.envelope(inside, outside);
        expectSameLine(outline, &expected);
        ConstructionEntry e;
        ASSERT_EQ(endcap_construction(joint, &e, c.component, 0), 0);
        EXPECT_EQ(e.printKind1, c.printKind1);
        EXPECT_EQ(e.printKind2, c.printKind2);
        // End 1 is never cut.
        ASSERT_EQ(endcap_construction(joint, &e, c.component, 1), 0);
        // The entry still holds end 0's values from the call above, so these two results show that
        // the call for end 1 overwrites them.
        EXPECT_EQ(e.printKind1, PRINTKIND_NONE);
        EXPECT_EQ(e.outerRadiusA, 0);
    }
    // A perpendicular cut prints the inside line on the pipe: the copy, not
    // the farther-point merge of the common code 4.
    set("PrimaryBevel", "perpcut");
    // The loop ended on a hand bevel, so the lines have to be pulled again for the perpendicular
    // cut.
    ASSERT_EQ(pull(ENDCAP_PIPE), 0);
    CutPath far;
    far.mergeFar(templateLine(ENDCAP_PIPE, 0), templateLine(ENDCAP_PIPE, 1));
    EXPECT_NE(far.count(), 0);
    expectSameLine(templateLine(ENDCAP_PIPE, 2), templateLine(ENDCAP_PIPE, 1));
    // Code 6 takes the inside line first too; an unknown code leaves the outline.
    CutPath crossing, expected;
    // Both start as copies of the present outline, so they share its path properties and differ
    // only by what is done to them next.
    crossing.copyFrom(templateLine(ENDCAP_PIPE, 2));
    expected.copyFrom(templateLine(ENDCAP_PIPE, 2));
    // The arguments are the code, the line to fill, the outside line and the inside line; 1 means
    // the code was known.
    EXPECT_EQ(endcap_outline(6, &crossing, templateLine(ENDCAP_PIPE, 0), templateLine(ENDCAP_PIPE, 1)), 1);
    expected.envelopeCrossing(templateLine(ENDCAP_PIPE, 1), templateLine(ENDCAP_PIPE, 0));
    expectSameLine(&crossing, &expected);
    // An unknown code returns 0, and the line must still equal the result of code 6.
    EXPECT_EQ(endcap_outline(7, &crossing, templateLine(ENDCAP_PIPE, 0), templateLine(ENDCAP_PIPE, 1)), 0);
    expectSameLine(&crossing, &expected);
}

// Covers three states of the two validity flags: neither declared yet, both valid, and one
// invalid. The lines are pulled for the print set first, so the declaration has something to refer
// to.
TEST_F(EndcapTest, PrintDeclarationRedeclaresBothUnlessBothAreValid)
{
    ASSERT_EQ(pull(ENDCAP_PIPE, PS_PRINT), 0);
    ASSERT_EQ(pull(ENDCAP_CAP, PS_PRINT), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    // The outside line comes first with flag 1, then the inside line with pen 1. The tag is the
    // component's number, and the mode tells the pipe's end cut from the cap's plug cut.
    EXPECT_EQ(facts(joint->paths.viewGroup(0)),
              (std::vector<ViewFacts>{{0, 0, 0, 1, 0, PM_ENDCUT}, {1, 1, 1, 0, 0, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.viewGroup(1)),
              (std::vector<ViewFacts>{{0, 0, 0, 1, 1, PM_PLUGCUT}, {1, 1, 1, 0, 1, PM_PLUGCUT}}));
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 1));

    // Both valid: nothing is done, even with views gone.
    joint->paths.clearViewGroup(0);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    EXPECT_TRUE(joint->paths.viewGroup(0).empty());

    // One of them invalid: both are declared again. The single-line test
    // reads each component's own wall: a cap of wall 0 prints one line.
    joint->paramS("CapThick", "0", 1);  // quietly: the flags stay as they were
    // Invalidates the cap alone. The pipe's flag stays valid although its views were cleared
    // above, so finding them again below proves that one invalid flag redeclares both components.
    joint->invalidate(PS_PRINT, CV_PRINTPATHS, 1, 1);
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    EXPECT_EQ(facts(joint->paths.viewGroup(0)),
              (std::vector<ViewFacts>{{0, 0, 0, 1, 0, PM_ENDCUT}, {1, 1, 1, 0, 0, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.viewGroup(1)), (std::vector<ViewFacts>{{0, 2, 0, 1, 1, PM_PLUGCUT}}));

    // The render rows trim each wall with its own two lines.
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    // Row 0 holds the outside line and row 1 the inside line. The cap's wall is still 0 here, yet
    // it gets both rows: the single-line rule applies to printing and not to the render paths.
    for (int c : {0, 1}) {
        const int mode = c == 0 ? PM_ENDCUT : PM_PLUGCUT;
        EXPECT_EQ(facts(joint->paths.rowViews(0, c)), (std::vector<ViewFacts>{{0, 0, 0, 1, c, mode}}));
        EXPECT_EQ(facts(joint->paths.rowViews(1, c)), (std::vector<ViewFacts>{{1, 1, 1, 0, c, mode}}));
    }
}

// The questions treat a component out of range differently: the diameter and wall names fall back
// to the cap, whereas the component's name comes back empty and the mode, template and type
// answers are none or 0.
TEST_F(EndcapTest, AnswersNameTheCapForEveryComponentPastThePipe)
{
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, 0), "MainOD");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, 1), "CapOD");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, 5), "CapOD");
    // The answer names the inside diameter, a value derived from the outside diameter and the
    // wall, and not the wall parameter itself.
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, 0), "MainID");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, 5), "CapID");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 0), "pipe");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 1), "cap");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 5), "");
    // The component sits in the low word; the high word holds a second value, here 1.
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, 1 | (1 << 16)), PM_PLUGCUT);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, 2), PM_NONE);
    EXPECT_EQ(intAnswer(joint, WM_USER_HASTEMPLATE, 1), 1);
    EXPECT_EQ(intAnswer(joint, WM_USER_HASTEMPLATE, 2), 0);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, 1), 1);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, 2), 0);
    // The argument is a picture index and not a component, so 2 and 10 are answered although the
    // joint has two components; 11 gives 0.
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, 1), 427);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, 2), 133);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, 10), 132);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, 11), 0);
    set("CapOD", "8.625");
    set("CapThick", "0.322");
    // Derived as the outside diameter less two walls: 8.625 - 2 x 0.322 = 7.981 for the cap and 6
    // - 2 x 0.5 = 5 for the pipe.
    EXPECT_STREQ(joint->getS("CapID"), "7.981");
    EXPECT_STREQ(joint->getS("MainID"), "5");
    EXPECT_STREQ(joint->getS("zero"), "0");
    EXPECT_STREQ(endcap_info(3, "thumb"), "133");
    EXPECT_STREQ(endcap_info(0, "dlgname"), "IDD_DLG_ENDCAP");
    EXPECT_STREQ(endcap_info(0, "Name"), "");

    // Shapes: plain cylinders of no set length; past the last component, of nothing.
    for (int c : {0, 1, 4}) {
        SCOPED_TRACE(c);
        PipeParams shape(nullptr, -1);
        // Filled with 7 beforehand, so the zeros expected below show that the handler writes these
        // fields and does not merely leave them alone.
        shape.radiusMin = shape.radiusMax = shape.length = shape.axialOffset = 7.0f;
        joint->proc(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, static_cast<WPARAM>(c),
                    reinterpret_cast<LPARAM>(&shape));
        // The cap's radius is 8.625 / 2 = 4.3125. Component 4 must get a radius and wall of 0, not
        // the cap's values, though its number is still reported back.
        const float radius = c == 0 ? 3.0f : c == 1 ? 4.3125f : 0.0f;
        EXPECT_FLOAT_EQ(shape.radius1, radius);
        EXPECT_FLOAT_EQ(shape.thickness, c == 0 ? 0.5f : c == 1 ? 0.322f : 0.0f);
        EXPECT_FLOAT_EQ(shape.radiusMin, radius);
        EXPECT_FLOAT_EQ(shape.radiusMax, radius);
        EXPECT_FLOAT_EQ(shape.length, 0.0f);
        EXPECT_FLOAT_EQ(shape.axialOffset, 0.0f);
        EXPECT_EQ(shape.component, c);
    }
}

TEST_F(EndcapTest, UnitChangeConvertsTheFourLengthsAndRefillsBothLists)
{
    // 2023 switches to millimetres and 2022 back to inches. The values are converted and then
    // formatted, with two decimals in mm and three in inches: 6 x 25.4 becomes "152.40" and
    // returns as "6.000".
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(joint->getS("Units"), "mm");
    for (const char* name : {"MainOD", "CapOD"})
        EXPECT_STREQ(joint->getS(name), "152.40") << name;
    for (const char* name : {"MainThick", "CapThick"})
        EXPECT_STREQ(joint->getS(name), "12.70") << name;
    for (int id : {ENDCAP_IDC_OD_UNITS, ENDCAP_IDC_WALL_UNITS, ENDCAP_IDC_CAP_OD_UNITS, ENDCAP_IDC_CAP_WALL_UNITS})
        EXPECT_EQ(controlText(joint, id), "mm") << id;
    // Both size lists are empty in millimetres, so the inch entries must be removed on the change;
    // going back to inches fills the cap's list again.
    EXPECT_EQ(comboCount(joint, ENDCAP_IDC_OD), 0);
    EXPECT_EQ(comboCount(joint, ENDCAP_IDC_CAP_OD), 0);
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    EXPECT_STREQ(joint->getS("CapOD"), "6.000");
    EXPECT_EQ(comboCount(joint, ENDCAP_IDC_CAP_OD), 32);
}

// Builds the model twice, plain and then annotated. The lines are pulled before the render paths
// are declared, and these before the build, since each step works from the one before.
TEST_F(EndcapTest, SceneHoldsThePipeAndTheCapPlacedBelowIt)
{
    set("CapOD", "8");
    for (int c : {0, 1})
        ASSERT_EQ(pull(c), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    joint->build3D(1, 0);
    // Asserted, because the next lines index both parts.
    ASSERT_EQ(joint->scene.parts.size(), 2u);
    const ScenePart* pipe = joint->scene.parts[0];
    const ScenePart* cap = joint->scene.parts[1];
    EXPECT_EQ(pipe->meshIndex, 0);
    EXPECT_EQ(cap->meshIndex, 1);
    for (const ScenePart* part : {pipe, cap}) {
        EXPECT_STREQ(part->units, "in");
        EXPECT_EQ(part->flag, 1);
        EXPECT_TRUE(part->ops.empty());
        EXPECT_FLOAT_EQ(part->origin.x, 0.0f);
        EXPECT_FLOAT_EQ(part->origin.y, 0.0f);
    }
    EXPECT_FLOAT_EQ(pipe->origin.z, 0.0f);
    // 1.2 x 6 = 7.2, taken from the pipe's diameter, so the cap's 8 has no part in it.
    EXPECT_FLOAT_EQ(cap->origin.z, -7.2f);  // exploded, the cap moves down 1.2 MainOD

    // Labels: the pipe's name on both sides below H = 1.2 x 6 - 0.5 x 8 = 3.2;
    // the cap's under its bottom line.
    setSetting("Annotate", "1");
    // The label setting takes effect when the meshes are built, so the scene has to be built again
    // before they are read.
    joint->build3D(1, 0);
    const auto& pipeMesh = joint->scene.meshAt(0);
    const auto& capMesh = joint->scene.meshAt(1);
    ASSERT_FALSE(pipeMesh.empty());
    ASSERT_FALSE(capMesh.empty());
    int left = 0, right = 0;
    for (const CutPoint& v : pipeMesh) {
        // Labels share the mesh with the wall and are told apart by this colour alone.
        if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
            continue;  // the wall
        EXPECT_LE(v.z, 3.2 + 1e-3);
        EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
        (v.x < 0 ? left : right)++;
    }
    // At least one label vertex must exist, or the checks inside the loop would pass without
    // testing anything; equal counts mean the name is drawn alike on both sides.
    EXPECT_GT(left, 0);
    EXPECT_EQ(left, right);
    for (const CutPoint& v : capMesh) {
        if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
            continue;  // the wall and its annotation
        // The cap runs along y, so the distance from its axis is taken in x and z; 4 is half its
        // diameter of 8.
        EXPECT_NEAR(std::hypot(v.x, v.z), 4.0, 0.5);  // near the cap's surface
        EXPECT_LT(v.z, 0.0f);
    }
}
