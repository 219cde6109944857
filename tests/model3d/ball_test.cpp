#include "model3d/primitives.h"

#include "model3d/scene_model.h"
#include "model3d/text3d.h"

#include "mesh_checks.h"
#include "scene_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

int glyphTriangles(int code)
{
    int n = 0;
    for (const float* t = text3d_glyph(code); t && t[0] < TEXT3D_GLYPH_END; t += 9)
        ++n;
    return n;
}

double distance(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

// The icosahedron of circumradius-to-half-edge c has edge 2c and volume
// 5/12 (3 + sqrt 5) (2c)^3: 17.45 for c = 1.
TEST(Ball, IsAClosedIcosahedronWoundInward)
{
    const float size = 1.0f / (0.3f * 1.902113068241315f);  // c = 1
    const CutPoint centre = xyz(3, -2, 5);
    SceneModel scene;
    model3d_addball(&scene, 2, centre, size, static_cast<int>(0xFF102030u), nullptr);
    const auto& mesh = scene.meshes.at(2);
    ASSERT_EQ(mesh.size(), 60u);
    EXPECT_EQ(unpaired_edges(mesh), 0);
    const double icosahedron = 5.0 / 12.0 * (3 + std::sqrt(5.0)) * 8.0;
    EXPECT_NEAR(icosahedron, 17.4535, 1e-4);
    EXPECT_NEAR(signed_volume(mesh), -icosahedron, 1e-3);
    for (const CutPoint& v : mesh) {
        EXPECT_NEAR(distance(v, centre), 1.0854 * size, 1e-4 * size);
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF102030u);
    }
    // The first face is V1, V5, V9 of the list: (phi c, c, 0), (c, 0, phi c), (0, phi c, c).
    const float phi = 1.618034f;
    const CutPoint first[3] = {xyz(phi, 1, 0), xyz(1, 0, phi), xyz(0, phi, 1)};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mesh[static_cast<size_t>(k)].x - centre.x, first[k].x, 1e-5f) << k;
        EXPECT_NEAR(mesh[static_cast<size_t>(k)].y - centre.y, first[k].y, 1e-5f) << k;
        EXPECT_NEAR(mesh[static_cast<size_t>(k)].z - centre.z, first[k].z, 1e-5f) << k;
    }
}

TEST(Ball, ALabelFollowsCentredOnTheBallInItsColour)
{
    const CutPoint centre = xyz(1, 2, 3);
    SceneModel scene;
    model3d_addball(&scene, 0, centre, 2, static_cast<int>(0xFF00FF00u), "A");
    const auto& mesh = scene.meshes.at(0);
    ASSERT_EQ(mesh.size(), 60u + 3u * static_cast<size_t>(glyphTriangles('A')));
    // Centred along x at the label's size: the advance 1.0302 x 2 is split about
    // the centre, the ink running from its left edge to 0.9802 x 2.
    float lo = 1e9f, hi = -1e9f, zLo = 1e9f, zHi = -1e9f;
    for (size_t i = 60; i < mesh.size(); ++i) {
        lo = std::min(lo, mesh[i].x);
        hi = std::max(hi, mesh[i].x);
        zLo = std::min(zLo, mesh[i].z);
        zHi = std::max(zHi, mesh[i].z);
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(mesh[i])), 0xFF00FF00u);
    }
    EXPECT_GE(lo, centre.x - 1.0302f - 1e-4f);
    EXPECT_NEAR(hi, centre.x - 1.0302f + 2 * 0.9802f, 1e-4f);
    EXPECT_NEAR(zLo, centre.z - 0.075f * 2, 1e-5f);  // the default depth about the centre
    EXPECT_NEAR(zHi, centre.z + 0.075f * 2, 1e-5f);

    SceneModel bare;
    model3d_addball(&bare, 0, centre, 2, 0, "");
    EXPECT_EQ(bare.meshes.at(0).size(), 60u);
}

}  // namespace
