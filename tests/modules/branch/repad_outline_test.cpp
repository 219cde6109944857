// The pad's outline operations on plain closed lines: straight runs, the
// curve at a distance outside a line (checked against a circle's offset
// circle), and the straightening of concave runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "modules/branch/repad.h"

namespace {

constexpr double PI = 3.14159265358979;

CutPoint point(float x, float y, float z = 0.0f)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.param = 0.5f;
    p.radius = 2.0f;
    p.angle = 0.25f;
    p.tag = 7;
    return p;
}

// A closed circle about (cx, cy) of n + 1 points, the last repeating the
// first, running clockwise as the pad's template lines do.
void circle(CutPath* path, float cx, float cy, float radius, int n)
{
    for (int i = 0; i <= n; ++i) {
        const double a = -2 * PI * (i % n) / n;
        path->pushXYZ(cx + radius * static_cast<float>(std::cos(a)), cy + radius * static_cast<float>(std::sin(a)),
                      0.0f, static_cast<float>(a), 0.0f, 0.0f, 0);
    }
}

}  // namespace

TEST(RepadLineTo, AppendsTheInnerPointsOfTheRunOnly)
{
    const CutPoint from = point(1, 2, 3), to = point(5, -2, 7);
    for (int n : {-1, 0, 1}) {
        CutPath path;
        repad_lineto(&path, from, to, n);
        EXPECT_EQ(path.count(), 0) << n;
    }
    CutPath path;
    path.cachedLength = 3.0f;
    repad_lineto(&path, from, to, 4);
    ASSERT_EQ(path.count(), 3);
    EXPECT_LT(path.cachedLength, -0.9f);
    for (int i = 0; i < 3; ++i) {
        const CutPoint& p = *path.points[static_cast<size_t>(i)];
        const float t = (i + 1) / 4.0f;
        EXPECT_FLOAT_EQ(p.x, 1 + 4 * t);
        EXPECT_FLOAT_EQ(p.y, 2 - 4 * t);
        EXPECT_FLOAT_EQ(p.z, 3 + 4 * t);
        // The fields of the run's start.
        EXPECT_EQ(p.param, 0.5f);
        EXPECT_EQ(p.radius, 2.0f);
        EXPECT_EQ(p.angle, 0.25f);
        EXPECT_EQ(p.tag, 7);
    }
}

TEST(RepadOffsetCurve, ACirclesOffsetIsTheCircleGrownByTheDistance)
{
    struct Case {
        float radius, dist;
        int n;
    };
    for (const Case& c : {Case{2.0f, 0.75f, 60}, Case{5.0f, 2.0f, 24}, Case{1.0f, 0.0f, 40}}) {
        SCOPED_TRACE(c.n);
        CutPath in, out;
        circle(&in, 3.0f, -1.0f, c.radius, c.n);
        // Ends left where the offset puts them: no stretch.
        repad_offsetcurve(&out, &in, c.dist, c.dist, c.dist);
        ASSERT_GE(out.count(), c.n + 1);
        double maxX = -1e9, minX = 1e9;
        // The offset points lie on the grown circle; the points filled in at a
        // corner follow the input's chord, at most its sagitta inside.
        const double sagitta = c.radius * (1 - std::cos(PI / c.n));
        for (const CutPoint* p : out.points) {
            const double r = std::hypot(p->x - 3.0, p->y + 1.0);
            EXPECT_LE(r, c.radius + c.dist + 1e-4);
            EXPECT_GE(r, c.radius + c.dist - sagitta - 1e-4);
            maxX = std::max(maxX, static_cast<double>(p->x));
            minX = std::min(minX, static_cast<double>(p->x));
        }
        EXPECT_NEAR(maxX, 3 + c.radius + c.dist, 1e-3);
        EXPECT_NEAR(minX, 3 - c.radius - c.dist, 1e-3);
    }
}

TEST(RepadOffsetCurve, TheStretchMovesTheAxialEndsToTheirExtensions)
{
    CutPath in, out;
    circle(&in, 0.0f, 0.0f, 2.0f, 72);
    const float dist = 0.5f, right = 1.75f, left = 0.25f;
    repad_offsetcurve(&out, &in, dist, right, left);
    double maxX = -1e9, minX = 1e9, maxY = -1e9, minY = 1e9;
    for (const CutPoint* p : out.points) {
        maxX = std::max(maxX, static_cast<double>(p->x));
        minX = std::min(minX, static_cast<double>(p->x));
        maxY = std::max(maxY, static_cast<double>(p->y));
        minY = std::min(minY, static_cast<double>(p->y));
        EXPECT_FALSE(std::isnan(p->x) || std::isnan(p->y));
    }
    EXPECT_NEAR(maxX, 2 + right, 1e-3);
    EXPECT_NEAR(minX, -2 - left, 1e-3);
    // Round the header (y) the curve keeps the offset distance.
    EXPECT_NEAR(maxY, 2 + dist, 1e-3);
    EXPECT_NEAR(minY, -2 - dist, 1e-3);
}

TEST(RepadOffsetCurve, LinesTooShortOrWithRepeatedPointsGiveNoInvalidPoint)
{
    for (int n : {0, 1, 2}) {
        CutPath in, out;
        for (int i = 0; i < n; ++i)
            in.pushXYZ(static_cast<float>(i), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        repad_offsetcurve(&out, &in, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(out.count(), 0) << n;
    }
    // Neighbours that coincide, and all points in one place.
    CutPath in, out;
    for (const CutPoint& p : {point(0, 0), point(1, 0), point(1, 0), point(1, 0), point(1, 1), point(0, 1),
                              point(0, 0)})
        in.push(&p);
    repad_offsetcurve(&out, &in, 0.5f, 0.5f, 0.5f);
    CutPath same, sameOut;
    for (int i = 0; i < 5; ++i)
        same.pushXYZ(2.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    repad_offsetcurve(&sameOut, &same, 0.5f, 0.5f, 0.5f);
    for (const CutPath* line : {&out, &sameOut}) {
        EXPECT_GT(line->count(), 0);
        for (const CutPoint* p : line->points)
            EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
    }
}

TEST(RepadConvexPath, AConvexLineStaysAsItIsAConcaveRunIsStraightened)
{
    CutPath convex;
    circle(&convex, 1.0f, 1.0f, 3.0f, 36);
    std::vector<CutPoint> before;
    for (const CutPoint* p : convex.points)
        before.push_back(*p);
    repad_convexpath(&convex);
    ASSERT_EQ(convex.count(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(convex.points[i]->x, before[i].x);
        EXPECT_EQ(convex.points[i]->y, before[i].y);
        EXPECT_EQ(convex.points[i]->tag, 0);
    }

    // A square run clockwise with a dent in its top side: the dent's points
    // move onto the straight top.
    CutPath dented;
    for (const CutPoint& p : {point(0, 0), point(0, 4), point(1, 4), point(2, 3), point(3, 4), point(4, 4),
                              point(4, 0), point(0, 0)})
        dented.push(&p);
    repad_convexpath(&dented);
    ASSERT_EQ(dented.count(), 8);
    for (const CutPoint* p : dented.points)
        EXPECT_TRUE(p->y == 0.0f || p->y == 4.0f || p->x == 0.0f || p->x == 4.0f) << p->x << " " << p->y;
    EXPECT_NEAR(dented.points[3]->x, 2.0f, 1e-6);
    EXPECT_NEAR(dented.points[3]->y, 4.0f, 1e-6);
}
