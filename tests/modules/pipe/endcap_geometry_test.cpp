// The end cap's cut lines and templates against the closed forms of a
// cylinder about z (the pipe, radius R) meeting a cylinder about y (the cap,
// radius Rc), in inches and millimetres.
#include "endcap_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "geometry/cut_point.h"

namespace {

constexpr double PI = 3.14159265358979;
constexpr double TOLERANCE_MM = 0.05;

struct SizeCase {
    const char* what;
    const char* units;
    const char* od;
    const char* wall;
    const char* capOd;
    const char* capWall;
};

const SizeCase sizes[] = {
    {"equal, inches", "in", "6", "0.5", "6", "0.5"},
    {"larger cap, inches", "in", "4.5", "0.237", "8.625", "0.322"},
    {"thin pipe in a thick cap, inches", "in", "6", "0.1", "6.5", "0.6"},
    {"equal, millimetres", "mm", "152.4", "12.7", "152.4", "12.7"},
    {"larger cap, millimetres", "mm", "114.3", "6.02", "219.1", "8.18"},
};

// The difference of two angles, taken the short way round.
double turnDifference(double a, double b)
{
    return std::remainder(a - b, 2 * PI);
}

double toMm(const char* units) { return std::string(units) == "mm" ? 1.0 : 25.4; }

}  // namespace

// Every template point lies within 0.05 mm of the closed forms: the pipe's
// x(s) = -sqrt(b^2 - a^2 sin^2(s / R)) and the cap's
// |x| = sqrt(a^2 - b^2 sin^2(y / Rc)), a and b the line's pipe and cap
// radii, the arcs unrolled at R and Rc.
TEST_F(EndcapTest, TemplatesFollowTheClosedFormsOfTwoCylinders)
{
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.what);
        set("Units", c.units);
        set("MainOD", c.od);
        set("MainThick", c.wall);
        set("CapOD", c.capOd);
        set("CapThick", c.capWall);
        const double R = std::stod(c.od) / 2, Rc = std::stod(c.capOd) / 2;
        const double r = R - std::stod(c.wall), rc = Rc - std::stod(c.capWall);
        const double tolerance = TOLERANCE_MM / toMm(c.units);
        ASSERT_EQ(pull(ENDCAP_PIPE), 0);
        ASSERT_EQ(pull(ENDCAP_CAP), 0);
        for (int kind : {0, 1}) {
            SCOPED_TRACE(kind == 0 ? "outside" : "inside");
            const double a = kind == 0 ? R : r, b = kind == 0 ? Rc : rc;
            const CutPath* pipe = templateLine(ENDCAP_PIPE, kind);
            ASSERT_GE(pipe->count(), 25);
            for (const CutPoint* p : pipe->points) {
                const double sn = std::sin(p->y / R);
                const double depth = b * b - a * a * sn * sn;
                EXPECT_NEAR(p->x, depth > 0 ? -std::sqrt(depth) : 0.0, tolerance) << "at " << p->y;
            }
            EXPECT_NEAR(pipe->circumference, 2 * PI * R, 1e-4 * R);
            EXPECT_EQ(pipe->kind, PM_ENDCUT);

            const CutPath* cap = templateLine(ENDCAP_CAP, kind);
            ASSERT_GE(cap->count(), 25);
            for (const CutPoint* p : cap->points) {
                // Points beside a smaller cap inside all land on its side line.
                if (a > b && std::fabs(std::fabs(p->y / Rc) - PI / 2) < 1e-4)
                    continue;
                const double sn = std::sin(p->y / Rc);
                EXPECT_NEAR(std::fabs(p->x), std::sqrt(std::max(0.0, a * a - b * b * sn * sn)), tolerance)
                    << "at " << p->y;
                // The hole lies within the width the pipe covers on the cap.
                EXPECT_LE(std::fabs(p->y), Rc * std::asin(std::min(1.0, a / b)) + tolerance);
            }
            EXPECT_NEAR(cap->circumference, 2 * PI * Rc, 1e-4 * Rc);
            EXPECT_EQ(cap->kind, PM_PLUGCUT);
            for (const CutPath* t : {pipe, cap})
                EXPECT_EQ(t->reversed, 0);
        }
    }
}

// The 3D cut lines of both components are one curve on both cylinders.
TEST_F(EndcapTest, CutPointsLieOnBothCylinders)
{
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.what);
        set("Units", c.units);
        set("MainOD", c.od);
        set("MainThick", c.wall);
        set("CapOD", c.capOd);
        set("CapThick", c.capWall);
        const double R = std::stod(c.od) / 2, Rc = std::stod(c.capOd) / 2;
        const double radii[2][2] = {{R, Rc}, {R - std::stod(c.wall), Rc - std::stod(c.capWall)}};
        const double tolerance = 1e-5 * Rc;
        for (int component : {ENDCAP_PIPE, ENDCAP_CAP}) {
            ASSERT_EQ(pull(component), 0);
            for (int kind : {0, 1}) {
                const double a = radii[kind][0], b = radii[kind][1];
                const CutPath* line = cutLine(component, kind);
                ASSERT_GE(line->count(), 25);
                for (const CutPoint* p : line->points) {
                    EXPECT_NEAR(std::hypot(p->x, p->y), a, tolerance);
                    if (std::fabs(p->x) <= b) {
                        EXPECT_NEAR(std::hypot(p->x, p->z), b, tolerance);
                        EXPECT_LE(p->z, 0.0f);
                    } else {
                        EXPECT_EQ(p->z, 0.0f);  // beside the cap: a miss
                    }
                    // Each template unrolls the point by its own angle.
                    if (component == ENDCAP_PIPE) {
                        EXPECT_FLOAT_EQ(p->radius, static_cast<float>(a));
                        EXPECT_NEAR(turnDifference(p->angle, p->param), 0.0, 1e-6);
                    } else {
                        EXPECT_FLOAT_EQ(p->radius, static_cast<float>(b));
                        EXPECT_NEAR(turnDifference(p->angle, std::atan2(p->x, -p->z)), 0.0, 1e-5);
                    }
                }
            }
        }
    }
}

TEST_F(EndcapTest, EqualSizesMeetAlongTheWholeWidthWithDepthEqualToTheHeight)
{
    ASSERT_EQ(pull(ENDCAP_PIPE), 0);
    const CutPath* line = cutLine(ENDCAP_PIPE, 0);
    double deepest = 0;
    for (const CutPoint* p : line->points) {
        // x^2 + y^2 = R^2 and x^2 + z^2 = R^2 give z = -|y| (compared as
        // squares: near the sides the depth is a small difference of squares).
        EXPECT_LE(p->z, 0.0f);
        EXPECT_NEAR(p->z * p->z, p->y * p->y, 1e-5 * 9);
        deepest = std::min(deepest, static_cast<double>(p->z));
    }
    EXPECT_NEAR(deepest, -3.0, 1e-6);
    // At the sides the depth is -sqrt(9 - 9) = 0.
    CutPoint side;
    joint->doPoint(&side, 3.0f, 3.0f, static_cast<float>(PI / 2), ENDCAP_PIPE, 0, 0x50);
    EXPECT_NEAR(side.z, 0.0, 1e-3);
}

// A pipe inside radius larger than the cap inside radius: the inside line
// misses the cap beside it, silently, with z = 0.
TEST_F(EndcapTest, InsideLineBesideASmallerCapInsideMissesWithZeroDepth)
{
    set("MainThick", "0.1");  // r = 2.9
    set("CapThick", "0.5");   // rc = 2.5
    ASSERT_EQ(pull(ENDCAP_PIPE), 0);
    int misses = 0;
    for (const CutPoint* p : cutLine(ENDCAP_PIPE, 1)->points)
        if (std::fabs(p->x) > 2.5f) {
            EXPECT_EQ(p->z, 0.0f);
            ++misses;
        }
    EXPECT_GT(misses, 0);
    EXPECT_TRUE(joint->messages.messages.empty());
}

TEST_F(EndcapTest, CapTemplateMeasuresRoundTheCapFromItsBottom)
{
    set("CapOD", "10");
    set("CapThick", "0.5");
    ASSERT_EQ(pull(ENDCAP_CAP), 0);
    // The bottom of the cap (x = 0, z = -Rc) has angle 0; +x gives positive angles.
    CutPoint bottom;
    joint->doPoint(&bottom, 3.0f, 5.0f, 0.0f, ENDCAP_CAP, 0, 0x50);
    EXPECT_FLOAT_EQ(bottom.angle, 0.0f);
    CutPoint right;
    joint->doPoint(&right, 3.0f, 5.0f, 0.5f, ENDCAP_CAP, 0, 0x50);
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(right.angle, 0.0f);
    CutPoint left;
    joint->doPoint(&left, 3.0f, 5.0f, -0.5f, ENDCAP_CAP, 0, 0x50);
    EXPECT_LT(left.angle, 0.0f);
    // The cap's template x is the 3D y: the cap's axis is the template axis.
    const CutPath* line = cutLine(ENDCAP_CAP, 0);
    const CutPath* flat = templateLine(ENDCAP_CAP, 0);
    ASSERT_EQ(line->count(), flat->count());
    for (int i = 0; i < line->count(); ++i) {
        const CutPoint* p = line->points[static_cast<size_t>(i)];
        const CutPoint* f = flat->points[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(f->x, p->y);
        EXPECT_NEAR(f->y, 5.0 * std::atan2(p->x, -p->z), 1e-4);
    }
}

// A point made on the cap's surface from an angle round its axis maps back
// onto the cap's template at that angle, across the seam too.
TEST_F(EndcapTest, CapSurfacePointMapsBackToItsAngle)
{
    set("CapOD", "8");
    const double Rc = 4.0;
    for (double a : {-PI + 1e-6, -3.0, -1.0, -1e-3, 0.0, 0.7, 2.0, 3.1, PI}) {
        SCOPED_TRACE(a);
        for (double t : {-2.0, 0.0, 1.5}) {
            CutPoint p;
            joint->do3DPoint(&p, ENDCAP_CAP, static_cast<float>(Rc), static_cast<float>(t), static_cast<float>(a));
            EXPECT_NEAR(std::hypot(p.x, p.z), Rc, 1e-5);  // on the cap's cylinder
            EXPECT_NEAR(p.y, t, 1e-6);
            CutPoint flat;
            joint->mapPoint(&p, &flat, ENDCAP_CAP);
            EXPECT_NEAR(flat.y, a * Rc, 1e-4);
            EXPECT_NEAR(flat.x, t, 1e-6);
            // And the template point goes back to the same place in the joint.
            CutPoint back;
            joint->mapTo3D(&back, &flat, ENDCAP_CAP, static_cast<float>(Rc), static_cast<float>(Rc), 0);
            EXPECT_NEAR(back.x, p.x, 1e-4);
            EXPECT_NEAR(back.y, p.y, 1e-4);
            EXPECT_NEAR(back.z, p.z, 1e-4);
        }
    }
    // The pipe's surface points: on the pipe, unrolled at their angle.
    CutPoint p;
    joint->do3DPoint(&p, ENDCAP_PIPE, 3.0f, -1.0f, 1.0f);
    EXPECT_NEAR(p.x, 3 * std::sin(1.0), 1e-6);
    EXPECT_NEAR(p.y, 3 * std::cos(1.0), 1e-6);
    EXPECT_FLOAT_EQ(p.z, -1.0f);
    CutPoint flat;
    joint->mapPoint(&p, &flat, ENDCAP_PIPE);
    EXPECT_NEAR(flat.y, 3.0, 1e-5);
    EXPECT_FLOAT_EQ(flat.x, -1.0f);
    // In its own frame (flag bit 0) the cap's template point comes back with z along the axis.
    CutPoint own;
    CutPoint capFlat;
    capFlat.x = 1.0f;
    capFlat.y = 2.0f;
    joint->mapTo3D(&own, &capFlat, ENDCAP_CAP, 4.0f, 4.0f, 1);
    EXPECT_FLOAT_EQ(own.z, 1.0f);
    EXPECT_NEAR(own.y, 4 * std::cos(0.5), 1e-5);
    EXPECT_NEAR(own.x, 4 * std::sin(0.5), 1e-5);
}

// Quadrant point 0 is the point at depth R under the pipe's axis; the
// others are the outside line's points at -pi, -pi/2, 0 and pi/2.
TEST_F(EndcapTest, QuadrantPointsOfBothComponents)
{
    set("CapOD", "10");
    for (int component : {ENDCAP_PIPE, ENDCAP_CAP}) {
        SCOPED_TRACE(component);
        ASSERT_EQ(pull(component), 0);
        CutPoint q;
        joint->paths.quadrant3D(&q, component, 0, 0, nullptr);
        EXPECT_FLOAT_EQ(q.x, 0.0f);
        EXPECT_FLOAT_EQ(q.y, 0.0f);
        EXPECT_FLOAT_EQ(q.z, -3.0f);
        const double angles[] = {-PI, -PI / 2, 0, PI / 2};
        for (int i = 1; i <= 4; ++i) {
            joint->paths.quadrant3D(&q, component, 0, i, nullptr);
            const double x = 3 * std::sin(angles[i - 1]);
            EXPECT_NEAR(q.x, x, 1e-5);
            EXPECT_NEAR(q.z, -std::sqrt(25 - x * x), 1e-5);
            EXPECT_EQ(q.tag, i == 2 || i == 4 ? 1 : 0);
        }
        // On the flat: the cap's quadrant 0 lies at its origin.
        CutPoint f;
        joint->paths.flatQuadrant(&f, component, 0, 0, nullptr);
        if (component == ENDCAP_CAP) {
            EXPECT_FLOAT_EQ(f.x, 0.0f);
            EXPECT_FLOAT_EQ(f.y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(f.x, -3.0f);
        }
    }
}
