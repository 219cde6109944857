// The eccentric reducer's ruling lines and 3D lines: the ruling count, the
// matched angle, the points on the two mid-wall end circles, the normals
// and the wall lines, checked against the circles and vectors they must
// satisfy rather than against the module's own steps.
#include "eccrdcr_fixture.h"

#include <cmath>
#include <string>

#include "geometry/geom_constants.h"

namespace {

using EccrdcrRulings = EccrdcrTest;

TEST_F(EccrdcrRulings, RulingCountFollowsTheBrakesWithinTheResolution)
{
    // Diameters of half an inch: the print resolution gives its least count, 20.
    struct Case {
        int breaks;
        int n;
    } cases[] = {{0, 20}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4},
                 {-1, 2}, {-9, 2}, {38, 19}, {39, 20}, {1000000, 20}};
    for (const Case& c : cases) {
        EccrdcrParams p;
        p.od = p.od2 = 0.5f;
        p.wall = 0.0f;
        p.units = "in";
        p.breaks = c.breaks;
        EXPECT_EQ(eccrdcr_ruling_count(p), c.n) << c.breaks;
    }
    // The larger mid-wall diameter sets the resolution: 4.5 in at 20 points an inch.
    EccrdcrParams p;
    p.od = 3;
    p.od2 = 5;
    p.wall = 0.5f;
    p.units = "in";
    EXPECT_EQ(eccrdcr_ruling_count(p), 90);
}

TEST_F(EccrdcrRulings, EveryLineHoldsOnePointPerRuling)
{
    set("MainOD", "0.5");
    set("MainOD2", "0.5");
    set("MainThick", "0");
    for (const char* breaks : {"0", "3", "5"}) {
        set("NumberOfBreaks", breaks);
        ASSERT_EQ(pull(), 0) << breaks;
        const int expected = std::string(breaks) == "0" ? 41 : std::string(breaks) == "3" ? 5 : 7;
        for (CutPath* line : {rulingFirst(), rulingSecond(), normals(), wall(0, 0), wall(0, 1), wall(1, 0), wall(1, 1)})
            EXPECT_EQ(line->count(), expected) << breaks;
    }
}

// The rulings of the pulled joint lie on the two mid-wall circles, run from
// the seam through first-end angle exactly 0 at N to the seam again, and
// their normals and wall points are where the surface puts them.
void expectRulingsOnTheEnds(JointWindow* joint, CutPath* g1, CutPath* g2, CutPath* nl, CutPath* wallLines[4])
{
    const double od = joint->getF("MainOD"), od2 = joint->getF("MainOD2"), t = joint->getF("MainThick");
    const double run = joint->getF("Run"), set = joint->getF("Set"), roll = joint->getF("Roll");
    const double r1 = od / 2 - t / 2, r2 = od2 / 2 - t / 2;
    const double tol = 1e-5 * std::max(od, od2);
    const int count = g1->count();
    ASSERT_EQ(count % 2, 1);
    ASSERT_EQ(g2->count(), count);
    const int n = count / 2;
    EXPECT_EQ(g1->at(static_cast<unsigned>(n))->param, 0.0f);
    for (int k = 0; k < count; ++k) {
        const CutPoint& a = *g1->at(static_cast<unsigned>(k));
        const CutPoint& b = *g2->at(static_cast<unsigned>(k));
        EXPECT_NEAR(std::hypot(a.x, a.y), r1, tol) << k;
        EXPECT_NEAR(a.z, 0, tol) << k;
        EXPECT_NEAR(std::hypot(b.x - roll, b.y - set), r2, tol) << k;
        EXPECT_NEAR(b.z, run, tol) << k;
        // The first end's angles step evenly from -pi to pi.
        EXPECT_NEAR(a.param, -GEOM_PI + GEOM_PI * k / n, 1e-4) << k;
        EXPECT_NEAR(std::remainder(std::atan2(a.x, a.y) - a.param, 2 * GEOM_PI), 0, 1e-4) << k;

        // Unit normal, square to the ruling and to the first end's tangent
        // there (the tangent is a chord of a thousandth of a radian: in
        // floats that leaves a few 1e-4 of direction).
        const CutPoint& nv = *nl->at(static_cast<unsigned>(k));
        const double rx = b.x - a.x, ry = b.y - a.y, rz = b.z - a.z;
        const double tx = std::cos(a.param), ty = -std::sin(a.param);
        EXPECT_NEAR(std::sqrt(nv.x * nv.x + nv.y * nv.y + nv.z * nv.z), 1, 1e-5) << k;
        EXPECT_NEAR((nv.x * rx + nv.y * ry + nv.z * rz) / std::sqrt(rx * rx + ry * ry + rz * rz), 0, 5e-4) << k;
        EXPECT_NEAR(nv.x * tx + nv.y * ty, 0, 2e-3) << k;
        // Outwards: away from the first end's centre.
        EXPECT_GT(nv.x * a.x + nv.y * a.y, 0) << k;

        const CutPoint* ends[4] = {&a, &a, &b, &b};
        const double sides[4] = {t / 2, -t / 2, t / 2, -t / 2};
        for (int w = 0; w < 4; ++w) {
            const CutPoint& p = *wallLines[w]->at(static_cast<unsigned>(k));
            EXPECT_NEAR(p.x, ends[w]->x + sides[w] * nv.x, tol) << k << " wall " << w;
            EXPECT_NEAR(p.y, ends[w]->y + sides[w] * nv.y, tol) << k << " wall " << w;
            EXPECT_NEAR(p.z, ends[w]->z + sides[w] * nv.z, tol) << k << " wall " << w;
            EXPECT_EQ(p.param, ends[w]->param) << k;
            EXPECT_EQ(p.radius, ends[w]->radius) << k;
        }
    }
    // The seam: lines 0 and 2N lie on the same place.
    EXPECT_LT(distance3(*g1->at(0), *g1->at(static_cast<unsigned>(count - 1))), tol);
    EXPECT_LT(distance3(*g2->at(0), *g2->at(static_cast<unsigned>(count - 1))), tol);
}

TEST_F(EccrdcrRulings, RulingsLieOnBothEndCirclesWithTheirNormalsAndWalls)
{
    struct Case {
        const char *od, *od2, *wall, *run, *set, *roll, *breaks;
    } cases[] = {
        {"3", "5", "0.5", "6", "4", "3", "0"},    // the default, rolled
        {"3", "5", "0.5", "6", "4", "3", "9"},    // braked
        {"8", "4", "0.25", "10", "-2", "1", "0"}, // narrowing, offset the other way
        {"6", "6", "0", "5", "0", "0", "4"},      // a cylinder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.od) + "/" + c.od2 + " set " + c.set + " breaks " + c.breaks);
        set("MainOD", c.od);
        set("MainOD2", c.od2);
        set("MainThick", c.wall);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        set("NumberOfBreaks", c.breaks);
        ASSERT_EQ(pull(), 0);
        CutPath* walls[4] = {wall(0, 0), wall(0, 1), wall(1, 0), wall(1, 1)};
        expectRulingsOnTheEnds(joint, rulingFirst(), rulingSecond(), normals(), walls);
    }
}

TEST_F(EccrdcrRulings, ConcentricEndsPairEqualAnglesAndTheMiddleNormalIsInTheYzPlane)
{
    set("Set", "0");
    set("Roll", "0");
    EXPECT_NEAR(eccrdcr_matched_angle(joint), 0.0f, 1e-5f);
    ASSERT_EQ(pull(), 0);
    const CutPath* g1 = rulingFirst();
    const CutPath* g2 = rulingSecond();
    for (int k = 0; k < g1->count(); ++k)
        EXPECT_NEAR(g2->at(static_cast<unsigned>(k))->param, g1->at(static_cast<unsigned>(k))->param, 1e-4) << k;
    // At the middle ruling the normal is (0, Run, r1 - r2), normalised: r1 1.25, r2 2.25.
    const CutPoint& n = *normals()->at(static_cast<unsigned>(g1->count() / 2));
    const double length = std::hypot(6.0, -1.0);
    EXPECT_NEAR(n.x, 0, 1e-5);
    EXPECT_NEAR(n.y, 6 / length, 1e-5);
    EXPECT_NEAR(n.z, -1 / length, 1e-5);
}

TEST_F(EccrdcrRulings, ParallelEndsMatchNearAngleZero)
{
    // The second end's angle paired with the first end's 0 is 0 up to the
    // search's tolerance for any offset of parallel ends.
    for (const char* offset : {"0", "4", "-7"}) {
        set("Set", offset);
        set("Roll", offset);
        EXPECT_NEAR(eccrdcr_matched_angle(joint), 0.0f, 1e-3f) << offset;
    }
}

TEST_F(EccrdcrRulings, AnotherGenerationReplacesTheLinesAndBothSetsAgree)
{
    ASSERT_EQ(pull(PS_DISP), 0);
    ASSERT_EQ(pull(PS_PRINT), 0);
    const int count = rulingFirst()->count();
    eccrdcr_genpath(joint, GP_3D, 0, PS_DISP, 7);
    for (CutPath* line : {rulingFirst(), rulingSecond(), normals(), wall(0, 0), wall(1, 1)})
        EXPECT_EQ(line->count(), count);
    for (int k = 0; k < count; ++k) {
        EXPECT_EQ(rulingFirst(PS_PRINT)->at(static_cast<unsigned>(k))->x, rulingFirst()->at(static_cast<unsigned>(k))->x);
        EXPECT_EQ(wall(1, 0, PS_PRINT)->at(static_cast<unsigned>(k))->z, wall(1, 0)->at(static_cast<unsigned>(k))->z);
    }
}

TEST_F(EccrdcrRulings, ASecondEndBehindTheFirstWarnsOnceAndStillGivesLines)
{
    // Only when validation is bypassed: the host never generates a negative run.
    joint->paramS("Run", "-2", 1);
    joint->messages.clear();
    eccrdcr_genpath3d(joint, 0, PS_DISP, 0);
    EXPECT_GT(rulingSecond()->count(), 0);
    int marker = 0, warning = 0;
    for (const auto& m : joint->messages.messages) {
        marker += m.text == "-RenderColor" && m.code == 0x10000;
        warning += m.text == ECCRDCR_WARPING_TEXT && m.code == 0x10000;
    }
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(warning, 1);
    EXPECT_EQ(messagelist_has(joint->messages, 0, "-RenderColor"), 1);
}

}  // namespace
