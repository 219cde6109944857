// Hole points: a clean hole counted point by point on both surfaces, a line
// that only grazes the pierced branch, quiet calls, and what a miss records
// on a plain and on a mitered header.
#include <cmath>

#include "modules/node/node_point_call.h"
#include "node_geometry_fixture.h"

namespace {

class NodeHolePointTest : public NodeGeometryTest {
protected:
    void arm()
    {
        joint->paramI("holevalid", 1, 0);
        joint->paramI("EndMissesMitered", 0, 0);
    }
};

TEST_F(NodeHolePointTest, AThroughHoleCountsEveryPointOnBothSurfaces)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 60, 0.5, 0.75, 30}});
    arm();
    int n = 0;
    for (float a = -3.1f; a < 3.14f; a += 0.1f, ++n) {
        const CutPoint p = point(0, 0, 2.5f, 1.0f, a);
        ASSERT_NE(p.param, CUTPOINT_NONE);
        EXPECT_NEAR(axisDistance(0, p), 2.5, 1e-4 * 2.5);
        EXPECT_NEAR(axisDistance(1, p), 1.0, 1e-4 * 2.5);
        EXPECT_EQ(p.tag & 0xFF, 1);
        EXPECT_FLOAT_EQ(p.param, a) << "hole points keep the sweep angle";
        EXPECT_FLOAT_EQ(p.radius, 2.5f);
        EXPECT_NEAR(p.angle, std::atan2(p.x, p.y), 1e-6);
    }
    EXPECT_EQ(joint->getI("holevalid"), 1 + n);
    EXPECT_EQ(joint->getI("EndMissesMitered"), NODE_MISS_RESULT);
}

TEST_F(NodeHolePointTest, AnUnarmedCounterStaysAndAQuietCallChangesNothing)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 60}});
    joint->paramI("holevalid", 0, 0);
    point(0, 0, 2.5f, 1.0f, 0.5f);
    EXPECT_EQ(joint->getI("holevalid"), 0);
    arm();
    point(0, 0, 2.5f, 1.0f, 0.5f, NODE_QUIET);
    point(0, 0, 2.5f, 1.0f, 0.5f, NODE_QUADRANT | 0x40);
    EXPECT_EQ(joint->getI("holevalid"), 1);
    EXPECT_EQ(joint->getI("EndMissesMitered"), 0);
}

TEST_F(NodeHolePointTest, AGrazeOfTheEarlierBranchBeyondTheHeaderIsANarrowMiss)
{
    // Branch 2 along x meets the header at t = 2.5 and passes branch 1's
    // axis (along y at x = 4) at 1.005 times its radius, 1.5 further out.
    const double r1 = 0.5 / 1.005;
    makeNode(0, {{5, 0.5}, {2 * r1, 0.1, 90, 0, 4}, {1, 0.1, 90, 0, 0, 90}});
    arm();
    const CutPoint p = point(1, 1, static_cast<float>(r1), 0.5f, 0.0f);
    EXPECT_EQ(p.param, CUTPOINT_NONE);
    EXPECT_EQ(p.tag, NODE_TAG_NONE);
    EXPECT_EQ(joint->getI("EndMissesMitered"), NODE_MISS_RESULT | NODE_MISS_NARROW);
    EXPECT_EQ(joint->getI("holevalid"), 1);
    // A clear miss sets no narrow-miss bit.
    arm();
    point(1, 1, static_cast<float>(r1), 0.5f, 0.0f + 3.1415927f / 2.0f);
    EXPECT_EQ(joint->getI("EndMissesMitered"), NODE_MISS_RESULT);
}

TEST_F(NodeHolePointTest, AMiteredHeaderDropsAClosestApproachBeyondItsWallAPlainOneKeepsIt)
{
    struct Case {
        int variant;
        bool kept;
    };
    for (const Case& k : {Case{0, true}, Case{1, false}}) {
        makeNode(k.variant, {{5, 0.5}, {2, 0.25, 90, 0, 4}});
        node_branchtable(joint.get());
        NodeCall call;
        call.joint = joint.get();
        call.g = node_geometry(joint.get());
        call.mode = NodeMode::Hole;
        call.c = 0;
        call.ownMissed = true;
        NodeCall::Partner p;
        p.q = 0;
        // A line along y at x = 4, z = 1: 4 from the header's axis, more
        // than a wall outside its radius of 2.5.
        p.A.x = p.B.x = 4.0f;
        p.A.z = p.B.z = 1.0f;
        p.B.y = 1.0f;
        call.A = p.A;
        call.B = p.B;
        node_hole_miss(call, p);
        EXPECT_EQ(call.ownPoint.param, CUTPOINT_NONE);
        EXPECT_EQ(!std::isnan(call.closeT), k.kept) << k.variant;
        if (k.kept) {
            EXPECT_NEAR(call.closeD, 4.0f, 1e-5f);
        }
    }
}

TEST_F(NodeHolePointTest, AMiteredBranchBesideTheHeaderSetsTheNoResultBit)
{
    makeNode(1, {{5, 0.5}, {2, 0.25, 90, 0, 4}});
    arm();
    const CutPoint p = point(0, 1, 2.5f, 1.0f, 0.0f);
    EXPECT_EQ(p.param, CUTPOINT_NONE);
    EXPECT_EQ(joint->getI("EndMissesMitered") & NODE_MISS_NONE, NODE_MISS_NONE);
}

}  // namespace
