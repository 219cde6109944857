// What the cone branch module answers the host about its templates: which
// components have one, the path mode, the printed and rendered views and
// their completeness check, the unit change and the 3D model it hands over.
#include "cone_fixture.h"

#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "model3d/scene_part.h"

namespace {

constexpr int CONEBRANCH_INDEX = 3;
constexpr int CONEMITER_INDEX = 4;
const std::string MISSING = "This configuration many not have generated all expected cutlines.";

int answer(JointWindow* j, UINT message, WPARAM wParam)
{
    int value = -1;
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&value));
    return value;
}

void declarePrint(JointWindow* j)
{
    j->invalidate(PS_DISP, CV_PRINTPATHS, -1);
    j->proc(j->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_DISP);
}

}  // namespace

// "insidepipe" and "through" leave the branch uncut: no template and no
// view of it; "none" leaves the header uncut and skips its check.
TEST_F(ConeTest, UncutComponentsDeclareNoViews)
{
    struct Case {
        const char* surface;
        const char* primary;
        int header, branch;
    };
    for (const Case& c : {Case{"surface", "bevelcut", 1, 1}, Case{"insidepipe", "bevelcut", 1, 0},
                          Case{"through", "bevelcut", 1, 0}, Case{"surface", "none", 0, 1}}) {
        JointWindow* j = newJoint(CONEBRANCH_INDEX);
        ASSERT_NE(j, nullptr);
        set(j, "ThroughSurface", c.surface);
        set(j, "PrimaryBevel", c.primary);
        EXPECT_EQ(answer(j, WM_USER_HASTEMPLATE, 0), c.header) << c.surface;
        EXPECT_EQ(answer(j, WM_USER_HASTEMPLATE, 1), c.branch) << c.surface;
        j->pathsFor(0, PS_DISP);
        j->pathsFor(1, PS_DISP);
        declarePrint(j);
        EXPECT_EQ(j->paths.viewGroup(0).empty(), c.header == 0) << c.surface;
        EXPECT_EQ(j->paths.viewGroup(1).empty(), c.branch == 0) << c.surface;
        j->messages.clear();
        j->invalidate(PS_DISP, CV_RENDERPATHS, -1);
        j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        EXPECT_EQ(j->paths.rowViews(0, 1).empty(), c.branch == 0) << c.surface;
        // The uncut header is not checked for lines it never makes.
        EXPECT_EQ(countOf(j, 0x10000, "-RenderColor"), 0) << c.surface;
    }
}

// The default branch prints the header's outline and inner line with the
// header's path mode, a hole, and its tags; the rendered views name pass
// and component; an empty rendered line marks the component.
TEST_F(ConeTest, ViewsFollowTheConstructionEntries)
{
    JointWindow* j = newJoint(CONEBRANCH_INDEX);
    ASSERT_NE(j, nullptr);
    j->pathsFor(0, PS_DISP);
    j->pathsFor(1, PS_DISP);
    EXPECT_EQ(j->getI("headCT_E"), 0);
    EXPECT_EQ(answer(j, WM_USER_GET_PATHMODE, 0), PM_HOLECUT);
    EXPECT_EQ(answer(j, WM_USER_GET_PATHMODE, 1), PM_ENDCUT);
    j->paramS("headCT_E", "1", 0);
    EXPECT_EQ(answer(j, WM_USER_GET_PATHMODE, 0 | (1 << 16)), PM_ENDCUT);
    j->paramS("headCT_E", "0", 0);
    declarePrint(j);
    const PathSet::ViewList& header = j->paths.viewGroup(0);
    ASSERT_EQ(header.size(), 2u);
    for (const TemplateView* v : header) {
        EXPECT_EQ(v->component, 0);
        EXPECT_EQ(v->end, 0);
        EXPECT_TRUE(v->lineKind == 2 || v->lineKind == 3);
    }
    j->invalidate(PS_DISP, CV_RENDERPATHS, -1);
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    ASSERT_EQ(j->paths.rowViews(0, 1).size(), 1u);
    EXPECT_EQ(j->paths.rowViews(1, 1).size(), 1u);
    EXPECT_EQ(j->paths.rowViews(0, 1)[0]->userValue, 1);  // pass 0 x 256 + component 1
    EXPECT_EQ(countOf(j, 0x20000, "-RenderColor"), 0);

    j->paths.templatePath(PS_DISP, 1, 0, 0)->clear();
    j->invalidate(PS_DISP, CV_RENDERPATHS, -1);
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 1, PS_DISP);
    EXPECT_EQ(countOf(j, 0x20000, "-RenderColor"), 1);
    EXPECT_EQ(countOf(j, static_cast<int>(0xFFFF0000u), MISSING), 1);
    EXPECT_EQ(countOf(j, 0x10000, "-RenderColor"), 0);  // the header was not asked for
}

// Twelve lengths change units, the angle does not; the size lists empty in
// millimetres; asking for the units in force changes nothing.
TEST_F(ConeTest, UnitChangeConvertsTheTwelveLengths)
{
    JointWindow* j = newJoint(CONEBRANCH_INDEX);
    ASSERT_NE(j, nullptr);
    j->proc(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(j->getS("Units"), "mm");
    const struct {
        const char* name;
        const char* mm;
        const char* in;
    } lengths[] = {{"MainOD", "177.80", "7.000"},   {"MainOD2", "101.60", "4.000"},  {"MainLen", "203.20", "8.000"},
                   {"MainThick", "12.70", "0.500"}, {"MainOrg", "50.80", "2.000"},   {"BranchOD", "127.00", "5.000"},
                   {"BranchOD2", "76.20", "3.000"}, {"BranchLen", "152.40", "6.000"}, {"BranchOrg", "0.00", "0.000"},
                   {"BranchThick", "12.70", "0.500"}, {"Offset", "0.00", "0.000"},  {"VerticalOffset", "0.00", "0.000"}};
    for (const auto& l : lengths)
        EXPECT_STREQ(j->getS(l.name), l.mm) << l.name;
    EXPECT_STREQ(j->getS("Theta"), "60");
    for (int id : {CONE_IDC_MAIN_OD, CONE_IDC_MAIN_OD2, CONE_IDC_BRANCH_OD, CONE_IDC_BRANCH_OD2})
        EXPECT_EQ(comboCount(j, id), 0) << id;
    EXPECT_EQ(controlText(j, 1227), "mm");
    j->proc(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(j->getS("MainOD"), "177.80");
    j->proc(j->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    for (const auto& l : lengths)
        EXPECT_STREQ(j->getS(l.name), l.in) << l.name;
    EXPECT_GT(comboCount(j, CONE_IDC_MAIN_OD2), 0);
}

// The 3D model: the header still, the branch moving along its axis when
// exploded (the miter by one and a half header lengths); the builder is
// asked for each wall between its own ends.
TEST_F(ConeTest, SceneHandsTheBuilderBothWallsAndTheExplodeDirection)
{
    for (int index : {CONEBRANCH_INDEX, CONEMITER_INDEX}) {
        JointWindow* j = newJoint(index);
        ASSERT_NE(j, nullptr);
        ConeScenePlan plan = conebranch_scene_plan(j);
        const bool branch = index == CONEBRANCH_INDEX;
        EXPECT_EQ(plan.branchStart, branch ? 0.0f : -2.0f);
        EXPECT_EQ(plan.branchEnd, branch ? 6.0f : 6.0f);
        EXPECT_EQ(plan.headerStart, branch ? -2.0f : -6.0f);
        EXPECT_EQ(plan.headerEnd, branch ? 6.0f : 2.0f);
        EXPECT_EQ(plan.headerMode, 1);  // nothing rendered yet
        conebranch_explode(j, &plan);
        const double theta = (branch ? 60.0 : 30.0) * GEOM_PI_D / 180;
        // The branch: the longer of the header and the branch's length plus
        // its small diameter (3 + 6 = 9); the miter: 1.5 x 8.
        const double m = branch ? 9.0 : 12.0;
        EXPECT_NEAR(plan.explode[0], 0.0, 1e-6);
        EXPECT_NEAR(plan.explode[1], m * std::sin(theta), 1e-4);
        EXPECT_NEAR(plan.explode[2], m * std::cos(theta), 1e-4);

        j->scene.clearParts();
        j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
        ASSERT_GE(j->scene.parts.size(), 2u);
        const ScenePart* header = j->scene.parts[j->scene.parts.size() - 2];
        const ScenePart* moving = j->scene.parts.back();
        EXPECT_EQ(header->meshIndex, 0);
        EXPECT_EQ(moving->meshIndex, 1);
        EXPECT_EQ(header->origin.y, 0.0f);
        EXPECT_NEAR(moving->origin.y, plan.explode[1], 1e-4);
        EXPECT_NEAR(moving->origin.z, plan.explode[2], 1e-4);
    }
}

// A branch narrowing toward its far end that ends inside the header moves
// out the other way.
TEST_F(ConeTest, NarrowingBranchInsideTheHeaderExplodesBackward)
{
    JointWindow* j = cone(0);
    set(j, "ThroughSurface", "insidewall");
    ConeScenePlan plan = conebranch_scene_plan(j);
    conebranch_explode(j, &plan);
    EXPECT_LT(plan.explode[1], 0.0f);
    set(j, "PrimaryBevel", "perpcut");
    plan = conebranch_scene_plan(j);
    conebranch_explode(j, &plan);
    EXPECT_GT(plan.explode[1], 0.0f);
}

// While "Annotate" is on, the model carries both components' names and the
// axes: more triangles in both meshes than without.
TEST_F(ConeTest, AnnotateAddsLabelsAndAxes)
{
    JointWindow* j = newJoint(CONEBRANCH_INDEX);
    ASSERT_NE(j, nullptr);
    size_t plain[2] = {}, annotated[2] = {};
    for (const char* annotate : {"0", "1"}) {
        setSetting("Annotate", annotate);
        j->scene.clearParts();
        for (auto& mesh : j->scene.meshes)
            mesh.clear();
        j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
        size_t* sizes = annotate[0] == '1' ? annotated : plain;
        for (int m = 0; m < 2; ++m)
            sizes[m] = static_cast<size_t>(m) < j->scene.meshes.size() ? j->scene.meshes[static_cast<size_t>(m)].size() : 0;
    }
    setSetting("Annotate", "0");
    EXPECT_GT(annotated[0], plain[0]);
    EXPECT_GT(annotated[1], plain[1]);
}
