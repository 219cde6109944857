// The drawing-free geometry of the ordinate picture: ring steps, crossings
// of closed lines, near-duplicate crossings and where a number's box goes.
#include "print/ordinate_geometry.h"

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A circle of radius rho in flat coordinates on a pipe of radius r, centred
// at (axial cx, arc 0), as a closed template line of n + 1 points.
void circleOnPipe(CutPath* line, float r, float cx, float rho, int n)
{
    for (int i = 0; i <= n; ++i) {
        const float phi = GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(n);
        const float y = rho * std::sin(phi);
        line->pushXYZ(cx + rho * std::cos(phi), y, 0, phi, r, y / r, 0);
    }
    line->kind = PM_HOLECUT;
}

}  // namespace

TEST(OrdinateRingStep, HalvesUntilTheRangeHoldsIt)
{
    const float twoDegrees = GEOM_PI * 2 / 180;
    struct Case {
        int K;
        float lo, hi;
        float step;
    } cases[] = {
        {360, -GEOM_PI, GEOM_PI, GEOM_TWO_PI},  // a cylinder's end cut: one step round
        {2, -GEOM_PI, GEOM_PI, twoDegrees},
        {2, 0, 0.02f, twoDegrees / 2},
        {2, 0.5f, 0.51f, twoDegrees / 4},
        {360, 0, 1, GEOM_TWO_PI / 8},
    };
    for (const Case& c : cases) {
        const float step = ordinate_ringstep(c.K, c.lo, c.hi);
        EXPECT_FLOAT_EQ(step, c.step) << c.K << " " << c.hi;
        EXPECT_LE(step, c.hi - c.lo);
    }
    // An empty, reversed or unknown range has no ring and must not loop.
    const float none[][2] = {{1, 1}, {3, -3}, {kNaN, 1}, {-kInf, kInf}, {0, kNaN}};
    for (const auto& r : none)
        EXPECT_EQ(ordinate_ringstep(2, r[0], r[1]), 0) << r[0] << " " << r[1];
    // A range far below any usual step still ends with a usable step.
    const float tiny = ordinate_ringstep(2, 1, 1 + 1e-7f);
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, 1e-5f);
}

// An ordinate through a circular hole meets it twice; both crossings lie on
// the circle (up to the chord of its polygon) at the ordinate's arc.
TEST(OrdinateClosedCrossings, TwoCrossingsOfAHoleLieOnItsOutline)
{
    const PipeParams pipe = make_pipe(2);
    CutPath hole;
    circleOnPipe(&hole, 2, 5, 1, 72);
    const float chordSag = 1 - std::cos(GEOM_PI / 72);
    for (float arc : {0.05f, 0.4f, -0.7f, 0.95f}) {
        CutPoint out[ORDINATE_CROSSINGS_MAX];
        const float a = arc / 2;
        ASSERT_EQ(ordinate_closedcrossings(hole, pipe, a, 3, out), 2) << arc;
        float lo = out[0].x, hi = out[1].x;
        if (lo > hi)
            std::swap(lo, hi);
        for (const CutPoint& c : {out[0], out[1]}) {
            EXPECT_NEAR(c.y, arc, 1e-5);
            EXPECT_NEAR(std::hypot(c.x - 5, c.y), 1, chordSag + 1e-5) << arc;
            EXPECT_EQ(c.param, 3);
            EXPECT_EQ(c.radius, 2);
            EXPECT_NEAR(c.angle, a, 1e-6);
            EXPECT_EQ(c.z, 0);
        }
        EXPECT_LT(lo, 5);
        EXPECT_GT(hi, 5);
    }
    // Beside the hole: nothing.
    CutPoint out[ORDINATE_CROSSINGS_MAX];
    EXPECT_EQ(ordinate_closedcrossings(hole, pipe, 0.6f, 0, out), 0);
}

TEST(OrdinateClosedCrossings, HoleAcrossTheSeamIsCrossedOnTheOrdinatesTurn)
{
    // The same hole moved half a turn: its points run continuously past +pi
    // (as the continuous copy holds them); the ordinate at -3.0 rad meets it.
    const PipeParams pipe = make_pipe(2);
    CutPath hole;
    for (int i = 0; i <= 72; ++i) {
        const float phi = GEOM_TWO_PI * static_cast<float>(i) / 72;
        const float y = 2 * GEOM_PI + std::sin(phi);
        hole.pushXYZ(5 + std::cos(phi), y, 0, phi, 2, y / 2, 0);
    }
    hole.kind = PM_HOLECUT;
    CutPoint out[ORDINATE_CROSSINGS_MAX];
    ASSERT_EQ(ordinate_closedcrossings(hole, pipe, -3.0f, 0, out), 2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_NEAR(out[c].y, -6.0f, 1e-4);
        EXPECT_NEAR(out[c].angle, -3.0f, 1e-5);
        EXPECT_NEAR(std::hypot(out[c].x - 5, -6.0f + 2 * GEOM_PI), 1, 2e-3);
    }
}

// A zigzag crossing the ordinate six times: only the first four found are
// written, nothing past the four slots.
TEST(OrdinateClosedCrossings, FifthAndLaterCrossingsAreLeftOut)
{
    const PlateParams plate = make_plate(2);
    CutPath zigzag;
    for (int i = 0; i <= 6; ++i)
        zigzag.pushXYZ(static_cast<float>(i), i % 2 ? 1.0f : -1.0f, 0, 0, 2, i % 2 ? 1.0f : -1.0f, 0);
    zigzag.kind = PM_PLUGCUT;
    CutPoint out[ORDINATE_CROSSINGS_MAX + 1];
    out[ORDINATE_CROSSINGS_MAX].x = 123;
    ASSERT_EQ(ordinate_closedcrossings(zigzag, plate, 0.0f, 1, out), ORDINATE_CROSSINGS_MAX);
    for (int c = 0; c < ORDINATE_CROSSINGS_MAX; ++c)
        EXPECT_NEAR(out[c].x, c + 0.5f, 1e-6) << c;
    EXPECT_EQ(out[ORDINATE_CROSSINGS_MAX].x, 123);
}

TEST(OrdinateClosedCrossings, ASeamJumpIsNoSegment)
{
    // Two points either side of the seam, far apart in angle: no crossing at 0.
    const PipeParams pipe = make_pipe(1);
    CutPath line;
    line.pushXYZ(1, -3.0f, 0, 0, 1, -3.0f, 0);
    line.pushXYZ(2, 3.0f, 0, 0, 1, 3.0f, 0);
    line.kind = PM_HOLECUT;
    CutPoint out[ORDINATE_CROSSINGS_MAX];
    EXPECT_EQ(ordinate_closedcrossings(line, pipe, 0.0f, 0, out), 0);
}

TEST(OrdinateCrossingCleanup, NearDuplicatesAreErased)
{
    auto at = [](float x, float y) { return CutPoint{x, y, 0, 0, 1, 0, 0}; };
    struct Case {
        int n;
        CutPoint in[4];
        bool kept[4];
    } cases[] = {
        {2, {at(1, 1), at(1.005f, 0.995f)}, {false, false}},
        {2, {at(1, 1), at(1.02f, 1)}, {true, true}},      // apart in x
        {2, {at(1, 1), at(1, 1.011f)}, {true, true}},     // apart in y
        {3, {at(1, 1), at(3, 1), at(1.009f, 1)}, {false, true, false}},
        {1, {at(1, 1)}, {true}},                          // never compared with itself
    };
    for (const Case& c : cases) {
        CutPoint list[4];
        std::copy(c.in, c.in + 4, list);
        ordinate_erasenear(list, c.n, 0.01f);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(!std::isnan(list[i].x), c.kept[i]) << c.n << " " << i;
            EXPECT_EQ(!std::isnan(list[i].y), c.kept[i]) << c.n << " " << i;
        }
    }
}

// Wherever the base line runs, the number's box touches it with one corner
// just past the base point, towards the next one, and lies wholly on one
// side of it: the side of the tick in the direction of travel.
TEST(OrdinateNumberBox, SitsBesideTheBaseLineOnTheTicksSide)
{
    const float w = 0.38f, h = 0.26f;
    const CutPoint n1{2.0f, 1.0f, 0, 0, 0, 0, 0};  // x axial (v), y arc (u)
    for (float t : {1.0f, -1.0f})
        for (float dU : {0.7f, -0.7f, 2.0f, -0.2f})
            for (float dV : {0.5f, -0.5f, 1.5f, -0.1f}) {
                CutPoint n2 = n1;
                n2.y += dU;
                n2.x += dV;
                float u = 0, v = 0;
                ordinate_numbercorner(t, n1, n2, w, h, 0.3f, &u, &v);
                const float corners[4][2] = {{u, v}, {u + w, v}, {u, v + h}, {u + w, v + h}};
                // Signed distance (in v) above the base line through n1.
                auto side = [&](float cu, float cv) { return (cv - n1.x) - dV / dU * (cu - n1.y); };
                const float wanted = (t >= 0) == (dU > 0) ? 1.0f : -1.0f;
                int onLine = 0;
                for (const auto& c : corners) {
                    const float s = side(c[0], c[1]);
                    EXPECT_GE(s * wanted, -1e-5f) << t << " " << dU << " " << dV;
                    if (std::fabs(s) < 1e-5f) {
                        ++onLine;
                        // Past the base point, towards the next one.
                        const float along = ((c[0] - n1.y) * dU + (c[1] - n1.x) * dV) / (dU * dU + dV * dV);
                        EXPECT_GE(along, -1e-5f) << t << " " << dU << " " << dV;
                    }
                }
                EXPECT_EQ(onLine, 1) << t << " " << dU << " " << dV;
            }
}

TEST(OrdinateNumberBox, StraightBaseLinesPutTheBoxAtTheBase)
{
    const CutPoint n1{2.0f, 1.0f, 0, 0, 0, 0, 0};
    CutPoint along = n1;
    along.y += 0.5f;  // a pipe's base line: constant axial position
    CutPoint across = n1;
    across.x += 0.5f;
    for (const CutPoint& n2 : {along, across, n1}) {
        float u = 0, v = 0;
        ordinate_numbercorner(1, n1, n2, 0.24f, 0.26f, 0.3f, &u, &v);
        EXPECT_EQ(u, 1.0f);
        EXPECT_EQ(v, 2.0f);
        ordinate_numbercorner(-1, n1, n2, 0.24f, 0.26f, 0.3f, &u, &v);
        EXPECT_EQ(u, 1.0f);
        EXPECT_FLOAT_EQ(v, 1.7f);  // raised above a tick that points up
    }
}

TEST(OrdinateNumberBox, CornerInsideCountsAsOverlapBoundsIncluded)
{
    const NumberBox prev{0, 0, 1, 1};
    EXPECT_TRUE(prev.holdsCornerOf({0.5f, 0.5f, 2, 2}));
    EXPECT_TRUE(prev.holdsCornerOf({1, 1, 2, 2}));        // touching corner
    EXPECT_TRUE(prev.holdsCornerOf({-1, 0.2f, 0, 0.8f})); // touching edge
    EXPECT_FALSE(prev.holdsCornerOf({1.01f, 0, 2, 1}));
    EXPECT_FALSE(prev.holdsCornerOf({0.2f, 1.5f, 0.8f, 2}));
}
