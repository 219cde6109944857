// The cone bevel's cut lines and templates against the closed forms of a
// cone about z, whose radius runs linearly from MainOD / 2 at
// z = -MainOrg to MainOD2 / 2 at z = MainLen - MainOrg, meeting the plane
// y cos(theta) + z sin(theta) = d, and against the development of the cone
// about its apex.
#include "bevel_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/joint/message_list.h"
#include "geometry/cut_point.h"

namespace {

constexpr double PI = 3.14159265358979;
constexpr double TOLERANCE_MM = 0.05;

struct ConeCase {
    const char* what;
    const char* units;
    const char* od;
    const char* od2;
    const char* length;
    const char* origin;
    const char* wall;
    const char* theta;
};

const ConeCase cones[] = {
    {"default, narrowing, inches", "in", "6", "3", "8", "2", "0.5", "70"},
    {"widening, inches", "in", "4", "7", "6", "1", "0.25", "60"},
    {"leaning back, inches", "in", "8", "5", "10", "3", "0.5", "115"},
    {"default, millimetres", "mm", "152.4", "76.2", "203.2", "50.8", "12.7", "70"},
    {"widening, millimetres", "mm", "101.6", "177.8", "152.4", "25.4", "6.35", "60"},
};

double toMm(const char* units) { return std::string(units) == "mm" ? 1.0 : 25.4; }

struct Cone {
    double r1, r2, length, origin;
    double radiusAt(double z) const { return r1 + (z + origin) * (r2 - r1) / length; }
    // The apex's axial position and the half angle.
    double apexZ() const { return -origin - r1 * length / (r2 - r1); }
    double halfAngle() const { return std::atan(std::fabs(r2 - r1) / length); }
};

Cone coneOf(const ConeCase& c)
{
    return Cone{std::stod(c.od) / 2, std::stod(c.od2) / 2, std::stod(c.length), std::stod(c.origin)};
}

}  // namespace

// Every outside cut point lies on the cone and on a face of the plate; on
// the template it lies at the distance from the development's apex that
// the 3D point has from the cone's apex along the surface, at the angle
// round the axis times sin(h) about it.
TEST_F(ConeBevelTest, CutLinesLieOnTheConeAndThePlateAndDevelopAboutTheApex)
{
    for (const ConeCase& c : cones) {
        for (const char* surface : {"surface", "insidewall"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + surface);
            set("Units", c.units);
            set("MainOD", c.od);
            set("MainOD2", c.od2);
            set("MainLen", c.length);
            set("MainOrg", c.origin);
            set("MainThick", c.wall);
            set("PlateThick", c.wall);
            set("Theta", c.theta);
            set("ThroughSurface", surface);
            const Cone cone = coneOf(c);
            const double theta = std::stod(c.theta) * PI / 180, t = std::stod(c.wall);
            const double tolerance = TOLERANCE_MM / toMm(c.units);
            ASSERT_EQ(pull(BEVEL_PIPE), 0);
            ASSERT_EQ(pull(BEVEL_PLATE), 0);
            const CutPath* line = cutLine(BEVEL_PIPE, 0);
            ASSERT_GE(line->count(), 25);
            const double d0 = std::string(surface) == "surface" ? 0.0 : -t;
            for (const CutPoint* p : line->points) {
                EXPECT_NEAR(std::hypot(p->x, p->y), cone.radiusAt(p->z), tolerance);
                EXPECT_NEAR(p->y * std::cos(theta) + p->z * std::sin(theta), d0, tolerance);
            }
            // The development: the apex lies on the template's axis line at
            // the one x that puts every point at its slant distance from it.
            const CutPath* flat = templateLine(BEVEL_PIPE, 0);
            ASSERT_EQ(flat->count(), line->count());
            const double h = cone.halfAngle();
            auto slant = [&](const CutPoint* p) { return std::fabs(p->z - cone.apexZ()) / std::cos(h); };
            const CutPoint* f0 = flat->points.front();
            const double s0 = slant(line->points.front());
            // x of the apex from the first point; the apex lies beyond the
            // narrow end.
            const double along = std::sqrt(std::max(0.0, s0 * s0 - f0->y * f0->y));
            const double candidates[] = {f0->x - along, f0->x + along};
            double best = 1e9, apexX = 0;
            for (double x : candidates) {
                double worst = 0;
                for (int i = 0; i < flat->count(); ++i) {
                    const CutPoint* q = flat->points[static_cast<size_t>(i)];
                    worst = std::max(worst, std::fabs(std::hypot(q->x - x, q->y) - slant(line->points[static_cast<size_t>(i)])));
                }
                if (worst < best) {
                    best = worst;
                    apexX = x;
                }
            }
            EXPECT_LT(best, tolerance);
            for (int i = 0; i < flat->count(); ++i) {
                const CutPoint* q = flat->points[static_cast<size_t>(i)];
                const CutPoint* p = line->points[static_cast<size_t>(i)];
                const double around = std::atan2(p->x, p->y);
                const double developed = std::atan2(q->y, std::fabs(q->x - apexX));
                const double radius = std::hypot(q->x - apexX, q->y);
                // Compared as arc lengths at the point's distance from the apex.
                EXPECT_NEAR(std::remainder(std::fabs(developed) - std::fabs(around) * std::sin(h), 2 * PI) * radius, 0.0,
                            tolerance)
                    << "at " << around;
            }
        }
    }
}

TEST_F(ConeBevelTest, ConeWhoseApexIsOnTheWrongSideOfThePlateHasNoLines)
{
    // A narrowing cone whose apex lies below the plate.
    set("MainOD", "6");
    set("MainOD2", "3");
    set("MainLen", "4");
    set("MainOrg", "9");
    EXPECT_EQ(joint->genPath(GP_3D, BEVEL_PIPE, PS_DISP, 90), 255);
    bool listed = false;
    for (const Message& m : joint->messages.messages)
        listed |= m.code == 255 && m.text == "No intersections in this configuration.";
    EXPECT_TRUE(listed);
    EXPECT_EQ(cutLine(BEVEL_PIPE, 0)->count(), 0);
    EXPECT_EQ(cutLine(BEVEL_PIPE, 1)->count(), 0);
    for (int i = 0; i < QUADRANT_POINTS; ++i) {
        CutPoint q;
        joint->paths.quadrant3D(&q, BEVEL_PIPE, 0, i, nullptr);
        EXPECT_EQ(q.param, CUTPOINT_NONE);
    }
}

// Radii within the shape's tolerance make a cylinder: the lines are those
// of a bevel of that pipe.
TEST_F(ConeBevelTest, NearCylinderCutsAsAPipe)
{
    set("MainOD", "6");
    set("MainOD2", "6.005");
    set("MainOrg", "20");  // an apex test would refuse this cone
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    const double theta = 70 * PI / 180;
    const CutPath* flat = templateLine(BEVEL_PIPE, 0);
    ASSERT_GE(flat->count(), 25);
    for (const CutPoint* p : flat->points)
        EXPECT_NEAR(p->x, -3 * std::cos(p->y / 3) / std::tan(theta), 1e-4);
}

// A thin end on a wide cone: the scaled point count is kept up to the
// printed minimum, so the template stays on the cut between its points.
TEST_F(ConeBevelTest, ThinEndOfAWideConeIsNotDrawnInFacets)
{
    set("MainOD", "1");
    set("MainOD2", "100");
    set("MainLen", "8");
    set("MainOrg", "0.5");
    set("MainThick", "0.1");
    set("PlateThick", "0.1");
    set("Theta", "85");  // steep enough for every surface line to reach the plate before the apex
    ASSERT_EQ(pull(BEVEL_PIPE, PS_PRINT), 0);
    const CutPath* line = cutLine(BEVEL_PIPE, 0, PS_PRINT);
    const CutPath* flat = templateLine(BEVEL_PIPE, 0, PS_PRINT);
    ASSERT_GE(line->count(), 20);
    ASSERT_EQ(flat->count(), line->count());
    // Between neighbouring template points the line runs within 0.05 mm of
    // the cut: the chord's midpoint against the cut point at the mid angle.
    double worst = 0;
    const double theta = 85 * PI / 180;
    const Cone cone{0.5, 50, 8, 0.5};
    const double k = (cone.r2 - cone.r1) / cone.length;
    for (int i = 1; i < line->count(); ++i) {
        const CutPoint* a = line->points[static_cast<size_t>(i - 1)];
        const CutPoint* b = line->points[static_cast<size_t>(i)];
        const double mid = (a->param + b->param) / 2;
        // The cut point at angle mid: the surface line's crossing with the face.
        const double c = std::cos(mid) * std::cos(theta);
        const double z = -(cone.r1 + cone.origin * k) * c / (k * c + std::sin(theta));
        const double r = cone.radiusAt(z);
        const double mx = (a->x + b->x) / 2, my = (a->y + b->y) / 2, mz = (a->z + b->z) / 2;
        worst = std::max(worst, std::sqrt(std::pow(mx - r * std::sin(mid), 2) + std::pow(my - r * std::cos(mid), 2) +
                                          std::pow(mz - z, 2)));
    }
    EXPECT_LT(worst, TOLERANCE_MM / 25.4);
}
