#include "model3d/primitives.h"

#include "geometry/geom_helpers.h"
#include "model3d/scene_model.h"

#include "mesh_checks.h"
#include "scene_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectAt(const CutPoint& p, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-5f) << what;
    EXPECT_NEAR(p.y, y, 1e-5f) << what;
    EXPECT_NEAR(p.z, z, 1e-5f) << what;
}

bool same(const CutPoint& p, const CutPoint& q)
{
    return p.x == q.x && p.y == q.y && p.z == q.z;
}

// Area of the regular polygon of n sides inscribed in a circle of radius r.
double polygonArea(int n, double r)
{
    return 0.5 * n * r * r * std::sin(2 * 3.141592653589793 / n);
}

TEST(Tube, AFourSidedTubeAlongZHasItsListedFirstQuadAndCounts)
{
    SceneModel scene;
    model3d_addtube(&scene, 0, xyz(0, 0, 0), xyz(0, 0, 10), 2, 0, 4);
    const auto& mesh = scene.meshes.at(0);
    ASSERT_EQ(mesh.size(), 48u);  // 4 quads and 8 disc triangles
    // e1 = (0, 1, 0), e2 = (-1, 0, 0): the first quad P0 (-1,0,0), P1 (0,1,0),
    // P3 (0,1,10), P2 (-1,0,10), stored P1 P2 P0, P1 P3 P2.
    expectAt(mesh[0], 0, 1, 0, "P1");
    expectAt(mesh[1], -1, 0, 10, "P2");
    expectAt(mesh[2], -1, 0, 0, "P0");
    expectAt(mesh[3], 0, 1, 0, "P1");
    expectAt(mesh[4], 0, 1, 10, "P3");
    expectAt(mesh[5], -1, 0, 10, "P2");
    // Then the discs (P1, P0, A) and (P2, P3, B).
    expectAt(mesh[6], 0, 1, 0, "start disc");
    expectAt(mesh[8], 0, 0, 0, "start centre");
    expectAt(mesh[11], 0, 0, 10, "end centre");
    EXPECT_NEAR(signed_volume(mesh), -2.0 * 1 * 1 * 10, 1e-4);  // -2 r^2 L

    SceneModel open;
    model3d_addtube(&open, 0, xyz(0, 0, 0), xyz(0, 0, 10), 2, 0, TUBE_OPEN + 4);
    EXPECT_EQ(open.meshes.at(0).size(), 24u);  // 4 quads, no discs
    EXPECT_GT(unpaired_edges(open.meshes.at(0)), 0);
}

// With discs a tube is a closed prism: every edge paired, volume
// -(polygon area) x length, every wall vertex r from the line AB.
TEST(Tube, IsAClosedPrismOfItsRadiusAroundItsSegment)
{
    const struct {
        CutPoint a, b;
        float width;
        int sides;
    } cases[] = {
        {xyz(0, 0, 0), xyz(0, 0, 10), 2, 4},
        {xyz(1, 2, 3), xyz(4, -1, 7), 0.6f, 7},
        {xyz(-5, 0, 0), xyz(5, 0, 0), 1, 6},       // along X
        {xyz(0, 0, 0), xyz(0, -3, 0), 0.2f, 12},   // along -Y
        {xyz(2, 2, 2), xyz(2.5f, 9, -4), 3, 3},
    };
    for (const auto& k : cases) {
        SceneModel scene;
        model3d_addtube(&scene, 0, k.a, k.b, k.width, 0, k.sides);
        const auto& mesh = scene.meshes.at(0);
        ASSERT_EQ(mesh.size(), static_cast<size_t>(k.sides) * 12) << k.sides;
        EXPECT_EQ(unpaired_edges(mesh), 0) << k.sides;
        const double length = std::sqrt(double(k.b.x - k.a.x) * (k.b.x - k.a.x) +
                                         double(k.b.y - k.a.y) * (k.b.y - k.a.y) +
                                         double(k.b.z - k.a.z) * (k.b.z - k.a.z));
        const double r = k.width / 2.0;
        EXPECT_NEAR(signed_volume(mesh), -polygonArea(k.sides, r) * length, 1e-4 * length) << k.sides;
        for (const CutPoint& v : mesh) {
            if (same(v, k.a) || same(v, k.b))
                continue;  // the disc centres
            EXPECT_NEAR(point_line_distance3(k.a, k.b, v), r, 1e-5 * (1 + length)) << k.sides;
        }
    }
}

// Along X the side vector comes from the Y cross: e1 = (0, 0, r),
// e2 = (0, -r, 0).
TEST(Tube, AlongTheXAxisTheSidesComeFromTheYCross)
{
    SceneModel scene;
    model3d_addtube(&scene, 0, xyz(0, 0, 0), xyz(5, 0, 0), 2, 0, 4);
    const auto& mesh = scene.meshes.at(0);
    ASSERT_EQ(mesh.size(), 48u);
    expectAt(mesh[2], 0, -1, 0, "P0 = A + e2");
    expectAt(mesh[0], 0, 0, 1, "P1 = A + e1");
}

// A direction along X with a denormal or tiny y or z takes the Y cross too:
// the X cross would give a side vector too short to normalise, and a NaN
// or infinite vertex.
TEST(Tube, AlmostAlongXStaysFiniteAndRound)
{
    const CutPoint cases[] = {xyz(5, 1e-40f, 0), xyz(5, 0, -1e-41f), xyz(5, 1e-39f, 1e-39f),
                              xyz(5, 2e-6f, 2e-6f), xyz(-5, 1e-30f, 0)};
    for (const CutPoint& b : cases) {
        SceneModel scene;
        const CutPoint a = xyz(0, 0, 0);
        model3d_addtube(&scene, 0, a, b, 2, 0, 6);
        const auto& mesh = scene.meshes.at(0);
        ASSERT_EQ(mesh.size(), 72u);
        for (const CutPoint& v : mesh) {
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << b.y << ' ' << b.z;
            if (!same(v, a) && !same(v, b)) {
                EXPECT_NEAR(point_line_distance3(a, b, v), 1, 1e-5f);
            }
        }
        EXPECT_EQ(unpaired_edges(mesh), 0);
    }
}

TEST(Tube, EndsLendTheirFieldsAndACoincidentPairDrawsNothing)
{
    CutPoint a = xyz(0, 0, 0), b = xyz(0, 0, 4);
    a.radius = 1;
    a.angle = 2;
    a.tag = 3;
    b.radius = 4;
    b.angle = 5;
    b.tag = 6;
    SceneModel scene;
    model3d_addtube(&scene, 1, a, b, 1, static_cast<int>(0xFF123456u), 5);
    for (const CutPoint& v : scene.meshes.at(1)) {
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF123456u);
        const CutPoint& end = v.z < 2 ? a : b;
        EXPECT_EQ(v.radius, end.radius);
        EXPECT_EQ(v.angle, end.angle);
        EXPECT_EQ(v.tag, end.tag);
    }
    SceneModel none;
    model3d_addtube(&none, 0, b, b, 1, 0, 5);
    EXPECT_TRUE(none.meshes.empty());
}

}  // namespace
