/*
 * Builds bevel outlines from the outside and inside cut lines of a mitered pipe and compares them
 * with the cosine curves the miter gives in the flat. The fixture generates both lines in space,
 * unrolls them, and puts a recording function in place of the joint's point calculation, so tests
 * can check the flags the builder passes as well as the outline. The tests vary line kind,
 * direction, end, partner lines and the last argument; the final one checks the polar conversion
 * alone.
 */
#include "geometry/bevel_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

// Two pipes of radius R and wall 0.25 mitered at 90 degrees: every surface
// meets the cut plane z = y.
class Bevel : public ::testing::Test {
protected:
    static constexpr float R = 2.0f;
    static constexpr float wall = 0.25f;
    LineJoint t{pipes(2, R)};
    CutPath outer3D, inner3D, outerFlat, innerFlat, out;
    // Flags of the point requests made since SetUp ended, in call order.
    std::vector<unsigned> flagsSeen;

    void SetUp() override
    {
        t.components[0].thickness = wall;
        t.components[1].thickness = wall;
        const PointFunction miter = miter_point(GEOM_HALF_PI);
        // The function is called after SetUp returns, so it holds its own copy of miter.
        t.doPoint = [this, miter](CutPoint* o, float r1, float r2, float a, int c, int e, unsigned f) {
            flagsSeen.push_back(f);
            // These two requests get a blank point marked CUTPOINT_NONE; other flags get a real
            // miter point.
            if (f == 0x150 || f == 0x250) {
                *o = CutPoint();
                o->param = CUTPOINT_NONE;
                return 0;
            }
            return miter(o, r1, r2, a, c, e, f);
        };
        for (CutPath* p : {&outer3D, &inner3D, &out})
            p->joint = &t.joint;
        GenCutLineArgs args;
        args.radius1 = R;
        args.radius2 = R;
        args.steps = 60;
        outer3D.genCutLine(args);
        // Only the first radius changes, so the inside line keeps the same 60 steps as the outside
        // one.
        args.radius1 = R - wall;
        inner3D.genCutLine(args);
        // Both lines are unrolled with R, so an equal flat y means an equal angle on both walls.
        outer3D.mapTo(&outerFlat, R, 0, 0);
        inner3D.mapTo(&innerFlat, R, 0, 0);
        outerFlat.reversed = 0;
        // Generating the lines asked for points too; dropping those leaves only the builder's
        // requests to count.
        flagsSeen.clear();
    }

    // Flat y is arc length at radius R, so y / R is the angle. At y = 0 the walls lie at 2 and
    // 1.75, at half a turn at -2 and -1.75: which one is farther swaps where the cosine changes
    // sign.
    static float outsideX(float y) { return R * std::cos(y / R); }
    static float insideX(float y) { return (R - wall) * std::cos(y / R); }
};

TEST_F(Bevel, PlainPairsAskTwoPointsPerOutsidePoint)
{
    // An outside line of 61 points, for example, must cause 124 requests.
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, nullptr, nullptr, 0, 0);
    // Two calls fix the plate frame, then one pair per point of the outside line.
    EXPECT_EQ(static_cast<int>(flagsSeen.size()), 2 + 2 * outer3D.count());
    for (unsigned f : flagsSeen)
        EXPECT_EQ(f, 0x50u);
}

TEST_F(Bevel, EndCutOutlineKeepsTheFartherWallLineAtEveryOrdinate)
{
    ASSERT_EQ(outerFlat.direction(), 1);
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, nullptr, nullptr, 0, 0);
    // Without enough points the loop below could pass on an empty or nearly empty outline.
    ASSERT_GT(out.count(), outerFlat.count() / 2);
    for (const CutPoint* p : out.points)
        EXPECT_NEAR(p->x, std::fmax(outsideX(p->y), insideX(p->y)), 2e-3f) << p->y;
    // Closed and evenly numbered.
    const CutPoint& first = *out.at(0);
    const CutPoint& last = *out.at(static_cast<unsigned>(out.count() - 1));
    EXPECT_EQ(first.x, last.x);
    EXPECT_EQ(first.param, -GEOM_PI);
    EXPECT_FLOAT_EQ(last.param, GEOM_PI);
    for (int j = 1; j < out.count(); ++j)
        EXPECT_NEAR(out.at(j)->param - out.at(j - 1)->param, GEOM_TWO_PI / (out.count() - 1), 1e-5f);
    EXPECT_EQ(out.kind, outerFlat.kind);

    // The other direction keeps the nearer line.
    outerFlat.reversed = 1;
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, nullptr, nullptr, 0, 0);
    // At y = 0 this is the inside wall's 1.75, where the other direction gave 2.
    for (const CutPoint* p : out.points)
        EXPECT_NEAR(p->x, std::fmin(outsideX(p->y), insideX(p->y)), 2e-3f) << p->y;
}

TEST_F(Bevel, HoleCutOutlineLiesInTheWallAndTurnsWithTheEnd)
{
    outerFlat.kind = PM_HOLECUT;
    for (int end : {0, 1}) {
        // The same out is filled for both ends, so the second pass also shows that nothing of the
        // first is left in it.
        cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, nullptr, nullptr, end, 0);
        ASSERT_GT(out.count(), 10) << end;
        EXPECT_EQ(out.reversed, end == 0 ? 1 : 0);
        for (const CutPoint* p : out.points) {
            // Neither wall is the lower one all round, so the bounds are sorted at each point.
            const float lo = std::fmin(outsideX(p->y), insideX(p->y));
            const float hi = std::fmax(outsideX(p->y), insideX(p->y));
            EXPECT_GE(p->x, lo - 5e-3f);
            EXPECT_LE(p->x, hi + 5e-3f);
        }
        EXPECT_EQ(out.at(0)->param, -GEOM_PI);
    }
}

TEST_F(Bevel, TooShortOutsideLineBuildsNoSlices)
{
    outerFlat.kind = PM_HOLECUT;
    CutPath single;
    single.joint = &t.joint;
    // One point has no neighbour to form a slice with; the result must be 0, and points left in
    // out, if there are any, must be finite.
    single.push(outer3D.at(5));
    EXPECT_EQ(cutpath_genbevel(&out, 0, &single, &inner3D, &outerFlat, &innerFlat, nullptr, nullptr, 0, 0), 0);
    for (const CutPoint* p : out.points)
        EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
}

TEST_F(Bevel, ComponentWithoutSurfaceGivesAnEmptyOutline)
{
    t.components[1].type = 0;  // the partner has no surface
    // A leftover point shows that the builder empties out even when it cannot build, while still
    // passing on the kind.
    out.pushXYZ(1, 1, 1, 0, 0, 0, 0);
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, nullptr, nullptr, 0, 0);
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(out.kind, outerFlat.kind);
}

TEST_F(Bevel, ClippedPairsAtALaterEndAskNoSpecialPoints)
{
    CutPath partnerA, partnerB;
    outer3D.mapTo(&partnerA, R, 1, 0);
    inner3D.mapTo(&partnerB, R, 1, 0);
    // The last argument 1 brings in the partner lines, here at end 1. The cone miter test makes
    // the same kind of call at end 0 and does expect special requests.
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, &partnerA, &partnerB, 1, 1);
    for (unsigned f : flagsSeen)
        EXPECT_EQ(f, 0x50u);
    EXPECT_GT(out.count(), 0);
}

TEST_F(Bevel, SmallestSpanRewritesBothLinesWithTheWallRadii)
{
    CutPath partnerA, partnerB;
    outer3D.mapTo(&partnerA, R, 1, 0);
    inner3D.mapTo(&partnerB, R, 1, 0);
    out.pushXYZ(1, 1, 1, 0, 0, 0, 0);
    // With 3 as the last argument the result goes into outerFlat and innerFlat, and out is only
    // emptied. Both lines are changed in place, so they cannot serve as input for a second
    // comparison.
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, &partnerA, &partnerB, 0, 3);
    EXPECT_EQ(out.count(), 0);
    ASSERT_EQ(outerFlat.count(), outer3D.count());  // every point but the last, then closed
    ASSERT_EQ(innerFlat.count(), outerFlat.count());
    for (int i = 0; i < outerFlat.count(); ++i) {
        // The two lines share every position and differ in radius alone: 2 on the outside, 1.75 on
        // the inside.
        EXPECT_EQ(outerFlat.at(i)->x, innerFlat.at(i)->x);
        EXPECT_EQ(outerFlat.at(i)->y, innerFlat.at(i)->y);
        EXPECT_FLOAT_EQ(outerFlat.at(i)->radius, R);
        EXPECT_FLOAT_EQ(innerFlat.at(i)->radius, R - wall);
    }
    EXPECT_EQ(outerFlat.at(0)->x, outerFlat.at(static_cast<unsigned>(outerFlat.count() - 1))->x);
}

TEST(BevelConeMiter, EndCutsOfTheConeMiterClassPairThroughTheWall)
{
    const float R = 2.0f, wall = 0.25f;
    LineJoint t(pipes(2, R), "in", "conemiter");
    t.components[0].thickness = wall;
    t.components[1].thickness = wall;
    int special = 0;
    const PointFunction miter = miter_point(GEOM_HALF_PI);
    // Capturing by reference is enough here, since the joint is used only while this test's locals
    // exist.
    t.doPoint = [&](CutPoint* o, float r1, float r2, float a, int c, int e, unsigned f) {
        if (f == 0x150 || f == 0x250) {
            ++special;
            *o = CutPoint();
            o->param = CUTPOINT_NONE;
            return 0;
        }
        return miter(o, r1, r2, a, c, e, f);
    };
    CutPath outer3D, inner3D, outerFlat, innerFlat, partnerA, partnerB, out;
    for (CutPath* p : {&outer3D, &inner3D, &out})
        p->joint = &t.joint;
    GenCutLineArgs args;
    args.radius1 = R;
    args.radius2 = R;
    args.steps = 40;
    outer3D.genCutLine(args);
    args.radius1 = R - wall;
    inner3D.genCutLine(args);
    outer3D.mapTo(&outerFlat, R, 0, 0);
    inner3D.mapTo(&innerFlat, R, 0, 0);
    outer3D.mapTo(&partnerA, R, 1, 0);
    inner3D.mapTo(&partnerB, R, 1, 0);
    // The special requests expected below are those of end cuts, so the partner line must be one.
    ASSERT_EQ(partnerA.kind, PM_ENDCUT);
    cutpath_genbevel(&out, 0, &outer3D, &inner3D, &outerFlat, &innerFlat, &partnerA, &partnerB, 0, 1);
    EXPECT_GT(special, 0);  // the special-point tests ran
    ASSERT_GT(out.count(), 2);
    for (const CutPoint* p : out.points) {
        EXPECT_TRUE(std::isfinite(p->x));
        EXPECT_TRUE(std::isfinite(p->y));
    }
}

TEST(BevelPolar, AngleFromTheYAxisAndRadiusOnTheOutsideSurface)
{
    LineJoint t(pipes(1, 2.0f));
    CutPoint p;
    p.x = 1.5f;
    p.y = 0.0f;
    p.z = 3.0f;
    // The angle runs from the y axis towards x, so a point on the x axis gives a quarter turn. The
    // radius is the point's own distance from the axis, 1.5 and not the pipe's 2, and z = 3 must
    // not enter it.
    cutpoint_setpolar(t.joint.shape(0), &p);
    EXPECT_FLOAT_EQ(p.angle, GEOM_HALF_PI);
    EXPECT_FLOAT_EQ(p.radius, 1.5f);
}

}  // namespace
