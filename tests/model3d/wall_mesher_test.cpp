// The trimmed wall mesher on its own: a square end face on a plain pipe,
// the hold flag, trims against another cut, the position list and the
// matching mode of an interference joint.
#include "model3d/wall_mesher.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/path_kinds.h"
#include "mesh_checks.h"
#include "wall_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.14159265358979;
constexpr int BLUE = static_cast<int>(0xFF2828C8u);

// n + 1 points of a ring at x around the whole template of radius r.
std::vector<CutPoint> ring(float x, float r, int n)
{
    std::vector<CutPoint> pts;
    for (int j = 0; j <= n; ++j)
        pts.push_back(flat_point(x, -3.1415927f * r + 2.0f * 3.1415927f * r * float(j) / float(n), r));
    return pts;
}

void fill(CutPath* line, const std::vector<CutPoint>& pts, int kind, int reversed, JointFace* joint, float r)
{
    line->clear();
    for (const CutPoint& p : pts)
        line->push(&p);
    line->kind = kind;
    line->reversed = reversed;
    line->joint = joint;
    line->component = 0;
    line->circumference = 2.0f * 3.1415927f * r;
}

struct Mesher {
    explicit Mesher(int count, float r = 1.0f, float t = 0.2f, const char* className = "linetest")
        : w(r, t), outside(new CutPath[static_cast<size_t>(count)]), inside(new CutPath[static_cast<size_t>(count)]),
          count(count), r(r), ri(r - t)
    {
        w.line.className = className;
    }
    void run(int first, int last, std::vector<float>* positions = nullptr, float lowEnd = -100.0f,
             float highEnd = 100.0f)
    {
        CutPoint e1 = xyz(0, r, lowEnd), e2 = xyz(0, r, highEnd), i1 = xyz(0, ri, lowEnd), i2 = xyz(0, ri, highEnd);
        model3d_meshsurface(count, first, last, outside.get(), inside.get(), 0, nullptr, &w.line.joint, r, ri, 0,
                            xyz(0, 0, 1), "in", 0.0f, w.line.joint.shape(0), nullptr, positions, e1, e2, i1, i2,
                            BLUE, &trace);
    }
    static CutPoint xyz(float x, float y, float z)
    {
        CutPoint p;
        p.x = x;
        p.y = y;
        p.z = z;
        return p;
    }
    WallJoint w;
    std::unique_ptr<CutPath[]> outside, inside;
    int count;
    float r, ri;
    MeshTrace trace;
};

double triangle_area(const CutPoint& a, const CutPoint& b, const CutPoint& c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

// Signed z of the right-hand normal.
double normal_z(const CutPoint& a, const CutPoint& b, const CutPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A square end cut at x = 5 of a pipe with no other line: every step case 0,
// the face an annulus between the two polygons, wound by the reversed flag.
TEST(WallMesher, SinglePerpendicularCutIsAnAnnulusOfQuads)
{
    for (const int n : {12, 90}) {
        double sign[2] = {0, 0};
        for (const int reversed : {0, 1}) {
            SCOPED_TRACE(n * 10 + reversed);
            Mesher m(1);
            fill(&m.outside[0], ring(5.0f, 1.0f, n), PM_ENDCUT, reversed, &m.w.line.joint, 1.0f);
            fill(&m.inside[0], ring(5.0f, 1.0f, n), PM_ENDCUT, reversed, &m.w.line.joint, 1.0f);
            m.run(0, 1);
            ASSERT_FALSE(m.trace.steps.empty());
            for (const MeshStep& s : m.trace.steps)
                EXPECT_EQ(s.emitCase, 0);
            const auto& mesh = m.w.mesh();
            EXPECT_EQ(mesh.size(), static_cast<size_t>(6 * n));  // one quad per segment
            double area = 0;
            for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
                area += triangle_area(mesh[i], mesh[i + 1], mesh[i + 2]);
                const double nz = normal_z(mesh[i], mesh[i + 1], mesh[i + 2]);
                if (std::fabs(nz) > 1e-9) {
                    if (sign[reversed] == 0)
                        sign[reversed] = nz;
                    EXPECT_GT(nz * sign[reversed], 0.0);
                }
            }
            for (const CutPoint& p : mesh) {
                EXPECT_NEAR(p.z, 5.0f, 1e-6);
                const double rr = radial(p);
                EXPECT_TRUE(std::fabs(rr - 1.0) < 1e-5 || std::fabs(rr - 0.8) < 1e-5) << rr;
                EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(p)), 0xFF2828C8u);
            }
            EXPECT_NEAR(area, 0.5 * n * (1.0 - 0.64) * std::sin(2 * PI / n), 1e-5);
        }
        EXPECT_LT(sign[0] * sign[1], 0.0);  // the reversed flag turns the face over
    }
}

// An inside line of twice the points: outside segments serve two inside
// steps, and the face still has no gap (the area of the region between the
// n-gon and the 2n-gon).
TEST(WallMesher, HoldLetsOneOutsideSegmentServeTwoInsideSteps)
{
    const int n = 24;
    Mesher m(1);
    fill(&m.outside[0], ring(5.0f, 1.0f, n), PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.inside[0], ring(5.0f, 1.0f, 2 * n), PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    m.run(0, 1);
    std::map<int, int> stepsPerOutside;
    for (const MeshStep& s : m.trace.steps)
        ++stepsPerOutside[s.outside];
    int shared = 0;
    for (const auto& [v, k] : stepsPerOutside)
        if (k > 1)
            ++shared;
    EXPECT_GT(shared, 0);
    double area = 0;
    const auto& mesh = m.w.mesh();
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3)
        area += triangle_area(mesh[i], mesh[i + 1], mesh[i + 2]);
    const double want = 0.5 * n * std::sin(2 * PI / n) - 0.5 * 2 * n * 0.64 * std::sin(PI / n);
    EXPECT_NEAR(area, want, 1e-4);
    // Every outside segment is an edge of exactly one triangle.
    for (int j = 0; j < n; ++j) {
        const CutPath& o = m.outside[0];
        CutPoint a = *o.points[static_cast<size_t>(j)], b = *o.points[static_cast<size_t>(j + 1)];
        CutPoint pa, pb;
        m.w.line.joint.mapTo3D(&pa, &a, 0, 1.0f, 1.0f, 0);
        m.w.line.joint.mapTo3D(&pb, &b, 0, 1.0f, 1.0f, 0);
        int uses = 0;
        for (size_t i = 0; i + 3 <= mesh.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const CutPoint& u = mesh[i + static_cast<size_t>(k)];
                const CutPoint& v = mesh[i + static_cast<size_t>((k + 1) % 3)];
                const auto same = [](const CutPoint& x, const CutPoint& y) {
                    return std::fabs(x.x - y.x) + std::fabs(x.y - y.y) + std::fabs(x.z - y.z) < 1e-5;
                };
                if ((same(u, pa) && same(v, pb)) || (same(u, pb) && same(v, pa)))
                    ++uses;
            }
        EXPECT_EQ(uses, 1) << j;
    }
}

// An end cut at x = 5 whose face runs into a hole straddling x = 5: the
// trimmed face keeps out of the hole, and each trim adds its two positions.
TEST(WallMesher, FaceIsTrimmedWhereAHoleRemovedTheWall)
{
    // The hole: a rectangle x in [4, 6], y in [1, 2] (counterclockwise, so
    // the material lies outside it).
    std::vector<CutPoint> hole;
    const auto edge = [&hole](float x0, float y0, float x1, float y1) {
        for (int k = 0; k < 10; ++k)
            hole.push_back(flat_point(x0 + (x1 - x0) * k / 10.0f, y0 + (y1 - y0) * k / 10.0f, 1.0f));
    };
    edge(4, 1, 6, 1);
    edge(6, 1, 6, 2);
    edge(6, 2, 4, 2);
    edge(4, 2, 4, 1);
    hole.push_back(hole.front());
    const auto inHole = [](float x, float y) { return x > 4.0f && x < 6.0f && y > 1.0f && y < 2.0f; };

    Mesher m(2);
    fill(&m.outside[0], ring(5.0f, 1.0f, 60), PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.inside[0], ring(5.0f, 1.0f, 60), PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.outside[1], hole, PM_HOLECUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.inside[1], hole, PM_HOLECUT, 0, &m.w.line.joint, 1.0f);
    std::vector<float> positions;
    m.run(0, 1, &positions);
    const auto& mesh = m.w.mesh();
    ASSERT_FALSE(mesh.empty());
    // The face (at x = 5) keeps out of the hole's arc (1, 2), up to the
    // bisection's precision, 0.0675 of a segment (2 pi / 60 long), and
    // reaches both of its edges.
    const double h = 0.01;
    const double seg = 2 * PI / 60;
    const double tol = 0.0675 * seg + 1e-4;
    bool reachesLow = false, reachesHigh = false;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
        // The centroid's angle, taken in space so the seam does not split it.
        const double cy = std::atan2(double(mesh[i].x) + mesh[i + 1].x + mesh[i + 2].x,
                                     double(mesh[i].y) + mesh[i + 1].y + mesh[i + 2].y);
        for (int k = 0; k < 3; ++k) {
            const double a = std::atan2(double(mesh[i + k].x), double(mesh[i + k].y));
            EXPECT_FALSE(inHole(5.0f, float(a - tol)) && inHole(5.0f, float(a + tol))) << a;
            reachesLow = reachesLow || std::fabs(a - 1.0) < tol;
            reachesHigh = reachesHigh || std::fabs(a - 2.0) < tol;
        }
        EXPECT_FALSE(inHole(5.0f, float(cy))) << cy;
    }
    EXPECT_TRUE(reachesLow);
    EXPECT_TRUE(reachesHigh);
    // Two trims on each surface, each adding a +-0.01 inch pair around it.
    int pairs = 0;
    for (size_t i = 0; i + 1 < positions.size(); ++i)
        if (std::fabs(positions[i] - positions[i + 1] - 2 * h) < 1e-5 &&
            (std::fabs(positions[i] - h - 1.0) < 0.0675 * seg + 1e-4 ||
             std::fabs(positions[i] - h - 2.0) < 0.0675 * seg + 1e-4))
            ++pairs;
    EXPECT_EQ(pairs, 4);
}

TEST(WallMesher, PositionsOfASquareCorner)
{
    // An outside line of a hole with square corners: each corner's angle and
    // its two neighbours at +-0.01 appear.
    std::vector<CutPoint> square = {flat_point(1, -0.5f, 1), flat_point(3, -0.5f, 1), flat_point(3, 0.5f, 1),
                                    flat_point(1, 0.5f, 1), flat_point(1, -0.5f, 1)};
    Mesher m(1);
    fill(&m.outside[0], square, PM_HOLECUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.inside[0], square, PM_HOLECUT, 0, &m.w.line.joint, 1.0f);
    std::vector<float> positions;
    m.run(0, 1, &positions);
    for (const float a : {-0.5f, 0.5f})
        for (const float d : {0.0f, -0.01f, 0.01f})
            EXPECT_NE(std::find_if(positions.begin(), positions.end(),
                                   [&](float v) { return std::fabs(v - (a + d)) < 1e-6f; }),
                      positions.end())
                << a + d;

    // No list: nothing recorded and the same faces.
    Mesher again(1);
    fill(&again.outside[0], square, PM_HOLECUT, 0, &again.w.line.joint, 1.0f);
    fill(&again.inside[0], square, PM_HOLECUT, 0, &again.w.line.joint, 1.0f);
    again.run(0, 1);
    EXPECT_EQ(again.w.mesh().size(), m.w.mesh().size());
}

TEST(WallMesher, ShortLinesAndEmptyRangesMeshNothing)
{
    Mesher m(2);
    fill(&m.outside[0], {flat_point(5, 0, 1), flat_point(5, 1, 1)}, PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.inside[0], ring(5.0f, 1.0f, 12), PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    fill(&m.outside[1], ring(5.0f, 1.0f, 12), PM_ENDCUT, 0, &m.w.line.joint, 1.0f);
    std::vector<float> positions;
    m.run(0, 2, &positions);
    m.run(1, 1, &positions);
    EXPECT_TRUE(m.w.mesh().empty());
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(m.trace.steps.empty());
}

// The matching mode: an end cut whose partner lies within four wall
// thicknesses matches directly; an interference joint always does.
TEST(WallMesher, MatchingModeTable)
{
    struct Case {
        const char* className;
        float thickness;
        int kind;
        int mode;
    };
    for (const Case& c : {Case{"linetest", 0.2f, PM_ENDCUT, MESH_MATCH_DIRECT},
                          Case{"linetest", 0.0f, PM_ENDCUT, MESH_MATCH_PROJECTION},
                          Case{"interference", 0.0f, PM_ENDCUT, MESH_MATCH_DIRECT},
                          Case{"linetest", 0.2f, PM_HOLECUT, MESH_MATCH_PARAMETER},
                          Case{"interference", 0.2f, PM_HOLECUT, MESH_MATCH_DIRECT}}) {
        std::string trace = c.className;
        trace.append(" ").append(std::to_string(c.kind)).append(" ").append(std::to_string(c.thickness));
        SCOPED_TRACE(trace);
        Mesher m(1, 1.0f, c.thickness, c.className);
        m.ri = 0.8f;
        fill(&m.outside[0], ring(5.0f, 1.0f, 24), c.kind, 0, &m.w.line.joint, 1.0f);
        fill(&m.inside[0], ring(5.0f, 1.0f, 24), c.kind, 0, &m.w.line.joint, 1.0f);
        m.run(0, 1);
        ASSERT_EQ(m.trace.modes.size(), 1u);
        EXPECT_EQ(m.trace.modes[0], c.mode);
        EXPECT_FALSE(m.w.mesh().empty());
    }
}

}  // namespace
