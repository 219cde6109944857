// The cone miter's near-parallel simplification: the classification codes,
// the stored fit's grammar and life, and the points it gives.
#include "cone_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);
const std::string SIMPLIFIED = "Joint is simplified to avoid complex cutlines when surfaces are near parallel.";

// The default cone miter (primary 3 to 5, secondary 5 to 3, walls 0.5)
// turned by theta: at small angles the two surfaces run nearly parallel
// on the side of sweep angle 0.
JointWindow* nearParallel(ConeTest* t, JointWindow* j, const char* theta)
{
    (void)t;
    j->paramS("Simplify", "1", 0);
    j->paramS("Theta", theta, 0);
    j->paramS("transneg", "-1.5", 0);
    j->paramS("transpos", "1.5", 0);
    return j;
}

}  // namespace

TEST(ConeSimplifyText, StoredFitNeedsElevenCharactersAndEightNumbers)
{
    double v[8];
    EXPECT_FALSE(conebranch_parse_fit("", v));
    EXPECT_FALSE(conebranch_parse_fit("0", v));
    EXPECT_FALSE(conebranch_parse_fit("s=225", v));
    EXPECT_FALSE(conebranch_parse_fit("1,2,3,4,5,", v));   // 10 characters
    EXPECT_FALSE(conebranch_parse_fit("1,2,3,4,5,6", v));  // 11, but six numbers
    EXPECT_FALSE(conebranch_parse_fit("1,2,3,4,5,6,7,", v));
    ASSERT_TRUE(conebranch_parse_fit("-0.5,0.1,0.7,1.25,2,3,4,-5.5", v));
    const double want[8] = {-0.5, 0.1, 0.7, 1.25, 2, 3, 4, -5.5};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i], want[i]) << i;
    // A zone about ref 3.0 takes -3.1 as 3.1832 (-3.1 + 2 pi).
    EXPECT_NEAR(conebranch_fold_near(-3.1f, 3.0f), 3.1831853f, 1e-5f);
    EXPECT_EQ(conebranch_fold_near(2.5f, 3.0f), 2.5f);
}

// Inside the zone (open at both ends) the point is the fitted parameter
// along the secondary's generator: here the constant 0.5, its middle at
// branch-axial 2; outside the zone and at its ends the true intersection.
TEST_F(ConeTest, FitAppliesStrictlyInsideItsZoneAcrossTheSeam)
{
    JointWindow* j = nearParallel(this, cone(1), "30");
    j->paramS("miterpredata", "2.500000,3.000000,3.500000,0.500000,0,0,0,0", 0);
    struct Case {
        float angle;
        bool simplified;
    };
    for (const Case& c : {Case{2.5f, false}, Case{2.6f, true}, Case{3.1f, true}, Case{-3.1f, true},
                          Case{-2.8f, true}, Case{-2.7f, false}, Case{3.5f, false}, Case{0.0f, false}}) {
        CutPoint p;
        conebranch_dopoint(j, &p, 1.5f, 2.5f, c.angle, 1, 0, DP_QUIET);
        const CutPoint q = toBranchFrame(p, 30, 0, 0);
        EXPECT_EQ(std::fabs(q.z - 2.0f) < 1e-4f, c.simplified) << c.angle << " " << q.z;
    }
}

// Near parallel (bit 0) where the generators nearly coincide, not where
// they cross; bits 2-3 always say on which side the secondary leaves.
TEST_F(ConeTest, ClassificationMarksTheNearParallelSide)
{
    JointWindow* j = nearParallel(this, cone(1), "5");
    CutPoint atZero, atPi;
    conebranch_dopoint(j, &atZero, 1.5f, 2.5f, 0.0f, 1, 0, DP_QUIET | DP_CLASSIFY);
    conebranch_dopoint(j, &atPi, 1.5f, 2.5f, GEOM_PI, 1, 0, DP_QUIET | DP_CLASSIFY);
    const int zero = static_cast<int>(atZero.radius), pi = static_cast<int>(atPi.radius);
    EXPECT_EQ(zero & 1, 1);
    EXPECT_EQ(pi & 1, 0);
    EXPECT_NE(zero & 12, 0);
    EXPECT_NE(pi & 12, 0);
    EXPECT_NE(zero & 12, 12);
    // Without "Simplify" the flag asks for nothing: the radius is the secondary's.
    j->paramS("Simplify", "0", 0);
    conebranch_dopoint(j, &atZero, 1.5f, 2.5f, 0.0f, 1, 0, DP_QUIET | DP_CLASSIFY);
    EXPECT_EQ(atZero.radius, 2.5f);
}

// A request "s=N" is replaced by the fit at the next point asked for; the
// points it then gives lie on the secondary's generator (outside or inside
// surface) within the primary's wall band, and the warning stands once.
// Where nothing runs nearly parallel the request fails and is emptied.
TEST_F(ConeTest, PreparedFitKeepsPointsOnTheGeneratorInTheWallBand)
{
    JointWindow* j = nearParallel(this, cone(1), "10");
    j->paramS("miterpredata", "s=90", 0);
    CutPoint p;
    conebranch_dopoint(j, &p, 1.5f, 2.5f, 2.0f, 1, 0, 0);
    double v[8];
    ASSERT_TRUE(conebranch_parse_fit(j->getS("miterpredata"), v)) << j->getS("miterpredata");
    ASSERT_LT(v[0], v[2]);
    const ConeSurface primary{3, 5, 8, 6}, secondary{5, 3, 8, 2};
    const double wall = 0.5;
    j->messages.clear();
    int applied = 0;
    for (int k = 1; k < 20; ++k) {
        const float a = static_cast<float>(v[0] + (v[2] - v[0]) * k / 20.0);
        for (double w2 : {0.0, wall}) {
            const float r2 = static_cast<float>(2.5 - w2);
            ASSERT_EQ(conebranch_dopoint(j, &p, 1.5f, r2, a, 1, 0, 0), 0) << a;
            const CutPoint q = toBranchFrame(p, 10, 0, 0);
            EXPECT_LT(std::fabs(secondary.depth(std::hypot(q.x, q.y), q.z) - w2), 1e-4) << a << " " << w2;
            EXPECT_NEAR(std::atan2(q.x, q.y), a, 1e-4) << a;
            EXPECT_LT(std::fabs(primary.depth(std::hypot(p.x, p.y), p.z) - w2), 1.8 * wall) << a << " " << w2;
            ++applied;
        }
    }
    EXPECT_EQ(applied, 38);
    EXPECT_EQ(countOf(j, WARN_ALL, SIMPLIFIED), 1);

    JointWindow* apart = nearParallel(this, cone(1), "40");
    apart->paramS("MainOD", "4", 0);
    apart->paramS("MainOD2", "4", 0);
    apart->paramS("miterpredata", "s=90", 0);
    conebranch_dopoint(apart, &p, 2.0f, 2.5f, 2.0f, 1, 0, 0);
    EXPECT_STREQ(apart->getS("miterpredata"), "");
}

// Where no near-parallel zone can be prepared, the miter's own line is
// simplified at its transitions: the points about each kink go from both
// lines, with the warning, and what is left still lies on both surfaces.
TEST_F(ConeTest, FailedPreparationFallsBackToCuttingTheKinksOut)
{
    int counts[2] = {};
    for (int simplify = 0; simplify < 2; ++simplify) {
        JointWindow* j = newJoint(4);
        ASSERT_NE(j, nullptr);
        set(j, "MainOD", "4");
        set(j, "MainOD2", "4");
        set(j, "Theta", "60");
        set(j, "Simplify", simplify ? "1" : "0");
        j->messages.clear();
        j->pathsFor(1, PS_DISP);
        EXPECT_EQ(countOf(j, WARN_ALL, SIMPLIFIED), simplify) << simplify;
        if (simplify) {
            EXPECT_STREQ(j->getS("miterpredata"), "");  // the preparation failed
        }
        const CutPath* line = j->paths.cutLine(PS_DISP, 1, 0, 0);
        counts[simplify] = line->count();
        const ConeSurface primary{4, 4, 8, 6}, secondary{5, 3, 8, 2};
        for (const CutPoint* q : line->points) {
            if (q->param == CUTPOINT_NONE)
                continue;
            // Points the end-to-end refinement put in lie on the secondary only.
            if (!(q->tag & 0x400000)) {
                EXPECT_LT(std::fabs(primary.depth(std::hypot(q->x, q->y), q->z)), 1e-3) << simplify;
            }
            const CutPoint b = toBranchFrame(*q, 60, 0, 0);
            EXPECT_LT(std::fabs(secondary.depth(std::hypot(b.x, b.y), b.z)), 1e-3) << simplify;
        }
    }
    EXPECT_LT(counts[1], counts[0]);
}

// Where the true intersection is smooth enough to fit, the fitted line is
// it: across the prepared zone of the default miter the simplified points
// of the outside line lie on the primary's outside surface (every record of
// the fit a real sample, none an empty one read as t = 0 at angle 0).
TEST_F(ConeTest, SimplifiedPointsLieOnTheTrueIntersection)
{
    const ConeSurface primary{3, 5, 8, 6}, secondary{5, 3, 8, 2};
    for (const char* theta : {"5", "10", "20"}) {
        SCOPED_TRACE(theta);
        JointWindow* j = nearParallel(this, cone(1), theta);
        j->paramS("miterpredata", "s=90", 0);
        CutPoint p;
        conebranch_dopoint(j, &p, 1.5f, 2.5f, 2.0f, 1, 0, 0);
        double v[8];
        ASSERT_TRUE(conebranch_parse_fit(j->getS("miterpredata"), v)) << j->getS("miterpredata");
        double worst = 0.0;
        for (int k = 1; k < 20; ++k) {
            const float a = static_cast<float>(v[0] + (v[2] - v[0]) * k / 20.0);
            ASSERT_EQ(conebranch_dopoint(j, &p, 1.5f, 2.5f, a, 1, 0, 0), 0) << a;
            const CutPoint q = toBranchFrame(p, std::stof(theta), 0, 0);
            ASSERT_LT(std::fabs(secondary.depth(std::hypot(q.x, q.y), q.z)), 1e-4) << a;
            worst = std::max(worst, std::fabs(primary.depth(std::hypot(p.x, p.y), p.z)));
        }
        EXPECT_LT(worst, 0.005);
    }
}
