/*
 * Checks a pipe of diameter D bent round the x axis at bend radius R, first as single wall points
 * against the torus formula, then as whole meshes. model3d_addcylinder draws into the scene, and
 * counting the vertices by colour separates wall from end discs, so the ring and step counts can
 * be read back. Edge pairing and signed volume then show a closed mesh wound inward. The fixture
 * links scene and joint because the resolution set on the line decides the rings.
 */
#include "model3d/primitives.h"

#include "geometry/geom_constants.h"
#include "model3d/scene_model.h"
#include "support/geometry/line_joint.h"

#include "mesh_checks.h"
#include "scene_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int coloured(const std::vector<CutPoint>& mesh, int colour)
{
    int n = 0;
    for (const CutPoint& v : mesh)
        n += scene_vertex_colour(v) == colour;
    return n;
}

TEST(BentPipe, WallPointsLieOnTheTorus)
{
    CutPoint p;
    p.param = 7;
    p.radius = 8;
    p.angle = 9;
    p.tag = 10;
    // At beta 0 and phi 0 the point is on the outside of the bend, at R + D/2 = 10 + 1 = 11 along
    // y; a quarter turn of beta carries it to z.
    model3d_cylinderpoint(&p, 10, 2, 0, 0);
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 11, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
    EXPECT_EQ(p.param, 7);  // x, y, z only
    EXPECT_EQ(p.radius, 8);
    EXPECT_EQ(p.angle, 9);
    EXPECT_EQ(p.tag, 10);
    model3d_cylinderpoint(&p, 10, 2, GEOM_HALF_PI, 0);
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(p.z, 11, 1e-5f);

    // The closed form (h sin phi, rho cos beta, rho sin beta), rho = R + h cos phi,
    // also on the inside of a bend tighter than the pipe (rho < 0).
    const struct {
        // beta runs along the bend and phi round the pipe's section. The third row has h = 2 and
        // cos 3.0 = -0.99, so rho = 1 - 1.98 = -0.98.
        float R, D, beta, phi;
    } rows[] = {{10, 2, 0.3f, 1.1f}, {4, 3, 2.5f, -0.7f}, {1, 4, -1.2f, 3.0f}, {0, 2, 4.0f, 0.2f}};
    for (const auto& r : rows) {
        model3d_cylinderpoint(&p, r.R, r.D, r.beta, r.phi);
        const float h = r.D / 2, rho = r.R + h * std::cos(r.phi);
        EXPECT_NEAR(p.x, h * std::sin(r.phi), 1e-5f);
        EXPECT_NEAR(p.y, rho * std::cos(r.beta), 1e-5f);
        EXPECT_NEAR(p.z, rho * std::sin(r.beta), 1e-5f);
    }
}

class BentPipeTest : public ::testing::Test {
protected:
    void SetUp() override { line.joint.scene = &scene; scene.setJoint(&line.joint); }
    SceneModel scene;
    LineJoint line{{}};
};

// R 10, D 2, a quarter bend at Medium: 81 rings, 40 steps.
TEST_F(BentPipeTest, AQuarterBendAtMediumIsClosedWithPappussVolume)
{
    model3d_addcylinder(&scene, 0, 10, 2, 0, GEOM_HALF_PI);
    const auto& mesh = scene.meshes.at(0);
    ASSERT_EQ(mesh.size(), 3240u * 6 + (81u + 81u) * 3);
    EXPECT_EQ(coloured(mesh, PRIMITIVE_WALL_COLOUR), 3240 * 6);
    EXPECT_EQ(coloured(mesh, PRIMITIVE_END_COLOUR), (81 + 81) * 3);
    EXPECT_EQ(unpaired_edges(mesh), 0);
    // Pappus: the ring polygon's area swept along its centre's path R x angle.
    const double m = 81, h = 1;
    // The area is that of the 81-sided polygon, since a full circle is 0.1% larger, which would
    // use up the whole tolerance below.
    const double ring = 0.5 * m * h * h * std::sin(2 * 3.141592653589793 / m);
    const double pappus = ring * 10 * (3.141592653589793 / 2);
    EXPECT_NEAR(signed_volume(mesh), -pappus, 1e-3 * pappus);
    // Every wall vertex lies h from the bend's centre circle of radius R.
    for (const CutPoint& v : mesh) {
        if (scene_vertex_colour(v) != PRIMITIVE_WALL_COLOUR)
            continue;
        const double rho = std::sqrt(double(v.y) * v.y + double(v.z) * v.z);
        EXPECT_NEAR(std::hypot(rho - 10, double(v.x)), 1, 1e-5);
    }
}

TEST_F(BentPipeTest, TheResolutionSetsTheRingsAndTheStepsFollow)
{
    const struct {
        int resolution, rings;
    } rows[] = {{25, 22}, {50, 45}, {90, 81}, {120, 108}, {150, 135}};
    // Rings are nine tenths of the resolution, rounded down: 25 gives 22.5, so 22.
    for (const auto& r : rows) {
        line.resolution = r.resolution;
        scene.clearMesh(-1);
        model3d_addcylinder(&scene, 0, 5, 1, 0.25f, 0.25f + GEOM_PI);
        // Half a turn: as many steps as rings.
        const auto& mesh = scene.meshes.at(0);
        EXPECT_EQ(coloured(mesh, PRIMITIVE_END_COLOUR), 2 * r.rings * 3) << r.resolution;
        EXPECT_EQ(coloured(mesh, PRIMITIVE_WALL_COLOUR), r.rings * r.rings * 6) << r.resolution;
        EXPECT_EQ(unpaired_edges(mesh), 0) << r.resolution;
    }
}

TEST_F(BentPipeTest, ASingleStepHasBothDiscsAndNoSweepDrawsNothing)
{
    // Steps are rounded down too: a sweep of 1.5 steps draws one, and half a step below draws
    // none.
    const float step = GEOM_PI / 81;
    model3d_addcylinder(&scene, 0, 10, 2, 1, 1 + 1.5f * step);
    const auto& mesh = scene.meshes.at(0);
    EXPECT_EQ(coloured(mesh, PRIMITIVE_WALL_COLOUR), 81 * 6);
    EXPECT_EQ(coloured(mesh, PRIMITIVE_END_COLOUR), 2 * 81 * 3);
    EXPECT_EQ(unpaired_edges(mesh), 0);
    EXPECT_LT(signed_volume(mesh), 0);

    // Equal ends, a reversed sweep and a sweep under one step.
    for (const float end : {1.0f, 0.5f, 1 + 0.5f * step}) {
        SceneModel other;
        model3d_addcylinder(&other, 0, 10, 2, 1, end);
        EXPECT_TRUE(other.meshes.empty() || other.meshes[0].empty()) << end;
    }
}

TEST(BentPipe, ASceneWithoutAJointBendsAtMedium)
{
    SceneModel scene;
    model3d_addcylinder(&scene, 0, 10, 2, 0, GEOM_HALF_PI);
    EXPECT_EQ(scene.meshes.at(0).size(), 3240u * 6 + 162u * 3);
}

}  // namespace
