// The arc primitive and the crossing of a template line with a height.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/cut_path.h"
#include "modules/branch/branch.h"

TEST(BranchArc, QuarterTurnFromMinusTwoPiEndsOnTheUpperSide)
{
    CutPath path;
    const float pi = 3.1415927f;
    // Radius 2 about (1, -1). The start angle -2 pi points along +x, giving (3, -1); the end angle
    // -1.5 pi points straight up, giving (1, 1). Four steps make five points.
    branch_addarc(&path, 2.0f, 1.0f, -1.0f, -2 * pi, -1.5f * pi, 4);
    ASSERT_EQ(path.count(), 5);
    EXPECT_NEAR(path.points.front()->x, 3.0f, 1e-5);
    EXPECT_NEAR(path.points.front()->y, -1.0f, 1e-5);
    EXPECT_NEAR(path.points.back()->x, 1.0f, 1e-5);
    EXPECT_NEAR(path.points.back()->y, 1.0f, 1e-5);
    for (const CutPoint* p : path.points)
        EXPECT_NEAR(std::hypot(p->x - 1.0f, p->y + 1.0f), 2.0f, 1e-5);
    // Counter-clockwise: the second point is past 45 degrees below the start.
    EXPECT_NEAR(std::atan2(path.points[1]->y + 1.0f, path.points[1]->x - 1.0f), pi / 8, 1e-5);
}

TEST(BranchArc, CountZeroAppendsTheStartPointAloneAndNegativeNothing)
{
    CutPath path;
    // With a count of 0 there is no step to divide the sweep by, so only the start angle 0.5
    // matters.
    branch_addarc(&path, 1.0f, 0.0f, 0.0f, 0.5f, 2.0f, 0);
    ASSERT_EQ(path.count(), 1);
    EXPECT_FLOAT_EQ(path.points[0]->x, std::cos(0.5f));
    EXPECT_FLOAT_EQ(path.points[0]->y, std::sin(0.5f));
    branch_addarc(&path, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, -1);
    EXPECT_EQ(path.count(), 1);
}

TEST(BranchPathCrossing, FindsTheCrossingOrAnswersZero)
{
    CutPath path;
    path.pushXYZ(1.0f, 0.0f, 0, 0, 0, 0, 0);
    path.pushXYZ(3.0f, 2.0f, 0, 0, 0, 0, 0);
    path.pushXYZ(5.0f, 4.0f, 0, 0, 0, 0, 0);
    // Height 3 lies halfway between (3, 2) and (5, 4), so x is interpolated to 4.
    EXPECT_NEAR(branch_pathcrossing(&path, 3.0f), 4.0f, 1e-4);
    CutPath flat;
    flat.pushXYZ(0.0f, 1.0f, 0, 0, 0, 0, 0);
    flat.pushXYZ(2.0f, 1.0f, 0, 0, 0, 0, 0);
    // The line stays at height 1 and never reaches 5.
    EXPECT_EQ(branch_pathcrossing(&flat, 5.0f), 0.0f);
}
