// Point access, copies, lengths and the searches along a line.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "geometry/pipe_params.h"
#include "path_fixtures.h"

namespace {

// A closed line of five distinct points (the first repeated as the sixth).
void closed_line(CutPath* path)
{
    path->clear();
    for (int i = 0; i < 5; ++i)
        push_flat(path, static_cast<float>(i), 0.0f, 0.0f, 0.0f, i);
    push_flat(path, 0.0f, 0.0f, 0.0f, 0.0f, 5);
}

TEST(CutPathNew, StartsEmptyWithNoKind)
{
    CutPath path;
    EXPECT_EQ(path.count(), 0);
    EXPECT_EQ(path.joint, nullptr);
    EXPECT_EQ(path.circumference, 0.0f);
    EXPECT_EQ(path.cachedLength, -1.0f);
    EXPECT_EQ(path.kind, PM_NONE);
    EXPECT_EQ(path.component, 0);
    EXPECT_EQ(path.reversed, 1);
}

TEST(CutPathAccess, WrapAtFoldsByCountLessOne)
{
    CutPath path;
    closed_line(&path);
    const int n = path.count();
    struct Case {
        const char* name;
        int index;
        int tag;
    } cases[] = {
        {"first", 0, 0},
        {"last", n - 1, 5},
        {"count", n, 1},
        {"minus one", -1, 4},
        {"minus period", -(n - 1), 0},
        {"two periods on", 2 * (n - 1) + 3, 3},
        {"far below", -1000003, 2},
        {"lowest int", INT_MIN, 2},
        {"highest int", INT_MAX, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(path.wrapAt(c.index)->tag, c.tag) << c.name;
}

TEST(CutPathAccess, OutOfRangeIsThePointRangeError)
{
    CutPath one;
    push_flat(&one, 1, 2, 0);
    EXPECT_EQ(one.wrapAt(0)->x, 1.0f);
    EXPECT_THROW(one.wrapAt(-1), PointRangeError);
    EXPECT_THROW(one.wrapAt(1), PointRangeError);
    EXPECT_THROW(one.at(1), std::out_of_range);  // the standard library's error
    CutPath empty;
    EXPECT_THROW(empty.wrapAt(0), PointRangeError);
    EXPECT_THROW(empty.at(0), PointRangeError);
    CutPath path;
    closed_line(&path);
    EXPECT_THROW(path.at(static_cast<unsigned>(path.count())), PointRangeError);
    EXPECT_NO_THROW(path.at(static_cast<unsigned>(path.count() - 1)));
}

TEST(CutPathEdit, InsertOnlyBetweenPoints)
{
    CutPath path;
    closed_line(&path);
    const CutPoint p{9, 9, 0, 0, 0, 0, 99};
    path.insertAt(0, &p);
    path.insertAt(path.count(), &p);
    path.insertAt(-3, &p);
    EXPECT_EQ(path.count(), 6);
    path.insertAt(2, &p);
    ASSERT_EQ(path.count(), 7);
    EXPECT_EQ(path.at(2)->tag, 99);
    EXPECT_EQ(path.at(3)->tag, 2);
}

TEST(CutPathCopy, CopiesMakeNewPointsAndKeepProperties)
{
    PipeJoint pj(1.0f);
    CutPath src;
    pj.endCut(&src, 0.5f, 8, -GEOM_PI);
    src.reversed = 5;
    src.component = 0;
    const float len = src.length();

    CutPath copy;
    copy.copyFrom(&src);
    EXPECT_EQ(copy.count(), src.count());
    EXPECT_NE(copy.at(0), src.at(0));
    EXPECT_EQ(copy.reversed, 1);
    EXPECT_EQ(copy.kind, PM_ENDCUT);
    EXPECT_EQ(copy.joint, &pj.joint);
    EXPECT_EQ(copy.cachedLength, len);

    CutPath props;
    push_flat(&props, 1, 1, 0);
    props.copyProps(&src);
    EXPECT_EQ(props.count(), 0);
    EXPECT_EQ(props.kind, PM_ENDCUT);
    EXPECT_EQ(props.circumference, src.circumference);
    EXPECT_EQ(props.cachedLength, -1.0f);

    copy.copyFrom(&copy);  // onto itself: nothing lost
    EXPECT_EQ(copy.count(), src.count());
}

TEST(CutPathCopy, ContinuousCopyHasNoSeamJump)
{
    PipeJoint pj(2.0f);
    CutPath src;
    pj.endCut(&src, 0.3f, 12, 0.2f);  // crosses the seam half way
    CutPath cont;
    EXPECT_EQ(cont.copyContinuous(&src), 0);
    ASSERT_EQ(cont.count(), src.count());
    for (int i = 1; i < cont.count(); ++i)
        EXPECT_LT(std::fabs(cont.at(i)->angle - cont.at(i - 1)->angle), GEOM_PI) << i;
    EXPECT_NEAR(cont.at(cont.count() - 1)->angle - cont.at(0)->angle, GEOM_TWO_PI, 1e-5f);
    EXPECT_NEAR(cont.length(), src.length(), 1e-4f);

    CutPath one;
    one.kind = PM_HOLECUT;
    one.circumference = 3.0f;
    one.component = 4;
    one.joint = &pj.joint;
    push_flat(&one, 1, 1, 0);
    CutPath out;
    push_flat(&out, 5, 5, 0);
    EXPECT_EQ(out.copyContinuous(&one), 1);
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(out.kind, PM_HOLECUT);
    EXPECT_EQ(out.circumference, 3.0f);
    EXPECT_EQ(out.component, 4);
    EXPECT_EQ(out.joint, &pj.joint);
}

TEST(CutPathCopy, NormalizedCopyLiesNearAngleZero)
{
    PipeJoint pj(1.0f);
    CutPath src;
    pj.endCut(&src, 0.2f, 8, 0.0f);
    src.rotate(0.0f);
    for (CutPoint* p : src.points) {
        p->y += 2.0f * GEOM_TWO_PI;  // two turns up
        p->angle += 2.0f * GEOM_TWO_PI;
    }
    CutPath norm;
    EXPECT_EQ(norm.copyNormalized(&src), 0);
    for (const CutPoint* p : norm.points) {
        EXPECT_GE(p->y, -GEOM_PI);
        EXPECT_LT(p->y, GEOM_PI);
    }
}

TEST(CutPathLength, AcrossTheSeamWithoutTheJump)
{
    const float r = 2.0f;
    PipeJoint pj(r);
    // A ring cut is a straight line once around: its length is the circumference.
    CutPath ring, ringSeam;
    pj.endCut(&ring, 0.0f, 36, -GEOM_PI);
    pj.endCut(&ringSeam, 0.0f, 36, 1.0f);
    EXPECT_NEAR(ring.length(), GEOM_TWO_PI * r, 1e-4f);
    EXPECT_NEAR(ringSeam.length(), GEOM_TWO_PI * r, 1e-4f);
    EXPECT_FLOAT_EQ(ring.cachedLength, ring.length());

    // A slanted cut: the same curve whichever point it starts from, either way round.
    CutPath cut, turned, reversed;
    pj.endCut(&cut, 0.8f, 48, -GEOM_PI);
    pj.endCut(&turned, 0.8f, 48, -GEOM_PI + 10.0f * GEOM_TWO_PI / 48.0f);
    pj.endCut(&reversed, 0.8f, 48, -GEOM_PI);
    reversed.reverse();
    EXPECT_GT(cut.length(), GEOM_TWO_PI * r);
    EXPECT_NEAR(turned.length(), cut.length(), 1e-4f);
    EXPECT_NEAR(reversed.length(), cut.length(), 1e-4f);
}

TEST(CutPathLength, CachedUntilTheLineChanges)
{
    CutPath path;
    EXPECT_EQ(path.length(), 0.0f);
    EXPECT_EQ(path.cachedLength, 0.0f);  // cached even for no points
    push_flat(&path, 0, 0, 0);
    push_flat(&path, 3, 4, 0);  // no joint: measured as drawn
    EXPECT_FLOAT_EQ(path.length(), 5.0f);
    path.at(1)->x = 30;  // a direct edit is not seen
    EXPECT_FLOAT_EQ(path.length(), 5.0f);
    path.shiftAxial(0.0f);
    EXPECT_EQ(path.cachedLength, -1.0f);
    path.reverse();
    path.length();
    const float before = path.cachedLength;
    path.reverse();
    EXPECT_EQ(path.cachedLength, before);  // reversing keeps the cache
}

TEST(CutPathWalk, StepsAlongAndAroundTheLine)
{
    CutPath path;
    closed_line(&path);  // 0..4 on the x axis and back to 0: length 8
    for (CutPoint* p : path.points)
        p->angle = p->x;
    int index = 0;
    float rem = 0.0f;
    CutPoint out;
    ASSERT_EQ(path.walk(&index, &rem, 2.5f, &out, 0), 0);
    EXPECT_EQ(index, 2);
    EXPECT_FLOAT_EQ(rem, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 2.5f);
    EXPECT_FLOAT_EQ(out.angle, 2.5f);
    EXPECT_EQ(out.tag, 3);  // half way: the tag of the next point
    // On from there, once around the whole line and 1 more.
    ASSERT_EQ(path.walk(&index, &rem, 9.0f, &out, 0), 0);
    EXPECT_FLOAT_EQ(out.x, 3.5f);
    // Backwards.
    index = 2;
    rem = 0.0f;
    path.walk(&index, &rem, 0.25f, &out, 1);
    EXPECT_EQ(index, 2);
    EXPECT_FLOAT_EQ(out.x, 1.75f);
    EXPECT_EQ(out.tag, 2);
}

TEST(CutPathWalk, AcrossTheSeamOfAPipeTemplate)
{
    const float r = 2.0f;
    PipeJoint pj(r);
    CutPath ring;
    pj.endCut(&ring, 0.0f, 36, 1.0f);  // starts at angle 1, crosses the seam
    int index = 0;
    float rem = 0.0f;
    CutPoint out;
    ring.walk(&index, &rem, GEOM_PI * r, &out, 0);  // half way round
    const float expected = 1.0f + GEOM_PI - GEOM_TWO_PI;  // the same place, one turn less
    EXPECT_NEAR(std::remainder(out.angle - expected, GEOM_TWO_PI), 0.0f, 1e-4f);
    EXPECT_NEAR(std::remainder(out.y - r * expected, GEOM_TWO_PI * r), 0.0f, 1e-4f);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
}

TEST(CutPathWalk, EndsOnDegenerateAndHugeWalks)
{
    // All points on one spot: a full turn adds no length, the walk stops.
    CutPath spot;
    for (int i = 0; i < 4; ++i)
        push_flat(&spot, 1, 1, 0, 0, i);
    int index = 0;
    float rem = 0.0f;
    CutPoint out;
    EXPECT_EQ(spot.walk(&index, &rem, 5.0f, &out, 0), 0);
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.y, 1.0f);

    // A walk of many turns is the walk of its remainder.
    CutPath path;
    closed_line(&path);
    index = 0;
    rem = 0.0f;
    path.walk(&index, &rem, 8.0f * 1000000.0f + 2.5f, &out, 0);
    EXPECT_NEAR(out.x, 2.5f, 1e-3f);
    index = 0;
    rem = 0.0f;
    path.walk(&index, &rem, 1.0e30f, &out, 0);
    EXPECT_GE(out.x, 0.0f);
    EXPECT_LE(out.x, 4.0f);
    index = 1;
    rem = 0.0f;
    path.walk(&index, &rem, std::numeric_limits<float>::infinity(), &out, 0);
    EXPECT_EQ(index, 1);  // not a distance: the cursor stays
    EXPECT_EQ(out.x, 1.0f);

    CutPath one;
    push_flat(&one, 1, 1, 0);
    index = 0;
    EXPECT_THROW(one.walk(&index, &rem, 1.0f, &out, 0), PointRangeError);
}

TEST(CutPathPointAtAngle, FindsAndInterpolates)
{
    const float r = 1.0f;
    PipeJoint pj(r);
    CutPath cut;
    pj.endCut(&cut, 0.5f, 8, -GEOM_PI);  // points every 45 degrees from -pi

    CutPoint out;
    out.x = 7;
    CutPath two;
    push_flat(&two, 1, 1, 0);
    push_flat(&two, 2, 2, 1);
    EXPECT_EQ(two.pointAtAngle(&out, 0.5f), 0);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.tag, 0);

    // An angle on a point: that index and a copy of the point.
    const int i = cut.pointAtAngle(&out, cut.at(6)->angle);
    ASSERT_EQ(i, 6);
    EXPECT_FLOAT_EQ(out.y, cut.at(6)->y);
    EXPECT_FLOAT_EQ(out.x, cut.at(6)->x);

    // Between points: the point lies on the cut (x = slope * r cos a).
    for (float a : {0.3f, -2.0f, 2.9f}) {
        const int k = cut.pointAtAngle(&out, a);
        ASSERT_GE(k, -1) << a;
        EXPECT_FLOAT_EQ(out.angle, a);
        EXPECT_NEAR(out.y, r * a, 1e-5f) << a;
        // A chord between neighbours: within the sagitta of the cosine.
        EXPECT_NEAR(out.x, 0.5f * r * std::cos(a), 0.04f) << a;
    }
    // The closing segment of a line starting away from the seam.
    CutPath seamCut;
    pj.endCut(&seamCut, 0.5f, 8, 0.1f);
    // Points 7 (0.1 - 45 degrees) and 8, the repeated point 0 (0.1).
    EXPECT_EQ(seamCut.pointAtAngle(&out, 0.05f), 0);  // nearer the end
    EXPECT_NEAR(out.y, 0.05f * r, 1e-5f);
    EXPECT_NEAR(out.x, 0.5f * r * std::cos(0.05f), 0.04f);
    EXPECT_EQ(seamCut.pointAtAngle(&out, -0.6f), -1);  // nearer the start: index -1, read cyclically
    EXPECT_EQ(out.tag, seamCut.wrapAt(-1)->tag);
    EXPECT_NEAR(out.y, -0.6f * r, 1e-5f);
    EXPECT_NEAR(out.x, 0.5f * r * std::cos(-0.6f), 0.04f);

    // Not a turning line: no segment passes the angle.
    CutPath flat;
    for (int j = 0; j < 4; ++j)
        push_flat(&flat, static_cast<float>(j), 0.0f, 0.1f * static_cast<float>(j));
    EXPECT_EQ(flat.pointAtAngle(nullptr, 2.0f), -1);
    EXPECT_EQ(flat.pointAtAngle(nullptr, std::numeric_limits<float>::infinity()), -1);
    EXPECT_EQ(flat.pointAtAngle(nullptr, 1.0e30f), -1);  // ends
}

TEST(CutPathNearestParam, FirstOfTheNearest)
{
    CutPath path;
    EXPECT_EQ(path.nearestParam(1.0f), 0);
    push_flat(&path, 0, 0, 0, 1.0f);
    EXPECT_EQ(path.nearestParam(1.0f), 0);  // fewer than two points
    push_flat(&path, 0, 0, 0, -1.0f);
    push_flat(&path, 0, 0, 0, 3.0f);
    EXPECT_EQ(path.nearestParam(0.0f), 0);  // 1 and -1 equally near: the first
    EXPECT_EQ(path.nearestParam(-3.1f), 2);  // 3 is near -3.1 across the seam
    EXPECT_EQ(path.nearestParam(-1.2f + 4.0f * GEOM_TWO_PI), 1);
    EXPECT_EQ(path.nearestParam(std::numeric_limits<float>::quiet_NaN()), -9999);
    EXPECT_GE(path.nearestParam(1.0e30f), 0);  // ends, with some point
    EXPECT_EQ(path.nearestParam(std::numeric_limits<float>::infinity()), -9999);
}

TEST(CutPathFindNear, SegmentWithinHalfTheTolerance)
{
    PipeJoint pj(1.0f);
    CutPath cut;
    pj.endCut(&cut, 0.0f, 8, -GEOM_PI);  // the ring x = 0
    EXPECT_GE(cut.findNear(0.05f, 0.4f, 0.2f), 0);
    EXPECT_EQ(cut.findNear(0.5f, 0.4f, 0.2f), -1);
    // Across the seam from the line's far end.
    EXPECT_GE(cut.findNear(0.0f, GEOM_PI - 0.01f, 0.2f), 0);
    CutPath empty;
    empty.joint = &pj.joint;
    EXPECT_EQ(empty.findNear(0, 0, 1), -1);
}

TEST(CutPathDirection, EndCutsHoleCutsAndShortLines)
{
    PipeJoint pj(1.0f);
    CutPath cut;
    pj.endCut(&cut, 0.4f, 8, -GEOM_PI);
    EXPECT_EQ(cut.isIncreasing(), 1);
    cut.reversed = 0;
    EXPECT_EQ(cut.direction(), 1);
    cut.reversed = 1;
    EXPECT_EQ(cut.direction(), 2);
    EXPECT_EQ(cut.updateDirection(), 0);  // increasing: natural direction
    EXPECT_EQ(cut.reversed, 0);
    cut.reverse();
    EXPECT_EQ(cut.isIncreasing(), 0);
    EXPECT_EQ(cut.updateDirection(), 1);
    EXPECT_EQ(cut.direction(), 1);  // isIncreasing 0 against reversed 1

    cut.kind = PM_HOLECUT;
    EXPECT_EQ(cut.direction(), 0);
    EXPECT_EQ(cut.isIncreasing(), 0);

    CutPath one;
    one.reversed = 1;
    push_flat(&one, 1, 1, 0);
    EXPECT_EQ(one.updateDirection(), -1);
    EXPECT_EQ(one.reversed, 1);
}

TEST(CutPathMove, RotateAndShiftOnTheSurface)
{
    PipeJoint pj(1.0f);
    CutPath cut;
    pj.endCut(&cut, 0.4f, 16, -GEOM_PI);
    const float len = cut.length();
    cut.rotate(1.0f);
    EXPECT_EQ(cut.cachedLength, len);  // rotation keeps the cache
    for (const CutPoint* p : cut.points) {
        EXPECT_GE(p->y, -GEOM_PI);
        EXPECT_LT(p->y, GEOM_PI);
        EXPECT_NEAR(p->y, p->angle, 1e-5f);
    }
    cut.cachedLength = -1.0f;
    EXPECT_NEAR(cut.length(), len, 1e-4f);  // a turned line is as long

    cut.shiftAxial(2.0f);
    EXPECT_EQ(cut.cachedLength, -1.0f);
    Bounds b;
    b.reset();
    cut.extendBounds(&b);
    EXPECT_NEAR(b.minX, 2.0f - 0.4f, 1e-5f);
    EXPECT_NEAR(b.maxX, 2.0f + 0.4f, 1e-5f);
    EXPECT_GE(b.minY, -GEOM_PI);
    EXPECT_LT(b.maxY, GEOM_PI);
}

TEST(CutPathNoSurface, OperationsAreRefusedWithoutAShape)
{
    // No joint, or a component whose module names no surface type: the
    // surface operations change nothing instead of failing.
    LineJoint bare({});  // answers no component type
    for (JointFace* j : {static_cast<JointFace*>(nullptr), static_cast<JointFace*>(&bare.joint)}) {
        CutPath path;
        path.joint = j;
        path.component = 3;
        push_flat(&path, 0, 0, 0);
        push_flat(&path, 0, 10, 1);
        EXPECT_EQ(path.shape(), nullptr);
        path.rotate(1.0f);
        path.shiftAxial(1.0f);
        EXPECT_EQ(path.at(1)->y, 10.0f);
        EXPECT_EQ(path.at(1)->x, 0.0f);
        EXPECT_FLOAT_EQ(path.length(), 10.0f);
        CutPath copy;
        EXPECT_EQ(copy.copyNormalized(&path), 0);
        EXPECT_EQ(copy.at(1)->y, 10.0f);
        EXPECT_EQ(path.updateDirection(), 0);
        EXPECT_EQ(path.findNear(0, 5, 1), 1);
    }
}

}  // namespace
