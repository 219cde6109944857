// The plate builder and its face slicer, on a fake plate module of the wye's
// form (space x = flat y, y = -radius, z = flat x): the rectangle from the
// sizes or the lines' box, the closed sheet, a round hole, the end flags and
// the face colours.
#include "model3d/plate_builder.h"

#include <cmath>
#include <map>

#include "geometry/path_kinds.h"
#include "mesh_checks.h"
#include "wall_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.14159265358979;

// A plate of thickness t (od 0: the first face at y = 0, the second at -t).
struct PlateJoint {
    explicit PlateJoint(float t = 0.5f) : line(components(t), "in")
    {
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
    }
    static std::vector<LineComponent> components(float t)
    {
        LineComponent c;
        c.type = SHAPE_PLATE;
        c.radius1 = 0.0f;
        c.thickness = -t / 2;  // the fake answers wall = 2 (radius1 - thickness) = t
        return {c};
    }
    void addView(const std::vector<CutPoint>& points, int kind, int reversed, int e = 0, int flip = 0,
                 int flags = 0)
    {
        PathSet& paths = line.joint.paths;
        for (int row = 0; row < 2; ++row) {
            CutPath* p = paths.templatePath(PS_DISP, 0, e, 2 * e + row);
            p->clear();
            for (const CutPoint& q : points)
                p->push(&q);
            p->kind = kind;
            p->reversed = reversed;
            p->joint = &line.joint;
            paths.addRowView(row, 0, &paths, 0, e, 2 * e + row, 0, "in", kind, row, row == 0 ? flags : 0, 0.0f,
                             0.0f, flip);
        }
    }
    int build(float* width, float* length, int fixWidth, int fixLength, unsigned flags = 0)
    {
        return model3d_buildplate(&line.joint, 0, 0, 90, nullptr, width, length, fixWidth, fixLength, flags);
    }
    std::vector<CutPoint>& mesh() { return scene.meshAt(0); }

    SceneModel scene;
    LineJoint line;
};

CutPoint plate_point(float x, float y)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.angle = y;
    return p;
}

// A circle of radius R about (cx, cy), counterclockwise (material outside).
std::vector<CutPoint> circle(float cx, float cy, float R, int n = 60)
{
    std::vector<CutPoint> pts;
    for (int k = 0; k <= n; ++k) {
        const double t = 2 * PI * k / n;
        CutPoint p = plate_point(float(cx + R * std::cos(t)), float(cy + R * std::sin(t)));
        p.param = float(t - PI);  // the sweep angle
        pts.push_back(p);
    }
    return pts;
}

// Sum of the triangles' area vectors.
void area_vector(const std::vector<CutPoint>& mesh, double out[3])
{
    out[0] = out[1] = out[2] = 0;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
        const CutPoint &a = mesh[i], &b = mesh[i + 1], &c = mesh[i + 2];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        out[0] += 0.5 * (uy * vz - uz * vy);
        out[1] += 0.5 * (uz * vx - ux * vz);
        out[2] += 0.5 * (ux * vy - uy * vx);
    }
}

TEST(PlateBuilder, FixedPlateWithoutLinesIsAClosedBox)
{
    PlateJoint w(0.5f);
    float width = 4.0f, length = 6.0f;
    EXPECT_EQ(w.build(&width, &length, 1, 1), 0);
    EXPECT_EQ(width, 4.0f);
    EXPECT_EQ(length, 6.0f);
    const auto& mesh = w.mesh();
    ASSERT_FALSE(mesh.empty());
    EXPECT_NEAR(signed_volume(mesh), -4.0 * 6.0 * 0.5, 1e-4);
    double av[3];
    area_vector(mesh, av);
    for (double c : av)
        EXPECT_NEAR(c, 0.0, 1e-4);
    for (const CutPoint& v : mesh) {
        const unsigned c = static_cast<unsigned>(scene_vertex_colour(v));
        if (c == 0xFFDCDCDCu)
            EXPECT_NEAR(v.y, 0.0, 1e-6);  // the first face
        else if (c == 0xFF6E6E6Eu)
            EXPECT_NEAR(v.y, -0.5, 1e-6);  // the second
        else
            EXPECT_EQ(c, 0xFF1E1E1Eu);  // the sides
        EXPECT_LE(std::fabs(v.x), 2.0 + 1e-5);
        EXPECT_LE(std::fabs(v.z), 3.0 + 1e-5);
    }
    EXPECT_EQ(colour_histogram(mesh)[0xFF1E1E1Eu], 8);  // four side quads
}

// The rectangle for the callers' three size modes, around a hole whose box
// straddles the origin: x in [-1, 2], y in [-0.5, 1.5].
TEST(PlateBuilder, RectangleTable)
{
    struct Case {
        float width, length;
        int fixWidth, fixLength;
        float wantWidth, wantLength;
    };
    for (const Case& c : {Case{3.0f, 5.0f, 1, 1, 3.0f, 5.0f},            // bevel: exact
                          Case{0.0f, 0.0f, 0, 0, 2.4f, 3.6f},            // union: 1.2 x the box
                          Case{6.0f, 2.0f, 0, 0, 6.0f, 3.6f},  // wye: widened to +-size / 2
                          Case{0.0f, 8.0f, 0, 0, 2.4f, 8.0f}}) {
        PlateJoint w;
        std::vector<CutPoint> box = {plate_point(-1, -0.5f), plate_point(2, -0.5f), plate_point(2, 1.5f),
                                     plate_point(-1, 1.5f), plate_point(-1, -0.5f)};
        w.addView(box, PM_HOLECUT, 0);
        float width = c.width, length = c.length;
        w.build(&width, &length, c.fixWidth, c.fixLength);
        EXPECT_NEAR(width, c.wantWidth, 1e-5) << c.width << " " << c.length;
        EXPECT_NEAR(length, c.wantLength, 1e-5) << c.width << " " << c.length;
    }
}

// A box lying wholly at x > 0 still lies on the plate.
TEST(PlateBuilder, OffCentreLinesStayOnThePlate)
{
    PlateJoint w;
    w.addView(circle(5.0f, 0.0f, 1.0f), PM_HOLECUT, 0);
    float width = 0.0f, length = 0.0f;
    w.build(&width, &length, 0, 0);
    double zMin = 1e9, zMax = -1e9;
    for (const CutPoint& v : w.mesh()) {
        zMin = std::min(zMin, double(v.z));
        zMax = std::max(zMax, double(v.z));
    }
    EXPECT_NEAR(zMin, 4.0 - 0.8, 1e-4);
    EXPECT_NEAR(zMax, 6.0 + 1.2, 1e-4);
    EXPECT_NEAR(length, 4.0f, 1e-4);
}

// A plate whose lines lie wholly across y > 0: the centre strip's slices
// (0 and +-step) lie below the plate and are not sliced, so no face reaches
// below the plate's edge.
TEST(PlateBuilder, OffCentrePlateGrowsNoFinBelowItsEdge)
{
    PlateJoint w;
    w.addView(circle(0.0f, 5.0f, 1.0f), PM_HOLECUT, 0);
    float width = 0.0f, length = 0.0f;
    w.build(&width, &length, 0, 0);
    ASSERT_FALSE(w.mesh().empty());
    for (const CutPoint& v : w.mesh())
        EXPECT_GE(v.x, 4.0 - 0.8 - 1e-4);  // flat y = space x; the plate starts at 4 - 0.2 x 4
    EXPECT_NEAR(width, 6.0 * 1.2 - 3.2, 1e-4);
    EXPECT_NEAR(signed_volume(w.mesh()), -(width * length - PI) * 0.5, 0.05 * width * length * 0.5);
}

TEST(PlateBuilder, RoundHoleLeavesTheFacesAndGetsItsCutWall)
{
    const float R = 1.0f, t = 0.5f;
    PlateJoint w(t);
    w.addView(circle(0.5f, 0.25f, R), PM_HOLECUT, 0);
    float width = 4.0f, length = 6.0f;
    w.build(&width, &length, 1, 1);
    const auto& mesh = w.mesh();
    int cutVertices = 0;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
        const unsigned c = static_cast<unsigned>(scene_vertex_colour(mesh[i]));
        if (c == 0xFF2828C8u) {
            for (int k = 0; k < 3; ++k) {
                const CutPoint& p = mesh[i + k];
                // Flat (x, y) = space (z, x); on the circle, on one of the faces.
                EXPECT_NEAR(std::hypot(p.z - 0.5, p.x - 0.25), R, 1e-4);
                EXPECT_TRUE(std::fabs(p.y) < 1e-6 || std::fabs(p.y + t) < 1e-6);
                ++cutVertices;
            }
            continue;
        }
        if (c != 0xFFDCDCDCu && c != 0xFF6E6E6Eu)
            continue;
        const double fx = (mesh[i].z + mesh[i + 1].z + mesh[i + 2].z) / 3.0;
        const double fy = (mesh[i].x + mesh[i + 1].x + mesh[i + 2].x) / 3.0;
        EXPECT_GT(std::hypot(fx - 0.5, fy - 0.25), R * 0.97) << fx << " " << fy;
    }
    EXPECT_GT(cutVertices, 0);
    // The volume of the sheet less the hole's prism, within the polygon's and
    // the first strip's error.
    const double want = -(4.0 * 6.0 - PI * R * R) * t;
    EXPECT_NEAR(signed_volume(mesh), want, 0.02 * std::fabs(want));
}

TEST(PlateBuilder, EndFlagTableAndSideWalls)
{
    struct Case {
        int kind, reversed, flip;
        bool sides;
    };
    // A line across the plate at x = 2 (an end), or a plug circle.
    std::vector<CutPoint> across;
    for (int k = 0; k <= 20; ++k)
        across.push_back(plate_point(2.0f, -2.0f + 0.2f * k));
    for (const Case& c : {Case{PM_ENDCUT, 0, 0, true}, Case{PM_ENDCUT, 1, 0, true}, Case{PM_ENDCUT, 1, 1, true},
                          Case{PM_PLUGCUT, 0, 0, false}}) {
        PlateJoint w;
        w.addView(c.kind == PM_PLUGCUT ? circle(0, 0, 1) : across, c.kind, c.reversed, 0, c.flip);
        float width = 4.0f, length = 6.0f;
        w.build(&width, &length, 1, 1);
        const auto h = colour_histogram(w.mesh());
        EXPECT_EQ(h.count(0xFF1E1E1Eu) != 0, c.sides) << c.kind << c.reversed << c.flip;
        for (const CutPoint& v : w.mesh())
            ASSERT_TRUE(finite_point(v));
    }
}

TEST(PlateBuilder, RenderColourMarksOnlyTheFirstFace)
{
    PlateJoint w;
    w.line.joint.addMessage(static_cast<int>((1u << 16) | 0x80000000u), "-RenderColor");
    float width = 4.0f, length = 6.0f;
    w.build(&width, &length, 1, 1);
    const auto h = colour_histogram(w.mesh());
    EXPECT_EQ(h.count(0xFFDCDCDCu), 0u);
    EXPECT_GT(h.at(0xFFFA7878u), 0);
    EXPECT_EQ(h.at(0xFFFA7878u), h.at(0xFF6E6E6Eu));
    EXPECT_EQ(h.at(0xFF1E1E1Eu), 8);
}

TEST(PlateBuilder, AnnotateColoursTheCentreStripOfTheFirstFace)
{
    PlateJoint w;
    w.line.settings = {{"Annotate", "1"}, {"LineColorAxis", "00FF00"}};
    float width = 4.0f, length = 6.0f;
    w.build(&width, &length, 1, 1);
    int axis = 0;
    for (size_t i = 0; i + 3 <= w.mesh().size(); i += 3)
        if (static_cast<unsigned>(scene_vertex_colour(w.mesh()[i])) == 0xFF00FF00u) {
            ++axis;
            for (int k = 0; k < 3; ++k) {
                EXPECT_LE(std::fabs(w.mesh()[i + k].x), 4.0 / 180 * 1.0001);
                EXPECT_NEAR(w.mesh()[i + k].y, 0.0, 1e-6);
            }
        }
    EXPECT_EQ(axis, 4);  // two strips, two triangles each
}

// Grid strips (flags bit 1) cut each strip piece into a row of narrower
// quads along the plate: more triangles, the same sheet.
TEST(PlateBuilder, GridStripsMakeTheSameSheetInNarrowerQuads)
{
    PlateJoint plain, gridded;
    float w1 = 4.0f, l1 = 6.0f, w2 = 4.0f, l2 = 6.0f;
    plain.build(&w1, &l1, 1, 1, 0);
    gridded.build(&w2, &l2, 1, 1, 2);
    const auto h1 = colour_histogram(plain.mesh());
    const auto h2 = colour_histogram(gridded.mesh());
    EXPECT_GT(h2.at(0xFFDCDCDCu), 10 * h1.at(0xFFDCDCDCu));
    EXPECT_NEAR(signed_volume(gridded.mesh()), -4.0 * 6.0 * 0.5, 1e-3);
    for (const CutPoint& v : gridded.mesh())
        ASSERT_TRUE(finite_point(v));
}

// Annotated, a reference hole gets its paper template, a cross of two arms
// at its centre and labels at its quadrant points; a quadrant point on the
// centre itself gives no direction to read along and is left out.
TEST(PlateBuilder, AnnotationMarksAReferenceHole)
{
    for (const bool degenerate : {false, true}) {
        PlateJoint w;
        w.line.settings = {{"Annotate", "1"},          {"LineColorGuidelines", "0A0B0C"}, {"LineColorAxis", "00FF00"},
                           {"TemplateThickness", "0"}, {"TemplateThicknessUnits", "in"},  {"LineColorExternal", "102030"},
                           {"LineColorInternal", "405060"}, {"LineStyleExternal", "SOLID"},
                           {"LineStyleInternal", "DASHED"}};
        w.addView(circle(0.5f, 0.25f, 1.0f), PM_HOLECUT, 0, 0, 0, 1);
        const CutPoint q[5] = {plate_point(0.5f, 0.25f), plate_point(0.5f, -0.75f), plate_point(-0.5f, 0.25f),
                               plate_point(0.5f, 1.25f), plate_point(1.5f, 0.25f)};
        for (int n = 0; n < 5; ++n)
            w.line.joint.paths.setFlatQuadrant(&q[n], 0, 0, n);
        if (degenerate)
            w.line.joint.paths.setFlatQuadrant(&q[0], 0, 0, 1);
        float width = 4.0f, length = 6.0f;
        w.build(&width, &length, 1, 1);
        std::map<unsigned, int> h = colour_histogram(w.mesh());
        EXPECT_GT(h[0xFF102030u], 0);
        EXPECT_GT(h[0xFF405060u], 0);
        // The cross: the first 2 x 16 guideline triangles, about the centre
        // (flat (0.5, 0.25) is space (0.25, 0, 0.5)), arms of L / 50.
        const double L = 2 * PI * 1.0;
        int guide = 0;
        for (size_t i = 0; i + 3 <= w.mesh().size(); i += 3) {
            if (static_cast<unsigned>(scene_vertex_colour(w.mesh()[i])) != 0xFF0A0B0Cu)
                continue;
            for (int k = 0; k < 3; ++k) {
                const CutPoint& p = w.mesh()[i + k];
                ASSERT_TRUE(finite_point(p));
                if (guide < 32) {
                    EXPECT_LE(std::sqrt(std::pow(p.x - 0.25, 2) + p.y * p.y + std::pow(p.z - 0.5, 2)),
                              L / 50 + L / 1000 + 1e-4);
                }
            }
            ++guide;
        }
        EXPECT_GT(guide, 32);  // the cross and the labels
        for (const CutPoint& v : w.mesh())
            ASSERT_TRUE(finite_point(v));
    }
}

TEST(PlateBuilder, NothingToSizeBuildsNothing)
{
    PlateJoint w;
    float width = 0.0f, length = 0.0f;
    EXPECT_EQ(w.build(&width, &length, 0, 0), 0);
    EXPECT_TRUE(w.mesh().empty());
    // A row 1 shorter than row 0: the lone view is left out, nothing throws.
    PlateJoint v;
    PathSet& paths = v.line.joint.paths;
    CutPath* p = paths.templatePath(PS_DISP, 0, 0, 0);
    for (const CutPoint& q : circle(0, 0, 1))
        p->push(&q);
    p->kind = PM_HOLECUT;
    paths.addRowView(0, 0, &paths, 0, 0, 0, 0, "in", PM_HOLECUT, 0, 1, 0.0f, 0.0f, 0);
    float w2 = 4.0f, l2 = 6.0f;
    EXPECT_NO_THROW(v.build(&w2, &l2, 1, 1));
    EXPECT_NEAR(signed_volume(v.mesh()), -4.0 * 6.0 * 0.5, 1e-4);
}

}  // namespace
