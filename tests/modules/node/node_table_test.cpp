// The node's branch table and its surface callbacks: the table read from the
// parameters once, the pipes placed in the joint frame, and points carried
// between a component's surface, its own frame and its template.
#include <cmath>
#include <memory>
#include <numbers>

#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"
#include "node_geometry_fixture.h"

namespace {

class NodeTableTest : public NodeGeometryTest {};

TEST_F(NodeTableTest, HoldsEachPipeInRadiansWithTheHeaderNeverRotated)
{
    makeJoint(0);
    set("JointCount", "3");
    set("BranchAngle_1", "45");
    set("Rotation_2", "90");
    set("Offset_2", "1.5");
    set("Displacement_2", "-2");
    set("Rotation_0", "30");
    refresh();
    node_branchtable(joint.get());
    const CutPath* table = node_table(joint.get());
    ASSERT_EQ(table->count(), 3);
    EXPECT_FLOAT_EQ(table->points[1]->z, 0.7853982f);
    EXPECT_FLOAT_EQ(table->points[1]->radius, 0.0f);
    EXPECT_FLOAT_EQ(table->points[2]->radius, 1.5707964f);
    EXPECT_FLOAT_EQ(table->points[2]->param, 1.5f);
    EXPECT_FLOAT_EQ(table->points[2]->angle, -2.0f);
    EXPECT_FLOAT_EQ(table->points[0]->radius, 0.0f);
    EXPECT_FLOAT_EQ(table->points[0]->x, 5.0f);
    EXPECT_FLOAT_EQ(table->points[0]->y, 0.5f);
}

TEST_F(NodeTableTest, IsReadOnceUntilEmptied)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}});
    CutPoint before;
    node_do3dpoint(joint.get(), &before, 1, 2.0f, 3.0f, 0.0f);
    // A change that reaches no dialog leaves the table as it was ...
    set("Displacement_1", "1");
    CutPoint same;
    node_do3dpoint(joint.get(), &same, 1, 2.0f, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(same.z, before.z);
    // ... until the table is emptied.
    node_table(joint.get())->clear();
    CutPoint moved;
    node_do3dpoint(joint.get(), &moved, 1, 2.0f, 3.0f, 0.0f);
    EXPECT_NEAR(moved.z - before.z, 1.0f, 1e-6f);
}

TEST_F(NodeTableTest, TwoJointsAskedInTurnAreEachPlacedByTheirOwnTable)
{
    // Alike but for the branch's displacement, so that a point of one
    // placed by the other's table shows.
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}});
    const std::unique_ptr<JointWindow> first = std::move(joint);
    makeNode(0, {{5, 0.5}, {4, 0.5, 90, 2.0}});
    JointWindow* second = joint.get();
    CutPoint a, b, aAgain, flatA, flatB;
    node_do3dpoint(first.get(), &a, 1, 2.0f, 3.0f, 0.0f);
    node_do3dpoint(second, &b, 1, 2.0f, 3.0f, 0.0f);
    node_do3dpoint(first.get(), &aAgain, 1, 2.0f, 3.0f, 0.0f);
    EXPECT_NEAR(b.z - a.z, 2.0f, 1e-6f);
    EXPECT_EQ(aAgain.z, a.z);
    // Each point goes back onto its own joint's template where it was made
    // (a point placed by the other's table lies 2 off to the side).
    node_mappoint(second, &b, &flatB, 1);
    node_mappoint(first.get(), &a, &flatA, 1);
    for (const CutPoint* flat : {&flatA, &flatB}) {
        EXPECT_NEAR(flat->x, 3.0f, 1e-5f);
        EXPECT_NEAR(flat->y, 0.0f, 1e-5f);
    }
}

TEST_F(NodeTableTest, BranchAngleAndRotationTurnTheBranchAxis)
{
    struct Case {
        double rotation;
        float x, y, z;
    };
    for (const Case& k : {Case{0, 0, 1, 0}, Case{90, 1, 0, 0}}) {
        makeNode(0, {{5, 0.5}, {4, 0.5, 90, 0, 0, k.rotation}});
        CutPoint base, top;
        node_do3dpoint(joint.get(), &base, 1, 0.0f, 0.0f, 0.0f);
        node_do3dpoint(joint.get(), &top, 1, 0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(top.x - base.x, k.x, 1e-6f) << k.rotation;
        EXPECT_NEAR(top.y - base.y, k.y, 1e-6f) << k.rotation;
        EXPECT_NEAR(top.z - base.z, k.z, 1e-6f) << k.rotation;
    }
}

TEST_F(NodeTableTest, AShortTableIsASetupErrorNotARead)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 45}});
    // A file can carry a count the record does not read that far.
    set("JointCount", "100000");
    refresh();
    CutPoint out;
    node_dopoint(joint.get(), &out, 2.5f, 2.0f, 0.0f, 1, 0, 0);
    EXPECT_EQ(out.param, CUTPOINT_NONE);
    EXPECT_EQ(out.tag, NODE_TAG_NONE);
}

TEST_F(NodeTableTest, HeaderSurfacePointAtAngleZeroLiesOnPlusY)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 45}});
    CutPoint p;
    node_do3dpoint(joint.get(), &p, 0, 2.5f, 1.25f, 0.0f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 2.5f);
    EXPECT_FLOAT_EQ(p.z, 1.25f);
    EXPECT_EQ(p.tag, 0);
    EXPECT_FLOAT_EQ(p.param, 0.0f);
}

TEST_F(NodeTableTest, SurfacePointsUnrollToTheirAxialPositionAndArcForEveryComponent)
{
    const std::vector<NodePipeSetup> pipes = {{5, 0.5, 20}, {4, 0.5, 45, 1, 0.5, 30}, {3, 0.25, 70, -2, -0.25, -60}};
    for (int variant : {0, 1}) {
        makeNode(variant, pipes);
        const int n = variant ? 4 : 3;
        for (int c = 0; c < n; ++c) {
            const float R = joint->shape(c)->radius1;
            for (float a = -3.1f; a < 3.14f; a += 0.37f) {
                CutPoint p3d, flat;
                node_do3dpoint(joint.get(), &p3d, c, R, 1.75f, a);
                // The point lies on the component's own cylinder.
                EXPECT_NEAR(axisDistance(c, p3d), R, 1e-5 * R) << variant << " " << c << " " << a;
                node_mappoint(joint.get(), &p3d, &flat, c);
                EXPECT_NEAR(flat.x, 1.75f, 1e-5f * R) << variant << " " << c << " " << a;
                EXPECT_NEAR(flat.y, a * R, 1e-5f * R) << variant << " " << c << " " << a;
                CutPoint back;
                node_mapto3d(joint.get(), &back, &flat, c, R, 0.0f, 0);
                EXPECT_NEAR(back.x, p3d.x, 1e-5f * R);
                EXPECT_NEAR(back.y, p3d.y, 1e-5f * R);
                EXPECT_NEAR(back.z, p3d.z, 1e-5f * R);
            }
        }
    }
}

TEST_F(NodeTableTest, MapTo3DKeepsTheOwnFrameOnFlagOneAndTakesTheFlatRadiusForZero)
{
    makeNode(1, {{5, 0.5, 20}, {4, 0.5, 45, 1, 0.5, 30}});
    for (int c = 0; c < 3; ++c) {
        CutPoint flat;
        flat.x = 0.5f;
        flat.y = 1.0f;
        flat.radius = 2.0f;
        flat.param = 0.25f;
        flat.tag = 7;
        CutPoint own;
        node_mapto3d(joint.get(), &own, &flat, c, 2.0f, 0.0f, 1);
        EXPECT_FLOAT_EQ(own.x, 2.0f * std::sin(0.5f)) << c;
        EXPECT_FLOAT_EQ(own.y, 2.0f * std::cos(0.5f)) << c;
        EXPECT_FLOAT_EQ(own.z, 0.5f) << c;
        EXPECT_FLOAT_EQ(own.radius, 2.0f);
        EXPECT_FLOAT_EQ(own.angle, 0.5f);
        EXPECT_FLOAT_EQ(own.param, 0.25f);
        EXPECT_EQ(own.tag, 7);
    }
}

TEST_F(NodeTableTest, SecondHeaderPieceIsAHalfTurnAboutYThenFiftyDegreesAboutXAtMiter130)
{
    makeNode(1, {{5, 0.5, 0}, {4, 0.5, 45}}, 130.0);
    const double b = 50.0 * std::numbers::pi / 180.0;
    for (float a : {0.0f, 1.0f, -2.0f}) {
        CutPoint p;
        node_do3dpoint(joint.get(), &p, 1, 2.5f, 0.75f, a);
        // Half turn about y: (x, y, z) -> (-x, y, -z); then about x by b.
        const double x = -2.5 * std::sin(a), y = 2.5 * std::cos(a), z = -0.75;
        EXPECT_NEAR(p.x, x, 1e-5);
        EXPECT_NEAR(p.y, y * std::cos(b) - z * std::sin(b), 1e-5);
        EXPECT_NEAR(p.z, y * std::sin(b) + z * std::cos(b), 1e-5);
    }
}

}  // namespace
