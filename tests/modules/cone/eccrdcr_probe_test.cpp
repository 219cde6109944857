// The eccentric reducer's two measures its lines do not use: the distance
// from an end's centre, and the farthest crossing of a probe with a square
// of rounded corners, against the figures worked out by hand.
#include "eccrdcr_fixture.h"

#include <cmath>

TEST_F(EccrdcrTest, EndDistanceIsMeasuredFromThatEndsCentre)
{
    set("Roll", "1");
    set("Set", "2");
    set("Run", "6");
    CutPoint p;
    p.x = 4.0f, p.y = 6.0f, p.z = 6.0f;  // (3, 4, 0) from the second end's centre
    EXPECT_NEAR(eccrdcr_enddistance(joint, &p, 1), 5.0, 1e-6);
    EXPECT_NEAR(eccrdcr_enddistance(joint, &p, 0), std::sqrt(16.0 + 36.0 + 36.0), 1e-5);
}

TEST(EccrdcrProbe, FarthestCrossingOfTheRoundedSquareFromTheProbesStart)
{
    const struct {
        const char* what;
        float px, py, dx, dy, s;
        double expected;
    } cases[] = {
        // From (-3, 0) to (0, 0): only the side x = -1 is reached, 2 along.
        {"one side", -3.0f, 0.0f, 1.0f, 0.0f, 1.0f, 2.0},
        // Along y = 0.9 the sides are passed by; the corner circles of
        // radius 0.2 at x = -0.8 and +0.8 are met, the farthest crossing at
        // 0.8 + sqrt(0.04 - 0.01) from x = -2.
        {"corners", -2.0f, 0.9f, 1.0f, 0.0f, 1.0f, 2.8 + std::sqrt(0.03)},
        // The same scaled by 2, with a direction of another length: the
        // corners are still measured from p, as the sides are.
        {"scaled", -4.0f, 1.8f, 0.5f, 0.0f, 2.0f, 2 * (2.8 + std::sqrt(0.03))},
        // Nothing met: every side misses and the circles give no number.
        {"miss", 5.0f, 5.0f, 1.0f, 0.0f, 1.0f, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CutPoint p, dir;
        p.x = c.px, p.y = c.py;
        dir.x = c.dx, dir.y = c.dy;
        EXPECT_NEAR(eccrdcr_probe(&p, &dir, c.s), c.expected, 1e-4);
    }
}
