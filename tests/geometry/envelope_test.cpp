/*
 * Checks the outlines that envelope() and envelopeCrossing() build from two closed hole lines on a
 * pipe of radius 3: the region covered by either line, and the region covered by both. The input
 * lines are polygons drawn on the unrolled pipe surface, x along the pipe and y around it. Results
 * are judged by geometry, through an inside test and distances, and not against stored points.
 * Each line gets the fixture's joint before an envelope is built. Lines that lie apart, are too
 * short or have no height show what happens when no outline can be traced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

// The joint owner t is declared before the lines, so it is destroyed after them and the joint
// pointer they hold stays valid for the whole test.
class Envelope : public ::testing::Test {
protected:
    LineJoint t{pipes(1, 3.0f)};
    CutPath a, b, out;

    void SetUp() override { out.joint = &t.joint; }

    // A closed polygon of k corners round (cx, cy), as a hole line.
    void circle(CutPath* line, float cx, float cy, float r, int k, float turn = 0.0f)
    {
        line->clear();
        line->joint = &t.joint;
        line->kind = PM_HOLECUT;
        line->circumference = GEOM_TWO_PI * 3.0f;
        line->reversed = 0;
        // The index i % k makes the last point an exact repeat of the first: k = 40 gives 41
        // points, and i = 40 falls back to corner 0.
        for (int i = 0; i <= k; ++i) {
            const float a = GEOM_TWO_PI * static_cast<float>(i % k) / static_cast<float>(k) + 0.05f;
            const float y = cy + r * std::sin(a);
            // A turn of 2 pi moves y by 3 * 2 pi, one circumference, and the angle by 2 pi, so y =
            // 3 * angle holds for shifted lines too.
            line->pushXYZ(cx + r * std::cos(a), y + 3.0f * turn, 0.0f, a, 3.0f, y / 3.0f + turn, 0);
        }
    }

    // Inside (or within tol of) the closed outline, by the crossing count.
    static bool covers(const CutPath& outline, float x, float y, float tol)
    {
        bool inside = false;
        for (int i = 1; i < outline.count(); ++i) {
            const CutPoint& p = *outline.at(i - 1);
            const CutPoint& q = *outline.at(i);
            // Comparing with > on both ends counts a corner at exactly this y for one of its
            // edges, not two. It also rules out p.y == q.y before the division.
            if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x))
                inside = !inside;
            // Near the edge counts as covered.
            const float dx = q.x - p.x, dy = q.y - p.y;
            const float l2 = dx * dx + dy * dy;
            // An edge between two equal points has l2 = 0; s = 0 then measures the distance to
            // that point instead of dividing by zero.
            float s = l2 > 0 ? ((x - p.x) * dx + (y - p.y) * dy) / l2 : 0.0f;
            s = std::fmax(0.0f, std::fmin(1.0f, s));
            if (std::hypot(p.x + s * dx - x, p.y + s * dy - y) < tol)
                return true;
        }
        return inside;
    }

    void expectNumbered(const CutPath& outline)
    {
        ASSERT_GE(outline.count(), 3);
        EXPECT_FLOAT_EQ(outline.at(0)->param, -GEOM_PI);
        EXPECT_FLOAT_EQ(outline.at(static_cast<unsigned>(outline.count() - 1))->param, GEOM_PI);
        for (const CutPoint* p : outline.points)
            EXPECT_EQ(p->radius, 3.0f);
        // Lines from circle() carry reversed = 0, so the 1 must have been set while the outline
        // was built.
        EXPECT_EQ(outline.reversed, 1);
        EXPECT_EQ(outline.kind, PM_HOLECUT);
        const CutPoint& first = *outline.at(0);
        const CutPoint& last = *outline.at(static_cast<unsigned>(outline.count() - 1));
        EXPECT_NEAR(first.x, last.x, 1e-4f);
        EXPECT_NEAR(first.y, last.y, 1e-4f);
    }
};

TEST_F(Envelope, UnionCoversBothLinesAndIntersectionLiesInBoth)
{
    circle(&a, 0.0f, 0.0f, 1.0f, 40);
    // The centres are hypot(0.8, 0.3) = 0.85 apart, between 1 - 0.7 = 0.3 and 1 + 0.7 = 1.7, so
    // the outlines really cross and neither circle holds the other.
    circle(&b, 0.8f, 0.3f, 0.7f, 36);
    out.envelope(&a, &b);
    expectNumbered(out);
    for (const CutPath* line : {&a, &b})
        for (const CutPoint* p : line->points)
            EXPECT_TRUE(covers(out, p->x, p->y, 0.02f)) << p->x << " " << p->y;

    CutPath both;
    both.joint = &t.joint;
    both.envelopeCrossing(&a, &b);
    expectNumbered(both);
    for (const CutPoint* p : both.points) {
        EXPECT_TRUE(covers(a, p->x, p->y, 0.02f)) << p->x << " " << p->y;
        EXPECT_TRUE(covers(b, p->x, p->y, 0.02f)) << p->x << " " << p->y;
    }
}

TEST_F(Envelope, IdenticalLinesGiveTheirOwnRegion)
{
    circle(&a, 0.5f, 0.2f, 1.0f, 48);
    circle(&b, 0.5f, 0.2f, 1.0f, 48);
    CutPath both;
    both.joint = &t.joint;
    out.envelope(&a, &b);
    both.envelopeCrossing(&a, &b);
    for (const CutPath* outline : {&out, &both}) {
        // Without a minimum count the loop below would pass on an empty outline.
        ASSERT_GT(outline->count(), 20);
        for (const CutPoint* p : outline->points)
            EXPECT_NEAR(std::hypot(p->x - 0.5f, p->y - 0.2f), 1.0f, 0.01f);
    }
}

TEST_F(Envelope, ApartLinesHaveNoIntersectionButAUnion)
{
    circle(&a, 0.0f, 0.0f, 0.5f, 24);
    circle(&b, 3.0f, 0.0f, 0.5f, 24);
    CutPath both;
    both.joint = &t.joint;
    // A recognisable point and kind are put in first, so that a result cleared or relabelled
    // without an intersection would show.
    both.pushXYZ(9.0f, 9.0f, 0, 0, 0, 0, 0);
    both.kind = PM_PLUGCUT;
    both.envelopeCrossing(&a, &b);
    ASSERT_EQ(both.count(), 1);  // left as it was
    EXPECT_EQ(both.at(0)->x, 9.0f);
    EXPECT_EQ(both.kind, PM_PLUGCUT);

    out.envelope(&a, &b);
    Bounds box;
    box.reset();
    out.extendBounds(&box);
    EXPECT_NEAR(box.minX, -0.5f, 0.01f);
    EXPECT_NEAR(box.maxX, 3.5f, 0.01f);
}

TEST_F(Envelope, ShortLineOrFlatBoxFallsBackToACopyOfFirst)
{
    circle(&a, 0.0f, 0.0f, 0.5f, 24);
    b.clear();
    b.joint = &t.joint;
    b.pushXYZ(0, 0, 0, 0, 0, 0, 0);
    out.envelope(&a, &b);
    EXPECT_EQ(out.count(), a.count());
    // A computed outline has reversed = 1, see expectNumbered(); the 0 tells the fallback from a
    // real envelope.
    EXPECT_EQ(out.reversed, 0);
    out.envelopeCrossing(&a, &b);
    EXPECT_EQ(out.count(), a.count());

    CutPath flatA, flatB;
    for (CutPath* line : {&flatA, &flatB}) {
        line->joint = &t.joint;
        line->pushXYZ(0.0f, 1.0f, 0, 0, 0, 0, 0);
        line->pushXYZ(2.0f, 1.0f, 0, 0, 0, 0, 0);
    }
    // The third point tells the two flat lines apart: a copy of flatA has 3 points, one of flatB
    // only 2.
    flatA.pushXYZ(3.0f, 1.0f, 0, 0, 0, 0, 0);
    out.envelope(&flatA, &flatB);
    EXPECT_EQ(out.count(), 3);
    EXPECT_EQ(out.at(2)->x, 3.0f);
}

TEST_F(Envelope, LinesATurnApartAreAlignedFirst)
{
    circle(&a, 0.0f, 0.5f, 0.8f, 40);
    circle(&b, 0.0f, 0.5f, 0.8f, 40, GEOM_TWO_PI);  // the same line a turn away
    CutPath both;
    both.joint = &t.joint;
    both.envelopeCrossing(&a, &b);
    ASSERT_GT(both.count(), 20);
    // The common region is expected a turn up, at y = 0.5 + 3 * 2 pi, which is where the second
    // line lies and not the first.
    for (const CutPoint* p : both.points)
        EXPECT_NEAR(std::hypot(p->x, p->y - 0.5f - 3.0f * GEOM_TWO_PI), 0.8f, 0.01f);
}

TEST_F(Envelope, SteepSidesAreFilledAndFlatOnesAreNot)
{
    // A tall rectangle, 20 points a side: its two long sides run along y.
    auto rectangle = [this](CutPath* line, float w, float h) {
        line->clear();
        line->joint = &t.joint;
        line->kind = PM_HOLECUT;
        const float xs[5] = {0.0f, w, w, 0.0f, 0.0f};
        const float ys[5] = {0.0f, 0.0f, h, h, 0.0f};
        for (int side = 0; side < 4; ++side) {
            for (int k = 0; k < 20; ++k) {
                const float f = static_cast<float>(k) / 20.0f;
                const float x = xs[side] + f * (xs[side + 1] - xs[side]);
                const float y = ys[side] + f * (ys[side + 1] - ys[side]);
                line->pushXYZ(x, y, 0.0f, 0.0f, 3.0f, y / 3.0f, 0);
            }
        }
        line->pushXYZ(0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0);
    };
    rectangle(&a, 0.5f, 4.0f);
    rectangle(&b, 0.5f, 4.0f);
    out.envelope(&a, &b);
    // Each rectangle has 4 * 20 + 1 = 81 points, so n = 162 / 4 = 40 and spacing = 4 pi / 40 =
    // 0.314. That is the largest y step of a sine of half height 2 sampled 40 times a turn.
    const int n = (a.count() + b.count()) / 4;
    const float spacing = 4.0f * GEOM_PI / static_cast<float>(n);
    std::vector<float> left;
    int onBottom = 0;
    for (const CutPoint* p : out.points) {
        if (std::fabs(p->x) < 1e-4f)
            left.push_back(p->y);
        if (std::fabs(p->y) < 1e-4f)
            ++onBottom;
    }
    std::sort(left.begin(), left.end());
    ASSERT_GT(left.size(), 5u);
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_LE(left[i] - left[i - 1], spacing * 1.01f);
    EXPECT_LE(onBottom, n + 2);  // the sine samples and the closing point only
}

}  // namespace
