// The part builder's annotation: nothing while "Annotate" is off; the origin
// ball and axis rod; a reference hole's centre cross and labels; paper
// templates from print views when the render view withholds its own.
#include "model3d/part_builder.h"

#include <algorithm>
#include <cmath>

#include "geometry/path_kinds.h"
#include "geometry/template_view.h"
#include "mesh_checks.h"
#include "wall_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.14159265358979;
constexpr unsigned GUIDE = 0xFF0A0B0Cu;
constexpr unsigned EXT = 0xFF102030u;
constexpr unsigned INT = 0xFF405060u;

struct AnnotatedJoint : WallJoint {
    explicit AnnotatedJoint(const char* annotate = "1") : WallJoint(1.0f, 0.2f)
    {
        line.settings = {{"Annotate", annotate},          {"LineColorGuidelines", "0A0B0C"},
                         {"LineColorAxis", "00FF00"},      {"TemplateThickness", "0"},
                         {"TemplateThicknessUnits", "in"}, {"LineColorExternal", "102030"},
                         {"LineColorInternal", "405060"},  {"LineStyleExternal", "SOLID"},
                         {"LineStyleInternal", "DASHED"}};
    }
    void build(int flags = 0)
    {
        float low = 0.0f, high = 10.0f;
        model3d_buildpart(&line.joint, 0, 0, 90, nullptr, &low, &high, EM_EXTEND, EM_EXTEND, flags);
    }
    std::vector<CutPoint> colour(unsigned c)
    {
        std::vector<CutPoint> out;
        for (const CutPoint& v : mesh())
            if (static_cast<unsigned>(scene_vertex_colour(v)) == c)
                out.push_back(v);
        return out;
    }
};

std::vector<CutPoint> ellipse_hole()
{
    std::vector<CutPoint> hole;
    for (int k = 0; k <= 40; ++k) {
        const double t = -PI / 2 + 2 * PI * k / 40;
        hole.push_back(flat_point(float(5 + std::cos(t)), float(1.5 + 0.5 * std::sin(t)), 1.0f));
    }
    return hole;
}

TEST(PartAnnotate, AnnotateOffAddsNothingToTheWall)
{
    AnnotatedJoint w("0");
    w.addView(ellipse_hole(), PM_HOLECUT, 0);
    w.build();
    const auto h = colour_histogram(w.mesh());
    for (const auto& [c, n] : h)
        EXPECT_TRUE(c == 0xFFDCDCDCu || c == 0xFF6E6E6Eu || c == 0xFF2828C8u || c == 0xFF1E1E1Eu) << std::hex << c;
}

// A plain pipe: one ball of 20 triangles whose vertices lie 1.0854 b from the
// origin (b = (r1 + r2) / 30), one rod of four sides and two discs.
TEST(PartAnnotate, PlainPipeGetsTheOriginBallAndTheAxisRod)
{
    for (const int flags : {0, BP_OWNFRAME}) {
        AnnotatedJoint w;
        w.build(flags);
        const auto g = w.colour(GUIDE);
        ASSERT_EQ(g.size(), size_t(3 * (20 + 16)));
        const double b = 2.0 / 30;
        double cx = 0, cy = 0, cz = 0;
        for (size_t i = 0; i < 60; ++i) {
            const CutPoint& p = g[i];
            EXPECT_NEAR(std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z), 1.0854 * b, 1e-4);
            cx += p.x / 60;
            cy += p.y / 60;
            cz += p.z / 60;
        }
        EXPECT_NEAR(cx, 0.0, 1e-6);
        EXPECT_NEAR(cy, 0.0, 1e-6);
        EXPECT_NEAR(cz, 0.0, 1e-6);
        // The rod runs from the origin 4 b along +z, b / 4 from the axis.
        for (size_t i = 60; i < g.size(); ++i) {
            EXPECT_GE(g[i].z, -1e-6);
            EXPECT_LE(g[i].z, 4 * b + 1e-5);
            EXPECT_LE(std::hypot(g[i].x, g[i].y), b / 4 + 1e-5);
        }
        EXPECT_TRUE(w.colour(EXT).empty());  // no render view, no paper template
    }
}

// A reference hole with all its quadrant points: a centre cross (an axial
// stroke of 4 sides with discs, an arc of eight pieces) at the centre, and
// two labels near the quadrant points 3 and 1; its paper template on the wall.
TEST(PartAnnotate, ReferenceHoleGetsItsCentreCrossAndLabels)
{
    AnnotatedJoint w;
    w.addView(ellipse_hole(), PM_HOLECUT, 0);
    PathSet& paths = w.line.joint.paths;
    const CutPoint q[5] = {flat_point(5, 1.5f, 1), flat_point(5, 1.0f, 1), flat_point(4, 1.5f, 1),
                           flat_point(5, 2.0f, 1), flat_point(6, 1.5f, 1)};
    for (int n = 0; n < 5; ++n)
        paths.setFlatQuadrant(&q[n], 0, 0, n);
    w.build();
    const auto g = w.colour(GUIDE);
    // Ball and rod, the stroke (16), the arc (2 x 16 + 6 x 8) and the labels.
    ASSERT_GT(g.size(), size_t(3 * (36 + 16 + 80)));
    CutPoint M2;
    w.line.joint.mapTo3D(&M2, &q[0], 0, 1.0f, 1.0f, 0);
    double L = 0;
    for (size_t k = 1; k < ellipse_hole().size(); ++k) {
        const CutPoint a = ellipse_hole()[k - 1], b = ellipse_hole()[k];
        L += std::hypot(b.x - a.x, b.y - a.y);
    }
    for (size_t i = 3 * 36; i < 3 * (36 + 96); ++i) {
        const CutPoint& p = g[i];
        EXPECT_LE(std::sqrt(std::pow(p.x - M2.x, 2) + std::pow(p.y - M2.y, 2) + std::pow(p.z - M2.z, 2)),
                  L / 50 + L / 300 + 1e-4);
    }
    // The labels lie about their quadrant points, on the wall's outside.
    CutPoint M0, M1;
    w.line.joint.mapTo3D(&M0, &q[3], 0, 1.0f, 1.0f, 0);
    w.line.joint.mapTo3D(&M1, &q[1], 0, 1.0f, 1.0f, 0);
    int nearM0 = 0, nearM1 = 0;
    for (size_t i = 3 * (36 + 96); i < g.size(); ++i) {
        const CutPoint& p = g[i];
        ASSERT_TRUE(finite_point(p));
        const double d0 = std::sqrt(std::pow(p.x - M0.x, 2) + std::pow(p.y - M0.y, 2) + std::pow(p.z - M0.z, 2));
        const double d1 = std::sqrt(std::pow(p.x - M1.x, 2) + std::pow(p.y - M1.y, 2) + std::pow(p.z - M1.z, 2));
        (d0 < d1 ? nearM0 : nearM1)++;
        EXPECT_LT(std::min(d0, d1), 8.0);  // label size 2 x the centre's distance from the axis
    }
    EXPECT_GT(nearM0, 0);
    EXPECT_GT(nearM1, 0);
    EXPECT_FALSE(w.colour(EXT).empty());
    EXPECT_FALSE(w.colour(INT).empty());
}

// A render view that withholds its template: each print view with 0x20 gets
// one, a first line scaled to 1.06 of its length (tube width 0.002 x that).
TEST(PartAnnotate, WithheldTemplateComesFromThePrintViews)
{
    AnnotatedJoint w;
    w.addView(ellipse_hole(), PM_HOLECUT, 0);
    PathSet& paths = w.line.joint.paths;
    paths.rowViews(0, 0)[0]->flags = VIEW_NOT_DRAWN;
    paths.addView(0, 0, &paths, 0, 0, 0, 0, "in", PM_HOLECUT, 0, VIEW_NO_MEAN_LENGTH, 0.0f, 0.0f, 0);
    w.build();
    const auto ext = w.colour(EXT);
    ASSERT_FALSE(ext.empty());
    EXPECT_TRUE(w.colour(INT).empty());
    double L = 0;
    const auto hole = ellipse_hole();
    for (size_t k = 1; k < hole.size(); ++k)
        L += std::hypot(hole[k].x - hole[k - 1].x, hole[k].y - hole[k - 1].y);
    // The square tube's vertices lie half its width from the line, which lies
    // on the surface: their distance from the axis spans r +- w / 2.
    double far = 0;
    for (const CutPoint& p : ext)
        far = std::max(far, std::fabs(radial(p) - 1.0));
    EXPECT_NEAR(far, 0.002 * 1.06 * L / 2, 2e-3 * L * 0.05);
}

}  // namespace

namespace {

// A plain cone (radius 1 to 0.5 over 4): closed without annotation; with it,
// four rims of 90 open four-sided tubes (8 triangles each) and the angle-0
// line join the end faces in the rim colour.
TEST(PartAnnotate, ConeGetsFourRimsAndItsAngleZeroLine)
{
    int ends[2] = {0, 0};
    for (const char* annotate : {"0", "1"}) {
        LineComponent c = cone_component(1.0f, 0.5f, 4.0f);
        c.thickness = 0.1f;
        SceneModel scene;
        LineJoint line({c});
        line.joint.scene = &scene;
        line.settings = {{"Annotate", annotate}, {"LineColorGuidelines", "0A0B0C"}};
        float low = 0.0f, high = 4.0f;
        model3d_buildpart(&line.joint, 0, 0, 90, nullptr, &low, &high, EM_FIXED, EM_FIXED, 0);
        const auto& mesh = scene.meshAt(0);
        for (const CutPoint& p : mesh)
            ASSERT_TRUE(finite_point(p));
        if (annotate[0] == '0') {
            EXPECT_EQ(unpaired_edges(mesh, 0, mesh.size(), 1e-5f), 0);
        }
        ends[annotate[0] - '0'] = colour_histogram(mesh)[0xFF1E1E1Eu];
    }
    EXPECT_EQ(ends[1] - ends[0], 4 * 90 * 8 + 8);
}

}  // namespace
