// The cone branch module's point function, checked against the surfaces as
// entered: every point it finds lies on both surfaces and on the branch's
// generator at the sweep angle, the roots are the ones each class asks
// for, and the closed forms of a tee hold.
#include "cone_fixture.h"

#include <cmath>
#include <string>

#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);
const std::string APART = "Some regions of the cones do not intersect.";
const std::string NO_HOLE = "Header cone hole not generated.";

struct Pair {
    const char* name;
    int variant;
    ConeSurface header, branch;
    double headerWall, branchWall;
    double theta, offset, vertical;
    const char* surface;
};

// Pipes and cones of both apex directions, crossing and parallel axes, offsets.
const Pair pairs[] = {
    {"pipe tee", 0, {6, 6, 10, 5}, {4, 4, 6, 0}, 0.5, 0.25, 90, 0, 0, "surface"},
    {"pipe on cone", 0, {7, 4, 8, 2}, {3, 3, 6, 0}, 0.5, 0.25, 90, 0, 0, "surface"},
    {"cone on cone", 0, {7, 4, 8, 2}, {5, 3, 6, 0}, 0.5, 0.5, 60, 0, 0, "surface"},
    {"opening cones", 0, {4, 7, 8, 4}, {2, 3.5, 6, 0}, 0.4, 0.3, 70, 0.4, 0, "surface"},
    {"offset cones", 0, {7, 5, 10, 5}, {3, 2, 7, 0}, 0.5, 0.3, 75, 0.6, 0.4, "through"},
    {"interference", 2, {6, 6, 10, 5}, {3, 2.5, 12, 6}, 0.3, 0.2, 45, 1, 0, "surface"},
    {"miter cones", 1, {3, 5, 8, 6}, {5, 3, 8, 2}, 0.5, 0.5, 30, 0, 0, "surface"},
    {"miter pipes", 1, {4, 4, 8, 6}, {4, 4, 8, 2}, 0.3, 0.3, 40, 0, 0, "surface"},
    {"miter offset", 1, {3, 5, 8, 6}, {4, 3, 8, 2}, 0.4, 0.4, 25, 0.2, 0.3, "surface"},
    {"parallel pipes", 1, {4, 4, 8, 6}, {4, 4, 8, 2}, 0.3, 0.3, 0, 0, 0, "surface"},
};

void apply(ConeTest* t, JointWindow* j, const Pair& c)
{
    (void)t;
    auto num = [j](const char* name, double v) { j->paramS(name, std::to_string(v).c_str(), 0); };
    num("MainOD", c.header.od);
    num("MainOD2", c.header.od2);
    num("MainLen", c.header.len);
    num("MainOrg", c.header.org);
    num("MainThick", c.headerWall);
    num("BranchOD", c.branch.od);
    num("BranchOD2", c.branch.od2);
    num("BranchLen", c.branch.len);
    num("BranchOrg", c.branch.org);
    num("BranchThick", c.branchWall);
    num("Theta", c.theta);
    num("Offset", c.offset);
    num("VerticalOffset", c.vertical);
    j->paramS("ThroughSurface", c.surface, 0);
    // The miter's root choice is fixed here; its search is checked apart.
    j->paramS("transneg", "-1.5", 0);
    j->paramS("transpos", "1.5", 0);
}

// How far a point lies off the wanted surface of a component: the outside
// surface (wall 0) or the surface the wall's depth inside it.
double offSurface(const ConeSurface& s, double wall, double x, double y, double z)
{
    return std::fabs(s.depth(std::hypot(x, y), z) - wall);
}

double wrapAngle(double a)
{
    while (a > GEOM_PI_D)
        a -= 2 * GEOM_PI_D;
    while (a < -GEOM_PI_D)
        a += 2 * GEOM_PI_D;
    return a;
}

}  // namespace

TEST_F(ConeTest, FoundPointsLieOnBothSurfacesAndTheGenerator)
{
    for (const Pair& c : pairs) {
        JointWindow* j = cone(c.variant);
        apply(this, j, c);
        const double Rmax = std::max({c.header.od, c.header.od2, c.branch.od, c.branch.od2}) / 2;
        int found = 0, tried = 0;
        for (int inner1 = 0; inner1 < 2; ++inner1) {
            for (int inner2 = 0; inner2 < 2; ++inner2) {
                const double w1 = inner1 ? c.headerWall : 0, w2 = inner2 ? c.branchWall : 0;
                const float r1 = static_cast<float>(c.header.od / 2 - w1);
                const float r2 = static_cast<float>(c.branch.od / 2 - w2);
                for (int end = 0; end < 2; ++end) {
                    for (int k = 0; k < 48; ++k) {
                        const float a = static_cast<float>(-GEOM_PI_D + (k + 0.5) * 2 * GEOM_PI_D / 48);
                        CutPoint p;
                        ++tried;
                        if (conebranch_dopoint(j, &p, r1, r2, a, 1, end, DP_QUIET) != 0 || p.param == CUTPOINT_NONE)
                            continue;
                        ++found;
                        const std::string where = std::string(c.name) + " a=" + std::to_string(a) +
                                                  " end=" + std::to_string(end) + " walls " +
                                                  std::to_string(inner1) + std::to_string(inner2);
                        if (c.theta == 0) {
                            // Two pipes on one axis: the branch's own point where the header starts.
                            EXPECT_EQ(p.z, 0.0f) << where;
                        } else {
                            EXPECT_LT(offSurface(c.header, w1, p.x, p.y, p.z), 1e-4 * Rmax) << where;
                        }
                        const CutPoint q = toBranchFrame(p, c.theta, c.offset, c.vertical);
                        EXPECT_LT(offSurface(c.branch, w2, q.x, q.y, q.z), 1e-4 * Rmax) << where;
                        // On the generator at the sweep angle (not on the axis itself).
                        if (std::hypot(q.x, q.y) > 1e-3) {
                            EXPECT_NEAR(wrapAngle(std::atan2(q.x, q.y) - a), 0.0, 1e-3) << where;
                        }
                        EXPECT_EQ(p.param, a);
                        EXPECT_EQ(p.radius, r2);
                    }
                }
            }
        }
        EXPECT_GT(found, tried / 4) << c.name;
    }
}

// Theta 90, no offsets: a pipe branch of radius r meets a pipe header of
// radius R at branch-axial sqrt(R^2 - r^2 sin^2 a), and a cone header at
// sqrt(rho(-r cos a)^2 - r^2 sin^2 a) with rho the header's radius there;
// the near root (pass 0) is that one, the far root (pass 1, "through") its
// mirror below the axis.
TEST_F(ConeTest, TeeMatchesItsClosedForm)
{
    const ConeSurface headers[] = {{6, 6, 10, 5}, {7, 4, 8, 2}};
    const double r = 1.5;
    for (const ConeSurface& h : headers) {
        JointWindow* j = cone(0);
        apply(this, j, Pair{"tee", 0, h, {2 * r, 2 * r, 6, 0}, 0.5, 0.25, 90, 0, 0, "through"});
        for (int k = 0; k < 24; ++k) {
            const double a = -GEOM_PI_D + (k + 0.5) * 2 * GEOM_PI_D / 24;
            const double rho = h.radiusAt(-r * std::cos(a));
            const double s = std::sqrt(rho * rho - r * r * std::sin(a) * std::sin(a));
            for (int end = 0; end < 2; ++end) {
                CutPoint p;
                ASSERT_EQ(conebranch_dopoint(j, &p, static_cast<float>(h.od / 2), static_cast<float>(r),
                                             static_cast<float>(a), 1, end, DP_QUIET),
                          0)
                    << a;
                const CutPoint q = toBranchFrame(p, 90, 0, 0);
                EXPECT_NEAR(q.z, end == 0 ? s : -s, 1e-4 * h.od) << "od " << h.od << " a " << a << " end " << end;
            }
        }
    }
}

// The miter takes its first root from transneg up to transpos and the
// second outside; the flags force either. With both "0" the second root
// is taken everywhere but at 0.
TEST_F(ConeTest, MiterRootFollowsTheTransitionAngles)
{
    JointWindow* j = cone(1);
    apply(this, j, pairs[6]);
    const float R1 = 1.5f, R2 = 2.5f;
    auto rootAt = [&](float a, unsigned flags) {
        CutPoint p;
        conebranch_dopoint(j, &p, R1, R2, a, 1, 0, flags);
        return p;
    };
    struct Case {
        const char* neg;
        const char* pos;
        float angle;
        bool first;
    };
    const float justAbove = std::nextafter(1.0f, 2.0f);
    const Case cases[] = {
        {"-1", "1", -2.0f, false}, {"-1", "1", -0.5f, true}, {"-1", "1", 0.0f, true},  {"-1", "1", 0.5f, true},
        {"-1", "1", 1.0f, true},   {"-1", "1", justAbove, false}, {"-1", "1", 2.5f, false},
        {"0", "0", -0.5f, false},  {"0", "0", 0.0f, true},    {"0", "0", 0.5f, false}, {"0", "0", -2.9f, false},
    };
    int distinct = 0;
    for (const Case& c : cases) {
        j->paramS("transneg", c.neg, 0);
        j->paramS("transpos", c.pos, 0);
        const CutPoint f = rootAt(c.angle, DP_QUIET | DP_FIRSTROOT), s = rootAt(c.angle, DP_QUIET | DP_SECONDROOT);
        if (f.param == CUTPOINT_NONE || s.param == CUTPOINT_NONE || std::fabs(f.z - s.z) < 1e-3f)
            continue;  // one root only here
        ++distinct;
        const CutPoint got = rootAt(c.angle, DP_QUIET);
        const CutPoint& want = c.first ? f : s;
        EXPECT_EQ(got.x, want.x) << c.neg << " " << c.pos << " " << c.angle;
        EXPECT_EQ(got.z, want.z) << c.neg << " " << c.pos << " " << c.angle;
    }
    EXPECT_GE(distinct, 6);
}

// Unless quiet, the first miter point finds both transition angles: one in
// each half turn, where the secondary's generator touches the primary (the
// two roots closest); a quiet call leaves them empty.
TEST_F(ConeTest, MiterFindsItsTransitionsOncePerChange)
{
    JointWindow* j = cone(1);
    apply(this, j, pairs[6]);
    j->paramS("transneg", "", 0);
    j->paramS("transpos", "", 0);
    CutPoint p;
    conebranch_dopoint(j, &p, 1.5f, 2.5f, 0.3f, 1, 0, DP_QUIET);
    EXPECT_STREQ(j->getS("transneg"), "");
    EXPECT_STREQ(j->getS("transpos"), "");
    conebranch_dopoint(j, &p, 1.5f, 2.5f, 0.3f, 1, 0, 0);
    ASSERT_STRNE(j->getS("transneg"), "");
    ASSERT_STRNE(j->getS("transpos"), "");
    const float neg = j->getF("transneg"), pos = j->getF("transpos");
    EXPECT_GT(neg, -GEOM_PI);
    EXPECT_LT(neg, 0.0f);
    EXPECT_GT(pos, 0.0f);
    EXPECT_LT(pos, GEOM_PI);
    auto gap = [&](float a) {
        CutPoint f, s;
        conebranch_dopoint(j, &f, 1.5f, 2.5f, a, 1, 0, DP_QUIET | DP_FIRSTROOT);
        conebranch_dopoint(j, &s, 1.5f, 2.5f, a, 1, 0, DP_QUIET | DP_SECONDROOT);
        if (f.param == CUTPOINT_NONE || s.param == CUTPOINT_NONE)
            return 1e9f;
        return std::hypot(f.x - s.x, f.y - s.y, f.z - s.z);
    };
    for (float t : {neg, pos})
        for (float d : {-0.2f, 0.2f})
            EXPECT_LE(gap(t), gap(t + d) + 1e-4f) << t << " " << d;
    // A change of the parameters empties them again.
    j->paramS("Theta", "31", 0);
    EXPECT_STREQ(j->getS("transneg"), "");
}

// Two identical cones on one axis cut in a ring at axial -delta on the
// header, delta = e sin(h) cos(h) with e the radius at axial 0 and h the
// half angle; at 2 degrees the ring tilts as (delta + u) cos(a) - delta.
TEST_F(ConeTest, CoaxialConesCutInARing)
{
    const ConeSurface s{6, 4, 8, 2};
    JointWindow* j = cone(1);
    apply(this, j, Pair{"coaxial", 1, s, s, 0.4, 0.4, 0, 0, 0, "surface"});
    const double e = s.radiusAt(0);
    // Radii 3 to 2 over 8: the apex lies 24 beyond end 1 toward end 2.
    const double h = std::atan(3.0 / -24.0);
    const double delta = e * std::sin(h) * std::cos(h);
    for (float a : {-2.5f, -1.0f, 0.0f, 0.7f, 3.0f}) {
        CutPoint p;
        ASSERT_EQ(conebranch_dopoint(j, &p, 3.0f, 3.0f, a, 1, 0, DP_QUIET), 0);
        EXPECT_NEAR(p.z, -delta, 1e-5) << a;
        EXPECT_NEAR(std::hypot(p.x, p.y), s.radiusAt(p.z), 1e-4) << a;
    }
    j->paramS("Theta", "2", 0);
    CutPoint top, bottom, side;
    conebranch_dopoint(j, &top, 3.0f, 3.0f, 0.0f, 1, 0, DP_QUIET);
    conebranch_dopoint(j, &bottom, 3.0f, 3.0f, GEOM_PI, 1, 0, DP_QUIET);
    conebranch_dopoint(j, &side, 3.0f, 3.0f, GEOM_HALF_PI, 1, 0, DP_QUIET);
    EXPECT_NEAR(side.z, -delta, 1e-4);
    EXPECT_GT(std::fabs(top.z + delta), 0.01);
    EXPECT_NEAR(top.z + delta, -(bottom.z + delta), 1e-4);
}

// A branch that passes beside the header: the branch keeps its own end-1
// rim point (param the sweep angle), the header gets the origin; the
// header's inside surface loses its hole with error marks; quiet calls
// post nothing and answer the same.
TEST_F(ConeTest, MissedHeaderFallsBackWithItsCodes)
{
    JointWindow* j = cone(0);
    apply(this, j, Pair{"miss", 0, {4, 4, 10, 5}, {2, 2, 6, 0}, 0.5, 0.25, 90, 6, 0, "surface"});
    struct Case {
        int component;
        float r1;
        int result;
        bool holeMessages;
    };
    const Case cases[] = {
        {1, 2.0f, WARN_ALL, false},
        {0, 2.0f, WARN_ALL, false},
        {0, 1.5f, static_cast<int>(0xFFFF0001u), true},
        {1, 1.5f, WARN_ALL, true},
    };
    for (const Case& c : cases) {
        for (unsigned flags : {DP_QUIET, 0u}) {
            j->messages.clear();
            CutPoint p;
            p.tag = 5;
            EXPECT_EQ(conebranch_dopoint(j, &p, c.r1, 1.0f, 0.4f, c.component, 0, flags), c.result) << c.component;
            if (c.component == 1) {
                EXPECT_EQ(p.param, 0.4f);
                EXPECT_EQ(p.radius, 1.0f);
                const CutPoint q = toBranchFrame(p, 90, 6, 0);
                EXPECT_NEAR(q.z, 0.0, 1e-5);  // the branch's end 1
                EXPECT_NEAR(std::hypot(q.x, q.y), 1.0, 1e-5);
            } else {
                EXPECT_EQ(p.x, 0.0f);
                EXPECT_EQ(p.y, 0.0f);
                EXPECT_EQ(p.z, 0.0f);
                EXPECT_EQ(p.param, 0.0f);
                EXPECT_EQ(p.radius, c.r1);
            }
            EXPECT_EQ(p.tag, 0);
            if (flags == DP_QUIET) {
                EXPECT_TRUE(j->messages.messages.empty());
                continue;
            }
            EXPECT_EQ(countOf(j, WARN_ALL, APART), 1);
            EXPECT_EQ(countOf(j, WARN_ALL, NO_HOLE), c.holeMessages ? 1 : 0);
            EXPECT_EQ(countOf(j, 1, ""), c.holeMessages && c.component == 0 ? 1 : 0);
        }
    }
}
