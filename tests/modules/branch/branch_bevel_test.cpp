// The bevel builder's branches reached through the branch's bevel options,
// against points worked by hand on a square branch (Theta 90, Offset 0):
// header radii ho 3, hi 2.5 in joint space with the header axis along z;
// a branch point at radius r and sweep t, at height h along its axis, is
// (r sin t, h, -r cos t), and on the header's template it lies at axial
// x = -r cos t and arc y = ho atan2(r sin t, h).
#include "branch_fixture.h"

#include <cmath>

#include "geometry/cut_point.h"

namespace {

constexpr double HO = 3.0, HI = 2.5;

struct Flat {
    double x, y;
};

Flat onHeader(double r, double t, double h)
{
    return {-r * std::cos(t), HO * std::atan2(r * std::sin(t), h)};
}

}  // namespace

// Inside the wall, header bevel cut, branch perpendicular cut: the header's
// lines are rewritten by the multi-pass builder (mode 2) against the
// branch's outline, the farther of its lines (hi, bo) and (hi, bi), here
// (hi, bi) at height h = sqrt(hi^2 - bi^2 sin^2 t). Lifted to the branch's
// outside (A, radius bo) and bore (B, radius bi), the pair at sweep t
// crosses the header's outside where A lies beyond it: there the outside
// line takes C = B + f (A - B), f = 0.5 / (|A| - 2.5), of radius rho = bi +
// f (bo - bi) about the branch axis, and the inside line the point of the
// header's bore on the branch circle of radius rho. Elsewhere the lines are
// the header's outside cut (ho, bo) and the cut (hi, bo) of its bore.
TEST_F(BranchTest, MultiPassRewritesTheHeaderLinesWhereTheBranchOutlineCrossesTheWall)
{
    JointWindow* j = branch();
    set(j, "ThroughSurface", "insidewall");
    set(j, "SecondaryBevel", "perpcut");
    set(j, "Theta", "90");
    set(j, "BranchOD", "4.8");
    set(j, "BranchThick", "1");
    const double bo = 2.4, bi = 1.4;
    ASSERT_EQ(j->pathsFor(0, PS_PRINT), 0);
    const CutPath* outside = templateLine(j, 0, 0, 0, PS_PRINT);
    const CutPath* inside = templateLine(j, 0, 0, 1, PS_PRINT);
    ASSERT_GE(outside->count(), 40);
    ASSERT_EQ(inside->count(), outside->count());
    // Both closed by repeating the first point.
    EXPECT_EQ(outside->at(0)->x, outside->at(static_cast<unsigned>(outside->count() - 1))->x);
    EXPECT_EQ(inside->at(0)->y, inside->at(static_cast<unsigned>(inside->count() - 1))->y);
    int crossed = 0;
    for (int i = 0; i + 1 < outside->count(); ++i) {
        const double t = inside->at(static_cast<unsigned>(i))->param;
        const double s = std::sin(t);
        const double h = std::sqrt(HI * HI - bi * bi * s * s);
        const double rA = std::hypot(bo * s, h);
        Flat first, second;
        if (rA > HO) {
            ++crossed;
            const double f = 0.5 / (rA - HI);
            const double rho = bi + f * (bo - bi);
            first = onHeader(rho, t, h);
            second = onHeader(rho, t, std::sqrt(HI * HI - rho * rho * s * s));
        } else {
            first = onHeader(bo, t, std::sqrt(HO * HO - bo * bo * s * s));
            second = onHeader(bo, t, std::sqrt(HI * HI - bo * bo * s * s));
        }
        const CutPoint& o = *outside->at(static_cast<unsigned>(i));
        const CutPoint& n = *inside->at(static_cast<unsigned>(i));
        EXPECT_NEAR(o.x, first.x, 0.01) << "outside at t " << t;
        EXPECT_NEAR(o.y, first.y, 0.01) << "outside at t " << t;
        EXPECT_NEAR(n.x, second.x, 0.01) << "inside at t " << t;
        EXPECT_NEAR(n.y, second.y, 0.01) << "inside at t " << t;
    }
    EXPECT_GT(crossed, 4);
    EXPECT_LT(crossed, outside->count() - 4);
}

// Inside the wall, both pipes perpendicular cut: the header's outline is
// built from pairs clipped against the branch's outline (mode 1), the
// (hi, bi) line as above. At t = 0 and pi the pair's outside point is the
// header's outside cut (ho, bo), so the hole reaches |x| = bo along the
// header. At the sides (t = +-pi/2) the branch outline lifted to radius bo
// lies beyond the header's outside when bo^2 - bi^2 > ho^2 - hi^2: the
// crossing test puts the outside point on the header's outside at radius
// rho about the branch axis, arc ho atan2(rho, h), beyond its inside point
// B (arc ho atan2(bi, h)). Otherwise the pair is the outside cut's point
// (arc ho asin(bo / ho)) and, A lying within the wall, A itself (arc
// ho atan2(bo, h)): the outline reaches the farther of the two.
TEST_F(BranchTest, PartnerPairsCrossTheWallWhereTheBranchOutlineLeavesIt)
{
    struct Case {
        const char* branchOD;
        const char* branchThick;
        double bo, bi;
        bool crossing;
    };
    for (const Case& c : {Case{"4.8", "1", 2.4, 1.4, true}, Case{"4", "0.5", 2.0, 1.5, false}}) {
        SCOPED_TRACE(c.branchOD);
        JointWindow* j = branch();
        set(j, "ThroughSurface", "insidewall");
        set(j, "PrimaryBevel", "perpcut");
        set(j, "SecondaryBevel", "perpcut");
        set(j, "Theta", "90");
        set(j, "BranchOD", c.branchOD);
        set(j, "BranchThick", c.branchThick);
        ASSERT_EQ(j->pathsFor(0, PS_PRINT), 0);
        const CutPath* outline = templateLine(j, 0, 0, 2, PS_PRINT);
        ASSERT_GE(outline->count(), 40);
        double reachX = 0, reachY = 0;
        for (const CutPoint* p : outline->points) {
            reachX = std::fmax(reachX, std::fabs(p->x));
            reachY = std::fmax(reachY, std::fabs(p->y));
        }
        const double h = std::sqrt(HI * HI - c.bi * c.bi);
        const double rA = std::hypot(c.bo, h);
        ASSERT_EQ(rA > HO, c.crossing);
        double side = std::fmax(HO * std::asin(c.bo / HO), HO * std::atan2(c.bo, h));
        if (c.crossing) {
            const double rho = c.bi + 0.5 / (rA - HI) * (c.bo - c.bi);
            side = HO * std::atan2(rho, h);
        }
        EXPECT_NEAR(reachX, c.bo, 0.01);
        EXPECT_NEAR(reachY, side, 0.01);
    }
}
