// The pipe part builder: the part's extent, its closed wall with cut and end
// faces, the grid of strips, end cuts and clamping, and bad input.
#include "model3d/part_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "geometry/path_kinds.h"
#include "mesh_checks.h"
#include "model3d/part_build.h"
#include "wall_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.14159265358979;

int build(WallJoint& w, int steps, float* low, float* high, int lowMode = EM_EXTEND, int highMode = EM_EXTEND,
          int component = 0, int flags = 0)
{
    return model3d_buildpart(&w.line.joint, 0, component, steps, nullptr, low, high, lowMode, highMode, flags);
}

// Distinct angles around the axis of the vertices of one colour lying
// farther out than leastRadial, sorted.
std::vector<double> distinct_angles(const std::vector<CutPoint>& mesh, unsigned colour, double leastRadial)
{
    std::vector<double> a;
    for (const CutPoint& p : mesh)
        if (static_cast<unsigned>(scene_vertex_colour(p)) == colour && radial(p) > leastRadial)
            a.push_back(std::atan2(double(p.x), double(p.y)));
    std::sort(a.begin(), a.end());
    std::vector<double> u;
    for (double v : a)
        if (u.empty() || v - u.back() > 1e-5)
            u.push_back(v);
    return u;
}

// Σ sin Δθ over the distinct angles of the vertices of one colour, a full turn.
double polygon_sum(const std::vector<CutPoint>& mesh, unsigned colour)
{
    const std::vector<double> u = distinct_angles(mesh, colour, 0.9);
    double s = 0;
    for (size_t i = 1; i < u.size(); ++i)
        s += std::sin(u[i] - u[i - 1]);
    s += std::sin(u.front() + 2 * PI - u.back());
    return s;
}

TEST(PartBuilder, ExtentTable)
{
    struct Case {
        int lowMode, highMode;
        float low, high, wantLow, wantHigh;
    };
    for (const Case& c : {Case{EM_EXTEND, EM_EXTEND, 0.0f, 10.0f, -1.0f, 10.0f},
                          Case{EM_FIXED, EM_EXTEND, 0.0f, 10.0f, 0.0f, 10.0f},
                          Case{EM_EXTEND, EM_EXTEND, -3.0f, 4.0f, -3.0f, 4.0f},
                          Case{EM_CLAMP, EM_FIXED, 0.5f, 2.0f, 0.5f, 2.0f}}) {
        WallJoint w;
        float low = c.low, high = c.high;
        EXPECT_EQ(build(w, 90, &low, &high, c.lowMode, c.highMode), 0);
        EXPECT_EQ(low, c.wantLow);
        EXPECT_EQ(high, c.wantHigh);
        double zMin = 1e9, zMax = -1e9;
        for (const CutPoint& p : w.mesh()) {
            zMin = std::min(zMin, double(p.z));
            zMax = std::max(zMax, double(p.z));
        }
        EXPECT_NEAR(zMin, c.wantLow, 1e-5);
        EXPECT_NEAR(zMax, c.wantHigh, 1e-5);
    }
}

// A plain pipe is a closed tube with the exact polygonal volume; its grid
// has the uniform positions plus the axis strip's two.
TEST(PartBuilder, PlainPipeIsAClosedTubeOfTheExactVolume)
{
    for (const int steps : {90, 25, 150}) {
        SCOPED_TRACE(steps);
        WallJoint w(1.0f, 0.2f);
        float low = 0.0f, high = 10.0f;
        build(w, steps, &low, &high);
        const auto& mesh = w.mesh();
        ASSERT_FALSE(mesh.empty());
        EXPECT_EQ(unpaired_edges(mesh, 0, mesh.size(), 1e-5f), 0);
        const int even = steps - steps % 2;
        const auto h = colour_histogram(mesh);
        EXPECT_EQ(h.at(0xFFDCDCDCu), 2 * (even + 2));  // two triangles per strip
        EXPECT_EQ(h.at(0xFF6E6E6Eu), 2 * (even + 2));
        EXPECT_GT(h.at(0xFF1E1E1Eu), 0);
        EXPECT_EQ(h.size(), 3u);
        // The positions: uniform steps of 2 pi / even and the strip at +-1/90.
        double sum = 0;
        std::vector<double> a;
        for (int j = 0; j <= even; ++j)
            if (j != even / 2)
                a.push_back(-PI + 2 * PI * j / even);
        for (double v : {0.0, -1.0 / 90, 1.0 / 90})
            a.push_back(v);
        std::sort(a.begin(), a.end());
        for (size_t i = 1; i < a.size(); ++i)
            sum += std::sin(a[i] - a[i - 1]);
        const double want = -0.5 * 11.0 * (1.0 - 0.64) * sum;
        EXPECT_NEAR(signed_volume(mesh), want, 1e-4 * std::fabs(want));
        for (const CutPoint& p : mesh) {
            ASSERT_TRUE(finite_point(p));
            const double rr = radial(p);
            if (static_cast<unsigned>(scene_vertex_colour(p)) != 0xFF1E1E1Eu) {
                EXPECT_TRUE(std::fabs(rr - 1.0) < 1e-5 || std::fabs(rr - 0.8) < 1e-5) << rr;
            }
        }
    }
}

TEST(PartBuilder, AnnotateColoursTheTwoAxisStripsInsideAndOut)
{
    WallJoint w(1.0f, 0.2f);
    w.line.settings["Annotate"] = "1";
    w.line.settings["LineColorAxis"] = "102030";
    float low = 0.0f, high = 10.0f;
    build(w, 90, &low, &high);
    const auto h = colour_histogram(w.mesh());
    EXPECT_EQ(h.at(0xFF102030u), 2 * 2 * 2);  // two strips, two surfaces, two triangles
    EXPECT_EQ(h.at(0xFFDCDCDCu), 2 * 90);
    for (size_t i = 0; i + 3 <= w.mesh().size(); i += 3) {
        if (static_cast<unsigned>(scene_vertex_colour(w.mesh()[i])) != 0xFF102030u)
            continue;
        for (int k = 0; k < 3; ++k) {
            const CutPoint& p = w.mesh()[i + k];
            EXPECT_LE(std::fabs(std::atan2(p.x, p.y)), 1.0 / 90 + 1e-5);
        }
    }
}

TEST(PartBuilder, RenderColourMarkerRecoloursOnlyItsComponentsOuterWall)
{
    WallJoint w(1.0f, 0.2f, 2);
    w.line.joint.addMessage(static_cast<int>((2u << 16) | 0x80000000u), "-RenderColor");
    for (int c = 0; c < 2; ++c) {
        float low = 0.0f, high = 5.0f;
        build(w, 50, &low, &high, EM_EXTEND, EM_EXTEND, c);
    }
    const auto h0 = colour_histogram(w.mesh(0));
    const auto h1 = colour_histogram(w.mesh(1));
    EXPECT_EQ(h0.count(0xFFFA7878u), 0u);
    EXPECT_GT(h0.at(0xFFDCDCDCu), 0);
    EXPECT_EQ(h1.count(0xFFDCDCDCu), 0u);
    EXPECT_EQ(h1.at(0xFFFA7878u), h0.at(0xFFDCDCDCu));
    EXPECT_EQ(h1.at(0xFF6E6E6Eu), h0.at(0xFF6E6E6Eu));
}

// A square end cut at x = 3: lowCut, no vertex below it, the walls on r and
// ri, the mesh still closed, and the volume of the shortened tube.
std::vector<CutPoint> ring(float x, float r, int n, float tilt = 0.0f)
{
    std::vector<CutPoint> pts;
    for (int j = 0; j <= n; ++j) {
        const float y = -3.1415927f * r + 2.0f * 3.1415927f * r * static_cast<float>(j) / static_cast<float>(n);
        pts.push_back(flat_point(x + tilt * std::sin(y / r), y, r));
    }
    return pts;
}

TEST(PartBuilder, LowEndCutTrimsThePartAndStaysClosed)
{
    for (const float tilt : {0.0f, 0.5f}) {
        SCOPED_TRACE(tilt);
        WallJoint w(1.0f, 0.2f);
        w.addView(ring(3.0f, 1.0f, 90, tilt), PM_ENDCUT, 0);
        float low = 0.0f, high = 10.0f;
        build(w, 90, &low, &high);
        const auto& mesh = w.mesh();
        ASSERT_FALSE(mesh.empty());
        EXPECT_EQ(low, std::fmin(3.0f - tilt - 1.0f, -1.0f));
        for (const CutPoint& p : mesh) {
            ASSERT_TRUE(finite_point(p));
            const double rr = radial(p);
            EXPECT_TRUE(std::fabs(rr - 1.0) < 1e-5 || std::fabs(rr - 0.8) < 1e-5) << rr;
            // On the kept side of the cut, which runs round the pipe at x = 3 + tilt sin a.
            const double a = std::atan2(double(p.x), double(p.y));
            EXPECT_GE(p.z, 3.0 + tilt * std::sin(a) - 0.02) << p.x << " " << p.y << " " << p.z;
        }
        const auto h = colour_histogram(mesh);
        EXPECT_GT(h.at(0xFF2828C8u), 0);
        EXPECT_EQ(unpaired_edges(mesh, 0, mesh.size(), 1e-5f), 0);
        const double sum = polygon_sum(mesh, 0xFFDCDCDCu);
        const double want = -0.5 * (1.0 - 0.64) * sum * (10.0 - 3.0);
        EXPECT_NEAR(signed_volume(mesh), want, 5e-3 * std::fabs(want));
    }
}

TEST(PartBuilder, EndCutDecisionTable)
{
    struct Case {
        int kind, reversed, flip, lines;
        int lowCut, highCut, startLevel;
    };
    for (const Case& c : {Case{PM_ENDCUT, 0, 0, 1, 1, 0, 0}, Case{PM_ENDCUT, 1, 0, 1, 0, 1, 0},
                          Case{PM_ENDCUT, 0, 1, 1, 0, 1, 0}, Case{PM_ENDCUT, 0, 0, 2, 1, 0, -1},
                          Case{PM_PLUGCUT, 0, 0, 1, 1, 1, 0}}) {
        WallJoint w(1.0f, 0.2f);
        for (int i = 0; i < c.lines; ++i)
            w.addView(ring(3.0f + 2.0f * i, 1.0f, 36), c.kind, c.reversed, 0, i, c.flip);
        PartBuild b;
        float low = 0.0f, high = 10.0f;
        model3d_buildpart(&w.line.joint, 0, 0, 36, nullptr, &low, &high, EM_EXTEND, EM_EXTEND, 0, &b);
        EXPECT_EQ(b.lowCut, c.lowCut);
        EXPECT_EQ(b.highCut, c.highCut);
        EXPECT_EQ(b.startLevel, c.startLevel);
    }
}

TEST(PartBuilder, ClampPullsPointsBeyondTheEndOntoItsPlane)
{
    // The cut line dips 0.5 below the fixed low end at 2 around a = pi/2.
    std::vector<CutPoint> pts;
    for (int j = 0; j <= 72; ++j) {
        const float y = -3.1415927f + 2.0f * 3.1415927f * static_cast<float>(j) / 72.0f;
        pts.push_back(flat_point(2.0f + 0.5f * std::sin(y) * (std::sin(y) < 0 ? 1.0f : 0.0f), y, 1.0f));
    }
    for (const int mode : {EM_CLAMP, EM_FIXED}) {
        WallJoint w(1.0f, 0.2f);
        w.addView(pts, PM_ENDCUT, 0);
        PartBuild b;
        float low = 2.0f, high = 6.0f;
        model3d_buildpart(&w.line.joint, 0, 0, 72, nullptr, &low, &high, mode, EM_EXTEND, 0, &b);
        const CutPath& outer = b.outerLines[0];
        int originals = 0;
        for (const CutPoint* p : outer.points) {
            if (mode == EM_CLAMP) {
                EXPECT_GE(p->x, 2.0f - 1e-5f);
            }
            for (const CutPoint& q : pts) {
                if (std::fabs(q.y - p->y) > 1e-6f)
                    continue;
                ++originals;  // a point of the module's line, at its own angle
                EXPECT_NEAR(p->x, mode == EM_CLAMP ? std::fmax(q.x, 2.0f) : q.x, 1e-5);
            }
        }
        EXPECT_GE(originals, 73);
    }
}

// An elliptical hole (centre x 5, y 1.5; half axes 1 and 0.5) in a plain
// wall: no wall triangle lies in the hole beyond the 0.01 inch slivers at
// its tips, the wall's area is the tube's less the hole's, and the hole has its cut face.
TEST(PartBuilder, HoleInAPlainWallLeavesOnlyTheIntendedSliver)
{
    std::vector<CutPoint> hole;
    for (int k = 0; k <= 40; ++k) {
        // Counterclockwise in (x, y): the material lies outside.
        const double t = -PI / 2 + 2 * PI * k / 40;
        hole.push_back(flat_point(float(5 + std::cos(t)), float(1.5 + 0.5 * std::sin(t)), 1.0f));
    }
    const auto inHole = [](double z, double a, double shrink) {
        const double u = (z - 5) / 1.0, v = (a - 1.5) / 0.5;
        return u * u + v * v < (1 - shrink) * (1 - shrink);
    };
    WallJoint w(1.0f, 0.2f);
    w.addView(hole, PM_HOLECUT, 0);
    float low = 0.0f, high = 10.0f;
    build(w, 90, &low, &high);
    const auto& mesh = w.mesh();
    for (const auto& m : w.line.joint.messages)
        EXPECT_NE(m.second, "3d render failed");
    const double e = 0.01;
    double wallArea = 0;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
        const unsigned c = static_cast<unsigned>(scene_vertex_colour(mesh[i]));
        ASSERT_TRUE(finite_point(mesh[i]) && finite_point(mesh[i + 1]) && finite_point(mesh[i + 2]));
        if (c != 0xFFDCDCDCu && c != 0xFF6E6E6Eu)
            continue;
        double a0 = 9, a1 = -9;
        for (int k = 0; k < 3; ++k) {
            const double a = std::atan2(double(mesh[i + k].x), double(mesh[i + k].y));
            a0 = std::min(a0, a);
            a1 = std::max(a1, a);
        }
        const double z = (double(mesh[i].z) + mesh[i + 1].z + mesh[i + 2].z) / 3;
        const double a = std::atan2(double(mesh[i].x) + mesh[i + 1].x + mesh[i + 2].x,
                                    double(mesh[i].y) + mesh[i + 1].y + mesh[i + 2].y);
        // The strips that meet the hole's tip may span it, no wider than the
        // 0.01 inch the tip's positions leave.
        const bool atTip = a0 >= 1.0 - e - 1e-6 && a1 <= 1.0 + e + 1e-6;
        const bool atTop = a0 >= 2.0 - e - 1e-6 && a1 <= 2.0 + e + 1e-6;
        if (!atTip && !atTop) {
            EXPECT_FALSE(inHole(z, a, 0.02)) << a << " " << z;
        }
        if (c == 0xFFDCDCDCu) {
            const CutPoint& p = mesh[i];
            const CutPoint& q = mesh[i + 1];
            const CutPoint& r = mesh[i + 2];
            const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z, vx = r.x - p.x, vy = r.y - p.y,
                         vz = r.z - p.z;
            wallArea += 0.5 * std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) +
                                        std::pow(ux * vy - uy * vx, 2));
        }
    }
    EXPECT_NEAR(wallArea, 2 * PI * 11 - PI * 0.5, 2 * PI / 90 * 2);
    EXPECT_GT(colour_histogram(mesh)[0xFF2828C8u], 0);
}

// In the component's own frame the axis is exactly +z and the end points
// come from the surface: the same closed wall.
TEST(PartBuilder, OwnFrameTakesTheAxisFromTheSurface)
{
    WallJoint w(1.0f, 0.2f);
    PartBuild b;
    float low = 0.0f, high = 6.0f;
    model3d_buildpart(&w.line.joint, 0, 0, 36, nullptr, &low, &high, EM_EXTEND, EM_EXTEND, BP_OWNFRAME, &b);
    EXPECT_EQ(b.ownFrame, 1);
    EXPECT_EQ(b.axisDir.x, 0.0f);
    EXPECT_EQ(b.axisDir.y, 0.0f);
    EXPECT_EQ(b.axisDir.z, 1.0f);
    EXPECT_NEAR(b.outLow.z, -1.0f, 1e-6);
    EXPECT_NEAR(std::hypot(b.inHigh.x, b.inHigh.y), 0.8, 1e-5);
    EXPECT_EQ(unpaired_edges(w.mesh(), 0, w.mesh().size(), 1e-5f), 0);
}

// Bad input builds nothing wrong and ends.
TEST(PartBuilder, BadInputBuildsNothingWrong)
{
    {
        WallJoint w(1.0f, 0.2f);
        float low = 0.0f, high = 4.0f;
        build(w, 0, &low, &high);
        build(w, -5, &low, &high);
        EXPECT_EQ(unpaired_edges(w.mesh(), 0, w.mesh().size(), 1e-5f), 0);
    }
    {
        WallJoint w(0.0f, 0.0f);
        float low = 0.0f, high = 4.0f;
        build(w, 90, &low, &high);
        EXPECT_TRUE(w.mesh().empty());
    }
    {
        WallJoint w(1.0f, 0.2f);
        float low = 2.0f, high = 2.0f;
        build(w, 90, &low, &high, EM_FIXED, EM_FIXED);
        for (const CutPoint& p : w.mesh())
            EXPECT_TRUE(finite_point(p));
    }
    {
        // A row 1 shorter than row 0, and lines of fewer than three points.
        WallJoint w(1.0f, 0.2f);
        w.addView(ring(3.0f, 1.0f, 36), PM_ENDCUT, 0);
        w.addView({flat_point(1, 0, 1), flat_point(2, 0, 1)}, PM_HOLECUT, 0, 0, 1);
        PathSet& paths = w.line.joint.paths;
        CutPath* lone = paths.templatePath(PS_DISP, 0, 2, 4);
        for (const CutPoint& q : ring(5.0f, 1.0f, 36))
            lone->push(&q);
        lone->kind = PM_ENDCUT;
        lone->reversed = 1;
        paths.addRowView(0, 0, &paths, 0, 2, 4, 0, "in", PM_ENDCUT, 0, 1, 0.0f, 0.0f, 0);
        float low = 0.0f, high = 8.0f;
        build(w, 36, &low, &high);
        ASSERT_FALSE(w.mesh().empty());
        for (const CutPoint& p : w.mesh())
            EXPECT_TRUE(finite_point(p));
    }
}

// Distinct angles around the axis of the outer wall's vertices, sorted.
std::vector<double> wall_angles(const std::vector<CutPoint>& mesh)
{
    return distinct_angles(mesh, 0xFFDCDCDCu, -std::numeric_limits<double>::infinity());
}

// A rectangular hole (x 4 to 6, y 0.5 to 1.5 on a pipe of radius 1): the
// ordinates on its two edges along the axis run along them. The wall is
// closed, reports nothing, leaves the hole open and has the tube's volume
// less the hole's prism, at every resolution.
TEST(PartBuilder, RectangularHoleLeavesAClosedWall)
{
    const float xs[] = {4, 6, 6, 4, 4};
    const float ys[] = {0.5f, 0.5f, 1.5f, 1.5f, 0.5f};
    for (const int steps : {25, 90, 150}) {
        for (const int refine : {1, 4}) {
            SCOPED_TRACE(std::to_string(steps) + " " + std::to_string(refine));
            // Counterclockwise in (x, y), the material outside; each edge in
            // refine pieces, so that a run along an ordinate may have several.
            std::vector<CutPoint> hole;
            for (int k = 0; k < 4; ++k)
                for (int j = 0; j < refine; ++j) {
                    const float g = static_cast<float>(j) / static_cast<float>(refine);
                    hole.push_back(flat_point(xs[k] + g * (xs[k + 1] - xs[k]), ys[k] + g * (ys[k + 1] - ys[k]), 1.0f));
                }
            hole.push_back(hole.front());
            WallJoint w(1.0f, 0.2f);
            w.addView(hole, PM_HOLECUT, 0);
            float low = 0.0f, high = 10.0f;
            build(w, steps, &low, &high);
            const auto& mesh = w.mesh();
            ASSERT_FALSE(mesh.empty());
            for (const auto& m : w.line.joint.messages)
                EXPECT_NE(m.second, "3d render failed");
            EXPECT_EQ(unpaired_edges(mesh, 0, mesh.size(), 1e-5f), 0);
            for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
                const unsigned c = static_cast<unsigned>(scene_vertex_colour(mesh[i]));
                if (c != 0xFFDCDCDCu && c != 0xFF6E6E6Eu)
                    continue;
                const double z = (double(mesh[i].z) + mesh[i + 1].z + mesh[i + 2].z) / 3;
                const double a = std::atan2(double(mesh[i].x) + mesh[i + 1].x + mesh[i + 2].x,
                                            double(mesh[i].y) + mesh[i + 1].y + mesh[i + 2].y);
                EXPECT_FALSE(z > 4.001 && z < 5.999 && a > 0.501 && a < 1.499) << z << " " << a;
            }
            // Polygon prisms over the wall's own angles: the tube of length 11
            // less the hole's 2 over the angles from 0.5 to 1.5.
            const std::vector<double> u = wall_angles(mesh);
            double all = std::sin(u.front() + 2 * PI - u.back()), inHole = 0;
            for (size_t k = 1; k < u.size(); ++k) {
                all += std::sin(u[k] - u[k - 1]);
                if (u[k - 1] > 0.5 - 1e-5 && u[k] < 1.5 + 1e-5)
                    inHole += std::sin(u[k] - u[k - 1]);
            }
            const double want = -0.5 * (1.0 - 0.64) * (11.0 * all - 2.0 * inHole);
            EXPECT_NEAR(signed_volume(mesh), want, 1e-4 * std::fabs(want));
        }
    }
}

// A cone (radius 1 to 0.5 over 4, wall 0.1) cut square and slanted at about
// 2 along its axis: the wall meets the cut face edge to edge, closed at
// every resolution, and nothing lies on the cut-away side.
TEST(PartBuilder, ConeCutByALineIsClosed)
{
    for (const int steps : {25, 90, 150}) {
        for (const float tilt : {0.0f, 0.5f}) {
            SCOPED_TRACE(std::to_string(steps) + " " + std::to_string(tilt));
            LineComponent c = cone_component(1.0f, 0.5f, 4.0f);
            c.thickness = 0.1f;
            WallJoint w({c});
            ShapeParams* S = w.line.joint.shape(0);
            std::vector<CutPoint> cut;
            for (int i = 0; i <= 48; ++i) {
                const float a = -3.1415927f + 2.0f * 3.1415927f * static_cast<float>(i) / 48.0f;
                CutPoint p, f;
                S->makePoint(&p, S->radius1, 2.0f + tilt * std::sin(a), a);
                S->toFlat(&p, &f);
                cut.push_back(f);
            }
            w.addView(cut, PM_ENDCUT, 0);
            float low = 0.0f, high = 4.0f;
            build(w, steps, &low, &high, EM_FIXED, EM_FIXED);
            const auto& mesh = w.mesh();
            ASSERT_FALSE(mesh.empty());
            for (const auto& m : w.line.joint.messages)
                EXPECT_NE(m.second, "3d render failed");
            EXPECT_EQ(unpaired_edges(mesh, 0, mesh.size(), 1e-5f), 0);
            const auto h = colour_histogram(mesh);
            EXPECT_GT(h.at(0xFF2828C8u), 0);
            EXPECT_GT(h.at(0xFFDCDCDCu), 0);
            for (const CutPoint& p : mesh) {
                ASSERT_TRUE(finite_point(p));
                // The inner surface lies up to t sin(half angle) = 0.0124 lower.
                const double a = std::atan2(double(p.x), double(p.y));
                EXPECT_GE(p.z, 2.0 + tilt * std::sin(a) - 0.02) << a;
            }
        }
    }
}

}  // namespace
