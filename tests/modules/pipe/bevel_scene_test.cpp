// What the bevel's 3D model hands its builders: the pipe's axial range and
// end mode, the plate's size from its hole, the two parts with the pipe's
// explode direction, and the labels.
#include "bevel_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/host/module_messages.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

constexpr double PI = 3.14159265358979;

void declareRender(JointWindow* joint)
{
    joint->pathsFor(0, PS_DISP);
    joint->pathsFor(1, PS_DISP);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
}

}  // namespace

TEST_F(BevelTest, SquareCutWithoutAPlateTemplateGetsTheDefaultPlate)
{
    set("Theta", "90");
    set("SecondaryBevel", "none");
    declareRender(joint);
    ASSERT_TRUE(joint->paths.rowViews(0, BEVEL_PLATE).empty());
    const BevelScene s = bevel_scene(joint);
    EXPECT_EQ(s.start, 0.0f);
    EXPECT_FLOAT_EQ(s.end, 3.25f);
    EXPECT_EQ(s.endMode, 0);
    EXPECT_FLOAT_EQ(s.width, 9.0f);
    EXPECT_NEAR(s.length, 9.0, 1e-6);
}

// With the hole drawn: its extent across (the pipe's radius) and along the
// tilted axis (R / sin(theta) each way), widened by the plate's slant.
TEST_F(BevelTest, PlateIsSizedToItsHole)
{
    for (double degrees : {70.0, 45.0, 120.0}) {
        SCOPED_TRACE(degrees);
        set("Theta", std::to_string(degrees).c_str());
        declareRender(joint);
        ASSERT_FALSE(joint->paths.rowViews(0, BEVEL_PLATE).empty());
        const double theta = degrees * PI / 180;
        const BevelScene s = bevel_scene(joint);
        EXPECT_NEAR(s.end, (6 + 0.5) / std::sin(theta) / 2, 1e-5);
        EXPECT_NEAR(s.width, 2.6 * 3, 1e-5);
        EXPECT_NEAR(s.length, 2.6 * 3 / std::sin(theta) + std::fabs(2 * 0.5 / std::tan(theta)), 1e-4);
    }
}

TEST_F(BevelTest, PipeThroughThePlateStartsBelowItsFarFace)
{
    set("ThroughSurface", "insidepipe");
    declareRender(joint);
    const double theta = 70 * PI / 180;
    const BevelScene s = bevel_scene(joint);
    EXPECT_NEAR(s.start, -s.end - 0.5 / std::sin(theta), 1e-5);
}

TEST_F(ConeBevelTest, ConeIsBuiltBetweenItsEndsAndFittedToItsCut)
{
    declareRender(joint);
    const BevelScene s = bevel_scene(joint);
    EXPECT_EQ(s.start, -2.0f);
    EXPECT_EQ(s.end, 6.0f);
    EXPECT_EQ(s.endMode, 2);
    // A cone plate is sized by its first end's radius.
    set("SecondaryBevel", "none");
    declareRender(joint);
    const BevelScene bare = bevel_scene(joint);
    EXPECT_FLOAT_EQ(bare.width, 4.5f);
}

TEST_F(BevelTest, ScenePlacesThePlateAndThePipeWhichExplodesAlongItsAxis)
{
    declareRender(joint);
    joint->build3D(1, 0);
    ASSERT_EQ(joint->scene.parts.size(), 2u);
    const ScenePart* plate = joint->scene.parts[0];
    const ScenePart* pipe = joint->scene.parts[1];
    EXPECT_EQ(plate->meshIndex, BEVEL_PLATE);
    EXPECT_EQ(pipe->meshIndex, BEVEL_PIPE);
    for (const ScenePart* part : {plate, pipe}) {
        EXPECT_STREQ(part->units, "in");
        EXPECT_EQ(part->flag, 1);
    }
    EXPECT_EQ(plate->origin.x, 0.0f);
    EXPECT_EQ(plate->origin.z, 0.0f);
    // Exploded, the pipe moves along its axis by twice the plate's thickness
    // and its built length. The cut on the plate's face spans R / tan(theta)
    // either side of the origin; the wall is built a pipe radius beyond it at
    // both ends (further than the module's own end of (D + t) / sin(theta) / 2),
    // and its square far end lies there.
    const double theta = 70 * PI / 180, R = 3;
    const double z1 = R / std::tan(theta) + R, z0 = -z1;
    double top = -1e9;
    for (const CutPoint& v : joint->scene.meshAt(BEVEL_PIPE))
        top = std::max(top, static_cast<double>(v.z));
    EXPECT_NEAR(top, z1, 1e-4);
    EXPECT_NEAR(pipe->origin.x, 0.0, 1e-6);
    EXPECT_NEAR(pipe->origin.y, 0.0, 1e-6);
    EXPECT_NEAR(pipe->origin.z, 2 * 0.5 + (z1 - z0), 1e-4);
}

// A narrowing cone through to the far face with a perpendicular plate cut
// moves square to the plate; one passing right through moves back.
TEST_F(ConeBevelTest, ExplodeDirectionFollowsWhereTheConeEnds)
{
    const double theta = 70 * PI / 180;
    const CutPoint axial = bevel_explode(joint, -2, 6);
    EXPECT_NEAR(axial.z, 1 + 8, 1e-5);

    set("ThroughSurface", "insidewall");
    set("SecondaryBevel", "perpcut");
    const CutPoint square = bevel_explode(joint, -2, 6);
    const double a = theta - PI / 2;
    EXPECT_NEAR(square.y, -9 * std::sin(a), 1e-4);
    EXPECT_NEAR(square.z, 9 * std::cos(a), 1e-4);

    set("SecondaryBevel", "bevelcut");
    EXPECT_NEAR(bevel_explode(joint, -2, 6).z, -9, 1e-5);
    set("ThroughSurface", "insidepipe");
    EXPECT_NEAR(bevel_explode(joint, -2, 6).z, -9, 1e-5);
}

TEST_F(BevelTest, AnnotationNamesThePlateOnItsFaceAndThePipeOnBothSides)
{
    declareRender(joint);
    joint->build3D(1, 0);
    // Without annotation both meshes hold their walls and faces, no label.
    for (int m : {0, 1}) {
        ASSERT_FALSE(joint->scene.meshAt(m).empty());
        for (const CutPoint& v : joint->scene.meshAt(m))
            EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF0A0A5Au);
    }

    setSetting("Annotate", "1");
    joint->build3D(1, 0);
    const double theta = 70 * PI / 180;
    const auto& plate = joint->scene.meshAt(1);
    ASSERT_FALSE(plate.empty());
    const double g = 7.8 / 12;
    int plateLabel = 0;
    for (const CutPoint& v : plate) {
        if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
            continue;  // the plate itself and its own annotation
        ++plateLabel;
        // Just off the near face, toward the pipe.
        const double offset = v.y * std::cos(theta) + v.z * std::sin(theta);
        EXPECT_GT(offset, -1e-4);
        EXPECT_LT(offset, 0.3 * g);
    }
    EXPECT_GT(plateLabel, 0);
    const auto& pipe = joint->scene.meshAt(0);
    ASSERT_FALSE(pipe.empty());
    int left = 0, right = 0;
    for (const CutPoint& v : pipe) {
        if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
            continue;  // the wall and its own annotation
        EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
        (v.x < 0 ? left : right)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(left, right);
    setSetting("Annotate", "0");
}
