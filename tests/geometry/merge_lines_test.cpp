/*
 * Builds cut lines from known functions x = f(angle), combines them with mergeFar and mergeNear,
 * and compares the merged points with those functions or with the inputs' own interpolation. The
 * tag given to endCut travels with the points, so a test can tell which input a merged point came
 * from. On a pipe the far merge keeps the larger x and the near merge the smaller; on a cone whose
 * apex height is negative the choice goes by distance from the apex instead. The last test covers
 * projectOnto, which rewrites a line in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

// A template end cut once around a pipe of radius R: x = f(angle).
void endCut(CutPath* line, JointFace* joint, float R, int k, const std::function<float(float)>& f,
            int tag = 0)
{
    line->clear();
    line->joint = joint;
    line->component = 0;
    line->kind = PM_ENDCUT;
    line->circumference = GEOM_TWO_PI * R;
    line->reversed = 0;
    for (int i = 0; i <= k; ++i) {
        // Both ends are included, so k steps give k + 1 points: k = 8 gives 9, with the first at
        // -pi and the last at pi on the same spot of the pipe.
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(k);
        // y is the arc length R * a, so the line spans exactly the circumference set above.
        line->pushXYZ(f(a), R * a, 0.0f, a, R, a, tag);
    }
}

class Merge : public ::testing::Test {
protected:
    // Declared before the paths, which hold pointers to its joint, so it is destroyed after them.
    // Its radius 2 is the R the fixture's tests pass to endCut.
    LineJoint t{pipes(1, 2.0f)};
    CutPath outside, inside, result;
};

TEST_F(Merge, LineWhollyFartherWinsFarAndLosesNear)
{
    endCut(&outside, &t.joint, 2.0f, 40, [](float a) { return std::cos(a); });
    endCut(&inside, &t.joint, 2.0f, 40, [](float a) { return std::cos(a) + 0.2f; }, 3);
    result.mergeFar(&outside, &inside);
    for (const CutPoint* p : result.points) {
        // Chords between 40 samples of a cosine stray from it by at most (2 pi / 40)^2 / 8, about
        // 0.003, which the tolerance has to cover.
        EXPECT_NEAR(p->x, std::cos(p->angle) + 0.2f, 1e-2f);
        EXPECT_EQ(p->tag, 3);
    }
    // The same result is used again: a point left from the far merge would still carry tag 3 and
    // fail below.
    result.mergeNear(&outside, &inside);
    for (const CutPoint* p : result.points) {
        EXPECT_NEAR(p->x, std::cos(p->angle), 1e-2f);
        EXPECT_EQ(p->tag, 0);
    }
    EXPECT_EQ(result.kind, PM_ENDCUT);
    EXPECT_EQ(result.reversed, 0);
    EXPECT_EQ(result.joint, &t.joint);
    EXPECT_FLOAT_EQ(result.circumference, GEOM_TWO_PI * 2.0f);
}

TEST_F(Merge, CrossingLinesGiveTheOuterAndInnerEnvelopesAtEverySample)
{
    auto f = [](float a) { return std::cos(a); };
    auto g = [](float a) { return 0.6f * std::sin(2.0f * a) + 0.1f; };
    endCut(&outside, &t.joint, 2.0f, 64, f);
    // 50 steps against 64 put most samples of the two lines at different angles, so the merge has
    // to interpolate.
    endCut(&inside, &t.joint, 2.0f, 50, g);
    for (bool farther : {true, false}) {
        if (farther)
            result.mergeFar(&outside, &inside);
        else
            result.mergeNear(&outside, &inside);
        for (const CutPoint* p : result.points) {
            CutPoint a, b;
            // The bounds come from the inputs' interpolated points, not from f and g, so the
            // chords' deviation from the curves does not count.
            outside.pointAtAngle(&a, p->angle);
            inside.pointAtAngle(&b, p->angle);
            if (farther) {
                EXPECT_GE(p->x, std::fmax(a.x, b.x) - 1e-5f) << p->angle;
            } else {
                EXPECT_LE(p->x, std::fmin(a.x, b.x) + 1e-5f) << p->angle;
            }
        }
        // The sides switch where the lines cross: those angles are sampled.
        int switches = 0;
        for (int i = 1; i < result.count(); ++i) {
            const bool sideA = std::fabs(result.at(i)->x - f(result.at(i)->angle)) < 1e-3f;
            const bool sideB = std::fabs(result.at(i - 1)->x - f(result.at(i - 1)->angle)) < 1e-3f;
            if (sideA != sideB)
                ++switches;
        }
        // At -pi and pi f is -1, below g at 0.1; at 0 f is 1, above it. The lines therefore cross
        // at least twice.
        EXPECT_GE(switches, 2);
    }
}

TEST_F(Merge, ParamsRunEvenlyFromMinusPiToPi)
{
    endCut(&outside, &t.joint, 2.0f, 20, [](float a) { return std::cos(a); });
    endCut(&inside, &t.joint, 2.0f, 13, [](float a) { return std::sin(a); });
    result.mergeFar(&outside, &inside);
    const int m = result.count();
    ASSERT_GE(m, 2);
    EXPECT_EQ(result.at(0)->param, -GEOM_PI);
    EXPECT_FLOAT_EQ(result.at(static_cast<unsigned>(m - 1))->param, GEOM_PI);
    EXPECT_FLOAT_EQ(result.at(0)->angle, -GEOM_PI);
    // param depends on a point's place alone: point l has -pi + l * 2 pi / (m - 1), however
    // unevenly the angles lie.
    for (int l = 1; l < m; ++l)
        EXPECT_NEAR(result.at(l)->param - result.at(l - 1)->param, GEOM_TWO_PI / (m - 1), 1e-5f);
}

TEST_F(Merge, IdenticalLinesKeepTheSecondWithTheFirstsRadiusAndAngle)
{
    endCut(&outside, &t.joint, 2.0f, 24, [](float a) { return std::cos(a); }, 1);
    endCut(&inside, &t.joint, 2.0f, 24, [](float a) { return std::cos(a); }, 2);
    // With x tied everywhere, tag shows whose points were kept and this changed radius shows whose
    // radius was.
    for (CutPoint* p : inside.points)
        p->radius = 1.5f;
    result.mergeNear(&outside, &inside);
    EXPECT_EQ(result.count(), 25);  // the shared angles, -pi and pi among them
    for (const CutPoint* p : result.points) {
        EXPECT_EQ(p->tag, 2);
        EXPECT_EQ(p->radius, 2.0f);
    }
}

TEST_F(Merge, ReversedSecondLineGivesTheSameOutline)
{
    endCut(&outside, &t.joint, 2.0f, 40, [](float a) { return std::cos(a); });
    endCut(&inside, &t.joint, 2.0f, 30, [](float a) { return 0.5f * std::sin(a); });
    result.mergeFar(&outside, &inside);
    CutPath backwards, again;
    backwards.copyFrom(&inside);
    // The points now run from pi down to -pi, so the merge must pair them by angle, not by index.
    backwards.reverse();
    again.mergeFar(&outside, &backwards);
    ASSERT_EQ(again.count(), result.count());
    for (int i = 0; i < result.count(); ++i)
        EXPECT_NEAR(again.at(i)->x, result.at(i)->x, 1e-5f);
}

TEST(MergeCone, ApexBelowZeroSwapsFartherAndNearer)
{
    LineJoint t({cone_component(4.0f, 2.0f, 5.0f)});
    const ShapeParams* S = t.joint.shape(0);
    ASSERT_LT(S->apexHeight, 0.0f);
    const float e = S->eval(11, 0.0f);
    CutPath a, b, result;
    endCut(&a, &t.joint, 4.0f, 30, [](float) { return 0.5f; });
    endCut(&b, &t.joint, 4.0f, 30, [](float) { return 1.5f; });
    for (CutPath* line : {&a, &b}) {
        // y reaches 4 pi, about 12.6, and shrinks to 0.126, so x dominates the distance measured
        // below. The angles stay as they were, and the lines still pair up.
        for (CutPoint* p : line->points)
            p->y *= 0.01f;  // close to the development's axis
    }
    auto measure = [e](const CutPoint& p) { return std::sqrt((p.x + e) * (p.x + e) + p.y * p.y); };
    const bool aNearerApex = measure(*a.at(5)) < measure(*b.at(5));
    result.mergeFar(&a, &b);
    // Here the far merge keeps the line nearer the apex, the reverse of picking the greater
    // distance.
    EXPECT_EQ(result.at(5)->x, aNearerApex ? 0.5f : 1.5f);
    result.mergeNear(&a, &b);
    EXPECT_EQ(result.at(5)->x, aNearerApex ? 1.5f : 0.5f);
}

TEST(ProjectOnto, OnlyEndCutsChange)
{
    LineJoint t(pipes(1, 2.0f));
    t.components[0].thickness = 0.25f;
    CutPath hole, other;
    endCut(&hole, &t.joint, 2.0f, 8, [](float) { return 1.0f; });
    endCut(&other, &t.joint, 2.0f, 8, [](float) { return 1.0f; });
    hole.kind = PM_HOLECUT;
    hole.projectOnto(nullptr, &other, 0, 0);
    EXPECT_EQ(hole.count(), 9);
    EXPECT_EQ(hole.at(3)->x, 1.0f);

    // A square end re-derived across the wall at 40 (20) degrees lies
    // t tan(40) (t tan(20)) along the axis.
    for (unsigned flags : {0u, 1u}) {
        // A new line for each flag, since projectOnto moves the points in place and a second call
        // would start from shifted ones.
        CutPath cut;
        endCut(&cut, &t.joint, 2.0f, 8, [](float) { return 1.0f; });
        cut.projectOnto(nullptr, &other, 0, flags);
        ASSERT_EQ(cut.count(), 9);
        // Flag 0 gives 40 degrees and x = 1 + 0.25 * 0.839 = 1.210; flag 1 gives 20 degrees and x
        // = 1.091.
        const float beta = flags ? 0.34906587f : 0.69813174f;
        for (const CutPoint* p : cut.points)
            EXPECT_NEAR(p->x, 1.0f + 0.25f * std::tan(beta), 1e-5f);
    }
}

}  // namespace
