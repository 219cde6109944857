// The wye's lines per bevel kind: which cut lines are swept at which radii,
// how template line 2 is made, the default point count, and nothing made
// without a construction entry.
#include "wye_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "geometry/cut_point.h"

namespace {

constexpr double PI = 3.14159265358979;

bool samePoints(const CutPath* a, const CutPath* b)
{
    if (a->count() != b->count())
        return false;
    for (int i = 0; i < a->count(); ++i) {
        const CutPoint& p = *a->points[static_cast<size_t>(i)];
        const CutPoint& q = *b->points[static_cast<size_t>(i)];
        if (p.x != q.x || p.y != q.y || p.z != q.z || p.param != q.param || p.angle != q.angle || p.tag != q.tag)
            return false;
    }
    return true;
}

}  // namespace

TEST_F(WyeTest, BevelCutCopiesLineZeroAndTheOtherKindsMergeBothLines)
{
    JointWindow* j = wye();
    for (int c : {0, 1}) {
        ASSERT_EQ(j->pathsFor(c, PS_DISP), 0);
        const CutPath* outside = templateLine(j, c, 0);
        const CutPath* line2 = templateLine(j, c, 2);
        EXPECT_TRUE(samePoints(outside, line2));
        EXPECT_EQ(line2->kind, outside->kind);
        EXPECT_EQ(line2->circumference, outside->circumference);
        EXPECT_EQ(line2->component, c);
        EXPECT_EQ(line2->reversed, 0);
        EXPECT_EQ(templateLine(j, c, 1)->reversed, 0);
        // The outside line is swept on the outside radius, the inside on the inside one.
        for (const CutPoint* p : cutLine(j, c, 0)->points)
            EXPECT_NEAR(std::hypot(p->x, p->y), 3.0, 1e-5);
        for (const CutPoint* p : cutLine(j, c, 1)->points)
            EXPECT_NEAR(std::hypot(p->x, p->y), 2.5, 1e-5);
    }
    // At each angle the perpendicular cut keeps the point farther along the
    // axis and the hand bevel the nearer one: the outside line's at cos > 0
    // on the trunk, where it lies deeper.
    for (const char* bevel : {"perpcut", "handbevel"}) {
        SCOPED_TRACE(bevel);
        set(j, "PrimaryBevel", bevel);
        ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
        const bool far = std::string(bevel) == "perpcut";
        const double t = 45 * PI / 180;
        const CutPath* line2 = templateLine(j, 0, 2);
        ASSERT_GE(line2->count(), 20);
        for (const CutPoint* p : line2->points) {
            const double c = std::fabs(std::cos(p->y / 3));
            const double outer = 3 * c * std::tan(t / 2), inner = 2.5 * c * std::tan(t / 2);
            EXPECT_NEAR(p->x, far ? std::max(outer, inner) : std::min(outer, inner), 2e-3) << p->y;
        }
    }
}

TEST_F(WyeTest, NoWallPutsTheInsideLineOnTheOutsideLine)
{
    JointWindow* j = wye();
    set(j, "MainThick", "0");
    ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
    EXPECT_TRUE(samePoints(cutLine(j, 1, 0), cutLine(j, 1, 1)));
    EXPECT_TRUE(samePoints(templateLine(j, 1, 0), templateLine(j, 1, 1)));
}

// A count of 0 or less sweeps as many points as the printed count of the
// outside circumference in the joint's units.
TEST_F(WyeTest, NoPointCountTakesThePrintedCountOfTheCircumference)
{
    setSetting("Resolution", "Way Fast");  // every sample kept
    JointWindow* j = wye();
    const int steps = print_steps(static_cast<float>(2 * PI * 3), "in");
    wye_genpath3d(j, 0, PS_PRINT, steps);
    const int expected = cutLine(j, 0, 0, PS_PRINT)->count();
    wye_genpath3d(j, 0, PS_PRINT, steps + 8);
    EXPECT_NE(cutLine(j, 0, 0, PS_PRINT)->count(), expected);
    for (int count : {0, -3}) {
        wye_genpath3d(j, 0, PS_PRINT, count);
        EXPECT_EQ(cutLine(j, 0, 0, PS_PRINT)->count(), expected) << count;
    }
}

// Without a construction entry nothing is generated and the lines are left
// empty; unrolling empty cut lines gives empty templates.
TEST_F(WyeTest, NoEntryOrNoCutLinesGiveNoLines)
{
    JointWindow* j = wye();
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    ASSERT_GT(templateLine(j, 0, 2)->count(), 0);
    set(j, "PrimaryBevel", "none");
    EXPECT_EQ(wye_genpath(j, GP_BOTH, 0, PS_DISP, 40), 0);
    for (int kind : {0, 1}) {
        EXPECT_EQ(cutLine(j, 0, kind)->count(), 0);
        EXPECT_EQ(templateLine(j, 0, kind)->count(), 0);
    }
    EXPECT_EQ(templateLine(j, 0, 2)->count(), 0);

    set(j, "PrimaryBevel", "bevelcut");
    EXPECT_EQ(wye_genpath(j, GP_2D, 1, PS_PRINT, 0), 0);
    EXPECT_EQ(templateLine(j, 1, 0, PS_PRINT)->count(), 0);
    EXPECT_EQ(templateLine(j, 1, 2, PS_PRINT)->count(), 0);
}
