// The miter's 3D scene: the cut piece and the mating piece turned into
// place about the cut plane.
#include "miter_fixture.h"

#include <cmath>

#include "app/host/module_messages.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

constexpr double PI = 3.14159265358979;

void build(JointWindow* joint)
{
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    joint->build3D(1, 0);
}

}  // namespace

TEST_F(MiterTest, MatingPieceMeetsTheCutPieceOnTheCutPlane)
{
    for (double degrees : {90.0, 120.0, 180.0, 45.0}) {
        SCOPED_TRACE(degrees);
        set("Theta", std::to_string(degrees).c_str());
        build(joint);
        const double theta = degrees * PI / 180;
        ASSERT_EQ(joint->scene.parts.size(), 2u);
        const ScenePart* cut = joint->scene.parts[0];
        const ScenePart* mate = joint->scene.parts[1];
        for (const ScenePart* part : {cut, mate}) {
            EXPECT_EQ(part->meshIndex, 0);
            EXPECT_STREQ(part->units, "in");
            EXPECT_EQ(part->flag, 1);
            // Exploding moves the parts along the cut plane's normal.
            EXPECT_NEAR(part->origin.x, 0.0, 1e-6);
            EXPECT_NEAR(part->origin.y, -6 * std::cos(theta / 2), 1e-5);
            EXPECT_NEAR(part->origin.z, 6 * std::sin(theta / 2), 1e-5);
        }
        EXPECT_TRUE(cut->ops.empty());
        ASSERT_EQ(mate->ops.size(), 2u);
        for (const CutPoint& op : mate->ops)
            EXPECT_EQ(scene_op_code(op), SCENE_OP_ROTATE);

        // The mating pipe's axis leaves the joint at the joint angle to the first.
        CutPoint axis;
        axis.z = 1.0f;
        mate->place(&axis);
        EXPECT_NEAR(axis.x, 0.0, 1e-5);
        EXPECT_NEAR(axis.y, std::sin(theta), 1e-5);
        EXPECT_NEAR(axis.z, std::cos(theta), 1e-5);

        // Every point of the cut line, placed as the mating piece, is again a
        // point of the cut plane and of the mating pipe's surface.
        const double cot = std::cos(theta / 2) / std::sin(theta / 2);
        for (const CutPoint* p : cutLine(0)->points) {
            CutPoint q = *p;
            mate->place(&q);
            EXPECT_NEAR(q.z, degrees == 180 ? 0.0 : q.y * cot, 1e-4);
            const double along = q.y * axis.y + q.z * axis.z;
            const double off = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z - along * along);
            EXPECT_NEAR(off, 3.0, 1e-4);
        }
    }
}

TEST_F(MiterTest, AnnotationWritesThePipeNameOnBothSidesNearTheCut)
{
    build(joint);
    for (const CutPoint& v : joint->scene.meshAt(0))  // the wall alone, no label
        EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF0A0A5Au);

    setSetting("Annotate", "1");
    build(joint);
    const auto& mesh = joint->scene.meshAt(0);
    ASSERT_FALSE(mesh.empty());
    int left = 0, right = 0;
    for (const CutPoint& v : mesh) {
        if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
            continue;  // the wall
        EXPECT_LE(v.z, 6 - 0.6 + 1e-3);  // both labels read back from the cut end
        EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
        (v.x < 0 ? left : right)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(left, right);
}
