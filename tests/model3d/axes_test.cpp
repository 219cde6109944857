#include "model3d/axes_labels.h"

#include "model3d/scene_model.h"
#include "model3d/text3d.h"
#include "support/geometry/line_joint.h"

#include "mesh_checks.h"
#include "scene_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Box {
    float lo[3] = {1e9f, 1e9f, 1e9f};
    float hi[3] = {-1e9f, -1e9f, -1e9f};
    int count = 0;
    void add(const CutPoint& p)
    {
        const float c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
        ++count;
    }
};

class AxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
        line.settings.insert_or_assign("Annotate", std::string("1"));
    }
    const std::vector<CutPoint>& mesh() { return scene.meshAt(4); }
    Box box(size_t from, size_t to)
    {
        Box b;
        for (size_t i = from; i < to; ++i)
            b.add(mesh()[i]);
        return b;
    }

    SceneModel scene;
    LineJoint line{{}};
    static constexpr float L = 50;
};

TEST_F(AxesTest, NothingWhileAnnotateIsOff)
{
    for (const char* annotate : std::vector<const char*>{"0", nullptr}) {
        if (annotate)
            line.settings["Annotate"] = annotate;
        else
            line.settings.erase("Annotate");
        EXPECT_EQ(model3d_addaxes(&line.joint, 4, L, 0, "+", "-", "90", "270", "0", "180"), 0);
        EXPECT_TRUE(scene.meshes.empty());
    }
}

// Fifteen six-sided tubes with discs, each axis's in its colour and inside
// its own axis's box; together closed prisms of the known volume.
TEST_F(AxesTest, FifteenTubesEachColourAlongItsOwnAxis)
{
    EXPECT_EQ(model3d_addaxes(&line.joint, 4, L, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(mesh().size(), 360u * 3);  // 15 x (6 quads + 12 disc triangles)
    const float w = L / 100;              // thickness 0
    const int colours[3] = {AXIS_X_COLOUR, AXIS_Y_COLOUR, AXIS_Z_COLOUR};
    const int barbs[3] = {1, 2, 1};  // the barbs of X and Z spread along y, of Y along z
    for (int axis = 0; axis < 3; ++axis) {
        Box b;
        for (const CutPoint& v : mesh())
            if (scene_vertex_colour(v) == colours[axis])
                b.add(v);
        EXPECT_EQ(b.count, 360) << axis;  // five tubes of 72 vertices
        for (int k = 0; k < 3; ++k) {
            // Within the axis's box, and reaching it: the shaft's ends, the barbs' spread.
            const float reached = k == axis ? L : k == barbs[axis] ? 0.03f * L : 0;
            EXPECT_GE(b.lo[k], -reached - w / 2 - 1e-4f) << axis << ' ' << k;
            EXPECT_LE(b.hi[k], reached + w / 2 + 1e-4f) << axis << ' ' << k;
            EXPECT_GE(b.hi[k], reached - 1e-3f) << axis << ' ' << k;
            EXPECT_LE(b.lo[k], -reached + 1e-3f) << axis << ' ' << k;
        }
    }
    EXPECT_EQ(unpaired_edges(mesh()), 0);
    // Per axis a shaft 2L and four barbs sqrt(0.05^2 + 0.03^2) L, hexagons of radius w / 2.
    const double hexagon = 0.5 * 6 * (w / 2.0) * (w / 2.0) * std::sin(3.141592653589793 / 3);
    const double lengths = 3 * (2 * L + 4 * std::hypot(0.05, 0.03) * L);
    EXPECT_NEAR(signed_volume(mesh()), -hexagon * lengths, 1e-3 * hexagon * lengths);
}

TEST_F(AxesTest, AGivenThicknessIsTheTubesWidth)
{
    model3d_addaxes(&line.joint, 4, L, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Box b;
    for (const CutPoint& v : mesh())
        if (scene_vertex_colour(v) == AXIS_X_COLOUR)
            b.add(v);
    // Every X tube's hexagon has a side vector along z: its corners reach
    // w / 2 x sin 60 degrees across z.
    EXPECT_NEAR(b.hi[2], 1 * std::sin(3.14159265f / 3), 1e-4f);
    EXPECT_NEAR(b.lo[2], -1 * std::sin(3.14159265f / 3), 1e-4f);
}

// The six labels at size 10 w, placed as listed; each found as the vertices
// that one label adds to the tubes.
TEST_F(AxesTest, LabelsSitBeyondTheEnds)
{
    const float w = L / 100, s = 10 * w;
    Text3D measure;
    const struct {
        int slot;  // which label argument
        const char* text;
        int colour;
        size_t before;  // tube vertices drawn before the labels of this axis
    } labels[] = {
        {0, "+", AXIS_X_COLOUR, 360},  {1, "-", AXIS_X_COLOUR, 360},  {2, "90", AXIS_Y_COLOUR, 720},
        {3, "270", AXIS_Y_COLOUR, 720}, {4, "0", AXIS_Z_COLOUR, 1080}, {5, "180", AXIS_Z_COLOUR, 1080},
    };
    for (const auto& l : labels) {
        scene.clearMesh(-1);
        const char* args[6] = {};
        args[l.slot] = l.text;
        model3d_addaxes(&line.joint, 4, L, 0, args[0], args[1], args[2], args[3], args[4], args[5]);
        const size_t added = mesh().size() - 1080;
        ASSERT_GT(added, 0u) << l.text;
        const Box b = box(l.before, l.before + added);
        for (size_t i = l.before; i < l.before + added; ++i)
            EXPECT_EQ(scene_vertex_colour(mesh()[i]), l.colour) << l.text;
        const float width = measure.textWidth(l.text, s);
        const float bearing = 0.0911f * s;  // the font's ink reaches this far left of a pen position
        switch (l.slot) {
        case 0:  // from (1.05 L, 0.02 L, 0) along +x, the middle of the text on that line
            EXPECT_GE(b.lo[0], 1.05f * L - bearing);
            EXPECT_NEAR(b.hi[0], 1.05f * L + 0.7759f * s, 1e-4f);  // '+' is 0.7759 wide
            EXPECT_GE(b.lo[1], 0.02f * L + (-0.3372f - 0.5f) * s - 1e-4f);
            EXPECT_LE(b.hi[1], 0.02f * L + (1.0689f - 0.5f) * s + 1e-4f);
            EXPECT_LE(std::max(std::fabs(b.lo[2]), std::fabs(b.hi[2])), 0.075f * s + 1e-4f);
            break;
        case 1:  // right-aligned: ends 0.05 s short of (-1.05 L, 0.02 L, 0)
            EXPECT_NEAR(b.hi[0], -1.05f * L - 0.05f * s, 1e-4f);
            EXPECT_GE(b.lo[0], -1.05f * L - width - bearing);
            break;
        case 2:
        case 3: {  // centred on (0, +-1.13 L, 0), reading along z
            const float y = l.slot == 2 ? 1.13f * L : -1.13f * L;
            EXPECT_LE(std::max(std::fabs(b.lo[0]), std::fabs(b.hi[0])), 0.075f * s + 1e-4f);  // depth only
            EXPECT_NEAR(b.hi[2], width / 2 - 0.05f * s, 1e-4f);
            EXPECT_GE(b.lo[2], -width / 2 - bearing);
            EXPECT_GE(b.lo[1], y - 0.5f * s - 0.02f * s);
            EXPECT_LE(b.hi[1], y + 0.5f * s + 0.02f * s);
            break;
        }
        case 4:  // from (0, 0.02 L, 1.05 L) along +z
            EXPECT_GE(b.lo[2], 1.05f * L - bearing);
            EXPECT_NEAR(b.hi[2], 1.05f * L + 0.6907f * s, 1e-4f);  // '0' is 0.6907 wide
            EXPECT_LE(std::max(std::fabs(b.lo[0]), std::fabs(b.hi[0])), 0.075f * s + 1e-4f);
            break;
        case 5:  // right-aligned: ends 0.05 s short of (0, 0.02 L, -1.05 L)
            EXPECT_NEAR(b.hi[2], -1.05f * L - 0.05f * s, 1e-4f);
            EXPECT_GE(b.lo[2], -1.05f * L - width - bearing);
            break;
        }
    }
}

}  // namespace
