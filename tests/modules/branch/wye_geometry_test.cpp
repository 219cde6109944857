// The wye's cut and template lines against closed forms: the mitre depths
// of the trunk and the branch, the three cut lines meeting in joint space
// with the pipes placed as the 3D model places them, the crotch in the plane
// of symmetry, and the templates as long as the pipe's circumference.
#include "wye_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/host/module_messages.h"
#include "geometry/cut_point.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

constexpr double PI = 3.14159265358979;
constexpr double DEG = PI / 180;
constexpr double MM = 1 / 25.4;  // in inches

struct V {
    double x, y, z;
};

V rx(V v, double a)
{
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
V rz(V v, double a)
{
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}
double dist(V a, V b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The depths of the cut at sweep a on a pipe of radius r, by closed form.
double trunkDepth(double r, double a, double t)
{
    return r * std::fabs(std::cos(a)) * std::tan(t / 2);
}
double branchDepth(double r, double a, double t)
{
    return std::max(-r * std::cos(a) * std::tan(t / 2), r * std::cos(a) / std::tan(t));
}

V cutPoint(JointWindow* j, int component, float r, double a)
{
    CutPoint p;
    wye_dopoint(j, &p, r, r, static_cast<float>(a), component, 0, 0);
    return {p.x, p.y, p.z};
}

// Branch 2's frame to joint space: a half turn about z, then about x by pi - T.
V fromBranch2(V v, double t)
{
    return rx(rz(v, PI), PI - t);
}
V toBranch2(V v, double t)
{
    return rz(rx(v, -(PI - t)), -PI);
}

}  // namespace

TEST_F(WyeTest, DepthsFollowTheBisectingPlanes)
{
    JointWindow* j = wye();
    struct Case {
        const char* theta;
        int component;
        float a;
        double depth;
    };
    const Case cases[] = {
        {"0.0001", 0, 0.7f, 0.0},        // nearly square: the trunk's planes are square to its axis
        {"45", 0, 0.0f, 0.41421356},     // tan 22.5
        {"45", 1, 0.0f, 1.0},            // 1 / tan 45 beats -tan 22.5
        {"45", 1, 3.1415927f, 0.41421356},
        {"90", 0, 2.0f, std::fabs(std::cos(2.0))},
        {"90", 1, 0.5f, 0.0},            // the plane against the other branch is square
        {"90", 1, 2.5f, -std::cos(2.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theta) + " / " + std::to_string(c.component) + " / " + std::to_string(c.a));
        set(j, "Theta", c.theta);
        CutPoint p;
        p.tag = 33;
        ASSERT_EQ(wye_dopoint(j, &p, 1.0f, 1.0f, c.a, c.component, 0, 0), 0);
        EXPECT_NEAR(p.z, c.depth, 2e-6);
        EXPECT_NEAR(p.x, std::sin(c.a), 1e-7);
        EXPECT_NEAR(p.y, std::cos(c.a), 1e-7);
        EXPECT_EQ(p.param, c.a);
        EXPECT_EQ(p.angle, c.a);
        EXPECT_EQ(p.radius, 1.0f);
        EXPECT_EQ(p.tag, 33);  // a wye leaves the tag alone
    }
    set(j, "Theta", "0");
    CutPoint p;
    wye_dopoint(j, &p, 1.0f, 1.0f, 0.3f, 0, 0, 0);
    EXPECT_EQ(p.z, 0.0f);
}

// The post of the crotch plate: a surface line at height p = cos a r2 meets
// it at sqrt(R^2 - p^2) when |p| <= R; the deeper of that and the mitre wins.
TEST_F(WyeTest, CrotchPostDeepensTheCutOnlyWhereItReachesFurther)
{
    JointWindow* j = plate();
    set(j, "PostDiam", "1");  // R = 0.5
    struct Case {
        const char* theta;
        int component;
        float r2, a;
        double depth;
        int tag;
    };
    const Case cases[] = {
        {"45", 0, 2.0f, 0.0f, 0.41421356, 1},   // |p| = 2 > R: the mitre
        {"45", 0, 0.4f, 0.0f, 0.41421356, 1},   // the post's 0.3 is shallower
        {"45", 0, 1.0f, 1.5707964f, 0.5, 5},    // p = 0: the post's full radius beats the mitre's 0
        {"45", 0, 0.5f, 0.0f, 0.41421356, 1},   // |p| = R: depth 0 loses to a positive mitre
        {"135", 1, 0.5f, 0.0f, 0.0, 5},         // ... and wins over a negative one (-1)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r2) + " / " + std::to_string(c.a));
        set(j, "Theta", c.theta);
        CutPoint p;
        wye_dopoint(j, &p, 1.0f, c.r2, c.a, c.component, 0, 0);
        EXPECT_NEAR(p.z, c.depth, 2e-6);
        EXPECT_EQ(p.tag, c.tag);
    }
}

TEST_F(WyeTest, PlatePointsWrapOntoTheirPlaneAndPipePointsRoundTheirPipe)
{
    JointWindow* j = plate();
    CutPoint flat;
    flat.x = 3.0f;
    flat.y = 4.0f;
    flat.param = 0.25f;
    CutPoint p;
    wye_mapto3d(j, &p, &flat, 2, 3.0f, 0.5f, 0);
    EXPECT_EQ(p.x, 4.0f);
    EXPECT_EQ(p.y, -0.5f);
    EXPECT_EQ(p.z, 3.0f);
    EXPECT_EQ(p.angle, 4.0f);
    EXPECT_EQ(p.param, 0.25f);

    wye_mapto3d(j, &p, &flat, 1, 3.0f, 2.0f, 0);
    EXPECT_NEAR(p.x, 2 * std::sin(4.0 / 3), 1e-6);
    EXPECT_NEAR(p.y, 2 * std::cos(4.0 / 3), 1e-6);
    EXPECT_EQ(p.z, 3.0f);

    wye_do3dpoint(j, &p, 1, 2.0f, 5.0f, 0.5f);
    EXPECT_NEAR(p.x, 2 * std::sin(0.5), 1e-6);
    EXPECT_NEAR(p.y, 2 * std::cos(0.5), 1e-6);
    EXPECT_EQ(p.z, 5.0f);
}

// Template line 0 of every pipe against its closed form, R = 3, on every
// point, within 0.05 mm; and the template spans the circumference.
TEST_F(WyeTest, TemplatesFollowTheClosedFormsAndSpanTheCircumference)
{
    const double R = 3;
    for (double degrees : {45.0, 90.0, 30.0, 120.0}) {
        SCOPED_TRACE(degrees);
        JointWindow* j = wye();
        set(j, "Theta", degrees);
        const double t = degrees * DEG;
        for (int component : {0, 1}) {
            ASSERT_EQ(j->pathsFor(component, PS_DISP), 0);
            const CutPath* line = templateLine(j, component, 0);
            ASSERT_GE(line->count(), 30);
            for (const CutPoint* p : line->points) {
                const double s = p->y;
                EXPECT_GE(s, -PI * R - 1e-3);
                EXPECT_LE(s, PI * R + 1e-3);
                const double x = component == 0 ? trunkDepth(R, s / R, t) : branchDepth(R, s / R, t);
                EXPECT_NEAR(p->x, x, 0.05 * MM) << "component " << component << " at " << s;
            }
            // Once around the pipe, the steps (the short way across the seam)
            // add up to the circumference.
            double around = 0;
            for (int i = 1; i < line->count(); ++i) {
                double step = line->points[static_cast<size_t>(i)]->y - line->points[static_cast<size_t>(i - 1)]->y;
                step -= 2 * PI * R * std::round(step / (2 * PI * R));
                around += step;
            }
            EXPECT_NEAR(std::fabs(around), 2 * PI * R, 1e-4);
            EXPECT_NEAR(line->circumference, 2 * PI * R, 1e-4);
        }
    }
    // The checked values at 45 degrees.
    JointWindow* j = wye();
    EXPECT_NEAR(trunkDepth(R, 0, 45 * DEG), 1.242641, 1e-6);
    EXPECT_NEAR(cutPoint(j, 0, 3.0f, 0).z, 1.242641, 1e-5);
    EXPECT_NEAR(cutPoint(j, 0, 3.0f, PI).z, 1.242641, 1e-5);
    EXPECT_NEAR(cutPoint(j, 0, 3.0f, PI / 2).z, 0.0, 1e-5);
    EXPECT_NEAR(cutPoint(j, 1, 3.0f, 0).z, 3.0, 1e-5);
    EXPECT_NEAR(cutPoint(j, 1, 3.0f, PI).z, 1.242641, 1e-5);

    // The cross's one template is the trunk's at 90 degrees.
    JointWindow* c = cross();
    ASSERT_EQ(c->pathsFor(0, PS_DISP), 0);
    for (const CutPoint* p : templateLine(c, 0, 0)->points)
        EXPECT_NEAR(p->x, 3 * std::fabs(std::cos(p->y / 3)), 0.05 * MM);
}

// Carried into branch 1's frame a trunk point at sweep a (cos a >= 0) is
// branch 1's at pi - a; one with cos a < 0 carried into branch 2's frame is
// branch 2's at -a; every branch point lies on the trunk's or the other
// branch's cut, and the crotch lies in the plane of symmetry.
TEST_F(WyeTest, TheThreeCutLinesMeetInJointSpace)
{
    JointWindow* j = wye();
    const float R = 3.0f;
    const double tol = 1e-4 * 6;
    for (int degrees = 15; degrees <= 170; degrees += 5) {
        SCOPED_TRACE(degrees);
        set(j, "Theta", static_cast<double>(degrees));
        const double t = degrees * DEG;
        for (int i = 0; i < 72; ++i) {
            const double a = -PI + i * (2 * PI / 72);
            const V trunk = cutPoint(j, 0, R, a);
            if (std::cos(a) >= 0)
                EXPECT_LT(dist(rx(trunk, -(PI + t)), cutPoint(j, 1, R, PI - a)), tol) << a;
            else
                EXPECT_LT(dist(toBranch2(trunk, t), cutPoint(j, 1, R, -a)), tol) << a;

            const V joint = rx(cutPoint(j, 1, R, a), PI + t);
            const double trunkSweep = std::atan2(joint.x, joint.y);
            const bool onTrunk = std::fabs(std::hypot(joint.x, joint.y) - R) < tol &&
                                 std::fabs(joint.z - trunkDepth(R, trunkSweep, t)) < tol;
            const V other = toBranch2(joint, t);
            const double otherSweep = std::atan2(other.x, other.y);
            const bool onOther = std::fabs(std::hypot(other.x, other.y) - R) < tol &&
                                 std::fabs(other.z - branchDepth(R, otherSweep, t)) < tol;
            EXPECT_TRUE(onTrunk || onOther) << a;
            if (onOther && !onTrunk) {
                EXPECT_NEAR(joint.y, 0.0, tol) << a;  // the crotch: in the plane between the branches
            }
        }
        // All three lines pass through (+-R, 0, 0).
        for (double side : {1.0, -1.0}) {
            const V expected{side * R, 0, 0};
            EXPECT_LT(dist(cutPoint(j, 0, R, side * PI / 2), expected), tol);
            EXPECT_LT(dist(rx(cutPoint(j, 1, R, side * PI / 2), PI + t), expected), tol);
            EXPECT_LT(dist(fromBranch2(cutPoint(j, 1, R, -side * PI / 2), t), expected), tol);
        }
    }
}

// The 3D model places the branch twice: its cut line, placed by either
// part, lies on the trunk's surface or on the other branch's, and the axes
// leave the centre at the wye angle to the trunk's extension.
TEST_F(WyeTest, PlacedBranchesMeetTheTrunkAndEachOther)
{
    JointWindow* j = wye();
    set(j, "Theta", "60");
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(j->pathsFor(1, PS_DISP), 0);
    j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, PS_DISP);
    j->build3D(1, 0);
    ASSERT_EQ(j->scene.parts.size(), 3u);
    const ScenePart* first = j->scene.parts[1];
    const ScenePart* second = j->scene.parts[2];
    auto axisOf = [](const ScenePart* part) {
        CutPoint p;
        p.z = 1.0f;
        part->place(&p);
        return V{p.x, p.y, p.z};
    };
    const V a1 = axisOf(first), a2 = axisOf(second);
    const double t = 60 * DEG;
    EXPECT_NEAR(-a1.z, std::cos(t), 1e-5);
    EXPECT_NEAR(-a2.z, std::cos(t), 1e-5);
    EXPECT_NEAR(a1.y, -a2.y, 1e-5);
    EXPECT_NEAR(std::fabs(a1.y), std::sin(t), 1e-5);
    auto offAxis = [](V p, V axis) {
        const double along = p.x * axis.x + p.y * axis.y + p.z * axis.z;
        return std::sqrt(std::max(0.0, p.x * p.x + p.y * p.y + p.z * p.z - along * along));
    };
    for (const ScenePart* part : {first, second}) {
        const V other = part == first ? a2 : a1;
        for (const CutPoint* c : cutLine(j, 1, 0)->points) {
            CutPoint q = *c;
            part->place(&q);
            const V p{q.x, q.y, q.z};
            const bool onTrunk = std::fabs(std::hypot(p.x, p.y) - 3) < 1e-4 && p.z > -1e-4;
            const bool onOther = std::fabs(offAxis(p, other) - 3) < 1e-4;
            EXPECT_TRUE(onTrunk || onOther) << c->param;
        }
    }
}
