// What the branch declares for printing and for the 3D builder, and the 3D
// scene it builds: view order, tags and path modes, the check of missing
// lines, the extents and the placement of the parts.
#include "branch_fixture.h"

#include <cmath>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/template_view.h"
#include "model3d/scene_part.h"
#include "modules/branch/branch.h"

namespace {

struct Seen {
    int component, end, kind, tag, mode, pen, flags, role;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> views(const PathSet::ViewList& list)
{
    std::vector<Seen> out;
    for (const TemplateView* v : list)
        out.push_back({v->component, v->end, v->lineKind, v->lineId, v->userValue, v->pen, v->flags, v->lineRole});
    return out;
}

void declarePrint(JointWindow* j, int set = PS_DISP)
{
    j->proc(j->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, set);
}

}  // namespace

TEST_F(BranchTest, PrintViewsPutTheSecondLineFirstAtBothEnds)
{
    JointWindow* j = branch();
    set(j, "ThroughSurface", "farinsidewall");
    pullBoth(j);
    declarePrint(j);
    // Branch: far end only; bevel cut prints kinds 0 and 1.
    EXPECT_EQ(views(j->paths.viewGroup(1)),
              (std::vector<Seen>{{1, 1, 1, 1, PM_ENDCUT, 1, 0, 1}, {1, 1, 0, 1, PM_ENDCUT, 0, 1, 0}}));
    EXPECT_EQ(views(j->paths.viewGroup(0)), (std::vector<Seen>{{0, 0, 1, 0, 0, 1, 0, 1},
                                                               {0, 0, 0, 0, 0, 0, 1, 0},
                                                               {0, 1, 1, 0, 0, 1, 0, 1},
                                                               {0, 1, 0, 0, 0, 0, 1, 0}}));
    // Declared once until a parameter changes.
    j->paths.clearViewGroup(0);
    declarePrint(j);
    EXPECT_TRUE(j->paths.viewGroup(0).empty());

    // A wall of 0 prints the first line alone, role 2.
    set(j, "ThroughSurface", "surface");
    set(j, "BranchThick", "0");
    declarePrint(j);
    EXPECT_EQ(views(j->paths.viewGroup(1)), (std::vector<Seen>{{1, 0, 0, 1, PM_ENDCUT, 0, 1, 2}}));
}

TEST_F(BranchTest, BranchInsideTheHeaderDeclaresNoBranchView)
{
    JointWindow* j = branch();
    set(j, "ThroughSurface", "insidepipe");
    pullBoth(j);
    declarePrint(j);
    EXPECT_TRUE(j->paths.viewGroup(1).empty());
    EXPECT_EQ(j->paths.viewGroup(0).size(), 2u);
}

TEST_F(BranchTest, RenderViewsTagEachEndAndWarnOfMissingLines)
{
    JointWindow* j = branch();
    set(j, "ThroughSurface", "through");
    pullBoth(j);
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    std::vector<int> tags;
    for (const TemplateView* v : j->paths.rowViews(0, 0))
        tags.push_back(v->lineId);
    EXPECT_EQ(tags, (std::vector<int>{0, 256}));
    EXPECT_TRUE(j->paths.rowViews(0, 1).empty());  // the branch has no template here
    EXPECT_FALSE(hasMessage(j, 0x10000, "-RenderColor"));

    // A branch that misses the header: the header's views hold no line.
    JointWindow* k = branch();
    set(k, "MainOD", "2");
    set(k, "MainThick", "0.2");
    set(k, "BranchOD", "4");
    set(k, "BranchThick", "0.5");
    set(k, "Theta", "90");
    pullBoth(k);
    // The pad's request (1) skips the check.
    k->proc(k->hwndDialog, WM_USER_DECLARERENDERPATHS, 1, 0);
    EXPECT_FALSE(hasMessage(k, 0x10000, "-RenderColor"));
}

TEST_F(BranchTest, EmptyHeaderRowPostsTheMarkerAndTheWarning)
{
    JointWindow* j = branch();
    // An error of the whole header leaves row 0 of column 0 empty.
    j->addMessage(0x8001, "a header error");
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0xFFFF, 0);
    EXPECT_TRUE(j->paths.rowViews(0, 0).empty());
    EXPECT_TRUE(hasMessage(j, 0x10000, "-RenderColor"));
    EXPECT_TRUE(hasMessage(j, static_cast<int>(0xFFFF0000u),
                           "This configuration many not have generated all expected cutlines."));
}

TEST_F(BranchTest, ModelWithoutCutLinesTakesTheCrossingExtent)
{
    JointWindow* j = interference();
    set(j, "Offset", "1");  // |Offset| < B/2
    const float theta = 45.0f / 180.0f * 3.1415927f;
    j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
    ASSERT_EQ(j->scene.parts.size(), 2u);
    // No lines were made, so the primary stays in place and the notched
    // pipe moves sideways, then is turned into place.
    const ScenePart* notched = j->scene.parts[1];
    EXPECT_FLOAT_EQ(notched->origin.x, 10.0f);
    ASSERT_EQ(notched->ops.size(), 4u);
    EXPECT_EQ(scene_op_code(notched->ops[0]), 'r');
    EXPECT_FLOAT_EQ(notched->ops[0].x, theta);
    EXPECT_EQ(scene_op_code(notched->ops[1]), 't');
    EXPECT_FLOAT_EQ(notched->ops[1].x, -1.0f);
    EXPECT_FLOAT_EQ(notched->ops[2].x, 1.0f);
    EXPECT_FLOAT_EQ(notched->ops[3].x, -theta);

    // With its lines the notched pipe overlaps the primary's axis: the primary moves along it.
    JointWindow* k = interference();
    set(k, "Offset", "1.8");
    pullBoth(k);
    k->proc(k->hwndDialog, WM_USER_BUILD3D, 0, 0);
    ASSERT_EQ(k->scene.parts.size(), 2u);
    EXPECT_NEAR(k->scene.parts[0]->origin.z, -10.0 / std::sin(theta), 1e-4);
    EXPECT_FLOAT_EQ(k->scene.parts[1]->origin.x, 0.0f);
}

TEST_F(BranchTest, BranchOriginSitsOnItsAxisPastTheHeader)
{
    JointWindow* j = branch();
    set(j, "Theta", "90");
    pullBoth(j);
    j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
    ASSERT_EQ(j->scene.parts.size(), 2u);
    const ScenePart* b = j->scene.parts[1];
    EXPECT_FLOAT_EQ(b->origin.x, 0.0f);
    EXPECT_GT(b->origin.y, 3.0f);  // along the branch axis (y at 90 degrees), past the header
    EXPECT_NEAR(b->origin.z, 0.0f, 1e-5);
}
