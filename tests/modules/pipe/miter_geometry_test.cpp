// The miter's cut lines and template against the closed form of a pipe cut
// by the plane z = y cot(theta / 2).
#include "miter_fixture.h"

#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "geometry/cut_point.h"

namespace {

constexpr double PI = 3.14159265358979;

double cotHalf(double thetaDegrees)
{
    const double half = thetaDegrees / 2.0 * PI / 180.0;
    return std::cos(half) / std::sin(half);
}

struct AngleCase {
    const char* theta;
    double degrees;
};

const AngleCase angles[] = {{"90", 90}, {"120", 120}, {"180", 180}, {"60", 60}, {"300", 300}};

}  // namespace

// Per joint angle: the 3D cut lines lie on their pipe surface and on the cut
// plane, and the template lines are their closed-form unrolling.
TEST_F(MiterTest, CutAndTemplateLinesFollowTheClosedForm)
{
    const double R = 3.0, r = 2.5;
    for (const AngleCase& c : angles) {
        SCOPED_TRACE(c.theta);
        set("Theta", c.theta);
        ASSERT_EQ(pull(), 0);
        const double cot = cotHalf(c.degrees);
        for (int kind : {0, 1}) {
            SCOPED_TRACE(kind == 0 ? "outside" : "inside");
            const double radius = kind == 0 ? R : r;

            const CutPath* line = cutLine(kind);
            ASSERT_GE(line->count(), 25);
            for (const CutPoint* p : line->points) {
                EXPECT_NEAR(std::hypot(p->x, p->y), radius, 1e-4);
                if (c.degrees == 180)
                    EXPECT_EQ(p->z, 0.0f);  // a straight run is cut square
                else
                    EXPECT_NEAR(p->z, p->y * cot, 1e-4);
            }
            // The line goes once around: from the seam at -pi to the seam at +pi.
            EXPECT_NEAR(line->points.front()->param, -PI, 1e-5);
            EXPECT_NEAR(line->points.back()->param, PI, 1e-5);

            // Both lines are unrolled on the outside radius: at arc length s
            // the point lies at radius cos(s / R) cot(theta / 2) along the axis.
            const CutPath* flat = templateLine(kind);
            ASSERT_GE(flat->count(), 25);
            for (const CutPoint* p : flat->points) {
                EXPECT_NEAR(p->x, radius * std::cos(p->y / R) * cot, 1e-4);
                EXPECT_EQ(p->z, 0.0f);
            }
            // Going once around the pipe, the steps around (taken the short
            // way across the seam) add up to the outside circumference.
            double around = 0;
            for (int i = 1; i < flat->count(); ++i) {
                double step = flat->points[static_cast<size_t>(i)]->y - flat->points[static_cast<size_t>(i - 1)]->y;
                step -= 2 * PI * R * std::round(step / (2 * PI * R));
                around += step;
            }
            EXPECT_NEAR(std::fabs(around), 2 * PI * R, 1e-4);
            EXPECT_NEAR(flat->circumference, 2 * PI * R, 1e-4);
            EXPECT_EQ(flat->kind, PM_ENDCUT);
            EXPECT_EQ(flat->reversed, 0);
        }
    }
}

TEST_F(MiterTest, QuadrantPointsSitAtTheFourQuartersOfTheOutsideLine)
{
    set("Theta", "90");  // z = y
    ASSERT_EQ(pull(), 0);
    const double R = 3.0;
    // Sweep angles -pi, -pi/2, 0, pi/2: on the template at arc -pi R .. pi/2 R.
    const double expectedY[] = {-PI * R, -PI * R / 2, 0, PI * R / 2};
    const double expectedX[] = {-R, 0, R, 0};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        CutPoint space, flat;
        joint->paths.quadrant3D(&space, 0, 0, i, nullptr);
        joint->paths.flatQuadrant(&flat, 0, 0, i, nullptr);
        EXPECT_NEAR(std::hypot(space.x, space.y), R, 1e-5);
        EXPECT_NEAR(space.z, space.y, 1e-5);
        EXPECT_NEAR(flat.x, expectedX[i - 1], 1e-4);
        EXPECT_NEAR(flat.y, expectedY[i - 1], 1e-4);
    }
}

TEST_F(MiterTest, PointFunctionReadsOnlyTheFirstRadiusAndTheAngle)
{
    set("Theta", "90");
    CutPoint p;
    p.tag = 77;
    EXPECT_EQ(joint->doPoint(&p, 2.0f, 99.0f, static_cast<float>(PI / 2), 1, 1, 0x50), 0);
    EXPECT_NEAR(p.x, 2.0, 1e-6);
    EXPECT_NEAR(p.y, 0.0, 1e-6);
    EXPECT_NEAR(p.z, 0.0, 1e-6);
    EXPECT_FLOAT_EQ(p.param, static_cast<float>(PI / 2));
    EXPECT_FLOAT_EQ(p.radius, 2.0f);
    EXPECT_FLOAT_EQ(p.angle, static_cast<float>(PI / 2));
    EXPECT_EQ(p.tag, 77);  // the caller's tag stays
}

TEST_F(MiterTest, TemplatePointsMapBackOntoTheCutLine)
{
    set("Theta", "120");
    ASSERT_EQ(pull(), 0);
    const CutPath* line = cutLine(0);
    const CutPath* flat = templateLine(0);
    ASSERT_EQ(line->count(), flat->count());
    for (int i = 0; i < line->count(); i += 7) {
        const CutPoint* p3d = line->points[static_cast<size_t>(i)];
        CutPoint back;
        joint->mapTo3D(&back, flat->points[static_cast<size_t>(i)], 0, 3.0f, 3.0f, 0);
        EXPECT_NEAR(back.x, p3d->x, 1e-4);
        EXPECT_NEAR(back.y, p3d->y, 1e-4);
        EXPECT_NEAR(back.z, p3d->z, 1e-4);
        CutPoint surface;
        joint->do3DPoint(&surface, 0, 3.0f, p3d->z, p3d->angle);
        EXPECT_NEAR(surface.x, p3d->x, 1e-4);
        EXPECT_NEAR(surface.y, p3d->y, 1e-4);
    }
}
