// The point at an angle found from a line's segments bucketed by angle is
// exactly the one pointAtAngle's walk over every segment finds: rising and
// falling lines, lines across the seam, steps back, angles just beyond half
// a turn, and lines the buckets cannot hold (far angles, NaN); and its x
// alone the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "geometry/angle_reach.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

// A closed line through the given angles, x following the angle on a pipe
// of radius 1 and y wavy, so an interpolated point shows which segment gave it.
void fill(CutPath& line, const std::vector<float>& angles)
{
    line.clear();
    for (size_t i = 0; i < angles.size(); ++i) {
        const float a = angles[i];
        line.pushXYZ(a, 0.3f * std::sin(3.0f * a) + 0.01f * static_cast<float>(i), 0.0f, a, 1.0f, a,
                     static_cast<int>(i));
    }
    line.push(line.points[0]);
}

std::vector<float> turn(int n, float from, float dir)
{
    std::vector<float> a;
    for (int i = 0; i < n; ++i) {
        float v = from + dir * GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(n);
        if (v > GEOM_PI)
            v -= GEOM_TWO_PI;
        if (v <= -GEOM_PI)
            v += GEOM_TWO_PI;
        a.push_back(v);
    }
    return a;
}

TEST(AngleReach, BucketedSegmentsGiveWhatEverySegmentGives)
{
    LineJoint t(pipes(1, 1.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<std::string, std::vector<float>>> lines = {
        {"rising", turn(200, -GEOM_PI + 0.001f, 1.0f)},
        {"falling", turn(157, 0.3f, -1.0f)},
        {"coarse, across the seam", turn(5, 2.9f, 1.0f)},
        {"beyond half a turn", {-GEOM_PI - 0.005f, -1.0f, 0.5f, 2.0f, GEOM_PI + 0.008f}},
        {"steps back", {-3.0f, -2.0f, -2.1f, -1.0f, 0.5f, 0.4f, 0.40001f, 2.0f, 3.0f}},
        {"zigzag", {0.0f, 1.0f, 0.5f, 1.5f, 1.0f, 2.9f, -3.0f, -2.0f, -2.5f, -1.0f}},
        {"repeated points", {-2.0f, -2.0f, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f}},
        {"far angles", {-7.0f, -2.0f, 1.0f, 5.0f}},
        {"not finite", {-2.0f, nan, 1.0f, 2.0f}},
    };
    for (const auto& [name, angles] : lines) {
        CutPath line;
        line.joint = &t.joint;
        line.component = 0;
        line.kind = PM_ENDCUT;
        fill(line, angles);
        const AngleReach reach(line);
        std::vector<float> asks;
        for (int k = -1000; k <= 1000; ++k)
            asks.push_back(4.0f * static_cast<float>(k) / 1000.0f);
        for (const float a : angles) {
            for (const float d : {0.0f, GEOM_TWO_PI, -GEOM_TWO_PI}) {
                asks.push_back(a + d);
                asks.push_back(std::nextafter(a + d, 10.0f));
                asks.push_back(std::nextafter(a + d, -10.0f));
            }
        }
        asks.insert(asks.end(), {GEOM_PI, -GEOM_PI, nan, 1e30f});
        int found = 0;
        for (const float a : asks) {
            CutPoint full, within;
            const int i = line.pointAtAngle(&full, a);
            const int j = point_at_angle_within(line, reach, &within, a);
            ASSERT_EQ(i, j) << name << " at " << a;
            found += i >= 0;
            EXPECT_EQ(std::memcmp(&full, &within, sizeof full), 0) << name << " at " << a;
            EXPECT_EQ(line.pointAtAngle(nullptr, a), point_at_angle_within(line, reach, nullptr, a)) << name;
            // The x alone, as a pipe's end-cut test asks it.
            const float x = x_at_angle_within(line, reach, a);
            EXPECT_EQ(std::memcmp(&full.x, &x, sizeof x), 0) << name << " at " << a;
        }
        // The answers compared are points found, not only misses.
        EXPECT_GT(found, static_cast<int>(asks.size()) / 4) << name;
    }
}

}  // namespace
