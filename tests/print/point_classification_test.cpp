#include "model3d/point_classification.h"
#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"
#include "geometry/shape_params.h"
#include "support/test_joint.h"
#include "even_odd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kRadius = 2.0f;  // circumference 4 pi

// A joint with one pipe of radius 2 in, and template lines on it.
class PipeLines : public ::testing::Test {
protected:
    PipeLines() : t({{1, kRadius, kRadius, 0, 0, 0, {7, 7}}}) {}

    CutPath& addLine(int kind, const std::vector<std::pair<float, float>>& xy)
    {
        CutPath& p = lines[used++];
        p.joint = &t.joint;
        p.component = 0;
        p.kind = kind;
        p.circumference = 2 * 3.14159265f * kRadius;
        for (auto [x, y] : xy)
            p.pushXYZ(x, y, 0, 0, kRadius, 0, 0);
        return p;
    }
    int classify(float x, float y, float* dist, int skip = -1)
    {
        CutPoint p;
        p.x = x;
        p.y = y;
        return model3d_classifypoint(t.joint.shape(0), lines, used, &p, skip,
                                     "in", lines[0].circumference, 0, dist);
    }

    TestJoint t;
    CutPath lines[3];
    int used = 0;
};


TEST_F(PipeLines, GridAgainstEvenOddOfASquareHole)
{
    const std::vector<std::pair<float, float>> square{{1, 2}, {1, 4}, {3, 4}, {3, 2}, {1, 2}};
    addLine(PM_HOLECUT, square);
    for (float x = 0.05f; x < 4; x += 0.3f) {
        for (float y = 0.55f; y < 5.5f; y += 0.4f) {
            float d = -1;
            const int r = classify(x, y, &d);
            const bool expected = insidePolygon(square, x, y);
            EXPECT_EQ(r & CLASSIFY_INSIDE, expected ? 1 : 0) << x << "," << y;
            if (y > 2 && y < 4) {
                // The ordinate meets the hole at x = 1 and x = 3.
                ASSERT_TRUE(r & CLASSIFY_NEAREST) << x << "," << y;
                EXPECT_EQ(r >> CLASSIFY_LINE_SHIFT, 0);
                const float nearer = expected ? std::min(x - 1, 3 - x) : (x < 1 ? 1 - x : x - 3);
                EXPECT_NEAR(d, nearer, 1e-4) << x << "," << y;
            } else {
                EXPECT_EQ(r, 0) << x << "," << y;
                EXPECT_EQ(d, CLASSIFY_NO_DISTANCE);  // always written
            }
        }
    }
}

TEST_F(PipeLines, BetweenTwoHolesNearestLineIndexAndSide)
{
    addLine(PM_HOLECUT, {{1, 2}, {1, 4}, {3, 4}, {3, 2}, {1, 2}});
    addLine(PM_HOLECUT, {{5, 2}, {5, 4}, {7, 4}, {7, 2}, {5, 2}});
    float d = 0;
    int r = classify(4.6f, 3, &d);  // outside, 0.4 before hole 1
    EXPECT_EQ(r & CLASSIFY_INSIDE, 0);
    EXPECT_EQ(r >> CLASSIFY_LINE_SHIFT, 1);
    EXPECT_NEAR(d, 0.4f, 1e-4);
    r = classify(3.3f, 3, &d);  // outside, 0.3 after hole 0
    EXPECT_EQ(r >> CLASSIFY_LINE_SHIFT, 0);
    EXPECT_NEAR(d, 0.3f, 1e-4);
    // Its nearest crossing is where the ordinate leaves hole 0: side 1.
    EXPECT_EQ(r & CLASSIFY_SIDE, CLASSIFY_SIDE);
    // Without a distance asked for, an outside point gives 0 alone.
    EXPECT_EQ(classify(3.3f, 3, nullptr), 0);
    EXPECT_EQ(classify(6, 3, nullptr) & CLASSIFY_INSIDE, 1);
}

TEST_F(PipeLines, StartLevelFromEndCutsAndSkip)
{
    // An end cut of direction 1 across the whole circumference, away from the ordinate's points.
    CutPath& end = addLine(PM_ENDCUT, {{8, 0}, {8, 1}, {8, 2}, {8, 3}});
    end.reversed = end.isIncreasing() ? 0 : 1;
    ASSERT_EQ(end.direction(), 1) << "fixture: the end cut must run in direction 1";
    // Only points on ordinates it doesn't cross: no crossing at y = 6.
    float d = 0;
    EXPECT_EQ(classify(2, 6, &d), CLASSIFY_INSIDE);
    EXPECT_EQ(d, CLASSIFY_NO_DISTANCE);
    EXPECT_EQ(classify(2, 6, &d, 0), 0);  // skipped: level stays 1
}

TEST_F(PipeLines, SeamWrapFindsPointAcrossTheSeam)
{
    const float C = 2 * 3.14159265f * kRadius;
    CutPath& p = addLine(PM_HOLECUT, {{0, 3}, {0, 0.01f}, {0, 6}, {0, 3}});
    CutPoint q;
    q.y = C - 0.01f;
    EXPECT_EQ(model3d_nearestmappedpoint(&p, &q), 1);
}

TEST(LessByKey, StrictWeakOrderWithNullsAndNaN)
{
    CutPoint a, b, n;
    a.radius = 1;
    b.radius = 2;
    n.radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(model3d_lessbykey(nullptr, &a));
    EXPECT_FALSE(model3d_lessbykey(nullptr, nullptr));  // irreflexive
    EXPECT_FALSE(model3d_lessbykey(&a, nullptr));
    EXPECT_TRUE(model3d_lessbykey(&a, &b));
    EXPECT_FALSE(model3d_lessbykey(&b, &a));
    EXPECT_TRUE(model3d_lessbykey(&b, &n));
    EXPECT_FALSE(model3d_lessbykey(&n, &b));
    EXPECT_FALSE(model3d_lessbykey(&n, &n));
}

}  // namespace
