// The rolling offset's cut lines and templates against independent closed
// forms, in inches and millimetres: every cut point on both cylinders it
// joins and on the bisector plane of the pipe axis and the travel, and every
// template line a plain miter sinusoid of amplitude R tan(beta / 2).
#include "offset_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/host/module_messages.h"

namespace {

constexpr double TOLERANCE_MM = 0.05;

struct Case {
    const char* what;
    const char* units;
    const char* od;
    const char* wall;
    const char* run;
    const char* set;
    const char* roll;
};

const Case cases[] = {
    {"defaults", "in", "4", "0.5", "6", "4", "3"},
    {"travel square to the pipes", "in", "6.625", "0.28", "0", "5", "-2"},
    {"travel turning back", "in", "4.5", "0.237", "-3", "-7", "4"},
    {"offset along x only", "in", "4", "0.5", "10", "0", "6"},
    {"offset along y only", "in", "4", "0.5", "10", "-6", "0"},
    {"millimetres", "mm", "114.3", "6.02", "250", "-120", "90"},
    {"millimetres, steep", "mm", "60.3", "3.91", "20", "300", "-150"},
};

double toMm(const char* units) { return std::string(units) == "mm" ? 1.0 : 25.4; }

// The template line's points as x = c + A cos(s / R) + B sin(s / R) with
// the least-squares A and B (c given); returns the largest residual.
double fitMiter(const CutPath* line, double R, double c, double* A, double* B)
{
    double cc = 0, cs = 0, ss = 0, xc = 0, xs = 0;
    for (const CutPoint* p : line->points) {
        const double co = std::cos(p->y / R), si = std::sin(p->y / R), x = p->x - c;
        cc += co * co, cs += co * si, ss += si * si, xc += x * co, xs += x * si;
    }
    const double det = cc * ss - cs * cs;
    *A = (xc * ss - xs * cs) / det;
    *B = (xs * cc - xc * cs) / det;
    double worst = 0;
    for (const CutPoint* p : line->points) {
        const double x = c + *A * std::cos(p->y / R) + *B * std::sin(p->y / R);
        worst = std::max(worst, std::fabs(p->x - x));
    }
    return worst;
}

}  // namespace

TEST_F(OffsetTest, EveryCutPointLiesOnBothCylindersAndOnTheBisectorPlane)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("Units", c.units);
        set("MainOD", c.od);
        set("MainThick", c.wall);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        const OffsetShape s{std::stod(c.run), std::stod(c.set), std::stod(c.roll)};
        const double L = s.length();
        const double tx = s.roll / L, ty = s.set / L, tz = s.run / L;
        // The bisector plane's normal: the sum of the two unit directions.
        const double nx = tx, ny = ty, nz = tz + 1;
        const double nn = std::sqrt(nx * nx + ny * ny + nz * nz);
        const double R = std::stod(c.od) / 2, Ri = R - std::stod(c.wall);
        const double tolerance = TOLERANCE_MM / toMm(c.units);
        ASSERT_EQ(pull(OFFSET_TRAVEL), 0);
        ASSERT_EQ(pull(OFFSET_ENDS), 0);
        struct End {
            int component, end;
        };
        for (End e : {End{OFFSET_TRAVEL, 0}, End{OFFSET_TRAVEL, 1}, End{OFFSET_ENDS, 0}}) {
            SCOPED_TRACE(testing::Message() << "component " << e.component << " end " << e.end);
            // The joint this cut belongs to: the origin, or T for the travel's second end.
            const double jx = e.end ? s.roll : 0, jy = e.end ? s.set : 0, jz = e.end ? s.run : 0;
            for (int kind : {0, 1}) {
                const CutPath* line = cutLine(e.component, e.end, kind);
                ASSERT_GE(line->count(), 25);
                const double r = kind == 0 ? R : Ri;
                for (const CutPoint* p : line->points) {
                    EXPECT_NEAR(OffsetShape::fromLine(*p, jx, jy, jz, 0, 0, 1), r, tolerance);
                    EXPECT_NEAR(OffsetShape::fromLine(*p, 0, 0, 0, tx, ty, tz), r, tolerance);
                    EXPECT_NEAR(((p->x - jx) * nx + (p->y - jy) * ny + (p->z - jz) * nz) / nn, 0.0, tolerance);
                }
            }
        }
        EXPECT_EQ(cutLine(OFFSET_ENDS, 1, 0)->count(), 0);  // the ends' second end is not cut
    }
}

TEST_F(OffsetTest, EveryTemplateLineIsAPlainMiterAroundThePipe)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("Units", c.units);
        set("MainOD", c.od);
        set("MainThick", c.wall);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        const OffsetShape s{std::stod(c.run), std::stod(c.set), std::stod(c.roll)};
        const double R = std::stod(c.od) / 2;
        const double tolerance = TOLERANCE_MM / toMm(c.units);
        ASSERT_EQ(pull(OFFSET_TRAVEL), 0);
        ASSERT_EQ(pull(OFFSET_ENDS), 0);
        for (int end : {0, 1}) {
            for (int kind : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "travel end " << end << " line " << kind);
                const CutPath* line = templateLine(OFFSET_TRAVEL, end, kind);
                ASSERT_GE(line->count(), 25);
                double A = 0, B = 0;
                // The second cut sits the travel's length L = d / sin(beta) along it.
                const double L = end ? s.d() / std::sin(s.beta()) : 0.0;
                EXPECT_NEAR(L, end ? s.length() : 0.0, 1e-9);
                EXPECT_LT(fitMiter(line, R, L, &A, &B), tolerance);
                // Both lines are unrolled at the outside radius; the inside one
                // keeps the angle but is scaled to Ri.
                const double Ri = R - std::stod(c.wall);
                EXPECT_NEAR(std::hypot(A, B), (kind == 0 ? R : Ri) * std::tan(s.beta() / 2), tolerance);
                // The whole way round, once.
                EXPECT_NEAR(line->circumference, 2 * 3.14159265358979 * R, 1e-3 * R);
            }
        }
        const CutPath* ends = templateLine(OFFSET_ENDS, 0, 0);
        ASSERT_GE(ends->count(), 25);
        double A = 0, B = 0;
        EXPECT_LT(fitMiter(ends, R, 0.0, &A, &B), tolerance);
        EXPECT_NEAR(std::hypot(A, B), R * std::tan(s.beta() / 2), tolerance);
    }
}

// The travel's second lines are turned round so that both of its cuts run
// the same way: the arc coordinate rises along both.
TEST_F(OffsetTest, BothTravelCutsRunTheSameWayRound)
{
    ASSERT_EQ(pull(OFFSET_TRAVEL), 0);
    const CutPath* first = templateLine(OFFSET_TRAVEL, 0, 0);
    const CutPath* second = templateLine(OFFSET_TRAVEL, 1, 0);
    ASSERT_GE(first->count(), 25);
    ASSERT_EQ(first->count(), second->count());
    auto rising = [](const CutPath* line) {
        int up = 0;
        for (int i = 1; i < line->count(); ++i)
            up += line->points[static_cast<size_t>(i)]->y > line->points[static_cast<size_t>(i - 1)]->y ? 1 : -1;
        return up;
    };
    EXPECT_GT(rising(first) * rising(second), 0);
    EXPECT_GT(std::abs(rising(first)), first->count() / 2);
}

TEST_F(OffsetTest, TravelFrameCarriesTheTravelOntoItsOwnAxisAndBack)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        const OffsetShape s{std::stod(c.run), std::stod(c.set), std::stod(c.roll)};
        const OffsetParams& p = offset_params(joint);
        CutPoint t;
        t.x = static_cast<float>(s.roll);
        t.y = static_cast<float>(s.set);
        t.z = static_cast<float>(s.run);
        offset_joint_to_travel(p, &t);
        const double L = s.length();
        EXPECT_NEAR(t.x, 0.0, 1e-5 * L);
        EXPECT_NEAR(t.y, 0.0, 1e-5 * L);
        EXPECT_NEAR(t.z, L, 1e-5 * L);
        offset_travel_to_joint(p, &t);
        EXPECT_NEAR(t.x, s.roll, 1e-5 * L);
        EXPECT_NEAR(t.y, s.set, 1e-5 * L);
        EXPECT_NEAR(t.z, s.run, 1e-5 * L);
    }
}

// A template point taken back into 3D lands where its cut point was: the
// unrolling and MapTo3D are inverses, on both components.
TEST_F(OffsetTest, TemplatePointsMapBackOntoTheirCutPoints)
{
    ASSERT_EQ(pull(OFFSET_TRAVEL), 0);
    ASSERT_EQ(pull(OFFSET_ENDS), 0);
    const float R = 2.0f;
    struct End {
        int component, end;
    };
    for (End e : {End{OFFSET_TRAVEL, 0}, End{OFFSET_TRAVEL, 1}, End{OFFSET_ENDS, 0}}) {
        SCOPED_TRACE(testing::Message() << "component " << e.component << " end " << e.end);
        const CutPath* flat = templateLine(e.component, e.end, 0);
        const CutPath* cut = cutLine(e.component, e.end, 0);
        ASSERT_GE(flat->count(), 25);
        for (const CutPoint* f : flat->points) {
            CutPoint back;
            offset_mapto3d(joint, &back, f, e.component, R, R, 0);
            double nearest = 1e9;
            for (const CutPoint* p : cut->points)
                nearest = std::min(nearest, static_cast<double>(std::hypot(std::hypot(back.x - p->x, back.y - p->y), back.z - p->z)));
            EXPECT_LT(nearest, 0.05 * R);
        }
    }
}
