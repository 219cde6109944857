#include "model3d/scene_model.h"

#include <gtest/gtest.h>

namespace {

CutPoint at(float x)
{
    CutPoint p;
    p.x = x;
    return p;
}

TEST(SceneModel, TriangleOrderFollowsTheWinding)
{
    SceneModel scene;
    const CutPoint a = at(1), b = at(2), c = at(3);
    scene.addTriangle(2, &a, &b, &c, 0, 0, nullptr);
    scene.addTriangle(2, &a, &b, &c, 0, 1, nullptr);
    ASSERT_EQ(scene.meshes.size(), 3u);  // grown to the index
    const auto& m = scene.meshes[2];
    ASSERT_EQ(m.size(), 6u);
    const float expected[] = {1, 2, 3, 3, 2, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m[static_cast<size_t>(i)].x, expected[i]);
}

TEST(SceneModel, QuadIsTwoTrianglesWithColourAndOffset)
{
    SceneModel scene;
    const CutPoint p0 = at(0), p1 = at(1), p2 = at(2), p3 = at(3);
    const float offset[3] = {10, 20, 30};
    scene.addQuad(0, &p0, &p1, &p2, &p3, static_cast<int>(0xFF102030u), 0, offset);
    const auto& m = scene.meshes[0];
    ASSERT_EQ(m.size(), 6u);
    const float expected[] = {11, 13, 10, 11, 12, 13};  // b d a, b c d
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m[static_cast<size_t>(i)].x, expected[i]);
        EXPECT_EQ(m[static_cast<size_t>(i)].y, 20);
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(m[static_cast<size_t>(i)])), 0xFF102030u);
    }
}

TEST(SceneModel, ClearingEveryMeshKeepsTheMeshes)
{
    SceneModel scene;
    const CutPoint a = at(1), b = at(2);
    scene.addSegment(0, &a, &b, 0, nullptr);
    scene.addSegment(3, &a, &b, 0, nullptr);
    scene.clearMesh(-1);
    ASSERT_EQ(scene.meshes.size(), 4u);
    for (const auto& m : scene.meshes)
        EXPECT_TRUE(m.empty());
    scene.clearMesh(6);
    EXPECT_EQ(scene.meshes.size(), 7u);
    scene.init();
    EXPECT_TRUE(scene.meshes.empty());
    EXPECT_FALSE(scene.hasParts());
}

}  // namespace
