/*
 * Runs genCutLine() with small point functions whose curves are known in closed form and checks
 * the line it sweeps around a pipe. The sweep asks the joint's doPoint for a point at each angle,
 * and refines where points are missing or tags change; rings are made without asking it. Most
 * tests build a LineJoint, set its doPoint, point a CutPath at the joint and then generate, in
 * that order. The results are compared with the exact curve, with the sampling step or with a
 * second sweep, and doPointCalls shows how much work was done.
 */
#include "geometry/gen_cut_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

constexpr float kDeg = GEOM_PI / 180.0f;

// Fields not passed here, such as end and resolution, keep their defaults; tests that need them
// set them on the returned value.
GenCutLineArgs sweepArgs(float radius1, float radius2, int steps, unsigned flags = 0)
{
    GenCutLineArgs a;
    a.radius1 = radius1;
    a.radius2 = radius2;
    a.steps = steps;
    a.flags = flags;
    return a;
}

// Integer division rounds the step count up to a multiple of 4 that is strictly larger: 90 gives 4
// * 22 + 4 = 92, while 120, already a multiple, gives 124. Counts below 1 are treated as 1 and
// give 4 steps.
float stepAngleOf(int steps)
{
    steps = steps < 1 ? 1 : steps;
    return GEOM_TWO_PI / static_cast<float>(4 * (steps / 4) + 4);
}

// The expected number of points is one more than the rounded number of steps, as the closing point
// is stored too: 25 steps become 28 and give 29 points.
struct RingCase {
    int steps;
    int points;
};

TEST(GenCutLineRing, PointCountFollowsTheStepRoundingAndTheLineIsClosed)
{
    for (const RingCase c : {RingCase{25, 29}, RingCase{50, 53}, RingCase{90, 93},
                             RingCase{120, 125}, RingCase{150, 153}, RingCase{0, 5},
                             RingCase{-7, 5}}) {
        LineJoint t(pipes(2, 1.0f));
        CutPath line;
        line.joint = &t.joint;
        line.genCutLine(sweepArgs(1.0f, 0.25f, c.steps, GC_DO3D_COMP0));
        ASSERT_EQ(line.count(), c.points) << c.steps;
        EXPECT_EQ(line.kind, PM_CUTLINE3D);
        const CutPoint& first = *line.at(0);
        const CutPoint& last = *line.at(static_cast<unsigned>(line.count() - 1));
        EXPECT_FLOAT_EQ(first.param, -GEOM_PI) << c.steps;
        EXPECT_FLOAT_EQ(last.param, GEOM_PI);
        EXPECT_EQ(first.x, last.x);
        EXPECT_EQ(first.y, last.y);
        for (int i = 1; i < line.count(); ++i)
            EXPECT_NEAR(line.at(i)->param - line.at(i - 1)->param, stepAngleOf(c.steps), 1e-5f);
        EXPECT_EQ(t.doPointCalls, 0);
    }
}

TEST(GenCutLineRing, ComponentOneRingTakesRadius2AsRadiusAndRadius1AsAxialPosition)
{
    std::vector<LineComponent> parts = pipes(2, 1.0f);
    parts[1].radius1 = 3.0f;
    LineJoint t(parts);
    CutPath line;
    line.joint = &t.joint;
    // With both component flags set the ring of component one is expected. The two radii differ,
    // so using them the wrong way round would fail on both the distance and z.
    line.genCutLine(sweepArgs(0.75f, 3.0f, 50, GC_DO3D_COMP1 | GC_DO3D_COMP0));
    ASSERT_EQ(line.count(), 53);
    for (const CutPoint* p : line.points) {
        EXPECT_NEAR(std::hypot(p->x, p->y), 3.0f, 1e-5f);
        EXPECT_EQ(p->z, 0.75f);
    }
}

// Two equal pipes mitered: every point of the outside template line lies at
// the axial position R cos(s / R) cot(theta / 2) at arc length s, and so
// must every point between two of them, to within 0.05 mm at full scale.
// The lines have the point count of a print at the default density of 60
// lines per inch.
struct MiterCase {
    float radiusInches;
    float thetaDegrees;
    int printSteps;
};

// Sum of the steps around the pipe, each taken across the seam the short way.
float unwrappedSpan(const CutPath& flat)
{
    // The sum is signed, so a step backwards is taken off again. On R = 1 a step from y = 3.1 to y
    // = -3.1 first moves the copy of a to 3.1 - 2 pi = -3.18 and then adds 0.08, not -6.2.
    float span = 0.0f;
    for (int i = 1; i < flat.count(); ++i) {
        CutPoint a = *flat.at(i - 1);
        flat.shape()->wrapNear(&a, flat.at(i));
        span += flat.at(i)->y - a.y;
    }
    return span;
}

class MiterLine : public ::testing::TestWithParam<MiterCase> {};

TEST_P(MiterLine, TemplateFollowsTheClosedFormAndSpansTheCircumference)
{
    const MiterCase c = GetParam();
    const float R = c.radiusInches;
    const float theta = c.thetaDegrees * kDeg;
    // This is cot(theta / 2), the slope of the cut plane z = k * y: 1 for 90 degrees, 0.58 for 120
    // and 0.41 for 135.
    const float k = 1.0f / std::tan(theta / 2.0f);
    const int steps = c.printSteps;

    LineJoint t(pipes(2, R));
    t.doPoint = miter_point(theta);
    CutPath& line = *t.joint.paths.cutLine(PS_PRINT, 0, 0, 0);
    line.genCutLine(sweepArgs(R, R, steps));
    ASSERT_GT(line.count(), steps / 2);

    // On both surfaces: the pipe and its mirror image in the cut plane.
    const float axis[3] = {0.0f, 2.0f * k / (1.0f + k * k), (k * k - 1.0f) / (1.0f + k * k)};
    // The axis above is the z axis mirrored in the plane z = k * y; for k = 1 it is (0, 1, 0). It
    // has unit length and passes through the origin, so the length of its cross product with a
    // point is that point's distance from the second pipe's axis.
    for (const CutPoint* p : line.points) {
        EXPECT_NEAR(std::hypot(p->x, p->y), R, 2e-6f * R);
        const float cx = p->y * axis[2] - p->z * axis[1];
        const float cy = p->z * axis[0] - p->x * axis[2];
        const float cz = p->x * axis[1] - p->y * axis[0];
        EXPECT_NEAR(std::sqrt(cx * cx + cy * cy + cz * cz), R, 1e-5f * R * (1.0f + k));
    }

    CutPath flat;
    line.mapTo(&flat, R, 0, 0);
    ASSERT_EQ(flat.count(), line.count());
    // This is 0.05 mm in inches, about 0.002. For R = 1 and 125 steps the sweep uses 128, and a
    // chord of the cosine over one step of 0.049 is off by at most 0.049 * 0.049 / 8 = 0.0003.
    const float tolerance = 0.05f / 25.4f;
    // The line opens and closes on the seam; unwrapped it runs once around.
    EXPECT_NEAR(std::fabs(flat.at(0)->y), GEOM_PI * R, 1e-5f * R);
    EXPECT_NEAR(unwrappedSpan(flat), GEOM_TWO_PI * R, 2e-5f * R);
    for (int i = 1; i < flat.count(); ++i) {
        CutPoint a = *flat.at(i - 1);
        const CutPoint& b = *flat.at(i);
        flat.shape()->wrapNear(&a, &b);
        ASSERT_GE(b.y, a.y);  // ordered around the pipe
        // Points inside the segment are tested as well, because the chord drawn between samples
        // has to stay on the curve; f = 1 is left out as it is the next segment's f = 0.
        for (float f : {0.0f, 0.25f, 0.5f, 0.75f}) {
            const float s = a.y + f * (b.y - a.y);
            const float x = a.x + f * (b.x - a.x);
            ASSERT_NEAR(x, R * std::cos(s / R) * k, tolerance) << "s " << s << " R " << R;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pipes, MiterLine,
                         ::testing::Values(MiterCase{1.0f, 90.0f, 125}, MiterCase{3.0f, 120.0f, 274},
                                           MiterCase{12.0f, 90.0f, 549}, MiterCase{24.0f, 90.0f, 776},
                                           MiterCase{24.0f, 135.0f, 776}));

TEST(GenCutLine, BranchOnHeaderFollowsTheSaddle)
{
    // The branch radius r is smaller than the header radius H, so H * H - sn * sn stays between 5
    // and 9 and the root below is real.
    const float r = 2.0f, H = 3.0f;
    LineJoint t(pipes(2, r));
    t.doPoint = branch_point(H);
    CutPath line;
    line.joint = &t.joint;
    line.genCutLine(sweepArgs(r, H, 90, GC_STEP_R1));
    CutPath flat;
    line.mapTo(&flat, r, 0, 0);
    const float stepLen = r * stepAngleOf(90);
    // One step is 2 pi / 92 = 0.068, which gives 2 * (1 - cos 0.068) = 0.0047 as the allowance for
    // a chord's midpoint leaving the saddle.
    const float chordTol = r * (1.0f - std::cos(stepAngleOf(90)));
    EXPECT_NEAR(unwrappedSpan(flat), GEOM_TWO_PI * r, 1e-5f);
    for (int i = 1; i < flat.count(); ++i) {
        CutPoint a = *flat.at(i - 1);
        const CutPoint& b = *flat.at(i);
        flat.shape()->wrapNear(&a, &b);
        EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), 1.25f * stepLen + 1e-5f);
        const float s = 0.5f * (a.y + b.y);
        const float sn = r * std::sin(s / r);
        EXPECT_NEAR(0.5f * (a.x + b.x), std::sqrt(H * H - sn * sn), 1.2f * chordTol) << s;
    }
    // On the header too.
    for (const CutPoint* p : line.points)
        EXPECT_NEAR(p->x * p->x + p->z * p->z, H * H, 1e-4f);
}

TEST(GenCutLine, InchesAndMillimetresGiveTheSameLine)
{
    const float R = 6.0f;
    LineJoint inches(pipes(2, R));
    // The same pipe is given in millimetres. Equal point counts and params mean that the
    // refinement does not depend on the unit, and only the coordinates scale by 25.4.
    LineJoint mm(pipes(2, R * 25.4f), "mm");
    inches.doPoint = miter_point(100.0f * kDeg);
    mm.doPoint = miter_point(100.0f * kDeg);
    CutPath a, b;
    a.joint = &inches.joint;
    b.joint = &mm.joint;
    a.genCutLine(sweepArgs(R, R, 120));
    b.genCutLine(sweepArgs(R * 25.4f, R * 25.4f, 120));
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_NEAR(a.at(i)->z * 25.4f, b.at(i)->z, 1e-3f);
        EXPECT_FLOAT_EQ(a.at(i)->param, b.at(i)->param);
    }
}

// A point function without points between two angles.
PointFunction withGap(float from, float to)
{
    // The returned function holds copies of miter, from and to, so it can be kept in doPoint after
    // this call has ended.
    const PointFunction miter = miter_point(GEOM_HALF_PI);
    return [=](CutPoint* out, float r1, float r2, float a, int c, int e, unsigned f) {
        float w = a;
        while (w > GEOM_PI)
            w -= GEOM_TWO_PI;
        // When from is greater than to the gap runs across the seam. For 2.8 to -2.8, an angle of
        // 3.4 folds to 3.4 - 2 pi = -2.88 and is inside.
        const bool inside = from < to ? (w > from && w < to) : (w > from || w < to);
        if (inside) {
            *out = CutPoint();
            // A missing point is reported through param, not through the return value, which stays
            // 0.
            out->param = CUTPOINT_NONE;
            return 0;
        }
        return miter(out, r1, r2, a, c, e, f);
    };
}

// The last point before and the first after a gap: consecutive points whose
// params are further apart than a step.
void expectGapEdges(const CutPath& line, float from, float to, float step)
{
    int edges = 0;
    for (int i = 1; i < line.count(); ++i) {
        const float a = line.at(i - 1)->param;
        const float b = line.at(i)->param;
        // Ordinary neighbours are no more than a step apart, so 1.5 steps singles out the gap: at
        // 90 requested steps one step is 0.068, and the gap from 0.5 to 1.0 spans about seven.
        if (b - a > 1.5f * step) {
            ++edges;
            EXPECT_LE(a, from);
            EXPECT_GE(a, from - step / 200.0f);
            EXPECT_GE(b, to);
            EXPECT_LE(b, to + step / 200.0f);
        }
    }
    EXPECT_EQ(edges, 1);
}

TEST(GenCutLine, GapEdgesAreFoundToAFraction200OfAStep)
{
    LineJoint t(pipes(2, 1.0f));
    t.doPoint = withGap(0.5f, 1.0f);
    CutPath line;
    line.joint = &t.joint;
    line.genCutLine(sweepArgs(1.0f, 1.0f, 90));
    expectGapEdges(line, 0.5f, 1.0f, stepAngleOf(90));
}

TEST(GenCutLine, LineStartingInsideAGapIsResampledAtTheEnd)
{
    LineJoint t(pipes(2, 1.0f));
    t.doPoint = withGap(2.8f, -2.8f);
    CutPath line;
    line.joint = &t.joint;
    line.genCutLine(sweepArgs(1.0f, 1.0f, 90));
    ASSERT_GT(line.count(), 10);
    // The line ends at the near edge of the gap, opens with that point moved
    // back a turn, and goes on from the far edge.
    const float step = stepAngleOf(90);
    const CutPoint& last = *line.at(static_cast<unsigned>(line.count() - 1));
    EXPECT_LE(last.param, 2.8f);
    EXPECT_GE(last.param, 2.8f - step / 200.0f);
    // With the last point near 2.8 the first param is near 2.8 - 2 pi = -3.48, below -pi. This
    // keeps params rising along the line, which the loop at the end checks.
    EXPECT_FLOAT_EQ(line.at(0)->param, last.param - GEOM_TWO_PI);
    EXPECT_EQ(line.at(0)->x, last.x);
    EXPECT_GE(line.at(1)->param, -2.8f);
    EXPECT_LE(line.at(1)->param, -2.8f + step / 200.0f);
    for (int i = 1; i < line.count(); ++i)
        EXPECT_GT(line.at(i)->param, line.at(i - 1)->param);
}

TEST(GenCutLine, TagChangesAreBisectedToATenthOfAStep)
{
    LineJoint t(pipes(2, 1.0f));
    const PointFunction miter = miter_point(GEOM_HALF_PI);
    t.doPoint = [miter](CutPoint* out, float r1, float r2, float a, int c, int e, unsigned f) {
        miter(out, r1, r2, a, c, e, f);
        // The tag changes at 0.3 and again at 2.0, neither of them at the seam, so exactly two
        // changes are expected.
        out->tag = a > 0.3f && a < 2.0f ? 1 : 0;
        return 0;
    };
    CutPath line;
    line.joint = &t.joint;
    line.genCutLine(sweepArgs(1.0f, 1.0f, 90));
    const float stepLen = stepAngleOf(90);
    int changes = 0;
    for (int i = 1; i < line.count(); ++i) {
        const CutPoint& a = *line.at(i - 1);
        const CutPoint& b = *line.at(i);
        if (a.tag != b.tag) {
            ++changes;
            const float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                                      (a.z - b.z) * (a.z - b.z));
            // Either measure will do: the two points are within a tenth of a step in space, or the
            // step between them has been halved six times, as 2 to the power 6 is 64.
            EXPECT_TRUE(d <= 0.1f * stepLen || b.param - a.param <= stepAngleOf(90) / 64.0f + 1e-6f);
        }
    }
    EXPECT_EQ(changes, 2);
}

TEST(GenCutLine, NegativeRadiusMakesNoLineAndAsksNothing)
{
    LineJoint t(pipes(2, 1.0f));
    t.doPoint = miter_point(GEOM_HALF_PI);
    CutPath line;
    line.joint = &t.joint;
    // The stale point must go although no sweep takes place, while the kind set on the next line
    // must survive.
    line.pushXYZ(1, 2, 3, 0, 1, 0, 0);
    line.kind = PM_HOLECUT;
    EXPECT_EQ(line.genCutLine(sweepArgs(-1.0f, 1.0f, 90)), 0);
    EXPECT_EQ(line.count(), 0);
    EXPECT_EQ(line.kind, PM_HOLECUT);
    EXPECT_EQ(t.doPointCalls, 0);
}

TEST(GenCutLine, NoPointsGiveAnEmptyLineAndTheOredResults)
{
    LineJoint t(pipes(2, 1.0f));
    int call = 0;
    t.doPoint = [&call](CutPoint* out, float, float, float, int, int, unsigned) {
        out->param = CUTPOINT_NONE;
        // The results alternate, so 0x30000 can only appear if the values of different calls are
        // combined with OR; the last value alone would have one bit.
        return (call++ % 2) ? 0x10000 : 0x20000;
    };
    CutPath line;
    line.joint = &t.joint;
    EXPECT_EQ(line.genCutLine(sweepArgs(1.0f, 1.0f, 25)), 0x30000);
    EXPECT_EQ(line.count(), 0);
    EXPECT_EQ(line.kind, PM_CUTLINE3D);
    // The 25 steps become 28, and both ends of the turn are asked for: 29 calls. With no point
    // found there is no edge to search for.
    EXPECT_EQ(t.doPointCalls, 29);  // one turn, nothing refined
}

TEST(GenCutLine, ErrorRecordedDuringTheSweepEmptiesTheLine)
{
    LineJoint t(pipes(2, 1.0f));
    const PointFunction miter = miter_point(GEOM_HALF_PI);
    LineFace* joint = &t.joint;
    t.doPoint = [&, joint](CutPoint* out, float r1, float r2, float a, int c, int e, unsigned f) {
        if (a > 1.0f)
            joint->errors.insert({0, 1});  // the pipes do not meet at end 1 of component 0
        return miter(out, r1, r2, a, c, e, f);
    };
    CutPath line;
    line.joint = &t.joint;
    GenCutLineArgs args = sweepArgs(1.0f, 1.0f, 90);
    args.end = 1;
    line.genCutLine(args);
    EXPECT_EQ(line.count(), 0);
    EXPECT_EQ(line.kind, PM_CUTLINE3D);
    // The full sweep below must need more calls than this, which shows that the error ended the
    // sweep early and did not just discard a finished line.
    const int stoppedCalls = t.doPointCalls;

    // An error of the other end does not stop this one.
    t.joint.errors.clear();
    // The point function still records its error for end 1 during this second sweep, so the line
    // survives only because end 0 is being generated.
    args.end = 0;
    t.doPointCalls = 0;
    line.genCutLine(args);
    EXPECT_GT(line.count(), 90);
    EXPECT_LT(stoppedCalls, t.doPointCalls);
}

TEST(GenCutLine, WayFastKeepsTheCollinearPointsThatMediumRemoves)
{
    // A straight line whose tag changes: the bisection leaves closely spaced
    // points on a straight run.
    auto straight = [](CutPoint* out, float r1, float, float a, int, int, unsigned) {
        *out = CutPoint();
        if (a > GEOM_PI)
            a -= GEOM_TWO_PI;  // the point function is periodic
        out->x = r1 * a;
        out->param = a;
        out->angle = a;
        // The tag alone changes at 0.31; x stays proportional to the angle, so the points added
        // around the change carry no shape.
        out->tag = a > 0.31f ? 1 : 0;
        return 0;
    };
    int counts[2] = {0, 0};
    const char* levels[2] = {"Way Fast", "Medium"};
    for (int i = 0; i < 2; ++i) {
        LineJoint t(pipes(2, 1.0f));
        t.doPoint = straight;
        CutPath line;
        line.joint = &t.joint;
        GenCutLineArgs args = sweepArgs(1.0f, 1.0f, 90);
        args.resolution = levels[i];
        line.genCutLine(args);
        counts[i] = line.count();
        for (int k = 2; k < line.count(); ++k)  // point 0 is the closing copy
            EXPECT_GT(line.at(k)->x, line.at(k - 1)->x);
    }
    // An unrefined sweep of 90 requested steps has 92 + 1 = 93 points, so anything above that was
    // added by refinement.
    EXPECT_GT(counts[0], 93);  // bisection points at the tag change
    EXPECT_LT(counts[1], counts[0]);
}

TEST(GenCutLine, PlateEndCutBeginsWithItsFirstSample)
{
    std::vector<LineComponent> parts = pipes(2, 1.0f);
    parts[0].type = SHAPE_PLATE;
    LineJoint t(parts);
    auto across = [](CutPoint* out, float, float, float a, int, int, unsigned) {
        *out = CutPoint();
        // Here x is not folded back after a turn: the first sample lies at x = -pi and the last at
        // x = pi. The x of point 0 therefore tells whether it is a sample or a copy of the last
        // point.
        out->x = a;
        out->y = -1.0f;
        out->z = 0.3f * std::cos(a);
        out->param = a;
        out->angle = a;
        return 0;
    };
    t.doPoint = across;
    CutPath line;
    line.joint = &t.joint;
    line.genCutLine(sweepArgs(1.0f, 1.0f, 90));
    ASSERT_GT(line.count(), 3);
    EXPECT_FLOAT_EQ(line.at(0)->param, -GEOM_PI);
    EXPECT_FLOAT_EQ(line.at(0)->x, -GEOM_PI);
    EXPECT_GT(line.at(1)->param, line.at(0)->param);

    // The pipe line of the same function opens with a copy of its last point.
    t.components[0].type = SHAPE_PIPE;
    // The component type was changed in place, so the joint is told to forget its shapes before
    // the next sweep; a shape looked up for the plate could otherwise still be used.
    t.joint.forgetShapes();
    CutPath pipe;
    pipe.joint = &t.joint;
    pipe.genCutLine(sweepArgs(1.0f, 1.0f, 90));
    EXPECT_FLOAT_EQ(pipe.at(0)->x, GEOM_PI);
    EXPECT_EQ(pipe.count(), line.count());
}

TEST(GenCutLine, PointFunctionMayGenerateAnotherLine)
{
    // Without the nested sweep.
    LineJoint plain(pipes(2, 1.0f));
    plain.doPoint = withGap(0.5f, 1.0f);
    CutPath reference;
    reference.joint = &plain.joint;
    reference.genCutLine(sweepArgs(1.0f, 1.0f, 50));

    LineJoint inner(pipes(2, 1.0f));
    // The inner gap is placed elsewhere on purpose of contrast: if the two sweeps shared working
    // state, the outer line would end up with different params from the reference.
    inner.doPoint = withGap(-2.0f, -1.0f);
    LineJoint outer(pipes(2, 1.0f));
    const PointFunction gap = withGap(0.5f, 1.0f);
    bool nested = false;
    outer.doPoint = [&](CutPoint* out, float r1, float r2, float a, int c, int e, unsigned f) {
        // The flag is set before the inner sweep starts, so it runs once. Angle 0.6 lies in the
        // outer gap, so the interruption comes while the outer sweep is already under way.
        if (!nested && a > 0.6f) {
            nested = true;
            CutPath other;
            other.joint = &inner.joint;
            other.genCutLine(sweepArgs(1.0f, 1.0f, 50));
        }
        return gap(out, r1, r2, a, c, e, f);
    };
    CutPath line;
    line.joint = &outer.joint;
    line.genCutLine(sweepArgs(1.0f, 1.0f, 50));
    ASSERT_TRUE(nested);
    ASSERT_EQ(line.count(), reference.count());
    // Params are compared exactly, as the same calculations have to give the same floats with or
    // without the nested sweep.
    for (int i = 0; i < line.count(); ++i)
        EXPECT_EQ(line.at(i)->param, reference.at(i)->param);
}

TEST(GenCutLine, KindLabels)
{
    // The leading space is part of the label. A kind without a label gives an empty string and not
    // a null pointer, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(path_kind_label(PM_HOLECUT), " Hole Cut");
    EXPECT_STREQ(path_kind_label(PM_ENDCUT), " End Cut");
    EXPECT_STREQ(path_kind_label(PM_PLUGCUT), " Plug Cut");
    EXPECT_STREQ(path_kind_label(PM_CUTLINE3D), "");
}

}  // namespace
