#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geometry/crossing_sort.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

class Ordinates : public ::testing::Test {
protected:
    LineJoint t{pipes(1, 1.0f)};
    CutPath out;
    CutPath line;

    void SetUp() override
    {
        out.joint = &t.joint;
        line.joint = &t.joint;
        line.kind = PM_HOLECUT;
        line.reversed = 0;
    }

    // A closed polygon of k corners on the circle of radius r about (cx, cy),
    // counter-clockwise from the angle start.
    void polygon(float cx, float cy, float r, int k, float start = 0.0f)
    {
        line.clear();
        for (int i = 0; i <= k; ++i) {
            const float a = start + GEOM_TWO_PI * static_cast<float>(i % k) / static_cast<float>(k);
            line.pushXYZ(cx + r * std::cos(a), cy + r * std::sin(a), 0.0f, a, 1.0f, cy + r * std::sin(a), 0);
        }
    }

    // A wrap-around line once around the pipe, x = 0.3 cos(y).
    void wrapAround(int k)
    {
        line.clear();
        for (int i = 0; i <= k; ++i) {
            const float y = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(k);
            line.pushXYZ(0.3f * std::cos(y), y, 0.0f, y, 1.0f, y, 0);
        }
    }

    // The crossing of the polygon's edges with y = pos, found independently.
    std::vector<float> edgeCrossings(float pos) const
    {
        std::vector<float> xs;
        for (int i = 1; i < line.count(); ++i) {
            const CutPoint& a = *line.points[static_cast<size_t>(i - 1)];
            const CutPoint& b = *line.points[static_cast<size_t>(i)];
            if ((a.y - pos) * (b.y - pos) < 0.0f)
                xs.push_back(a.x + (pos - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        return xs;
    }
};

TEST_F(Ordinates, LoopCrossedUpAndDownGivesOppositeSidesOnBothLines)
{
    polygon(0.2f, 0.1f, 0.5f, 24, 0.1f);
    const int n = line.ordinateCrossings(&out, 0.3f, 4, 0);
    ASSERT_EQ(n, 2);
    const std::vector<float> xs = edgeCrossings(0.3f);
    ASSERT_EQ(xs.size(), 2u);
    // Counter-clockwise: up on the right side, down on the left.
    const CutPoint& right = *out.at(0);
    const CutPoint& left = *out.at(1);
    EXPECT_NEAR(right.x, xs[0], 1e-5f);
    EXPECT_NEAR(left.x, xs[1], 1e-5f);
    EXPECT_EQ(right.y, 0.3f);
    EXPECT_EQ(right.z, 1.0f);
    EXPECT_EQ(left.z, 0.0f);
    EXPECT_EQ(right.param, 4.0f);
    EXPECT_FLOAT_EQ(right.angle, 0.3f);  // pos / radius1
    EXPECT_EQ(out.kind, PM_NONE);
    EXPECT_FLOAT_EQ(out.circumference, GEOM_TWO_PI);

    struct SideCase {
        int reversed;
        int kind;
        float rightSide;
    };
    for (const SideCase c : {SideCase{1, PM_HOLECUT, 0.0f}, SideCase{0, PM_PLUGCUT, 0.0f},
                             SideCase{1, PM_PLUGCUT, 1.0f}}) {
        line.reversed = c.reversed;
        line.kind = c.kind;
        CutPath o;
        o.joint = &t.joint;
        line.ordinateCrossings(&o, 0.3f, 0, 0);
        ASSERT_EQ(o.count(), 2);
        EXPECT_EQ(o.at(0)->z, c.rightSide) << c.reversed << " " << c.kind;
        EXPECT_EQ(o.at(1)->z, 1.0f - c.rightSide);
    }
}

TEST_F(Ordinates, ReversedLineGivesTheSameCrossingsWithSidesSwapped)
{
    polygon(0.0f, 0.0f, 0.5f, 30, 0.05f);
    line.ordinateCrossings(&out, -0.2f, 0, 0);
    line.reverse();  // toggles reversed too
    CutPath back;
    back.joint = &t.joint;
    line.ordinateCrossings(&back, -0.2f, 0, 0);
    ASSERT_EQ(out.count(), 2);
    ASSERT_EQ(back.count(), 2);
    EXPECT_NEAR(out.at(0)->x, back.at(1)->x, 1e-6f);
    EXPECT_EQ(out.at(0)->z, back.at(1)->z);
}

TEST_F(Ordinates, TouchGivesAPairUnlessTheOrdinateAlreadyHasARecord)
{
    polygon(0.0f, 0.0f, 0.5f, 8, GEOM_HALF_PI);  // a corner at the top, y = 0.5
    const float top = line.at(0)->y;
    line.ordinateCrossings(&out, top, 0, 0);
    ASSERT_EQ(out.count(), 2);
    EXPECT_NEAR(std::fabs(out.at(1)->x - out.at(0)->x), 0.0002f, 1e-6f);
    EXPECT_NE(out.at(0)->z, out.at(1)->z);

    CutPath again;
    again.joint = &t.joint;
    again.pushXYZ(5.0f, top, 1.0f, 0, 0, 0, 0);
    line.ordinateCrossings(&again, top, 0, 0);
    EXPECT_EQ(again.count(), 1);
}

TEST_F(Ordinates, CornerOnTheOrdinateWithNeighboursOnBothSidesGivesOneRecord)
{
    polygon(0.0f, 0.0f, 0.5f, 8, 0.0f);  // corners at (0.5, 0) and (-0.5, 0)
    EXPECT_NO_THROW(line.ordinateCrossings(&out, 0.0f, 0, 0));
    ASSERT_EQ(out.count(), 2);
    // One record per corner, the one that closes the line included.
    EXPECT_NEAR(std::fmax(out.at(0)->x, out.at(1)->x), 0.5f, 1e-6f);
    EXPECT_NEAR(std::fmin(out.at(0)->x, out.at(1)->x), -0.5f, 1e-6f);
    EXPECT_NE(out.at(0)->z, out.at(1)->z);
}

// Each edge of the closed polygon through corners in refine pieces.
void polyline(CutPath& line, const std::vector<std::pair<float, float>>& corners, int refine)
{
    line.clear();
    for (size_t k = 0; k + 1 < corners.size(); ++k)
        for (int j = 0; j < refine; ++j) {
            const float g = static_cast<float>(j) / static_cast<float>(refine);
            const float x = corners[k].first + g * (corners[k + 1].first - corners[k].first);
            const float y = corners[k].second + g * (corners[k + 1].second - corners[k].second);
            line.pushXYZ(x, y, 0.0f, 0.0f, 1.0f, y, 0);
        }
    line.pushXYZ(corners.front().first, corners.front().second, 0.0f, 0.0f, 1.0f, corners.front().second, 0);
}

// An ordinate along an edge parallel to the axis counts the edge once: a
// touch gives a pair at the edge's ends with the sides an ordinate just
// beside the edge sees there (on the rectangle's side), a pass a single
// record; in one piece or several, with other records in the list or none,
// wherever the line starts.
TEST_F(Ordinates, EdgeAlongTheOrdinateCountsOnce)
{
    using Corners = std::vector<std::pair<float, float>>;
    const Corners rectangle{{4, 0.5f}, {6, 0.5f}, {6, 1.5f}, {4, 1.5f}, {4, 0.5f}};
    const Corners turned{{6, 1.5f}, {4, 1.5f}, {4, 0.5f}, {6, 0.5f}, {6, 1.5f}};
    struct Case {
        const Corners* corners;
        float pos, beside;  // the ordinate, and one just beside the edge on the rectangle's side
    };
    for (const Case& c : {Case{&rectangle, 0.5f, 0.5001f}, Case{&rectangle, 1.5f, 1.4999f},
                          Case{&turned, 0.5f, 0.5001f}, Case{&turned, 1.5f, 1.4999f}})
        for (const int refine : {1, 3})
            for (const bool seeded : {false, true}) {
                SCOPED_TRACE(std::to_string(c.pos) + " " + std::to_string(refine) + " " + std::to_string(seeded));
                polyline(line, *c.corners, refine);
                CutPath on, near;
                on.joint = &t.joint;
                near.joint = &t.joint;
                if (seeded)
                    on.pushXYZ(9.0f, c.pos, 1.0f, 7.0f, 0, 0, 0);
                const int got = line.ordinateCrossings(&on, c.pos, 0, 0);
                ASSERT_EQ(line.ordinateCrossings(&near, c.beside, 0, 0), 2);
                ASSERT_EQ(got, 2);
                const int first = seeded ? 1 : 0;
                const auto sideAt = [](const CutPath& p, int from, float x) {
                    for (int k = from; k < p.count(); ++k)
                        if (std::fabs(p.at(static_cast<unsigned>(k))->x - x) < 1e-5f)
                            return p.at(static_cast<unsigned>(k))->z;
                    return -1.0f;
                };
                for (const float x : {4.0f, 6.0f})
                    EXPECT_EQ(sideAt(on, first, x), sideAt(near, 0, x)) << x;
            }

    // A stair: up to the run along y = 0.5, along it, and on up; back down at x = 0.
    for (const int refine : {1, 3}) {
        polyline(line, {{0, 0}, {1, 0.5f}, {2, 0.5f}, {3, 1}, {3, 2}, {0, 2}, {0, 0}}, refine);
        CutPath on;
        on.joint = &t.joint;
        ASSERT_EQ(line.ordinateCrossings(&on, 0.5f, 0, 0), 2) << refine;
        const CutPoint& a = *on.at(0);
        const CutPoint& b = *on.at(1);
        const CutPoint& stair = a.x > 0.5f ? a : b;
        const CutPoint& wall = a.x > 0.5f ? b : a;
        EXPECT_GE(stair.x, 1.0f);
        EXPECT_LE(stair.x, 2.0f);
        EXPECT_EQ(wall.x, 0.0f);
        EXPECT_NE(stair.z, wall.z);
    }
}

TEST_F(Ordinates, WrapAroundHoleLineCrossedOnceGetsBothSides)
{
    wrapAround(64);
    line.kind = PM_HOLECUT;
    EXPECT_EQ(line.ordinateCrossings(&out, 1.0f, 2, 0), 2);
    EXPECT_NEAR(out.at(0)->x, 0.3f * std::cos(1.0f), 2e-3f);
    EXPECT_EQ(out.at(0)->x, out.at(1)->x);
    EXPECT_EQ(out.at(0)->z, 0.0f);
    EXPECT_EQ(out.at(1)->z, 1.0f);

    line.kind = PM_ENDCUT;
    CutPath single;
    single.joint = &t.joint;
    EXPECT_EQ(line.ordinateCrossings(&single, 1.0f + GEOM_TWO_PI, 2, 0), 1);  // a turn away
    EXPECT_NEAR(single.at(0)->x, 0.3f * std::cos(1.0f), 2e-3f);
}

TEST_F(Ordinates, OnePointLineAppendsNothingAndLeavesOutAlone)
{
    line.clear();
    line.pushXYZ(0, 0, 0, 0, 0, 0, 0);
    out.kind = PM_ENDCUT;
    EXPECT_EQ(line.ordinateCrossings(&out, 0.0f, 0, 12345), 0);
    EXPECT_EQ(out.kind, PM_ENDCUT);
    EXPECT_EQ(out.count(), 0);
}

TEST_F(Ordinates, HugeAndNonFiniteValuesEndTheSearch)
{
    polygon(0.0f, 0.0f, 0.5f, 8);
    line.at(3)->y = 1e30f;
    line.at(5)->y = std::nanf("");
    line.ordinateCrossings(&out, 0.1f, 0, 0);
    line.ordinateCrossings(&out, std::numeric_limits<float>::infinity(), 0, 0);
    SUCCEED();
}

TEST(CrossingSort, PipeRecordsOrderAlongTheAxisAndCancelAcrossLines)
{
    LineJoint t(pipes(1, 1.0f));
    CutPath r;
    r.joint = &t.joint;
    r.pushXYZ(2.0f, 0.5f, 1.0f, 0.0f, 0, 0, 0);
    r.pushXYZ(1.0f, 0.5f, 0.0f, 1.0f, 0, 0, 0);   // line 1 leaves at 1 ...
    r.pushXYZ(1.0f, 0.5f, 1.0f, 2.0f, 0, 0, 0);   // ... where line 2 enters: both go
    r.pushXYZ(3.0f, 0.5f, 0.0f, 0.0f, 0, 0, 0);
    r.pushXYZ(3.0f, 0.5f, 1.0f, 0.0f, 0, 0, 0);   // same line, opposite sides: stay
    cutpath_sortcrossings(&r, t.joint.shape(0), 0);
    ASSERT_EQ(r.count(), 3);
    EXPECT_EQ(r.at(0)->x, 2.0f);
    EXPECT_EQ(r.at(1)->x, 3.0f);
    EXPECT_EQ(r.at(1)->z, 0.0f);
    EXPECT_EQ(r.at(2)->z, 1.0f);
}

TEST(CrossingSort, ConeWideAtEndOneListsFarthestFromTheApexFirst)
{
    LineJoint t({cone_component(4.0f, 2.0f, 5.0f)});
    const ShapeParams* S = t.joint.shape(0);
    const float e = S->eval(11, 0.0f);
    CutPath r;
    r.joint = &t.joint;
    for (float x : {1.0f, 3.0f, 2.0f})
        r.pushXYZ(x - e, 0.0f, 1.0f, x, 0, 0, 0);
    cutpath_sortcrossings(&r, S, 0);
    ASSERT_EQ(r.count(), 3);
    EXPECT_FLOAT_EQ(r.at(0)->x + e, 3.0f);
    EXPECT_FLOAT_EQ(r.at(2)->x + e, 1.0f);
}

// The records of a pipe (x, then y, param, z) and of a cone (distance from
// the apex) come out in std::stable_sort's order whatever order they arrive
// in: in order, nearly so, reversed, in runs rising or falling over equal
// keys, in many short runs, and with a key that is no number.
TEST(CrossingSort, RecordsComeOutInTheStableOrderOfTheirKeys)
{
    const auto pipeLess = [](const CutPoint& a, const CutPoint& b) {
        if (a.x != b.x)
            return a.x < b.x;
        if (a.y != b.y)
            return a.y < b.y;
        if (a.param != b.param)
            return a.param < b.param;
        return a.z < b.z;
    };
    struct Case {
        const char* name;
        std::vector<float> xs;
        bool sameRest = false;  // y and z 0 for all: records of one x are equal
    };
    std::vector<float> reversed, sawtooth, ties, fallingTwice, fallingTies, risingFive;
    for (int i = 0; i < 300; ++i) {
        reversed.push_back(static_cast<float>(300 - i));
        sawtooth.push_back(static_cast<float>(i % 17) + 0.01f * static_cast<float>(i));
        ties.push_back(static_cast<float>((i * 7) % 5));
        fallingTwice.push_back(static_cast<float>(150 - i % 150));
        fallingTies.push_back(static_cast<float>(150 - i / 2));
        risingFive.push_back(static_cast<float>(i % 60));
    }
    const Case cases[] = {
        {"in order", {1, 2, 3, 4, 5, 6}},
        {"one pair swapped", {1, 2, 4, 3, 5, 6}},
        {"last first", {2, 3, 4, 5, 6, 1}},
        {"equal keys", {3, 1, 3, 1, 3, 1, 2}},
        {"a few equal records", {2, 1, 2, 1, 1, 2, 0}, true},
        {"a dozen, falling", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"thirteen, falling", {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"reversed", reversed},
        {"sawtooth", sawtooth},
        {"many ties", ties},
        {"falling twice over the same keys", fallingTwice},
        {"falling in pairs of equal keys", fallingTies},
        {"falling in pairs of equal records", fallingTies, true},
        {"five rising runs", risingFive},
        {"not a number", {2, std::nanf(""), 1, 3, std::nanf(""), 0}},
    };
    LineJoint pipe(pipes(1, 1.0f));
    LineJoint cone({cone_component(4.0f, 2.0f, 5.0f)});
    LineJoint coneDown({cone_component(2.0f, 4.0f, 5.0f)});
    for (LineJoint* t : {&pipe, &cone, &coneDown}) {
        const ShapeParams* S = t->joint.shape(0);
        const float e = S->radius1 == S->radius2 ? 0.0f : S->eval(11, 0.0f);
        for (const Case& c : cases) {
            CutPath r;
            r.joint = &t->joint;
            std::vector<CutPoint> expected;
            for (size_t i = 0; i < c.xs.size(); ++i) {
                // One param for all: no two records cancel. The tag tells
                // equal records apart, the y and z break some ties.
                const float x = c.xs[i] - e;
                const float y = c.sameRest ? 0.0f : static_cast<float>(i % 2);
                const float z = c.sameRest ? 0.0f : static_cast<float>(i % 3);
                r.pushXYZ(x, y, z, 0.5f, 0, 0, static_cast<int>(i));
                expected.push_back(*r.points.back());
            }
            if (S->radius1 == S->radius2) {
                std::stable_sort(expected.begin(), expected.end(), pipeLess);
            } else {
                for (CutPoint& p : expected)
                    p.x += e;
                std::stable_sort(expected.begin(), expected.end(), [S](const CutPoint& a, const CutPoint& b) {
                    return S->radius1 > S->radius2 ? cutpoint_greater_dist(&a, &b) : cutpoint_less_dist(&a, &b);
                });
                for (CutPoint& p : expected)
                    p.x -= e;
            }
            cutpath_sortcrossings(&r, S, 0);
            ASSERT_EQ(r.count(), static_cast<int>(expected.size())) << c.name;
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(r.at(static_cast<int>(i))->tag, expected[i].tag) << c.name << ' ' << i;
        }
    }
}

TEST(CrossingSort, DistanceOrders)
{
    CutPoint a, b;
    a.x = 1.0f;
    b.x = 2.0f;
    EXPECT_TRUE(cutpoint_less_dist(&a, &b));
    EXPECT_FALSE(cutpoint_less_dist(&b, &a));
    EXPECT_TRUE(cutpoint_greater_dist(&b, &a));
    EXPECT_TRUE(cutpoint_less_dist(nullptr, &a));
    EXPECT_FALSE(cutpoint_less_dist(&a, nullptr));
    b.x = -1.0f;  // same distance: param, then z decide
    b.param = 1.0f;
    EXPECT_TRUE(cutpoint_less_dist(&a, &b));
    b.param = 0.0f;
    EXPECT_FALSE(cutpoint_less_dist(&a, &b));
}

TEST(ConeOrdinates, CrossingLiesOnTheRadialOrdinate)
{
    LineJoint t({cone_component(4.0f, 2.0f, 5.0f)});
    ShapeParams* S = t.joint.shape(0);
    // The rim of end 1 around the cone, on the template.
    CutPath rim;
    rim.joint = &t.joint;
    rim.kind = PM_ENDCUT;
    rim.reversed = 0;
    for (int i = 0; i <= 48; ++i) {
        CutPoint p, f;
        S->makePoint(&p, S->radius1, 0.5f, -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 48.0f);
        S->toFlat(&p, &f);
        rim.push(&f);
    }
    CutPath out;
    out.joint = &t.joint;
    const float pos = 0.7f * S->radius1;
    ASSERT_EQ(rim.coneOrdinateCrossings(&out, pos, 0, 0), 1);
    // On the ordinate: the crossing's own angle around the axis is pos / radius1.
    CutPoint c = *out.at(0);
    EXPECT_NEAR(S->flatAngle(&c, 1), 0.7f, 1e-3f);
    EXPECT_EQ(out.at(0)->angle, 0.7f);
    EXPECT_EQ(out.circumference, rim.circumference);
    EXPECT_EQ(rim.ordinateCrossings(&out, pos, 0, 0), 1);  // handed over to the cone
}

}  // namespace
