// The reducer's layout and point functions against closed forms: the worked
// eccentric case, the concentric case, and points that lie on both their
// joint plane and their surface.
#include "conereducer_fixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

namespace {

// Distance of p from the line through a in direction u (unit).
double lineDistance(const CutPoint& p, double ax, double ay, double az, double ux, double uy, double uz)
{
    const double dx = p.x - ax, dy = p.y - ay, dz = p.z - az;
    const double along = dx * ux + dy * uy + dz * uz;
    return std::sqrt(std::max(0.0, dx * dx + dy * dy + dz * dz - along * along));
}

}  // namespace

using ConereducerGeometry = ConereducerTest;

TEST_F(ConereducerGeometry, DoPointBeforeAnyLayoutGivesAMissingPoint)
{
    joint->workPaths[1][1].clear();
    CutPoint out;
    out.x = 5.0f;
    EXPECT_EQ(conereducer_dopoint(joint, &out, 1.0f, 2.0f, 0.0f, 0, 0, 0), 0);
    EXPECT_EQ(out.param, CUTPOINT_NONE);
}

TEST_F(ConereducerGeometry, TheWorkedEccentricExample)
{
    set("Set", "1");
    conereducer_layout(joint);
    const CutPath& layout = joint->workPaths[1][0];
    ASSERT_EQ(layout.count(), 4);
    EXPECT_NEAR(layout.at(0)->y, -1.0, 1e-5);
    EXPECT_NEAR(layout.at(0)->z, -2.0, 1e-5);
    EXPECT_NEAR(layout.at(1)->y, 0.6339224, 1e-6);
    EXPECT_NEAR(layout.at(1)->z, -0.7733967, 1e-6);
    EXPECT_NEAR(layout.at(3)->y, 0.2297529, 1e-6);
    EXPECT_NEAR(layout.at(3)->z, 0.9732490, 1e-6);
    EXPECT_NEAR(joint->getF("Thetar"), 0.4636476, 1e-5);
    // Pipe 1's seam generator meets the first plane at the upper crossing.
    CutPoint p;
    joint->doPoint(&p, 1.0f, 2.0f, 0.0f, 0, 0, 0);
    EXPECT_NEAR(p.y, 1.0, 1e-5);
    EXPECT_NEAR(p.z, -0.3606798, 1e-5);
    // The solved roll puts the cone's seam on the first plane at -phi (phi = 0).
    joint->doPoint(&p, 1.0f, 1.0f, 0.0f, 1, 0, 0);
    EXPECT_NEAR(conereducer_seam_angle(p.x, p.y), 0.0, 1e-3);
}

TEST_F(ConereducerGeometry, TheOffsetDirection)
{
    const struct {
        float set, roll, phi;
    } cases[] = {{0, 0, GEOM_HALF_PI}, {0, 2, GEOM_HALF_PI}, {0, -2, -GEOM_HALF_PI}, {1, 0, 0}, {-1, 0, GEOM_PI}};
    for (const auto& c : cases)
        EXPECT_NEAR(conereducer_offset_angle(c.set, c.roll), c.phi, 1e-6) << c.set << " " << c.roll;
}

TEST_F(ConereducerGeometry, PipeTwoSitsAtRunOnItsOwnTemplate)
{
    set("Roll", "2");
    set("Set", "0.5");
    conereducer_layout(joint);
    CutPoint p;
    conereducer_do3dpoint(joint, &p, 2, 2.0f, 0.0f, 0.0f);
    EXPECT_NEAR(p.x, 2.0, 1e-5);
    EXPECT_NEAR(p.y, 0.5 + 2.0, 1e-5);
    EXPECT_NEAR(p.z, 2.0, 1e-5);
    CutPoint f, back;
    conereducer_mappoint(joint, &p, &f, 2);
    EXPECT_NEAR(f.x, 2.0, 1e-5);  // the axial position keeps Run
    conereducer_mapto3d(joint, &back, &f, 2, 2.0f, 2.0f, 0);
    EXPECT_NEAR(back.x, 2.0, 1e-4);
    EXPECT_NEAR(back.y, 2.5, 1e-4);
    EXPECT_NEAR(back.z, 2.0, 1e-4);
    // Flag bit 0 leaves it in pipe 2's own frame, still with the flat param.
    f.param = 0.75f;
    conereducer_mapto3d(joint, &back, &f, 2, 2.0f, 2.0f, 1);
    EXPECT_NEAR(back.x, 0.0, 1e-4);
    EXPECT_NEAR(back.y, 2.0, 1e-4);
    EXPECT_EQ(back.param, 0.75f);
    // A component the reducer does not have is left alone.
    CutPoint untouched;
    untouched.x = 7.0f;
    EXPECT_EQ(conereducer_dopoint(joint, &untouched, 1.0f, 2.0f, 0.0f, 3, 0, 0), 0);
    EXPECT_EQ(untouched.x, 7.0f);
}

// Every cut point lies on its joint plane and on its own surface: pipe 1's
// cylinder, the cone (apex and half angle from the ends' circles), pipe 2's cylinder.
TEST_F(ConereducerGeometry, CutPointsLieOnTheirPlaneAndTheirSurface)
{
    const struct {
        const char *set, *roll, *e0t;
    } cases[] = {{"1", "0", "0"}, {"0", "1.5", "0"}, {"0.8", "-0.6", "0"}, {"0", "0", "0"}, {"0.5", "0.5", "0.1"}};
    for (const auto& c : cases) {
        set("Set", c.set);
        set("Roll", c.roll);
        set("E0T", c.e0t);
        conereducer_layout(joint);
        const double S = std::hypot(joint->getF("Set"), joint->getF("Roll"));
        const double run = 2.0, L = std::hypot(run, S);
        const double ux = joint->getF("Roll") / L, uy = joint->getF("Set") / L, uz = run / L;
        for (int k = 0; k < 16; ++k) {
            const float t = -GEOM_PI + GEOM_TWO_PI * k / 16.0f;
            CutPoint p;
            joint->doPoint(&p, 1.0f, 2.0f, t, 0, 0, 0);
            EXPECT_NEAR(plane_offset(p, *planes().at(0), *planes().at(1)), 0.0, 1e-5 * L);
            EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-5 * L) << c.set << " " << c.roll << " " << t;
            for (int end = 0; end < 2; ++end) {
                joint->doPoint(&p, 1.0f, 1.0f, t, 1, end, 0);
                const int q = end == 0 ? 0 : 2;
                EXPECT_NEAR(plane_offset(p, *planes().at(q), *planes().at(q + 1)), 0.0, 1e-5 * L);
                // On the cone: radius 1 at the origin growing to 2 at the far end, along its
                // axis (either nappe: a plane through the apex is met there by every generator).
                const double along = p.x * ux + p.y * uy + p.z * uz;
                EXPECT_NEAR(lineDistance(p, 0, 0, 0, ux, uy, uz), std::fabs(1.0 + along / L), 1e-5 * L)
                    << c.set << " " << c.roll << " " << t << " end " << end;
            }
            joint->doPoint(&p, 1.0f, 2.0f, t, 2, 0, 0);
            EXPECT_NEAR(plane_offset(p, *planes().at(2), *planes().at(3)), 0.0, 1e-5 * L);
            EXPECT_NEAR(std::hypot(p.x - joint->getF("Roll"), p.y - joint->getF("Set")), 2.0, 1e-5 * L);
        }
        // The seam is where the solve put it.
        CutPoint seam;
        joint->doPoint(&seam, 1.0f, 1.0f, 0.0f, 1, 0, 0);
        const float phi = conereducer_offset_angle(joint->getF("Set"), joint->getF("Roll"));
        EXPECT_NEAR(std::remainder(conereducer_seam_angle(seam.x, seam.y) + phi, GEOM_TWO_PI), 0.0, 1e-3)
            << c.set << " " << c.roll;
    }
}

TEST_F(ConereducerGeometry, ConcentricPlanesAreSquare)
{
    conereducer_layout(joint);
    ASSERT_EQ(planes().count(), 4);
    EXPECT_NEAR(planes().at(0)->z, 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(planes().at(1)->z), 1.0, 1e-6);
    EXPECT_NEAR(planes().at(2)->z, 2.0, 1e-6);
    EXPECT_NEAR(std::fabs(planes().at(3)->z), 1.0, 1e-6);
}

TEST_F(ConereducerGeometry, EqualDiametersWithoutOffsetStillGiveTheEndPlane)
{
    set("Pipe2OD", "2");
    conereducer_layout(joint);
    ASSERT_EQ(planes().count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(std::isnan(planes().at(i)->y)) << i;
        EXPECT_FALSE(std::isnan(planes().at(i)->z)) << i;
    }
    EXPECT_NEAR(planes().at(0)->z, 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(planes().at(1)->z), 1.0, 1e-6);
}

TEST_F(ConereducerGeometry, ARollSolveWithNoUsablePlaneStillEnds)
{
    conereducer_layout(joint);
    // A plane of no normal: no probe finds a crossing, so the steps are no
    // finite numbers; the solve still ends and stores the trial roll it has,
    // which is not finite either.
    CutPath& planes = joint->workPaths[1][1];
    const CutPoint normal = *planes.at(1);
    planes.at(1)->x = planes.at(1)->y = planes.at(1)->z = 0.0f;
    joint->paramF("rotJN_SECangR", 9.0f, 1);
    conereducer_solveroll(joint);
    EXPECT_FALSE(std::isfinite(std::strtod(joint->getS("rotJN_SECangR"), nullptr))) << joint->getS("rotJN_SECangR");
    // With the plane back, the solve finds the roll again: the seam at -phi.
    *planes.at(1) = normal;
    conereducer_solveroll(joint);
    CutPoint p;
    joint->doPoint(&p, 1.0f, 1.0f, 0.0f, 1, 0, 0);
    EXPECT_NEAR(conereducer_seam_angle(p.x, p.y), -GEOM_HALF_PI, 1e-3);
}

namespace {

// Where the generator of the cone (component 1 of the joint, its shape's
// radius and length) at sweep g meets the plane through q with normal n.
CutPoint generatorOnPlane(JointWindow* joint, const ShapeParams& cone, const CutPoint& q, const CutPoint& n, float g)
{
    CutPoint a, b;
    joint->do3DPoint(&a, 1, cone.radius1, -cone.axialOffset, g);
    joint->do3DPoint(&b, 1, cone.radius1, cone.length - cone.axialOffset, g);
    const double d[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double num = (double(q.x) - a.x) * n.x + (double(q.y) - a.y) * n.y + (double(q.z) - a.z) * n.z;
    const double t = num / (d[0] * n.x + d[1] * n.y + d[2] * n.z);
    CutPoint x;
    x.x = static_cast<float>(a.x + t * d[0]);
    x.y = static_cast<float>(a.y + t * d[1]);
    x.z = static_cast<float>(a.z + t * d[2]);
    return x;
}

}  // namespace

// The second search, on a joint's cone against the layout path's plane: the
// sweep angle it stores puts the generator's crossing of that plane at the
// seam angle -phi, worked out here from the generator and the plane alone.
TEST_F(ConereducerGeometry, TheSecondRollSearchPutsTheSeamAtMinusPhi)
{
    for (const auto& [setText, rollText] : {std::pair{"1", "0"}, std::pair{"0", "0"}, std::pair{"0.6", "0.3"}}) {
        SCOPED_TRACE(std::string(setText) + " " + rollText);
        set("Set", setText);
        set("Roll", rollText);
        conereducer_layout(joint);
        const ShapeParams cone = *joint->shape(1);
        joint->paramF("rotJN_SECangR", 0.0f, 1);  // the cone as made: sweep g is roll g
        conereducer_solveroll2(joint, joint, &cone);
        const float alpha = std::strtof(joint->getS("rotJN_SECangR"), nullptr);
        ASSERT_TRUE(std::isfinite(alpha));
        joint->paramF("rotJN_SECangR", 0.0f, 1);
        const CutPath& layout = joint->workPaths[1][0];
        const CutPoint x = generatorOnPlane(joint, cone, *layout.at(0), *layout.at(1), alpha);
        const double phi = conereducer_offset_angle(std::stof(setText), std::stof(rollText));
        double miss = std::remainder(conereducer_seam_angle(x.x, x.y) + phi, 2 * GEOM_PI);
        EXPECT_LT(std::fabs(miss), 1e-3);
    }
}

// A cone cut point unrolled and carried back into the cone's own frame lies
// at the sweep angle it was made at.
TEST_F(ConereducerGeometry, ConePointsMapBackToTheirSweepAngle)
{
    set("Set", "0.6");
    set("Roll", "0.3");
    conereducer_layout(joint);
    for (const float t : {-3.0f, -1.2f, 0.0f, 0.7f, 2.9f})
        for (int end = 0; end < 2; ++end) {
            CutPoint p, f, back;
            joint->doPoint(&p, 1.0f, 1.0f, t, 1, end, 0);
            conereducer_mappoint(joint, &p, &f, 1);
            conereducer_mapto3d(joint, &back, &f, 1, 1.0f, 1.0f, 1);
            EXPECT_NEAR(std::remainder(conereducer_seam_angle(back.x, back.y) - t, GEOM_TWO_PI), 0.0, 1e-4)
                << t << " end " << end;
        }
}
