/*
 * Builds small scenes and checks how SceneModel files vertices under mesh numbers and lists the
 * parts that read them. Adding triangles, quads or segments appends vertices to a numbered mesh,
 * while a part holds just an owning scene and a mesh number and looks its vertices up when asked.
 * Meshes and parts can therefore be added and cleared separately, and several parts can share one
 * mesh. The tests cover the edges of that numbering: past the end, negative, and the special -1 of
 * clearMesh.
 */
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

#include "scene_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The x value serves as the point's name: with y and z zero, a stored mesh can be compared as a
// plain list of numbers.
CutPoint at(float x)
{
    return xyz(x, 0, 0);
}

// Keeps the stored order, so a comparison with a list checks winding as well as content.
std::vector<float> xs(const std::vector<CutPoint>& mesh)
{
    std::vector<float> out;
    for (const CutPoint& v : mesh)
        out.push_back(v.x);
    return out;
}

TEST(SceneModel, AddingPastTheEndGrowsTheMeshListWithEmptyMeshes)
{
    SceneModel scene;
    const CutPoint a = at(1), b = at(2), c = at(3);
    // Mesh 5 in an empty scene needs a list of six: 0 to 4 are created empty so that the number
    // can serve as the index.
    scene.addTriangle(5, &a, &b, &c, 0, 0, nullptr);
    ASSERT_EQ(scene.meshes.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(scene.meshes[static_cast<size_t>(i)].empty()) << i;
    EXPECT_EQ(xs(scene.meshes[5]), (std::vector<float>{1, 2, 3}));
}

// A quad becomes two triangles sharing the diagonal b-d. Reversing turns round the vertices within
// each triangle but leaves the triangles in their order: 2 4 1 becomes 1 4 2 and still comes
// first.
TEST(SceneModel, WindingOrderOfTrianglesAndQuads)
{
    const CutPoint a = at(1), b = at(2), c = at(3), d = at(4);
    struct Case {
        bool quad;
        int winding;
        std::vector<float> stored;
    } cases[] = {
        {false, 0, {1, 2, 3}},
        {false, 1, {3, 2, 1}},
        {false, 7, {3, 2, 1}},           // any non-zero reverses
        {true, 0, {2, 4, 1, 2, 3, 4}},   // b d a, b c d
        {true, 1, {1, 4, 2, 4, 3, 2}},   // a d b, d c b
    };
    for (const Case& k : cases) {
        // A new scene for each case, since adds append and mesh 0 would otherwise hold the earlier
        // cases' vertices too.
        SceneModel scene;
        if (k.quad)
            scene.addQuad(0, &a, &b, &c, &d, 0, k.winding, nullptr);
        else
            scene.addTriangle(0, &a, &b, &c, 0, k.winding, nullptr);
        EXPECT_EQ(xs(scene.meshes[0]), k.stored) << (k.quad ? "quad" : "triangle") << " winding " << k.winding;
    }
}

TEST(SceneModel, EveryAddSetsTheColourAndKeepsThePointsOtherFields)
{
    CutPoint p;
    p.x = 1;
    p.y = 2;
    p.z = 3;
    p.param = 0.5f;  // replaced by the colour
    p.radius = 7;
    p.angle = 8;
    p.tag = 9;
    // With alpha 0xFF the value is above the largest int, hence the cast here and the comparison
    // as unsigned below.
    const int grey = static_cast<int>(0xFFDCDCDCu);
    const float offset[3] = {10, 20, 30};
    SceneModel scene;
    // One point at every corner makes the stored vertices identical, so the quad's reversed
    // winding has no effect on what is checked.
    scene.addTriangle(0, &p, &p, &p, grey, 0, offset);
    scene.addQuad(1, &p, &p, &p, &p, grey, 1, offset);
    scene.addSegment(2, &p, &p, grey, offset);
    ASSERT_EQ(scene.meshes.size(), 3u);
    // Three for the triangle, six for the quad's two triangles, two for the segment's ends.
    const size_t counts[] = {3, 6, 2};
    for (size_t m = 0; m < 3; ++m) {
        ASSERT_EQ(scene.meshes[m].size(), counts[m]);
        for (const CutPoint& v : scene.meshes[m]) {
            EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFFDCDCDCu);
            // Position plus offset: 1 + 10, 2 + 20 and 3 + 30, small whole numbers that a float
            // holds exactly, so plain equality will do.
            EXPECT_EQ(v.x, 11);
            EXPECT_EQ(v.y, 22);
            EXPECT_EQ(v.z, 33);
            EXPECT_EQ(v.radius, 7);
            EXPECT_EQ(v.angle, 8);
            EXPECT_EQ(v.tag, 9);
        }
    }
    // Without an offset the position is copied as given.
    scene.addSegment(3, &p, &p, grey, nullptr);
    EXPECT_EQ(scene.meshes[3][0].x, 1);
}

TEST(SceneModel, ClearingMeshesKeepsOrGrowsTheListNeverShrinksIt)
{
    SceneModel scene;
    const CutPoint a = at(1), b = at(2);
    for (int m = 0; m < 3; ++m)
        scene.addSegment(m, &a, &b, 0, nullptr);
    // Emptying a mesh in the middle must not remove its entry, or mesh 2 would slide to number 1
    // and parts would read the wrong vertices.
    scene.clearMesh(1);
    EXPECT_TRUE(scene.meshes[1].empty());
    EXPECT_EQ(scene.meshes[2].size(), 2u);
    scene.clearMesh(-1);
    ASSERT_EQ(scene.meshes.size(), 3u);
    for (const auto& m : scene.meshes)
        EXPECT_TRUE(m.empty());
    // Clearing past the end makes the mesh it names: number 7 takes the list from three entries to
    // eight.
    scene.clearMesh(7);
    EXPECT_EQ(scene.meshes.size(), 8u);
}

// Only -1 means every mesh: a more negative number names no mesh and clears
// nothing.
TEST(SceneModel, ClearingAMeshBelowMinusOneClearsNothing)
{
    SceneModel scene;
    const CutPoint a = at(1), b = at(2);
    for (int m = 0; m < 3; ++m)
        scene.addSegment(m, &a, &b, 0, nullptr);
    // The last value is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit an int, so negating it would not give an int constant.
    for (const int mesh : {-2, -7, -2147483647 - 1})
        scene.clearMesh(mesh);
    ASSERT_EQ(scene.meshes.size(), 3u);
    for (const auto& m : scene.meshes)
        EXPECT_EQ(xs(m), (std::vector<float>{1, 2}));
}

TEST(SceneModel, NegativeMeshNumbersAddNothing)
{
    SceneModel scene;
    const CutPoint a = at(1);
    scene.addTriangle(-1, &a, &a, &a, 0, 0, nullptr);
    scene.addQuad(-2, &a, &a, &a, &a, 0, 0, nullptr);
    scene.addSegment(-1, &a, &a, 0, nullptr);
    EXPECT_TRUE(scene.meshes.empty());
    // A part is still made for a negative number. It counts no vertices and, unlike a part past
    // the end, does not grow the list.
    ScenePart* part = scene.addPart(-1, "in", nullptr, PART_SOLID);
    EXPECT_EQ(part->vertexCount(), 0);
    EXPECT_TRUE(scene.meshes.empty());
}

TEST(SceneModel, PartsKeepUnitsOriginAndFlagAndAreAppendedInOrder)
{
    SceneModel scene;
    CutPoint explode;
    explode.x = 1;
    explode.y = -2;
    explode.z = 3;
    explode.param = PART_SPIN_Y;
    explode.radius = PART_EXPLODE_FROM_MODULE;
    explode.angle = 0.25f;
    explode.tag = 4;
    // At most two characters of the units are kept, so "inch" is stored as "in"; null is stored as
    // empty text.
    struct Case {
        const char* units;
        const char* stored;
    } cases[] = {{"mm", "mm"}, {"inch", "in"}, {"i", "i"}, {"", ""}, {nullptr, ""}};
    for (const Case& k : cases) {
        ScenePart* part = scene.addPart(3, k.units, nullptr, PART_SOLID);
        EXPECT_STREQ(part->units, k.stored);
    }
    ScenePart* placed = scene.addPart(4, "in", &explode, PART_SEGMENTS);
    // Five parts from the unit cases and the placed one. The list holds pointers, so its last
    // entry is the very pointer addPart returned.
    ASSERT_EQ(scene.parts.size(), 6u);
    EXPECT_EQ(scene.parts.back(), placed);
    EXPECT_EQ(placed->owner, &scene);
    EXPECT_EQ(placed->meshIndex, 4);
    EXPECT_EQ(placed->flag, PART_SEGMENTS);
    EXPECT_TRUE(placed->ops.empty());
    EXPECT_EQ(placed->origin.x, 1);
    EXPECT_EQ(placed->origin.y, -2);
    EXPECT_EQ(placed->origin.z, 3);
    EXPECT_EQ(placed->origin.param, PART_SPIN_Y);
    EXPECT_EQ(placed->origin.radius, PART_EXPLODE_FROM_MODULE);
    EXPECT_EQ(placed->origin.angle, 0.25f);
    EXPECT_EQ(placed->origin.tag, 4);

    // The first part was added with a null origin, which has to leave every field zero and not
    // unset.
    const ScenePart* bare = scene.parts.front();
    EXPECT_EQ(bare->origin.x, 0);
    EXPECT_EQ(bare->origin.y, 0);
    EXPECT_EQ(bare->origin.z, 0);
    EXPECT_EQ(bare->origin.param, 0);
    EXPECT_EQ(bare->origin.radius, 0);
    EXPECT_EQ(bare->origin.angle, 0);
    // Adding parts neither makes nor checks their meshes.
    EXPECT_TRUE(scene.meshes.empty());
}

TEST(SceneModel, PartsShareMeshesAndClearingPartsKeepsTheVertices)
{
    SceneModel scene;
    const CutPoint a = at(1), b = at(2), c = at(3);
    scene.addTriangle(1, &a, &b, &c, 0, 0, nullptr);
    ScenePart* first = scene.addPart(1, "in", nullptr, PART_SOLID);
    ScenePart* second = scene.addPart(1, "in", nullptr, PART_SOLID);
    second->addRotate(0, 0, 1);
    EXPECT_EQ(first->vertexCount(), 3);
    EXPECT_EQ(second->vertexCount(), 3);
    // Equal addresses show that both parts read the same stored vertex; equal values alone could
    // come from copies.
    EXPECT_EQ(&first->vertex(2), &second->vertex(2));
    // The rotation is kept with the second part and leaves the shared vertex as it was added, or
    // the first part would turn too.
    EXPECT_EQ(second->vertex(2).x, 3);
    scene.clearParts();
    EXPECT_FALSE(scene.hasParts());
    EXPECT_EQ(scene.meshes[1].size(), 3u);
}

TEST(SceneModel, APartReadingAMeshBeyondTheListGrowsIt)
{
    SceneModel scene;
    ScenePart* part = scene.addPart(4, "mm", nullptr, PART_SOLID);
    // Asking for the count is what grows the list: adding the part left it empty, and looking up
    // mesh 4 makes entries 0 to 4.
    EXPECT_EQ(part->vertexCount(), 0);
    EXPECT_EQ(scene.meshes.size(), 5u);
}

TEST(SceneModel, APartOfAnotherScenesMeshBelongsHereAndReadsThere)
{
    // The source is declared first and so destroyed last, which keeps it alive as long as the
    // scene whose part points to it.
    SceneModel source, scene;
    const CutPoint a = at(1), b = at(2), c = at(3);
    source.addTriangle(2, &a, &b, &c, 0, 0, nullptr);
    ScenePart* part = scene.addPart(&source, 2, "in", nullptr, PART_SOLID);
    EXPECT_EQ(part->owner, &source);
    ASSERT_EQ(scene.parts.size(), 1u);
    EXPECT_TRUE(source.parts.empty());
    EXPECT_EQ(part->vertexCount(), 3);
    EXPECT_EQ(part->vertex(0).x, 1);
    EXPECT_TRUE(scene.meshes.empty());  // this scene's own meshes are untouched

    // A null source is this scene.
    EXPECT_EQ(scene.addPart(nullptr, 0, "in", nullptr, PART_SOLID)->owner, &scene);
}

TEST(SceneModel, InitEmptiesBothListsAndForgetsTheJoint)
{
    SceneModel scene;
    // Any non-null value serves here, so that the null found after init shows a reset.
    scene.setJoint(reinterpret_cast<JointFace*>(&scene));
    const CutPoint a = at(1);
    scene.addSegment(2, &a, &a, 0, nullptr);
    scene.addPart(2, "in", nullptr, PART_SOLID)->addTranslate(1, 2, 3);
    scene.init();
    EXPECT_TRUE(scene.meshes.empty());
    EXPECT_FALSE(scene.hasParts());
    EXPECT_EQ(scene.joint, nullptr);
}

}  // namespace
