/*
 * Checks the search for runs along a CutPath and the nearest-point searches on hand-made paths. A
 * run is read from the points' z: 1 raises a level, 0 lowers it and values between leave it alone.
 * The caller owns that level and hands it from the start search to the end search, while the
 * nearest searches leave out a path's last point.
 */
#include "model3d/path_runs.h"
#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void fillZ(CutPath& path, const std::vector<float>& zs)
{
    for (float z : zs)
        path.pushXYZ(0, 0, z, 0, 0, 0, 0);
}

TEST(PathRuns, WalkFindsStartEndAndPathEnd)
{
    CutPath path;
    fillZ(path, {0.5f, 1, 0.5f, 0, 0.5f});
    int level = 0;
    EXPECT_EQ(model3d_findrunstart(&path, &level, 0), 1);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(model3d_findrunend(&path, &level, 2), 3);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(model3d_findrunstart(&path, &level, 4), -2);
    EXPECT_EQ(model3d_countruns(&path), 1);
}

TEST(PathRuns, DoubleOpeningNeedsTwoClosings)
{
    CutPath path;
    fillZ(path, {1, 1, 0, 0.25f, 0, 1, 0});
    int level = 0;
    EXPECT_EQ(model3d_findrunstart(&path, &level, 0), 0);
    // Over points 1 to 4 the level goes 2, 1, 1, 0, so the run closes at 4 and not at the first
    // zero.
    EXPECT_EQ(model3d_findrunend(&path, &level, 1), 4);
    EXPECT_EQ(model3d_countruns(&path), 2);
    // Already positive on entry: first - 1.
    level = 1;
    EXPECT_EQ(model3d_findrunstart(&path, &level, 0), -1);
    level = 1;
    // Index 7 is one past the last point, so the open run meets no closing.
    EXPECT_EQ(model3d_findrunend(&path, &level, 7), -2);
}

TEST(NearestPoints, LastPointSkippedTiesToLowerIndexAndShortPaths)
{
    CutPath closed;
    closed.pushXYZ(0, 0, 0, 0, 0, 0, 0);
    closed.pushXYZ(2, 0, 0, 0, 0, 0, 0);
    closed.pushXYZ(2, 2, 0, 0, 0, 0, 0);
    closed.pushXYZ(0.1f, 0, 0, 0, 0, 0, 0);  // nearer than point 0, but the closing point
    CutPoint q;
    q.x = 0.1f;
    EXPECT_EQ(model3d_nearestpoint(&closed, &q), 0);
    q.x = 1;  // equally near points 0 and 1
    EXPECT_EQ(model3d_nearestpoint(&closed, &q), 0);

    CutPath one;
    one.pushXYZ(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(model3d_nearestpoint(&one, &q), NEAREST_NONE);
    EXPECT_EQ(model3d_nearestoffsetpoint(&one, &q, &q), NEAREST_NONE);
    EXPECT_EQ(model3d_nearestmappedpoint(&one, &q), NEAREST_NONE);
}

TEST(NearestPoints, OffsetPointMeasuresToTheLine)
{
    CutPath path;
    path.pushXYZ(5, 3, 0, 0, 0, 0, 0);   // 3 from the x axis
    path.pushXYZ(-40, 1, 0, 0, 0, 0, 0);  // far along, but 1 from it
    path.pushXYZ(0, 2, 0, 0, 0, 0, 0);
    path.pushXYZ(0, 0, 0, 0, 0, 0, 0);
    CutPoint origin, dir;
    dir.x = 1;
    // The distance counts to the endless line through origin along dir: 1 for point 1 against 3
    // and 2. The last point lies on that line and would win if it counted.
    EXPECT_EQ(model3d_nearestoffsetpoint(&path, &dir, &origin), 1);
    EXPECT_EQ(model3d_nearestpoint(&path, &origin), 2);
}

}  // namespace
