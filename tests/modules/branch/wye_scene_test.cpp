// The wye's 3D scene: the parts per class and their placements, the labels
// written while "Annotate" is on, and the crotch plate's plates and post.
#include "wye_fixture.h"

#include <cmath>
#include <vector>

#include "app/host/module_messages.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

constexpr double PI = 3.14159265358979;

void build(JointWindow* j, int components)
{
    for (int c = 0; c < components; ++c)
        ASSERT_EQ(j->pathsFor(c, PS_DISP), 0);
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    j->build3D(1, 0);
}

struct Op {
    int code;
    double x, y, z;
};

std::vector<Op> opsOf(const ScenePart* part)
{
    std::vector<Op> out;
    for (const CutPoint& op : part->ops)
        out.push_back({scene_op_code(op), op.x, op.y, op.z});
    return out;
}

void expectOps(const ScenePart* part, const std::vector<Op>& expected)
{
    const std::vector<Op> ops = opsOf(part);
    ASSERT_EQ(ops.size(), expected.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(ops[i].code, expected[i].code) << i;
        EXPECT_NEAR(ops[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(ops[i].y, expected[i].y, 1e-6) << i;
        EXPECT_NEAR(ops[i].z, expected[i].z, 1e-6) << i;
    }
}

constexpr int R = SCENE_OP_ROTATE;
constexpr int T = SCENE_OP_TRANSLATE;
constexpr unsigned LABEL_COLOUR = 0xFF0A0A5Au;

}  // namespace

TEST_F(WyeTest, CrossShowsItsPipeFourTimesAQuarterTurnApart)
{
    JointWindow* c = cross();
    build(c, 1);
    ASSERT_EQ(c->scene.parts.size(), 4u);
    for (const ScenePart* part : c->scene.parts) {
        EXPECT_EQ(part->meshIndex, 0);
        EXPECT_EQ(part->flag, PART_SOLID);
        EXPECT_STREQ(part->units, "in");
        EXPECT_EQ(part->origin.z, c->scene.parts[0]->origin.z);
    }
    EXPECT_TRUE(c->scene.parts[0]->ops.empty());
    expectOps(c->scene.parts[1], {{R, PI / 2, 0, 0}});
    expectOps(c->scene.parts[2], {{R, PI, 0, 0}});
    expectOps(c->scene.parts[3], {{R, 3 * PI / 2, 0, 0}});
    EXPECT_TRUE(c->scene.meshAt(1).empty());  // no branch is built
}

TEST_F(WyeTest, WyeShowsTheTrunkOnceAndTheBranchOnBothSides)
{
    setSetting("Annotate", "0");
    JointWindow* w = wye();
    build(w, 2);
    ASSERT_EQ(w->scene.parts.size(), 3u);
    EXPECT_EQ(w->scene.parts[0]->meshIndex, 0);
    EXPECT_TRUE(w->scene.parts[0]->ops.empty());
    EXPECT_GE(w->scene.parts[0]->origin.z, 6.0f);  // exploded along the trunk's axis
    for (int i : {1, 2}) {
        EXPECT_EQ(w->scene.parts[static_cast<size_t>(i)]->meshIndex, 1);
        EXPECT_EQ(w->scene.parts[static_cast<size_t>(i)]->origin.z, w->scene.parts[0]->origin.z);
    }
    expectOps(w->scene.parts[1], {{R, 225 * PI / 180, 0, 0}});
    expectOps(w->scene.parts[2], {{R, 0, 0, PI}, {R, 135 * PI / 180, 0, 0}});
    for (int mesh : {0, 1}) {
        const auto& vertices = w->scene.meshAt(mesh);
        EXPECT_FALSE(vertices.empty()) << mesh << ": the pipe's wall";
        for (const CutPoint& v : vertices)
            EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(v)), LABEL_COLOUR) << mesh << ": no labels";
    }
}

// "Annotate" 1 writes each pipe's name on both sides in the label colour
// (beside the walls and their annotation),
// as high as the trunk's end less a tenth of the diameter; the parts stay
// the same.
TEST_F(WyeTest, AnnotationLabelsBothPipesOnBothSides)
{
    setSetting("Annotate", "1");
    JointWindow* w = wye();
    build(w, 2);
    ASSERT_EQ(w->scene.parts.size(), 3u);
    const float top = w->scene.parts[0]->origin.z;
    for (int mesh : {0, 1}) {
        SCOPED_TRACE(mesh);
        const auto& vertices = w->scene.meshAt(mesh);
        ASSERT_FALSE(vertices.empty());
        int left = 0, right = 0;
        for (const CutPoint& v : vertices) {
            if (static_cast<unsigned>(scene_vertex_colour(v)) != LABEL_COLOUR)
                continue;  // the pipe's wall and its annotation
            EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
            EXPECT_LE(v.z, top - 0.6 + 1e-3);
            (v.x < 0 ? left : right)++;
        }
        EXPECT_GT(left, 0);
        EXPECT_EQ(left, right);
    }
}

// The crotch plate: both plates placed (plate 2 shifted by half its
// thickness and turned halfway between the branches, twice; plate 3 below
// the centre), and the post's two tubes only with a post diameter.
TEST_F(WyeTest, CrotchPlateAddsThePlatesAndThePost)
{
    setSetting("Annotate", "0");
    JointWindow* p = plate();
    set(p, "PlateThick", "0.4");
    build(p, 2);
    ASSERT_EQ(p->scene.parts.size(), 8u);
    const double a = 45 * PI / 180;
    const ScenePart* const* parts = p->scene.parts.data();
    const float top = parts[0]->origin.z;
    EXPECT_EQ(parts[3]->meshIndex, 2);
    expectOps(parts[3], {{T, 0, 0.2, 0}, {R, (PI - a) / 2, 0, 0}});
    EXPECT_EQ(parts[4]->meshIndex, 2);
    expectOps(parts[4], {{T, 0, 0.2, 0}, {R, (PI - a) / 2, 0, 0}, {R, 0, 0, PI}});
    EXPECT_EQ(parts[5]->meshIndex, 3);
    EXPECT_EQ(parts[5]->origin.z, -top);
    expectOps(parts[5], {{T, 0, 0.2, 0}});
    // The post: from a quarter inch inside the bore out to the plate's width past it.
    for (int i : {6, 7}) {
        const ScenePart* post = parts[i];
        EXPECT_EQ(post->meshIndex, i == 6 ? 7 : 8);
        EXPECT_NEAR(post->origin.x, i == 6 ? 6.0 : -6.0, 1e-6);
        const auto& vertices = p->scene.meshAt(post->meshIndex);
        ASSERT_FALSE(vertices.empty());
        double lo = 1e9, hi = -1e9;
        for (const CutPoint& v : vertices) {
            EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFFDCDCDCu);
            EXPECT_LE(std::hypot(v.y, v.z), 0.5 + 1e-4);  // PostDiam 1
            lo = std::min(lo, static_cast<double>(std::fabs(v.x)));
            hi = std::max(hi, static_cast<double>(std::fabs(v.x)));
        }
        EXPECT_NEAR(lo, 2.5 - 0.25, 1e-4);
        EXPECT_NEAR(hi, 1 + 2.5, 1e-4);
    }

    set(p, "PostDiam", "0");
    set(p, "PlateThick", "0");
    build(p, 2);
    EXPECT_EQ(p->scene.parts.size(), 6u);
    EXPECT_TRUE(p->scene.meshAt(7).empty());
    EXPECT_TRUE(p->scene.meshAt(8).empty());
}
