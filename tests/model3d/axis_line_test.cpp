#include "model3d/axes_labels.h"

#include "model3d/scene_model.h"
#include "support/geometry/line_joint.h"

#include "scene_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The z of the right-hand normal of each stored triangle.
std::vector<float> normalZ(const std::vector<CutPoint>& mesh)
{
    std::vector<float> out;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
        const CutPoint& a = mesh[i];
        const CutPoint& b = mesh[i + 1];
        const CutPoint& c = mesh[i + 2];
        out.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return out;
}

class AxisLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
        line.settings.insert_or_assign("LineColorAxis", std::string("102030"));
    }
    const std::vector<CutPoint>& mesh() { return scene.meshAt(2); }
    void draw(float b, float d, int plain, float limit, const float* offset = nullptr)
    {
        scene.clearMesh(-1);
        model3d_addaxisline(&line.joint, 2, b, d, plain, A, B, C, D, limit, given, offset);
    }

    SceneModel scene;
    LineJoint line{{}};
    // Corners of a unit square taken around as A, B, D, C.
    const CutPoint A = xyz(0, 0, 0), B = xyz(1, 0, 0), D = xyz(1, 1, 0), C = xyz(0, 1, 0);
    const int given = static_cast<int>(0xFFAA0000u);
};

TEST_F(AxisLineTest, TheColourFollowsAnnotateAndTheLimitUnlessPlain)
{
    const struct {
        const char* annotate;
        float b, d, limit;
        int plain;
        unsigned colour;
    } rows[] = {
        {"0", 1, 1, 5, 0, 0xFFAA0000u},
        {"1", 1, -2, 5, 0, 0xFF102030u},
        {"1", -5.00004f, 5, 5, 0, 0xFF102030u},  // within 1.00001 x limit
        {"1", 5.0002f, 1, 5, 0, 0xFFAA0000u},
        {"1", 1, -5.0002f, 5, 0, 0xFFAA0000u},
        {"1", 1, 1, 5, 1, 0xFF6E6E6Eu},
        {"0", 9, 9, 5, 1, 0xFF6E6E6Eu},
    };
    for (const auto& k : rows) {
        line.settings["Annotate"] = k.annotate;
        draw(k.b, k.d, k.plain, k.limit);
        ASSERT_EQ(mesh().size(), 6u);
        for (const CutPoint& p : mesh())
            EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(p)), k.colour) << k.annotate << ' ' << k.b;
    }
}

// Plain stores the quad D, C, A, B; the other form C, D, B, A: the same
// corners wound the other way around.
TEST_F(AxisLineTest, TheTwoFormsAreWoundOppositeWays)
{
    draw(0, 0, 1, 1);
    const std::vector<float> plain = normalZ(mesh());
    // (b d a) (b c d) of D C A B: C B D, C A B.
    EXPECT_EQ(mesh()[0].x, C.x);
    EXPECT_EQ(mesh()[1].x, B.x);
    EXPECT_EQ(mesh()[2].y, D.y);
    draw(0, 0, 0, 1);
    const std::vector<float> other = normalZ(mesh());
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(other.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(plain[static_cast<size_t>(i)], 0);
        EXPECT_GT(plain[static_cast<size_t>(i)] * plain[0], 0);  // the two triangles agree
        EXPECT_LT(plain[static_cast<size_t>(i)] * other[static_cast<size_t>(i)], 0);
    }
}

TEST_F(AxisLineTest, TheOffsetMovesEveryVertex)
{
    const float offset[3] = {1, 2, 3};
    draw(0, 0, 0, 1, offset);
    for (const CutPoint& p : mesh()) {
        EXPECT_TRUE(p.x == 1 || p.x == 2);
        EXPECT_TRUE(p.y == 2 || p.y == 3);
        EXPECT_EQ(p.z, 3);
    }
}

}  // namespace
