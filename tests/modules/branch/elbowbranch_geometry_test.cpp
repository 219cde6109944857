// The elbow branch's cut lines and templates against closed forms of the
// line-torus intersection, per class, in inches and millimetres; that every
// hit lies on the torus on the wall its class cuts; the known numeric
// depths of the defaults; misses at depth 0.
#include "elbowbranch_fixture.h"

#include <cmath>
#include <vector>

#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"

namespace {

// A square root, or -1 for a negative radicand: the line misses.
double root(double v)
{
    // 0 is a legal root, for a line that just touches, so a miss needs a value no real square root
    // has; callers test for less than 0.
    return v < 0.0 ? -1.0 : std::sqrt(v);
}

// The depth at which the branch line of radius r at angle a meets the elbow,
// written from the torus of each class alone; 0 where it misses.
double closedDepth(ElbowVariant v, double r, double a, double rho, double R, double axial, double lateral,
                   double radial)
{
    // The side class's branch runs parallel to the bend's axis. w is the line's distance from that
    // axis, so w - R is its offset from the centreline and the depth is the other leg under rho.
    // Defaults at a = 0: w = 3 + 8 = 11 and sqrt(16 - 9) = sqrt(7).
    if (v == ElbowVariant::Side) {
        const double w = std::sqrt(std::pow(r * std::sin(a), 2) + std::pow(radial + r * std::cos(a) + R, 2));
        const double z = root(rho * rho - std::pow(w - R, 2));
        return z < 0 ? 0.0 : z;
    }
    // The sine's sign is turned for the inside class, so the same angle falls on the opposite side
    // of the branch from the end class.
    const double x = v == ElbowVariant::End ? lateral + r * std::sin(a) : lateral - r * std::sin(a);
    const double half = root(rho * rho - x * x);
    if (half < 0)
        return 0.0;
    // half is half the tube's width in the slice at x. The end class meets the wall at R + half
    // from the bend's axis, the inside class the one at R - half. Defaults at a = 0 give 12 for
    // end, with 144 - 121 = 23 under the root, and 9 for inside, with 81 - 64 = 17.
    const double C = v == ElbowVariant::End ? R + half : R - half;
    const double z = root(C * C - std::pow(R + axial + r * std::cos(a), 2));
    return z < 0 ? 0.0 : z;
}

// od and wall belong to the branch pipe, elbowOD and R to the elbow. Of the offsets closedDepth
// reads radial for the side class, and axial and lateral for the other two.
struct Placement {
    const char* what;
    ElbowVariant variant;
    double od, wall, elbowOD, R, axial, lateral, radial;  // inches
};

const Placement PLACEMENTS[] = {
    {"end defaults", ElbowVariant::End, 6, 0.5, 8, 8, 0, 0, 0},
    {"end moved", ElbowVariant::End, 4, 0.25, 10, 9, 2, -1.5, 0},
    {"side defaults", ElbowVariant::Side, 6, 0.5, 8, 8, 0, 0, 0},
    {"side moved", ElbowVariant::Side, 3, 0.3, 8, 6, -2.5, 0, 0},
    {"inside defaults", ElbowVariant::Inside, 6, 0.5, 8, 13, -8, 0, 0},
    {"inside moved", ElbowVariant::Inside, 4, 0.5, 8, 12, -9, 1.5, 0},
};

// Six decimals, so the rounding of a converted size is far below the tolerances used here.
std::string text(double v)
{
    return std::to_string(v);
}

}  // namespace

TEST_F(ElbowBranchTest, TemplatePointsFollowTheClosedFormInInchesAndMillimetres)
{
    for (const Placement& s : PLACEMENTS) {
        for (bool mm : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (mm ? " mm" : " in"));
            const double k = mm ? 25.4 : 1.0;
            JointWindow* j = elbow(s.variant);
            ASSERT_NE(j, nullptr);
            set(j, "Units", mm ? "mm" : "in");
            set(j, "MainOD", text(s.od * k).c_str());
            set(j, "MainThick", text(s.wall * k).c_str());
            set(j, "ElbowOD", text(s.elbowOD * k).c_str());
            set(j, "ElbowRadius", text(s.R * k).c_str());
            // A class declares only its own offsets, so the side class gets the radial one and the
            // others the axial and lateral.
            if (s.variant == ElbowVariant::Side) {
                set(j, "RadialOffset", text(s.radial * k).c_str());
            } else {
                set(j, "AxialOffset", text(s.axial * k).c_str());
                set(j, "LateralOffset", text(s.lateral * k).c_str());
            }
            j->pathsFor(0, PS_DISP);
            // In the unit of the run: about 0.002 for inches, 0.05 for millimetres.
            const double tolerance = 0.05 / 25.4 * k;  // 0.05 mm
            const double ro = s.od * k / 2, ri = ro - s.wall * k;
            // closedDepth returns a size without direction; the inside class's templates hold it
            // as a negative x.
            const double sign = s.variant == ElbowVariant::Inside ? -1.0 : 1.0;
            for (int kind : {TEMPLATE_OUTSIDE, TEMPLATE_INSIDE}) {
                const CutPath* line = templateLine(j, kind);
                // An empty line would let the loop below pass with nothing compared.
                ASSERT_GT(line->points.size(), 16u);
                const double r = kind == TEMPLATE_OUTSIDE ? ro : ri;
                for (const CutPoint* p : line->points) {
                    // param holds the angle the point was swept at, so the closed form is taken at
                    // the point's own angle and the check does not depend on how the sweep is
                    // spaced.
                    const double expected = sign * closedDepth(s.variant, r, p->param, s.elbowOD * k / 2, s.R * k,
                                                               s.axial * k, s.lateral * k, s.radial * k);
                    ASSERT_NEAR(p->x, expected, tolerance) << "kind " << kind << " at a = " << p->param;
                }
            }
        }
    }
}

// Puts the x, y and z of the cut lines into the torus equation itself, so this check does not rest
// on closedDepth or on the mapping to the template.
TEST_F(ElbowBranchTest, EveryHitLiesOnTheTorusOnTheWallItsClassCuts)
{
    for (const Placement& s : PLACEMENTS) {
        SCOPED_TRACE(s.what);
        JointWindow* j = elbow(s.variant);
        ASSERT_NE(j, nullptr);
        set(j, "MainOD", text(s.od).c_str());
        set(j, "MainThick", text(s.wall).c_str());
        set(j, "ElbowOD", text(s.elbowOD).c_str());
        set(j, "ElbowRadius", text(s.R).c_str());
        if (s.variant == ElbowVariant::Side) {
            set(j, "RadialOffset", text(s.radial).c_str());
        } else {
            set(j, "AxialOffset", text(s.axial).c_str());
            set(j, "LateralOffset", text(s.lateral).c_str());
        }
        j->pathsFor(0, PS_DISP);
        const double rho = s.elbowOD / 2, R = s.R;
        int hits = 0;
        for (int kind : {0, 1}) {
            for (const CutPoint* p : cutLine(j, kind)->points) {
                // A miss is stored with z exactly 0 and need not lie on the torus, so it is left
                // out; the count of hits at the end makes sure that this does not empty the test.
                if (p->z == 0.0f)
                    continue;
                ++hits;
                if (s.variant == ElbowVariant::Side) {
                    // For this class the bend's axis runs along z through y = -R.
                    const double w = std::hypot(double(p->x), p->y + R);
                    EXPECT_NEAR((w - R) * (w - R) + double(p->z) * p->z, rho * rho, 1e-3);
                } else {
                    // Distance from the bend's axis (the line y = -R, z = 0).
                    const double w = std::hypot(p->y + R, double(p->z));
                    EXPECT_NEAR((w - R) * (w - R) + double(p->x) * p->x, rho * rho, 1e-3);
                    if (s.variant == ElbowVariant::End) {
                        // Points on either wall satisfy the torus equation, and w tells them
                        // apart: the end class must land outside the centreline circle and the
                        // inside class within it, with a small margin for rounding.
                        EXPECT_GE(w, R - 1e-4);
                    } else {
                        EXPECT_LE(w, R + 1e-4);
                    }
                }
            }
        }
        EXPECT_GT(hits, 32);
    }
}

TEST_F(ElbowBranchTest, DefaultsGiveTheKnownDepths)
{
    struct Point {
        ElbowVariant variant;
        float r, rho, a;
        double depth;
    };
    const float pi = GEOM_PI;
    // End class with R = 8, r = 3, rho = 4 at pi / 2: half the width is sqrt(16 - 9) = 2.6458, the
    // wall lies at 10.6458, and sqrt(113.33 - 64) = 7.0237. With rho = 0 the tube shrinks to its
    // centreline: inside gives 169 - 64 = 105 under the root, while end, at 8 + 3 = 11, is beyond
    // 8 and misses.
    const Point points[] = {
        {ElbowVariant::End, 3, 4, 0, std::sqrt(23.0)},
        {ElbowVariant::End, 3, 4, pi, std::sqrt(119.0)},
        {ElbowVariant::End, 3, 4, pi / 2, 7.0237},
        {ElbowVariant::End, 3, 4, -pi / 2, 7.0237},
        {ElbowVariant::End, 2.5f, 4, 0, 5.8095},
        {ElbowVariant::End, 2.5f, 4, pi, 10.6654},
        {ElbowVariant::Side, 3, 4, 0, std::sqrt(7.0)},
        {ElbowVariant::Side, 3, 4, pi, std::sqrt(7.0)},
        {ElbowVariant::Side, 3, 4, pi / 2, 3.9628},
        {ElbowVariant::Inside, 3, 4, 0, std::sqrt(17.0)},
        {ElbowVariant::Inside, 3, 4, pi, std::sqrt(77.0)},
        {ElbowVariant::Inside, 3, 4, pi / 2, 9.0670},
        // A quadrant point swept against the centreline circle alone.
        {ElbowVariant::Inside, 3, 0, 0, std::sqrt(105.0)},
        {ElbowVariant::End, 3, 0, 0, 0.0},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(testing::Message() << int(pt.variant) << " r " << pt.r << " rho " << pt.rho << " a " << pt.a);
        JointWindow* j = elbow(pt.variant);
        ASSERT_NE(j, nullptr);
        CutPoint out;
        EXPECT_EQ(elbowbranch_dopoint(j, &out, pt.r, pt.rho, pt.a, 0, 0, 0x50), 0);
        EXPECT_NEAR(out.z, pt.depth, 1e-4);
        // The point carries its angle and radius along; the template test above reads the angle
        // back from param.
        EXPECT_FLOAT_EQ(out.param, pt.a);
        EXPECT_FLOAT_EQ(out.radius, pt.r);
        // Taken into the branch's frame, the inside class's depths are negative axials.
        CutPoint flat;
        elbowbranch_mappoint(j, &out, &flat, 0);
        EXPECT_NEAR(flat.x, pt.variant == ElbowVariant::Inside ? -pt.depth : pt.depth, 1e-4);
    }
}

TEST_F(ElbowBranchTest, ALineBesideTheTubeLiesAtDepthZero)
{
    JointWindow* j = elbow(ElbowVariant::End);
    set(j, "LateralOffset", "5");
    CutPoint out;
    // Here x = 5 + 3 = 8 is beyond the tube's radius of 4. A miss is not an error: the call still
    // returns 0 and the point keeps its x.
    EXPECT_EQ(elbowbranch_dopoint(j, &out, 3, 4, GEOM_HALF_PI, 0, 0, 0), 0);
    EXPECT_FLOAT_EQ(out.x, 8.0f);
    EXPECT_EQ(out.z, 0.0f);
    // The same line's other side still meets the tube.
    EXPECT_EQ(elbowbranch_dopoint(j, &out, 3, 4, -GEOM_HALF_PI, 0, 0, 0), 0);
    // On this side x = 5 - 3 = 2, which is within 4.
    EXPECT_GT(out.z, 0.0f);
}

TEST_F(ElbowBranchTest, SurfacePointsGoOutAndComeBackThroughTheTemplate)
{
    for (ElbowVariant v : {ElbowVariant::End, ElbowVariant::Side, ElbowVariant::Inside}) {
        SCOPED_TRACE(int(v));
        JointWindow* j = elbow(v);
        set(j, v == ElbowVariant::Side ? "RadialOffset" : "LateralOffset", "1.25");
        CutPoint p3d, flat, back;
        // Radius 3, distance 2 along the branch and angle 0.6; for the inside class the distance
        // comes out with its sign turned.
        elbowbranch_do3dpoint(j, &p3d, 0, 3.0f, 2.0f, 0.6f);
        EXPECT_NEAR(p3d.z, v == ElbowVariant::Inside ? -2.0f : 2.0f, 1e-6);
        elbowbranch_mappoint(j, &p3d, &flat, 0);
        elbowbranch_mapto3d(j, &back, &flat, 0, 3.0f, 3.0f, 0);
        EXPECT_NEAR(back.x, p3d.x, 1e-5);
        EXPECT_NEAR(back.y, p3d.y, 1e-5);
        EXPECT_NEAR(back.z, p3d.z, 1e-5);
        // Flag bit 0 keeps the point in the branch's own frame.
        elbowbranch_mapto3d(j, &back, &flat, 0, 3.0f, 3.0f, 1);
        // Without the offset of 1.25, x is 3 * sin(0.6), about 1.694, and z is +2 for the inside
        // class too.
        EXPECT_NEAR(back.x, 3.0f * std::sin(0.6f), 1e-5);
        EXPECT_NEAR(back.z, 2.0f, 1e-5);
    }
}

TEST_F(ElbowBranchTest, TemplateLinesRunTheirNaturalWayAndTheInsideOnesAreNeverReversed)
{
    for (ElbowVariant v : {ElbowVariant::End, ElbowVariant::Side, ElbowVariant::Inside}) {
        for (const char* bevel : {"bevelcut", "perpcut", "handbevel"}) {
            SCOPED_TRACE(testing::Message() << int(v) << " " << bevel);
            JointWindow* j = elbow(v);
            set(j, "PrimaryBevel", bevel);
            // Asserted, since the lines read below are those this call computes.
            ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
            // Swept with the angle rising, the lines unroll with the arc rising.
            for (int kind : {TEMPLATE_OUTSIDE, TEMPLATE_INSIDE})
                EXPECT_EQ(templateLine(j, kind)->reversed, 0) << kind;
            if (v == ElbowVariant::Inside) {
                EXPECT_EQ(templateLine(j, TEMPLATE_OUTLINE)->reversed, 0);
            }
        }
    }
}
