// The reducer's 3D scene: the cone, pipe 1 and pipe 2 as parts in that
// order with their explode origins, and walls that end on the joint planes.
#include "conereducer_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

constexpr unsigned LABEL_COLOUR = 0xFF0A0A5Au;

void build(JointWindow* j)
{
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, PS_DISP);
    j->build3D(1, 0);
}

// The z range of the mesh's vertices that are not label text.
std::pair<double, double> zRange(JointWindow* j, int mesh)
{
    double lo = 1e9, hi = -1e9;
    for (const CutPoint& v : j->scene.meshAt(mesh)) {
        if (static_cast<unsigned>(scene_vertex_colour(v)) == LABEL_COLOUR)
            continue;
        lo = std::min(lo, double(v.z));
        hi = std::max(hi, double(v.z));
    }
    return {lo, hi};
}

using ConereducerScene = ConereducerTest;

TEST_F(ConereducerScene, TheConeThenThePipesWithTheirExplodeOrigins)
{
    setSetting("Annotate", "0");
    build(joint);
    ASSERT_EQ(joint->scene.parts.size(), 3u);
    const int meshes[] = {1, 0, 2};
    const float origins[] = {0.0f, -2.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(joint->scene.parts[i]->meshIndex, meshes[i]) << i;
        EXPECT_EQ(joint->scene.parts[i]->origin.z, origins[i]) << i;
        EXPECT_EQ(joint->scene.parts[i]->flag, PART_SOLID) << i;
        EXPECT_FALSE(joint->scene.meshAt(meshes[i]).empty()) << i;
    }
}

TEST_F(ConereducerScene, ConcentricWallsMeetOnTheSquareJointPlanes)
{
    setSetting("Annotate", "0");
    build(joint);
    constexpr double TOL = 1e-3;
    const auto [coneLo, coneHi] = zRange(joint, 1);
    EXPECT_NEAR(coneLo, 0.0, TOL);
    EXPECT_NEAR(coneHi, 2.0, TOL);
    const auto [pipe2Lo, pipe2Hi] = zRange(joint, 2);
    EXPECT_NEAR(pipe2Lo, 2.0, TOL);
    EXPECT_GT(pipe2Hi, 2.0);
    // The cone's wall: radius 1 at z = 0 growing to 2 at z = 2, outside and inside.
    for (const CutPoint& v : joint->scene.meshAt(1)) {
        const double r = std::hypot(v.x, v.y);
        const double outside = 1.0 + v.z / 2.0;
        EXPECT_LE(r, outside + TOL);
        EXPECT_GE(r, outside - 0.2 * std::sqrt(5.0) / 2.0 - TOL);
    }
}

}  // namespace
