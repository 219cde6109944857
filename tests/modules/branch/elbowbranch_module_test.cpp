// The elbow branch module's descriptor, declarations, dialog per class,
// answers to the host (keywords, bitmaps, commands, shape), the unit
// change, the report lines, the print and render declarations and the 3D
// parts with the elbow's arc and placements.
#include "elbowbranch_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/params/param_map.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "print/print_layout.h"

namespace {

// For the keyword and display text messages the preset is the input: they read the buffer and
// write their answer over it. For other messages it is left empty, and stays so unless the module
// answers.
std::string ask(JointWindow* j, UINT message, WPARAM wParam, const char* preset = "")
{
    char text[ANSWER_TEXT_SIZE] = {};
    std::snprintf(text, sizeof text, "%s", preset);
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
    return text;
}

// Starts at 0, so an expected 0 covers both an answer of 0 and no answer at all.
int askInt(JointWindow* j, UINT message, WPARAM wParam)
{
    int answer = 0;
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

std::vector<std::string> report(JointWindow* j)
{
    PrintLayout layout(j);
    j->proc(j->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
    return layout.labels;
}

// IsWindowVisible also needs the parent windows to be shown, so true here means that the dialog is
// visible as well as the control.
bool visible(JointWindow* j, int id)
{
    return IsWindowVisible(GetDlgItem(j->hwndDialog, id)) != 0;
}

// Goes through the keyboard so that the edit control changes along with the parameter. The whole
// text is selected first (0 to -1), or the typed characters would be added to the old value.
void type(JointWindow* j, int id, const char* text)
{
    HWND edit = GetDlgItem(j->hwndDialog, id);
    tubrix_test::focus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    tubrix_test::typeText(text);
}

const ElbowVariant VARIANTS[] = {ElbowVariant::End, ElbowVariant::Side, ElbowVariant::Inside};

}  // namespace

TEST(ElbowBranchInfo, ThreeVariantsDescribeThemselves)
{
    // The count is answered for a number past the last variant too, here 5, so a caller need not
    // know the variants to ask for it.
    for (int v : {0, 1, 2, 5})
        EXPECT_STREQ(elbowbranch_info(v, "num"), "3");
    EXPECT_STREQ(elbowbranch_info(0, "name"), "Elbow Branch");
    EXPECT_STREQ(elbowbranch_info(1, "class"), "elbowsidebranch");
    // The ampersand marks the letter Windows uses as the menu item's access key, a different one
    // for inside and side.
    EXPECT_STREQ(elbowbranch_info(2, "menu"), "Elbow &Inside Branch");
    EXPECT_STREQ(elbowbranch_info(1, "menu"), "Elbow &Side Branch");
    EXPECT_STREQ(elbowbranch_info(0, "description"),
                 "a pipe extents from an elbow, positioned relative to an open end of the elbow");
    EXPECT_STREQ(elbowbranch_info(2, "description"),
                 "a pipe extents in from the side of an elbow, positioned relative to the centerline of the elbow");
    EXPECT_STREQ(elbowbranch_info(0, "thumb"), "118");
    EXPECT_STREQ(elbowbranch_info(1, "thumb"), "120");
    EXPECT_STREQ(elbowbranch_info(2, "thumb"), "152");
    for (int v : {0, 1, 2})
        EXPECT_STREQ(elbowbranch_info(v, "dlgname"), "IDD_DLG_ELBOWBRANCH");
    // An unknown variant or key gives empty text and not null. Keys are matched by case, so "Name"
    // is not "name".
    EXPECT_STREQ(elbowbranch_info(3, "name"), "");
    EXPECT_STREQ(elbowbranch_info(0, "Name"), "");
}

TEST(ElbowBranchDeclarations, EachClassDeclaresItsOwnOffsets)
{
    // control is -1 for a parameter with no control of its own, as with Units.
    struct Row {
        const char* name;
        int control;
        const char* value;
    };
    // RadialOffset of the side class and AxialOffset of the others share control 1021, so one edit
    // box serves all three classes. Side has no lateral offset, which makes its list one shorter.
    const std::vector<std::pair<const char*, std::vector<Row>>> cases = {
        {"elbowbranch",
         {{"JointName", 1025, "Elbow Branch"}, {"MainOD", 1000, "6"}, {"MainThick", 1026, "0.5"},
          {"ElbowOD", 1001, "8"}, {"ElbowRadius", 1020, "8"}, {"AxialOffset", 1021, "0"},
          {"LateralOffset", 1003, "0"}, {"Units", -1, "in"}, {"PrimaryBevel", 1027, "bevelcut"}}},
        {"elbowsidebranch",
         {{"JointName", 1025, "Elbow Side Branch"}, {"MainOD", 1000, "6"}, {"MainThick", 1026, "0.5"},
          {"ElbowOD", 1001, "8"}, {"ElbowRadius", 1020, "8"}, {"RadialOffset", 1021, "0"}, {"Units", -1, "in"},
          {"PrimaryBevel", 1027, "bevelcut"}}},
        {"elbowinsidebranch",
         {{"JointName", 1025, "Elbow Inside Branch"}, {"MainOD", 1000, "6"}, {"MainThick", 1026, "0.5"},
          {"ElbowOD", 1001, "8"}, {"ElbowRadius", 1020, "13"}, {"AxialOffset", 1021, "-8"},
          {"LateralOffset", 1003, "0"}, {"Units", -1, "in"}, {"PrimaryBevel", 1027, "bevelcut"}}},
    };
    for (const auto& [cls, rows] : cases) {
        SCOPED_TRACE(cls);
        ParamMap map;
        EXPECT_EQ(elbowbranch_getgui(&map, cls), 0);
        // With the sizes equal and each name found below, a class can declare nothing beyond its
        // rows.
        EXPECT_EQ(map.size(), rows.size());
        for (const Row& row : rows) {
            const Param* p = map.get(row.name);
            ASSERT_NE(p, nullptr) << row.name;
            EXPECT_EQ(p->controlId, row.control) << row.name;
            EXPECT_STREQ(p->value, row.value) << row.name;
        }
    }
}

TEST_F(ElbowBranchTest, DialogShowsTheRowsAndLabelOfItsClass)
{
    for (ElbowVariant v : VARIANTS) {
        SCOPED_TRACE(int(v));
        JointWindow* j = elbow(v);
        ASSERT_NE(j, nullptr);
        const bool side = v == ElbowVariant::Side;
        // One label control stands beside the shared offset box, so its text has to change with
        // the class.
        EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_OFFSET_LABEL), side ? "Radial Offset" : "Axial Offset");
        // Box, label and unit text of the lateral row go together: the side class declares no
        // parameter for them.
        for (int id : {ELBOWBRANCH_IDC_LATERAL, ELBOWBRANCH_IDC_LATERAL_LABEL, ELBOWBRANCH_IDC_LATERAL_UNITS})
            EXPECT_EQ(visible(j, id), !side) << id;
        EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_OFFSET), v == ElbowVariant::Inside ? "-8" : "0");
        EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_RADIUS), v == ElbowVariant::Inside ? "13" : "8");
        EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_ELBOW_OD), "8");
        EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_BEVEL), "Bevel Cut");
        // Relies on the unit labels having consecutive ids from the main diameter's to the
        // offset's.
        for (int id = ELBOWBRANCH_IDC_MAIN_OD_UNITS; id <= ELBOWBRANCH_IDC_OFFSET_UNITS; ++id)
            EXPECT_EQ(controlText(j, id), "in");
        // Both diameters pick from the size list; only the pipe's has walls.
        EXPECT_GT(comboCount(j, ELBOWBRANCH_IDC_MAIN_OD), 20);
        EXPECT_EQ(comboCount(j, ELBOWBRANCH_IDC_ELBOW_OD), comboCount(j, ELBOWBRANCH_IDC_MAIN_OD));
        // No list entry is selected although the box shows 8; the value stands there as plain
        // text.
        EXPECT_EQ(SendMessage(control(j, ELBOWBRANCH_IDC_ELBOW_OD), CB_GETCURSEL, 0, 0), CB_ERR);
    }
}

TEST_F(ElbowBranchTest, EightControlsAreTheModulesWhateverTheClass)
{
    for (ElbowVariant v : VARIANTS) {
        SCOPED_TRACE(int(v));
        JointWindow* j = elbow(v);
        // wParam holds the control's id in the low word and the notification code in the high one.
        // A return of 1 means the module took the command; 1003, the lateral offset, is taken for
        // the side class too, where it is hidden.
        for (int id : {1000, 1001, 1003, 1020, 1021, 1025, 1026, 1027})
            EXPECT_EQ(j->proc(j->hwndDialog, WM_COMMAND, MAKEWPARAM(id, 0x300), 0), 1) << id;
        for (int id : {1002, 1004, 1038, 1039, 1211})
            EXPECT_EQ(j->proc(j->hwndDialog, WM_COMMAND, MAKEWPARAM(id, 0x300), 0), 0) << id;
    }
}

TEST_F(ElbowBranchTest, AnswersOfTheOneComponent)
{
    // Indexed by the variant's number: end, side, inside.
    const int icons[] = {415, 416, 435}, thumbs[] = {118, 120, 152}, pictures[] = {117, 119, 151};
    for (ElbowVariant v : VARIANTS) {
        SCOPED_TRACE(int(v));
        JointWindow* j = elbow(v);
        const int i = static_cast<int>(v);
        EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, BITMAPID_ICON), icons[i]);
        EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, BITMAPID_THUMBNAIL), thumbs[i]);
        EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT), pictures[i]);
        EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, 3), 0);
        EXPECT_EQ(askInt(j, WM_USER_HASTEMPLATE, 0), 1);
        // The joint has one component, so index 1 stands for anything past it: no template, no
        // name, no path mode, and "zero" as its diameter parameter.
        EXPECT_EQ(askInt(j, WM_USER_HASTEMPLATE, 1), 0);
        EXPECT_EQ(ask(j, WM_USER_GET_COMPONENTNAME, 0), "pipe");
        EXPECT_EQ(ask(j, WM_USER_GET_COMPONENTNAME, 1), "");
        EXPECT_EQ(askInt(j, WM_USER_GET_PATHMODE, 0), PM_ENDCUT);
        EXPECT_EQ(askInt(j, WM_USER_GET_PATHMODE, 1), PM_NONE);
        EXPECT_EQ(ask(j, WM_USER_GET_WALLPARAM, 0), "MainID");
        EXPECT_EQ(ask(j, WM_USER_GET_ODPARAM, 1), "zero");
        EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 0), 1);
        EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 1), 0);
        // MainID is not among the declared parameters; it follows from the diameter and the wall,
        // 6 - 2 * 0.5 = 5. The name goes in as a pointer in wParam and the text comes back through
        // lParam.
        char mainID[ANSWER_TEXT_SIZE] = {};
        j->proc(j->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("MainID"), reinterpret_cast<LPARAM>(mainID));
        EXPECT_STREQ(mainID, "5");
    }
}

TEST_F(ElbowBranchTest, BevelKeywordIgnoresLetterCaseAndDisplayTextDoesNot)
{
    JointWindow* j = elbow(ElbowVariant::Side);
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, ELBOWBRANCH_IDC_BEVEL, "hand BEVELED"), "handbevel");
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, ELBOWBRANCH_IDC_BEVEL, "Perpendicular Cut"), "perpcut");
    // A text that matches no bevel falls back to bevelcut.
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, ELBOWBRANCH_IDC_BEVEL, "Mitre"), "bevelcut");
    // For a control without keywords the buffer comes back empty, not with the text that was put
    // in.
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, ELBOWBRANCH_IDC_MAIN_OD, "Hand Beveled"), "");
    EXPECT_EQ(ask(j, WM_USER_GET_DISPLAYTEXT, ELBOWBRANCH_IDC_BEVEL, "perpcut"), "Perpendicular Cut");
    // This direction compares letters exactly, so "PerpCut" counts as unknown and gets the
    // fallback.
    EXPECT_EQ(ask(j, WM_USER_GET_DISPLAYTEXT, ELBOWBRANCH_IDC_BEVEL, "PerpCut"), "Bevel Cut");
}

TEST_F(ElbowBranchTest, UnitChangeConvertsTheOffsetsTheClassDeclares)
{
    JointWindow* j = elbow(ElbowVariant::Inside);
    type(j, ELBOWBRANCH_IDC_LATERAL, "1");  // typed, as the conversion reads the control
    // Makes sure the typing reached the parameter before the conversion to 25.4 is judged.
    ASSERT_STREQ(j->getS("LateralOffset"), "1");
    j->proc(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(j->getS("Units"), "mm");
    // -8 * 25.4 with two decimals; the sign is kept.
    EXPECT_STREQ(j->getS("AxialOffset"), "-203.20");
    EXPECT_FLOAT_EQ(j->getF("MainOD"), 152.4f);
    EXPECT_FLOAT_EQ(j->getF("MainThick"), 12.7f);
    EXPECT_FLOAT_EQ(j->getF("ElbowOD"), 203.2f);
    EXPECT_FLOAT_EQ(j->getF("ElbowRadius"), 330.2f);
    EXPECT_FLOAT_EQ(j->getF("LateralOffset"), 25.4f);
    // The conversion must not create the offset of another class.
    EXPECT_EQ(j->param("RadialOffset"), nullptr);
    EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_LATERAL_UNITS), "mm");
    // The size lists are for inches only; the typed values stay.
    EXPECT_EQ(comboCount(j, ELBOWBRANCH_IDC_ELBOW_OD), 0);
    EXPECT_EQ(controlText(j, ELBOWBRANCH_IDC_MAIN_OD), j->getS("MainOD"));
    // A second change to millimetres does nothing.
    j->proc(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    // Converted a second time it would read -5161.28.
    EXPECT_STREQ(j->getS("AxialOffset"), "-203.20");

    JointWindow* s = elbow(ElbowVariant::Side);
    // The same box holds the axial offset in the other classes, but here it feeds RadialOffset: 2
    // * 25.4 = 50.8.
    type(s, ELBOWBRANCH_IDC_OFFSET, "2");
    s->proc(s->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_FLOAT_EQ(s->getF("RadialOffset"), 50.8f);
    EXPECT_EQ(s->param("AxialOffset"), nullptr);
}

TEST_F(ElbowBranchTest, ReportListsTheOffsetsOfTheClassLateralFirst)
{
    JointWindow* e = elbow(ElbowVariant::End);
    set(e, "AxialOffset", "1.5");
    set(e, "LateralOffset", "-0.25");
    set(e, "PrimaryBevel", "handbevel");
    const std::vector<std::string> end = report(e);
    const std::vector<std::string> expected = {
        "Joint Type: Elbow Branch", "Component: pipe",        "Pipe Bevel: Hand Beveled", "Pipe Diameter: 6 in",
        "Pipe Wall: 0.5 in",        "Elbow Diameter: 8 in",   "Elbow Radius: 8 in",       "Lateral Offset: -0.25 in",
        "Axial Offset: 1.5 in",
    };
    // One more than expected, because the line after the expected ones is read too.
    ASSERT_GE(end.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(end[i], expected[i]);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // thickness value open.
    EXPECT_EQ(end[expected.size()].rfind("Template Thickness: ", 0), 0u);

    const std::vector<std::string> side = report(elbow(ElbowVariant::Side));
    ASSERT_GE(side.size(), 8u);
    EXPECT_EQ(side[0], "Joint Type: Elbow Side Branch");
    EXPECT_EQ(side[6], "Elbow Radius: 8 in");
    EXPECT_EQ(side[7], "Radial Offset: 0 in");
    // A side joint has no axial offset, so the word may not turn up in any of its lines.
    for (const std::string& line : side)
        EXPECT_EQ(line.find("Axial"), std::string::npos) << line;

    const std::vector<std::string> inside = report(elbow(ElbowVariant::Inside));
    ASSERT_GE(inside.size(), 9u);
    EXPECT_EQ(inside[7], "Lateral Offset: 0 in");
    EXPECT_EQ(inside[8], "Axial Offset: -8 in");
}

TEST_F(ElbowBranchTest, PrintAndRenderDeclarationsFollowTheTable)
{
    // Reduces a view to the two fields under test; the defaulted comparison lets whole vectors be
    // compared, length and order included.
    struct Seen {
        int kind, role;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [](const PathSet::ViewList& list) {
        std::vector<Seen> out;
        for (const TemplateView* v : list)
            out.push_back({v->lineKind, v->lineRole});
        return out;
    };
    JointWindow* j = elbow(ElbowVariant::End);
    // The lines are computed before views of them are declared, here and after each parameter
    // change below.
    j->pathsFor(0, PS_DISP);
    j->proc(j->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    EXPECT_EQ(seen(j->paths.viewGroup(0)), (std::vector<Seen>{{0, 0}, {1, 1}}));
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    ASSERT_EQ(j->paths.rowViews(0, 0).size(), 1u);
    EXPECT_EQ(j->paths.rowViews(0, 0)[0]->lineKind, 0);
    EXPECT_EQ(j->paths.rowViews(1, 0)[0]->lineKind, 1);

    set(j, "MainThick", "0");
    j->pathsFor(0, PS_DISP);
    j->proc(j->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    // Without a wall a single printed line is left, in role 2. The exact comparison also shows
    // that declaring again replaces the views of the call before instead of adding to them. Row 1
    // of the render views still uses kind 1.
    EXPECT_EQ(seen(j->paths.viewGroup(0)), (std::vector<Seen>{{0, 2}}));
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    EXPECT_EQ(j->paths.rowViews(1, 0)[0]->lineKind, 1);

    // The wall has to be set again inside the loop, as the step above left it at 0. Both of these
    // bevels give one line of kind 2, for print and for the two render rows alike.
    for (const char* bevel : {"perpcut", "handbevel"}) {
        SCOPED_TRACE(bevel);
        set(j, "MainThick", "0.5");
        set(j, "PrimaryBevel", bevel);
        j->pathsFor(0, PS_DISP);
        j->proc(j->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
        EXPECT_EQ(seen(j->paths.viewGroup(0)), (std::vector<Seen>{{2, 2}}));
        j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
        EXPECT_EQ(j->paths.rowViews(0, 0)[0]->lineKind, 2);
        EXPECT_EQ(j->paths.rowViews(1, 0)[0]->lineKind, 2);
    }
}

TEST_F(ElbowBranchTest, ShapeIsTheBranchPipe)
{
    JointWindow* j = elbow(ElbowVariant::Inside);
    ShapeParams shape(nullptr, 0);
    j->proc(j->hwndDialog, WM_USER_GET_SHAPEPARAMS, 0, reinterpret_cast<LPARAM>(&shape));
    EXPECT_FLOAT_EQ(shape.radius1, 3.0f);
    EXPECT_FLOAT_EQ(shape.thickness, 0.5f);
    // A round pipe has one radius, so the least and the greatest are both 6 / 2 = 3.
    EXPECT_FLOAT_EQ(shape.radiusMin, 3.0f);
    EXPECT_FLOAT_EQ(shape.radiusMax, 3.0f);
    ShapeParams other(nullptr, 1);
    j->proc(j->hwndDialog, WM_USER_GET_SHAPEPARAMS, 1, reinterpret_cast<LPARAM>(&other));
    // Component 1 is not the pipe, so its shape has neither radius nor wall.
    EXPECT_FLOAT_EQ(other.radius1, 0.0f);
    EXPECT_FLOAT_EQ(other.thickness, 0.0f);
    j->proc(j->hwndDialog, WM_USER_GET_SHAPEPARAMS, 0, 0);  // no shape: nothing happens
}

TEST(ElbowBranchArc, TheElbowsArcCoversWhereTheBranchReaches)
{
    struct Case {
        const char* what;
        ElbowVariant variant;
        float od, R, axial, radial;
        float start, end;
    };
    const float pi = GEOM_PI;
    // The end class changes at OD / 2 - R = 3 - 8 = -5: an axial offset of -5.1 is below that and
    // needs half a turn, while -5 itself stays at a quarter. For side, the pipe's radius of 3
    // stands against R + radial: 2 + 0.5 = 2.5 is less, so the pipe goes round the bend's axis and
    // the arc is a full turn, while 3 + 0.5 = 3.5 gives half a turn starting at -pi / 4.
    const Case cases[] = {
        {"end defaults", ElbowVariant::End, 6, 8, 0, 0, 0, pi / 2},
        {"end below OD/2 - R", ElbowVariant::End, 6, 8, -5.1f, 0, 0, pi},
        {"end at OD/2 - R", ElbowVariant::End, 6, 8, -5, 0, 0, pi / 2},
        {"inside defaults", ElbowVariant::Inside, 6, 13, -8, 0, 0, pi / 2},
        {"side defaults", ElbowVariant::Side, 6, 8, 0, 0, 0, pi / 2},
        {"side near the axis", ElbowVariant::Side, 6, 3, 0, 0.5f, -pi / 4, 3 * pi / 4},
        {"side round the axis", ElbowVariant::Side, 6, 2, 0, 0.5f, 0, 2 * pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arc is worked out from plain parameters, so no joint or dialog has to be made for
        // it.
        ElbowBranchParams p;
        p.variant = c.variant;
        p.mainOD = c.od;
        p.R = c.R;
        p.axialOffset = c.axial;
        p.radialOffset = c.radial;
        const ElbowArc arc = elbowbranch_elbow_arc(p);
        EXPECT_FLOAT_EQ(arc.start, c.start);
        EXPECT_FLOAT_EQ(arc.end, c.end);
    }
}

TEST_F(ElbowBranchTest, SceneHoldsTheBranchAndThePlacedElbow)
{
    const float pi = GEOM_PI;
    for (ElbowVariant v : VARIANTS) {
        SCOPED_TRACE(int(v));
        JointWindow* j = elbow(v);
        j->pathsFor(0, PS_DISP);
        j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
        ASSERT_EQ(j->scene.parts.size(), 2u);
        const ScenePart* branch = j->scene.parts[0];
        const ScenePart* elbowPart = j->scene.parts[1];
        EXPECT_EQ(branch->meshIndex, 0);
        EXPECT_EQ(elbowPart->meshIndex, 1);
        // Indexed by variant. The inside value is negative, in keeping with that class's depths,
        // which are negative axials.
        const float explode[] = {9.0f, 6.0f, -4.5f};
        EXPECT_FLOAT_EQ(branch->origin.z, explode[static_cast<int>(v)]);
        EXPECT_FLOAT_EQ(elbowPart->origin.z, 0.0f);
        const float R = j->getF("ElbowRadius");
        // Each operation becomes a code and three numbers, so one comparison covers kinds, values
        // and order. The order counts: a turn after the move by -R places the elbow elsewhere than
        // the same turn before it.
        std::vector<std::pair<int, std::vector<float>>> ops;
        for (const CutPoint& op : elbowPart->ops)
            ops.push_back({scene_op_code(op), {op.x, op.y, op.z}});
        std::vector<std::pair<int, std::vector<float>>> expected;
        if (v == ElbowVariant::Side)
            expected = {{'r', {-pi / 4, 0, 0}}, {'r', {0, pi / 2, 0}}, {'t', {0, -R, 0}}};
        else if (v == ElbowVariant::End)
            expected = {{'t', {0, -R, 0}}};
        else
            expected = {{'t', {0, -R, 0}}, {'r', {0, 0.7f * pi / 2, 0}}};
        EXPECT_EQ(ops, expected);
        // The elbow's wall: every vertex within ElbowOD/2 of its centre line,
        // the circle of radius R about the x axis, most of them on the tube.
        const auto& wall = j->scene.meshAt(1);
        ASSERT_FALSE(wall.empty());
        const double r = j->getF("ElbowOD") / 2.0;
        size_t onTube = 0;
        for (const CutPoint& q : wall) {
            // hypot(y, z) is the distance from the x axis; less R, it is the offset from the
            // centreline circle within the bend's plane, and together with x it gives the distance
            // from the circle itself.
            const double d = std::hypot(q.x, std::hypot(q.y, q.z) - R);
            EXPECT_LE(d, r * 1.0001);
            onTube += std::fabs(d - r) < r * 1e-4 ? 1 : 0;
        }
        // Vertices nearer the centreline are allowed, but more than half must lie on the tube, or
        // a collapsed mesh would pass the check above.
        EXPECT_GT(onTube, wall.size() / 2);
        if (v == ElbowVariant::Inside) {
            ASSERT_EQ(branch->ops.size(), 1u);
            EXPECT_EQ(scene_op_code(branch->ops[0]), 'r');
            // The same turn as the elbow's second operation, 0.7 of a quarter turn or 63 degrees,
            // so that branch and elbow stay aligned.
            EXPECT_FLOAT_EQ(branch->ops[0].y, 0.7f * pi / 2);
        } else {
            EXPECT_TRUE(branch->ops.empty());
        }
    }
}

TEST_F(ElbowBranchTest, AnnotationWritesThePipeNameOnBothSidesOfTheBranch)
{
    // Switched on before the joints are made, so that the scenes are built with the label in them.
    setSetting("Annotate", "1");
    for (ElbowVariant v : VARIANTS) {
        SCOPED_TRACE(int(v));
        JointWindow* j = elbow(v);
        const bool side = v == ElbowVariant::Side;
        if (!side)
            set(j, "LateralOffset", "1");
        j->pathsFor(0, PS_DISP);
        j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
        const auto& mesh = j->scene.meshAt(0);
        ASSERT_FALSE(mesh.empty());
        // The x of the branch's axis: the lateral offset of 1, or 0 for the side class, which has
        // no such parameter.
        const double centre = side ? 0.0 : 1.0;
        int left = 0, right = 0;
        for (const CutPoint& p : mesh) {
            // The label's vertices sit in the branch's own mesh, and their colour is what tells
            // them from the wall.
            if (static_cast<unsigned>(scene_vertex_colour(p)) != 0xFF0A0A5Au)
                continue;  // the wall
            // The letters must lie within 0.5 of the pipe's radius, 6 / 2 = 3, to one side of the
            // axis or the other.
            EXPECT_NEAR(std::fabs(p.x - centre), 3.0, 0.5);
            (p.x < centre ? left : right)++;
        }
        EXPECT_GT(left, 0);
        // The name is there once on each side, so the vertex counts must agree; the check above
        // rules out two empty sides.
        EXPECT_EQ(left, right);
        for (const CutPoint& q : j->scene.meshAt(1))  // the elbow's wall carries no label
            EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(q)), 0xFF0A0A5Au);
    }
}
