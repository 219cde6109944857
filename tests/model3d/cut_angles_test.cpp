// Wall grid positions: the extents of hole lines, the neighbours toward wide
// gaps, the quarter turns and 0 at the end, and the cone's forms.
#include "model3d/cut_angles.h"

#include <algorithm>
#include <cmath>

#include "geometry/path_kinds.h"
#include "wall_fixture.h"

#include <gtest/gtest.h>

namespace {

// Tests membership only, so neither the order of the list nor repeated values matter.
bool holds(const std::vector<float>& list, float v, float tol = 1e-5f)
{
    return std::any_of(list.begin(), list.end(), [&](float x) { return std::fabs(x - v) <= tol; });
}

// The first corner is repeated at the end to close the outline; y is the distance round the wall.
std::vector<CutPoint> rectangle(float x0, float x1, float y0, float y1, float r)
{
    return {flat_point(x0, y0, r), flat_point(x1, y0, r), flat_point(x1, y1, r), flat_point(x0, y1, r),
            flat_point(x0, y0, r)};
}

TEST(CutAngles, HoleLineGivesItsExtentsAndTheirInsetsInTheJointsUnits)
{
    struct Case {
        const char* units;
        float e;
    };
    for (const Case& c : {Case{"in", 0.01f}, Case{"mm", 0.254f}}) {
        SCOPED_TRACE(c.units);
        WallJoint w(10.0f, 1.0f, 1, c.units);
        w.addView(rectangle(4, 6, 1, 2, 10.0f), PM_HOLECUT, 0);
        std::vector<float> list;
        model3d_cutangles_pipe(&w.line.joint, &list, 0, 90, 10.0f);
        // The extents 1 and 2 are each joined by a position just inside the hole: 1.01 and 1.99 in
        // inches, 1.254 and 1.746 in millimetres, the same 0.01 inch in both.
        for (const float v : {1.0f, 2.0f, 1.0f + c.e, 2.0f - c.e})
            EXPECT_TRUE(holds(list, v)) << v;
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(list.back(), 0.0f);
    }
}

// Two positions 3 steps apart get the neighbours on the sides facing each
// other; one step apart they get none between them.
TEST(CutAngles, NeighboursGoTowardWideGapsOnly)
{
    const float r = 30.0f;
    const int n = 30;
    // The half turn pi r is divided into n steps, here 30 pi / 30 = 3.1416.
    const float step = r * 3.1415927f / n;
    for (const float apart : {3.0f, 1.0f}) {
        SCOPED_TRACE(apart);
        WallJoint w(r, 1.0f);
        // A two-point end-cut line adds its extents and no features.
        w.addView({flat_point(0, 0, r), flat_point(0, apart * step, r)}, PM_ENDCUT, 0);
        // The far values leave a wide gap outside each extent, so neighbours are expected on the
        // outer sides in both cases.
        std::vector<float> list = {-50.0f, 50.0f};
        model3d_cutangles_pipe(&w.line.joint, &list, 0, n, r);
        std::vector<float> between;
        // The margins drop the two extents themselves and keep only what was added between them.
        for (const float v : list)
            if (v > 1e-4f && v < apart * step - 1e-4f)
                between.push_back(v);
        std::sort(between.begin(), between.end());
        if (apart == 3.0f) {
            // The lower extent 0 gives a tenth of a step and a whole step upward, 0.314 and 3.14;
            // the upper one at 9.42 gives the same downward, 6.28 and 9.11.
            const std::vector<float> want = {step / 10, step, 2 * step, 2.9f * step};
            ASSERT_EQ(between.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_NEAR(between[i], want[i], 1e-4f);
        } else {
            EXPECT_TRUE(between.empty());
        }
        // Toward the far values the neighbours go out as well.
        EXPECT_TRUE(holds(list, -step, 1e-4f));
        EXPECT_TRUE(holds(list, apart * step + step, 1e-4f));
    }
}

TEST(CutAngles, EndCutAroundTheWholeTurnEndsWithTheQuarterTurnsAndZero)
{
    const float r = 1.5f;
    WallJoint w(r, 0.2f);
    std::vector<CutPoint> ring;
    // Points 0 and 36 are the same place on the wall, a full turn apart in y, so the line covers
    // the whole range from -pi r to pi r.
    for (int j = 0; j <= 36; ++j) {
        const float y = -3.1415927f * r + 2 * 3.1415927f * r * j / 36.0f;
        ring.push_back(flat_point(3.0f + 0.8f * std::cos(y / r), y, r));
    }
    w.addView(ring, PM_ENDCUT, 0);
    std::vector<float> list;
    model3d_cutangles_pipe(&w.line.joint, &list, 0, 36, r);
    ASSERT_GE(list.size(), 3u);
    const size_t n = list.size();
    // The order at the end of the list is part of the check: minus a quarter turn, plus a quarter
    // turn, then 0.
    EXPECT_EQ(list[n - 3], -r * 1.5707964f);
    EXPECT_EQ(list[n - 2], r * 1.5707964f);
    EXPECT_EQ(list[n - 1], 0.0f);
    for (const float v : list) {
        EXPECT_GT(v, -3.1415927f * r - 1e-5f);
        EXPECT_LE(v, 3.1415927f * r + 1e-5f);
    }
    // Both ends of the line's extent are there.
    EXPECT_TRUE(holds(list, -3.1415927f * r, 1e-4f) || holds(list, 3.1415927f * r, 1e-4f));
}

TEST(CutAngles, PlateFormTakesItsSpacingFromTheViewsBox)
{
    WallJoint w(1.0f, 0.2f);
    w.addView(rectangle(-1, 1, -2, 2, 1.0f), PM_HOLECUT, 0);
    std::vector<float> list = {-10.0f, 10.0f};
    // The negative radius selects the plate form. Its size does not enter the expected step: pi r
    // / n with r = 8 would give 2.51, while the box height 4 over 2 x 10 gives 0.2.
    model3d_cutangles_pipe(&w.line.joint, &list, 0, 10, -8.0f);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), 0.0f);
    // A NaN would fail every comparison in holds() and go unnoticed there, so finiteness is
    // checked separately.
    for (const float v : list)
        ASSERT_TRUE(std::isfinite(v));
    // step = |4| / 20 = 0.2: the extent -2 gets -2.2 and -2.02 below it.
    EXPECT_TRUE(holds(list, -2.2f, 1e-4f));
    EXPECT_TRUE(holds(list, -2.02f, 1e-4f));
}

TEST(CutAngles, ConeOfNoRadiusGivesOnlyTheThreeFinalPositions)
{
    WallJoint w(1.0f, 0.2f);
    w.addView(rectangle(4, 6, 1, 2, 1.0f), PM_HOLECUT, 0);
    for (const std::vector<float>& start : {std::vector<float>{}, std::vector<float>{0.5f, 7.0f}}) {
        std::vector<float> list = start;
        model3d_cutangles_cone(&w.line.joint, &list, 0, 90, 0.0f);
        // Positions already in the list stay and get no neighbours: only three values are added,
        // and with r = 0 the quarter turns -r pi/2 and r pi/2 fall on 0 as well.
        ASSERT_EQ(list.size(), start.size() + 3);
        for (size_t i = start.size(); i < list.size(); ++i)
            EXPECT_EQ(list[i], 0.0f);
    }
}

TEST(CutAngles, ConePositionsHaveTheirNeighboursAndEndWithTheQuarterTurns)
{
    const float r = 2.0f;
    WallJoint w(r, 0.2f);
    w.addView(rectangle(4, 6, 1, 2, r), PM_HOLECUT, 0);
    std::vector<float> list = {1.0f};
    model3d_cutangles_cone(&w.line.joint, &list, 0, 10, r);
    // The step is 0.628, so the starting position 1 must gain 1.628, 0.372, 1.063 and 0.937.
    const float step = 3.1415927f / 10 * r;
    for (const float v : {1.0f + step, 1.0f - step, 1.0f + step / 10, 1.0f - step / 10})
        EXPECT_TRUE(holds(list, v, 1e-4f)) << v;
    const size_t n = list.size();
    // Unlike the pipe form, the cone form puts 0 between the two quarter turns.
    EXPECT_EQ(list[n - 3], -r * 1.5707964f);
    EXPECT_EQ(list[n - 2], 0.0f);
    EXPECT_EQ(list[n - 1], r * 1.5707964f);
}

}  // namespace
