// The branch's 3D model: the walls' ranges and builder options per class,
// and the pipe names written on both walls when "Annotate" is on.
#include "branch_fixture.h"

#include <cmath>

#include "app/host/module_messages.h"
#include "model3d/scene_model.h"
#include "modules/branch/branch.h"

namespace {

constexpr double DEG = 3.14159265358979 / 180;

// The branch wall's far end with the defaults (MainOD 6, BranchOD 4) at
// Theta degrees: half the crossing's extent, plus B (0.3 sin theta + 0.33).
double branchEnd(double theta)
{
    const double t = theta * DEG, D = 6, B = 4;
    return (B / std::fabs(std::tan(t)) + D / std::sin(t)) / 2 + B * (0.3 * std::sin(t) + 0.33);
}

}  // namespace

// A branch inside the header has its wall start at the header's axis
// (axial 0) with the builder's option 1; on the surface it starts where
// the header's wall does, option 0. The header is built with options 1, 1.
TEST_F(BranchTest, InsidePipeBranchStartsAtAxialZeroWithOptionOne)
{
    for (const char* surface : {"insidepipe", "surface"}) {
        SCOPED_TRACE(surface);
        JointWindow* j = branch();
        set(j, "ThroughSurface", surface);
        pullBoth(j);
        const BranchWalls w = branch_walls(j);
        ASSERT_TRUE(w.cutLines);
        EXPECT_EQ(w.header.startOption, 1);
        EXPECT_EQ(w.header.endOption, 1);
        EXPECT_LT(w.header.start, w.header.end);
        EXPECT_NEAR(w.branch.end, branchEnd(45), 1e-4);
        EXPECT_EQ(w.branch.endOption, 2);
        if (std::string(surface) == "insidepipe") {
            EXPECT_EQ(w.branch.start, 0.0f);
            EXPECT_EQ(w.branch.startOption, 1);
        } else {
            EXPECT_EQ(w.branch.start, w.header.start);
            EXPECT_EQ(w.branch.startOption, 0);
        }
    }
}

// "Annotate" 1 writes each pipe's name twice: the header's at x = -D/2 and
// x = D/2, the branch's either side of its axis at x = Offset -/+ B/2, out
// along the branch no farther than its wall reaches. Without it nothing.
TEST_F(BranchTest, AnnotateWritesBothPipesNamesOnBothSides)
{
    JointWindow* j = branch();
    set(j, "Offset", "0.5");
    pullBoth(j);
    j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
    // Without annotation the meshes hold the walls alone, no label.
    for (int m : {0, 1})
        for (const CutPoint& v : j->scene.meshAt(m))
            EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF0A0A5Au);

    setSetting("Annotate", "1");
    j = branch();
    set(j, "Offset", "0.5");
    pullBoth(j);
    j->proc(j->hwndDialog, WM_USER_BUILD3D, 0, 0);
    const double theta = 45 * DEG;
    struct Side {
        int mesh;
        double centre, half;  // the two label planes lie at centre -/+ half
    };
    for (const Side& side : {Side{0, 0.0, 3.0}, Side{1, 0.5, 2.0}}) {
        SCOPED_TRACE(side.mesh);
        const auto& mesh = j->scene.meshAt(side.mesh);
        ASSERT_FALSE(mesh.empty());
        int left = 0, right = 0;
        for (const CutPoint& v : mesh) {
            if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
                continue;  // the wall
            EXPECT_NEAR(std::fabs(v.x - side.centre), side.half, 0.5);
            (v.x < side.centre ? left : right)++;
            if (side.mesh == 1) {
                const double along = v.y * std::sin(theta) + v.z * std::cos(theta);
                EXPECT_GT(along, 0.0);
                EXPECT_LE(along, branchEnd(45) + 1e-3);
            }
        }
        EXPECT_GT(left, 0);
        EXPECT_EQ(left, right);
    }
}
