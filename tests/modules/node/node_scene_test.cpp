// The node's 3D model: the parts and placement operations it hands the
// scene, the axial ranges of the tubes from the cut-line box, labels and
// axes while annotating, and the components left out for their errors.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "node_geometry_fixture.h"

namespace {

constexpr double PI = 3.14159265358979;

class NodeSceneTest : public NodeGeometryTest {
protected:
    void build()
    {
        joint->pathsFor(-1, PS_DISP);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        joint->build3D(1, 0);
    }
    const ScenePart* part(size_t i) const { return joint->scene.parts.at(i); }
    // Where a part puts a point of its own frame.
    static CutPoint placed(const ScenePart* p, float x, float y, float z)
    {
        CutPoint q;
        q.x = x, q.y = y, q.z = z;
        p->place(&q);
        return q;
    }
};

void expectOp(const CutPoint& op, int code, double x, double y, double z)
{
    EXPECT_EQ(scene_op_code(op), code);
    EXPECT_NEAR(op.x, x, 1e-6);
    EXPECT_NEAR(op.y, y, 1e-6);
    EXPECT_NEAR(op.z, z, 1e-6);
}

}  // namespace

TEST_F(NodeSceneTest, APlainNodeTurnsTheHeaderAndPlacesTheBranchInThreeSteps)
{
    makeNode(0, {{5, 0.5, 20}, {2, 0.2, 90}});
    build();
    ASSERT_EQ(joint->scene.parts.size(), 2u);
    const ScenePart* header = part(0);
    EXPECT_EQ(header->meshIndex, 0);
    EXPECT_EQ(header->origin.z, 0.0f) << "the plain header does not explode";
    ASSERT_EQ(header->ops.size(), 1u);
    expectOp(header->ops[0], SCENE_OP_ROTATE, -20 * PI / 180, 0, 0);

    const ScenePart* branch = part(1);
    EXPECT_EQ(branch->meshIndex, 1);
    EXPECT_STREQ(branch->units, "in");
    EXPECT_NEAR(branch->origin.z, 7.5, 1e-6);
    ASSERT_EQ(branch->ops.size(), 3u);
    expectOp(branch->ops[0], SCENE_OP_ROTATE, -PI / 2, 0, 0);
    expectOp(branch->ops[1], SCENE_OP_TRANSLATE, 0, 0, 0);
    expectOp(branch->ops[2], SCENE_OP_ROTATE, 0, 0, 0);
}

TEST_F(NodeSceneTest, BranchPlacementMatchesTheBranchAxisOfTheGeometry)
{
    makeNode(0, {{6, 0.5, 10}, {2, 0.2, 60, 1.5, 0.75, 30}});
    build();
    ASSERT_EQ(joint->scene.parts.size(), 2u);
    const ScenePart* branch = part(1);
    expectOp(branch->ops[1], SCENE_OP_TRANSLATE, 0.75, 0, 1.5);
    expectOp(branch->ops[2], SCENE_OP_ROTATE, 0, 0, -30 * PI / 180);
    // The tube's own axis lands on the branch axis the geometry cuts with.
    const CutPoint a = placed(branch, 0, 0, 0), b = placed(branch, 0, 0, 10);
    EXPECT_NEAR(axisDistance(1, a), 0.0, 1e-4);
    EXPECT_NEAR(axisDistance(1, b), 0.0, 1e-4);
}

TEST_F(NodeSceneTest, AStraightMiteredHeaderContinuesTheFirstPiece)
{
    makeNode(1, {{5, 0.5, 0}, {2, 0.2, 90}}, 180);
    build();
    ASSERT_EQ(joint->scene.parts.size(), 3u);
    const ScenePart* first = part(0);
    const ScenePart* second = part(1);
    EXPECT_NEAR(first->origin.z, 7.5, 1e-6) << "the mitered header explodes";
    ASSERT_EQ(second->ops.size(), 2u);
    expectOp(second->ops[0], SCENE_OP_ROTATE, 0, PI, 0);
    expectOp(second->ops[1], SCENE_OP_ROTATE, 0, 0, 0);
    // The second piece's axis runs on from the first piece's, the other way.
    const CutPoint along = placed(second, 0, 0, 4);
    EXPECT_NEAR(along.x, 0, 1e-5);
    EXPECT_NEAR(along.y, 0, 1e-5);
    EXPECT_NEAR(along.z, -4, 1e-5);
    EXPECT_EQ(part(2)->meshIndex, 2);
}

TEST_F(NodeSceneTest, AnnotationAddsTheLabelsToEachMeshAndTheAxesAsOneMorePart)
{
    makeNode(1, {{5, 0.5}, {2, 0.2, 90}});
    build();
    const size_t plain = joint->scene.parts.size();
    EXPECT_EQ(plain, 3u);
    const auto labelVertices = [this](int mesh) {
        int n = 0;
        for (const CutPoint& v : joint->scene.meshAt(mesh))
            n += static_cast<unsigned>(scene_vertex_colour(v)) == 0xFF0A0A5Au;
        return n;
    };
    for (int mesh = 0; mesh < 3; ++mesh) {
        EXPECT_FALSE(joint->scene.meshAt(mesh).empty()) << mesh << ": the pipe's wall";
        EXPECT_EQ(labelVertices(mesh), 0) << mesh;
    }

    setSetting("Annotate", "1");
    build();
    ASSERT_EQ(joint->scene.parts.size(), plain + 1);
    const int axesMesh = 3 + 1;  // N + 1
    int axesParts = 0;
    for (const ScenePart* p : joint->scene.parts)
        if (p->meshIndex == axesMesh) {
            ++axesParts;
            EXPECT_TRUE(p->ops.empty());
            EXPECT_EQ(p->origin.z, 0.0f);
        }
    EXPECT_EQ(axesParts, 1);
    EXPECT_FALSE(joint->scene.meshAt(axesMesh).empty());
    for (int mesh = 0; mesh < 3; ++mesh)
        EXPECT_GT(labelVertices(mesh), 0) << "label of component " << mesh;
}

TEST_F(NodeSceneTest, ABranchWithAnErrorOfItsOwnGetsNoTube)
{
    makeNode(0, {{5, 0.5}, {2, 0.2, 90}, {1, 0.1, 45, -3}});
    joint->pathsFor(-1, PS_DISP);
    joint->messages.add(0x8003, "branch 2 as a whole");
    joint->build3D(1, 0);
    ASSERT_EQ(joint->scene.parts.size(), 2u);
    EXPECT_EQ(part(0)->meshIndex, 0);
    EXPECT_EQ(part(1)->meshIndex, 1);
}

TEST_F(NodeSceneTest, TubeRangesReachPastTheCutLineBox)
{
    // One branch of radius r at right angles: the cut line on the header
    // of radius R spans z in [-r, r] and y up to R, x in [-r, r].
    const double R = 2.5, r = 1.0;
    makeNode(0, {{2 * R, 0.5}, {2 * r, 0.2, 90}});
    joint->pathsFor(-1, PS_DISP);
    const NodeTubeRanges t = node_tube_ranges(joint.get());
    EXPECT_NEAR(t.headerStart, -r - R, 1e-3);
    EXPECT_NEAR(t.headerEnd, r + R, 1e-3);
    EXPECT_NEAR(t.branchStart, -r - R, 1e-3);
    // The branch reaches the farthest corner of the box, plus R.
    const double corner = std::sqrt(r * r + R * R + r * r);
    EXPECT_NEAR(t.branchEnd, corner + R, 2e-3);
}

TEST_F(NodeSceneTest, WithoutCutLinePointsEveryTubeSpansTwiceTheHeaderDiameter)
{
    for (int variant : {0, 1}) {
        makeNode(variant, {{4, 0.5}, {2, 0.2, 90}});
        // Nothing generated: the box stays empty.
        const NodeTubeRanges t = node_tube_ranges(joint.get());
        EXPECT_FLOAT_EQ(t.headerStart, -8);
        EXPECT_FLOAT_EQ(t.headerEnd, 8);
        EXPECT_FLOAT_EQ(t.secondEnd, 8) << "no open end far out";
        EXPECT_FLOAT_EQ(t.branchStart, -8);
        EXPECT_FLOAT_EQ(t.branchEnd, 8);
    }
}

TEST_F(NodeSceneTest, BuildFillsAnEmptyBranchTableFirst)
{
    makeNode(0, {{5, 0.5}, {2, 0.2, 30}});
    joint->pathsFor(-1, PS_DISP);
    node_table(joint.get())->clear();
    joint->build3D(1, 0);
    ASSERT_EQ(joint->scene.parts.size(), 2u);
    expectOp(part(1)->ops[0], SCENE_OP_ROTATE, -30 * PI / 180, 0, 0);
}
