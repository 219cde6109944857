// Polar conversion, intersections, distances and chord sagittas. Where a helper finds a
// point, the point is checked against the definition of what was asked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"

namespace {

CutPoint P(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

TEST(ToPolar, AngleConventions)
{
    struct Case {
        const char* name;
        float x, y, r, angle;
    } cases[] = {
        {"origin", 0, 0, 0, GEOM_HALF_PI},
        {"down", 0, -1, 1, 4.712389f},
        {"left", -1, 0, 1, GEOM_PI},
        {"right", 2, 0, 2, 0},
        {"up", 0, 3, 3, GEOM_HALF_PI},
        {"third quadrant", -1, -1, std::sqrt(2.0f), 5.0f * GEOM_PI / 4.0f},
    };
    for (const Case& c : cases) {
        float r = -1, a = -1;
        to_polar(&r, &a, c.x, c.y);
        EXPECT_FLOAT_EQ(r, c.r) << c.name;
        EXPECT_FLOAT_EQ(a, c.angle) << c.name;
        EXPECT_GT(a, -GEOM_HALF_PI) << c.name;
        EXPECT_LE(a, 1.5f * GEOM_PI) << c.name;
    }
    float a = 0;
    to_polar(nullptr, &a, -1, 0);  // r may be left out
    EXPECT_FLOAT_EQ(a, GEOM_PI);
}

TEST(ToPolar, FromPolarInverts)
{
    for (float t = -1.4f; t < 4.6f; t += 0.37f) {
        float x, y, r, a;
        from_polar(&x, &y, 2.5f, t);
        to_polar(&r, &a, x, y);
        EXPECT_NEAR(r, 2.5f, 1e-5f);
        EXPECT_NEAR(a, t, 1e-5f) << "angle " << t;
    }
}

TEST(AngleNear, ComponentFrameAndReference)
{
    // a = r sin t, b = r cos t gives t.
    float r = 0;
    EXPECT_NEAR(angle_near(&r, 2 * std::sin(0.7f), 2 * std::cos(0.7f), 0), 0.7f, 1e-6f);
    EXPECT_FLOAT_EQ(r, 2);
    EXPECT_FLOAT_EQ(angle_near(nullptr, 0, -1, -3), -GEOM_PI);
    EXPECT_FLOAT_EQ(angle_near(nullptr, 0, -1, 0), GEOM_PI);
    // Range (-pi, pi] without a reference; moved one turn toward a far reference.
    EXPECT_NEAR(angle_near(nullptr, -1, -1, 0), -0.75f * GEOM_PI, 1e-6f);
    EXPECT_NEAR(angle_near(nullptr, -1, -1, 3), 1.25f * GEOM_PI, 1e-6f);
}

TEST(SignsAndExtremes, Values)
{
    EXPECT_EQ(sign_i(-5), -1);
    EXPECT_EQ(sign_i(0), 0);
    EXPECT_EQ(sign_i(3), 1);
    EXPECT_EQ(sign_f(-0.5f), -1.0f);
    EXPECT_EQ(sign_f(0.0f), 0.0f);
    EXPECT_EQ(sign_f(2.0f), 1.0f);
    EXPECT_EQ(min_f(1, 2), 1);
    EXPECT_EQ(max_f(1, 2), 2);
}

TEST(SpaceLines, LinePlaneIntersectLiesOnPlaneAndLine)
{
    const CutPoint P0 = P(1, 2, 3), P1 = P(4, -1, 7), Q = P(0, 0, 5), N = P(0.3f, -0.2f, 1.0f);
    CutPoint out;
    CutPoint src = P0;
    src.tag = 9;
    src.param = 1.5f;
    const float t = line_plane_intersect(&out, src, P1, Q, N);
    EXPECT_NEAR(plane_distance(N, Q, out), 0.0f, 1e-5f);
    EXPECT_NEAR(point_line_distance3(P0, P1, out), 0.0f, 1e-4f);
    EXPECT_NEAR(out.x, P0.x + t * (P1.x - P0.x), 1e-5f);
    EXPECT_EQ(out.tag, 9);
    EXPECT_EQ(out.param, 1.5f);
    // Parallel to the plane: no finite parameter.
    EXPECT_FALSE(std::isfinite(line_plane_intersect(nullptr, P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), P(0, 0, 1))));
}

TEST(SpaceLines, PointLineDistanceAndPlaneDistance)
{
    EXPECT_NEAR(point_line_distance3(P(0, 0, 0), P(0, 0, 10), P(3, 4, 7)), 5.0f, 1e-6f);
    EXPECT_NEAR(plane_distance(P(0, 0, 1), P(0, 0, 2), P(5, 5, -1)), -3.0f, 1e-6f);
}

// The three distances of a triangle's corners from the other two's lines,
// worked out together, are point_line_distance3's bit for bit, for
// triangles of every shape: flat, tiny, huge, with a corner twice (no line)
// and with a coordinate missing; and a right triangle gives its heights.
TEST(SpaceLines, TriangleDistancesAreThePointLineDistancesBitForBit)
{
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        CutPoint Q, P, L;
    };
    const Case cases[] = {
        {"right", P(0, 0, 0), P(4, 0, 0), P(0, 3, 0)},
        {"skew", P(1.3f, -2.7f, 0.25f), P(-0.6f, 4.1f, 9.5f), P(3.3f, 3.3f, -7.1f)},
        {"nearly flat", P(0, 0, 0), P(1, 1e-6f, 0), P(2, 0, 1e-7f)},
        {"tiny", P(1e-20f, 2e-20f, 0), P(-3e-20f, 1e-20f, 5e-21f), P(4e-20f, -1e-20f, 0)},
        {"huge", P(1e18f, -2e18f, 3e17f), P(-1e18f, 5e17f, 0), P(2e18f, 2e18f, -1e18f)},
        {"a corner twice", P(1, 2, 3), P(1, 2, 3), P(4, 5, -6)},
        {"negative zeros", P(-0.0f, 0, -0.0f), P(0, -0.0f, 1), P(-0.0f, 1, -0.0f)},
        {"a coordinate missing", P(0, 0, 0), P(nan, 1, 0), P(0, 1, 2)},
    };
    const auto bits = [](float f) {
        unsigned u = 0;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (const Case& k : cases) {
        float d[3];
        triangle_line_distances3(k.Q, k.P, k.L, d);
        EXPECT_EQ(bits(d[0]), bits(point_line_distance3(k.Q, k.P, k.L))) << k.name;
        EXPECT_EQ(bits(d[1]), bits(point_line_distance3(k.Q, k.L, k.P))) << k.name;
        EXPECT_EQ(bits(d[2]), bits(point_line_distance3(k.L, k.P, k.Q))) << k.name;
    }
    // Legs 4 and 3, hypotenuse 5: the corners' distances are 3, 4 and 12/5.
    float d[3];
    triangle_line_distances3(P(0, 0, 0), P(4, 0, 0), P(0, 3, 0), d);
    EXPECT_FLOAT_EQ(d[0], 3.0f);
    EXPECT_FLOAT_EQ(d[1], 4.0f);
    EXPECT_FLOAT_EQ(d[2], 2.4f);
}

TEST(SpaceLines, LineLineClosestSkewAndParallel)
{
    // Skew lines: x axis and a line along y at z = 2 through x = 3.
    float s = 0, t = 0;
    const float d = line_line_closest(&s, &t, P(0, 0, 0), P(1, 0, 0), P(3, -1, 2), P(3, 1, 2));
    EXPECT_NEAR(d, 2.0f, 1e-6f);
    EXPECT_NEAR(s, 3.0f, 1e-6f);
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    // Parallel lines: s = 0 and the distance between them.
    const float dp = line_line_closest(&s, &t, P(0, 0, 0), P(2, 0, 0), P(5, 3, 4), P(7, 3, 4));
    EXPECT_EQ(s, 0.0f);
    EXPECT_NEAR(dp, 5.0f, 1e-5f);
    EXPECT_NEAR(t, -2.5f, 1e-5f);  // the foot of P0 on the second line
}

TEST(SegIntersect, CrossingTouchParallelCollinear)
{
    float x = 7, y = 7, t = 7;
    // A plain crossing: the point lies on both segments.
    ASSERT_EQ(seg_intersect(0, 0, 4, 4, 0, 4, 4, 0, &x, &y, &t), 1);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // Touching at an end within 1e-5 of parameter 1.
    ASSERT_EQ(seg_intersect(0, 0, 1, 0, 1.000005f, -1, 1.000005f, 1, &x, &y, &t), 1);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    // Clearly beyond the end.
    x = y = t = 7;
    EXPECT_EQ(seg_intersect(0, 0, 1, 0, 1.1f, -1, 1.1f, 1, &x, &y, &t), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(t, 0);
    // Parallel, also with equal direction vectors: 0 with outputs 0.
    x = y = t = 7;
    EXPECT_EQ(seg_intersect(0, 0, 1, 0, 0, 1, 1, 1, &x, &y, &t), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(seg_intersect(0, 0, 2, 0, 5, 3, 6, 3, &x, &y, &t), 0);
    // Collinear overlapping.
    x = y = t = 7;
    EXPECT_EQ(seg_intersect(0, 0, 2, 0, 1, 0, 3, 0, &x, &y, &t), 2);
    EXPECT_EQ(x, 0);
}

TEST(SegIntersect, HalfOpenVariants)
{
    float x = 0, y = 0, ub = 0, ua = 0;
    // Meeting exactly at parameter 1 of either segment: -1.
    EXPECT_EQ(seg_intersect_t(&x, &y, 0, 0, 1, 0, 1, -1, 1, 1), -1.0f);
    EXPECT_EQ(seg_intersect_t(&x, &y, 0, 0, 2, 0, 1, -1, 1, 0), -1.0f);
    // Parameter 0 is inside.
    EXPECT_EQ(seg_intersect_t(&x, &y, 0, 0, 1, 0, 0, -1, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(seg_intersect_t(&x, &y, 0, 0, 4, 0, 1, -1, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(seg_intersect_t(nullptr, nullptr, 0, 0, 1, 0, 0, 1, 1, 1), -2.0f);
    // tu does not test ub.
    EXPECT_FLOAT_EQ(seg_intersect_tu(&ub, &x, &y, 0, 0, 4, 0, 1, 5, 1, 6), 0.25f);
    EXPECT_FLOAT_EQ(ub, -5.0f);
    EXPECT_EQ(seg_intersect_tu(&ub, &x, &y, 0, 0, 4, 0, 8, 5, 8, 6), -1.0f);
    EXPECT_FLOAT_EQ(seg_intersect_tu2(&ua, &ub, &x, &y, 0, 0, 4, 0, 1, -1, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(ua, 0.25f);
    EXPECT_FLOAT_EQ(ub, 0.5f);
    EXPECT_EQ(seg_intersect_tu2(&ua, &ub, &x, &y, 0, 0, 1, 1, 2, 2, 3, 3), -2.0f);
}

TEST(SegIntersect, LineIntersectInfiniteLines)
{
    float x = 9, y = 9;
    const float ua = line_intersect(&x, &y, 0, 0, 1, 0, 3, -1, 3, 1);
    EXPECT_FLOAT_EQ(ua, 3);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 0);
    x = y = 9;
    EXPECT_TRUE(std::isnan(line_intersect(&x, &y, 0, 0, 1, 0, 0, 1, 1, 1)));
    EXPECT_EQ(x, 9);  // nothing written
}

TEST(SegIntersect, GemsRoundsAndRejects)
{
    float x = 0, y = 0;
    ASSERT_EQ(seg_intersect_gems(0, 0, 10, 10, 0, 10, 10, 0, &x, &y), 1);
    EXPECT_NEAR(x, 5.0f, 0.5f);
    EXPECT_NEAR(y, 5.0f, 0.5f);
    EXPECT_EQ(seg_intersect_gems(0, 0, 1, 1, 5, 5, 6, 7, &x, &y), 0);
    EXPECT_EQ(seg_intersect_gems(0, 0, 4, 0, 2, 0, 6, 0, &x, &y), 2);
}

TEST(PlaneDistances, SignedAndSegment)
{
    EXPECT_FLOAT_EQ(dot2(1, 2, 3, 4), 11);
    EXPECT_FLOAT_EQ(dist2(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(line_signed_distance(0, 2, -1, 0, 1, 0), 2);    // left
    EXPECT_FLOAT_EQ(line_signed_distance(0, -2, -1, 0, 1, 0), -2);  // right
    EXPECT_EQ(line_signed_distance(3, 3, 1, 1, 1, 1), 999999.0f);
    EXPECT_FLOAT_EQ(point_seg_distance(-3, 4, 0, 0, 10, 0), 5);   // before the start
    EXPECT_FLOAT_EQ(point_seg_distance(13, 4, 0, 0, 10, 0), 5);   // past the end
    EXPECT_FLOAT_EQ(point_seg_distance(5, -2, 0, 0, 10, 0), 2);   // beside
}

TEST(SegCrossPoint, InterpolatesAlongTheTemplateSegment)
{
    const float A[2] = {2, -5}, B[2] = {2, 5};
    CutPoint Pp = P(0, 0, 0), Qq = P(4, 2, 0);
    Pp.angle = 1.0f;
    Qq.angle = 2.0f;
    Pp.param = 10;
    Qq.param = 20;
    Pp.radius = 3;
    CutPoint out;
    out.tag = 42;
    out.z = 5;
    const float d = seg_cross_point(&out, A, B, &Pp, &Qq);
    EXPECT_FLOAT_EQ(out.x, 2);
    EXPECT_FLOAT_EQ(out.y, 1);
    EXPECT_FLOAT_EQ(d, 6);  // from A
    EXPECT_FLOAT_EQ(out.angle, 1.5f);
    EXPECT_FLOAT_EQ(out.param, 15);
    EXPECT_EQ(out.radius, 3);
    EXPECT_EQ(out.z, 0);
    EXPECT_EQ(out.tag, 42);  // not written
    // Vertical template segment interpolates by y.
    CutPoint V0 = P(2, 0, 0), V1 = P(2, 4, 0);
    V1.angle = 4;
    const float H0[2] = {0, 1}, H1[2] = {4, 1};
    EXPECT_FLOAT_EQ(seg_cross_point(&out, H0, H1, &V0, &V1), 2);
    EXPECT_FLOAT_EQ(out.angle, 1);
    // No crossing, collinear.
    const float F0[2] = {10, 10}, F1[2] = {11, 11};
    EXPECT_EQ(seg_cross_point(&out, F0, F1, &V0, &V1), -1.0f);
    const float C0[2] = {2, 1}, C1[2] = {2, 3};
    EXPECT_EQ(seg_cross_point(&out, C0, C1, &V0, &V1), -2.0f);
}

TEST(SegCircle, ParametersMeetTheCircle)
{
    float t2 = 0;
    const float t1 = seg_circle(&t2, -0.5f, 0.2f, 0.5f, 0.2f, 2.0f);  // wholly inside
    EXPECT_LT(t1, 0.0f);
    EXPECT_GT(t2, 1.0f);
    for (float t : {t1, t2}) {
        const float x = -0.5f + t, y = 0.2f;
        EXPECT_NEAR(x * x + y * y, 4.0f, 1e-4f);
    }
    EXPECT_TRUE(std::isnan(seg_circle(&t2, 3, 3, 4, 3, 1)));  // misses
    EXPECT_TRUE(std::isnan(t2));
    EXPECT_TRUE(std::isnan(seg_circle(&t2, 1, 1, 1, 1, 5)));  // a point
}

TEST(Circles, CircleCircleAndCircumcircle)
{
    float x1, y1, x2, y2;
    const float q = circle_circle(&x1, &y1, &x2, &y2, 0, 0, 5, 8, 0, 5);
    EXPECT_FLOAT_EQ(q, 0.75f);  // half chord 3 over distance 4
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        EXPECT_NEAR(std::hypot(x, y), 5.0f, 1e-5f);
        EXPECT_NEAR(std::hypot(x - 8, y), 5.0f, 1e-5f);
    }
    EXPECT_TRUE(std::isnan(circle_circle(nullptr, nullptr, nullptr, nullptr, 0, 0, 1, 10, 0, 1)));
    EXPECT_TRUE(std::isnan(circle_circle(nullptr, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0, 1)));

    const float A[2] = {1, 0}, B[2] = {0, 3}, C[2] = {-2, -1};
    float centre[2] = {0, 0};
    const float r = circumcircle(centre, A, B, C);
    for (const float* p : {A, B, C})
        EXPECT_NEAR(std::hypot(p[0] - centre[0], p[1] - centre[1]), r, 1e-5f);
}

TEST(ChordSagitta, QuarterTurnAndWholeTurn)
{
    EXPECT_NEAR(chord_sagitta(1.0f, 4), 1.0f, 1e-6f);
    EXPECT_NEAR(chord_sagitta(1.0f, 1), 0.0f, 1e-6f);
    EXPECT_NEAR(chord_sagitta(2.0f, 2), 4.0f, 1e-6f);
}

}  // namespace
