/*
 * Checks how a view places a stored template line, first on single points and then on whole lines.
 * Each test adds a view to the PathSet of a joint, with shift, roll and flip as the last three
 * numbers. For single points, prepare() settles the unit scale and the surface shown, and apply()
 * then changes the point in place. The path, bounds and ordinate tests instead fill the stored
 * line and hand units and surface to the call itself.
 */
#include "geometry/template_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/layout_face.h"
#include "geometry/path_set.h"
#include "support/geometry/line_joint.h"

namespace {

CutPoint flatPoint(float x, float y, float angle, float param = 0.0f)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.angle = angle;
    p.param = param;
    p.radius = 1.5f;
    return p;
}

// With shift 2, roll 3 and flip 1, x goes from 1 to -1, then to 1 inch, and ends as 25.4 mm.
// Shifting before the mirror would give -3 inches instead.
TEST(TemplateView, PipeViewMirrorsShiftsRollsThenConvertsUnits)
{
    LineJoint t(pipes(1, 1.5f));
    PathSet& store = t.joint.paths;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 2.0f, 3.0f, 1);
    v->prepare("mm", t.joint.shape(0));
    EXPECT_FLOAT_EQ(v->unitScale, 25.4f);
    EXPECT_EQ(v->preparedShift, 2.0f);
    CutPoint p = flatPoint(1.0f, 0.5f, 0.333f);
    v->apply(&p);
    EXPECT_FLOAT_EQ(p.x, (-1.0f + 2.0f) * 25.4f);
    EXPECT_FLOAT_EQ(p.y, (-0.5f + 3.0f) * 25.4f);  // rolled by 3 / 1.5 radians of arc 1.5
    // The roll is a length along the surface, so the angle gains 3 / 1.5 = 2 radians; being
    // radians, it takes no unit scale.
    EXPECT_FLOAT_EQ(p.angle, -0.333f + 2.0f);
    EXPECT_FLOAT_EQ(p.radius, 1.5f * 25.4f);
}

TEST(TemplateView, PlateViewRollsByTheDistanceAndScalesItsAngle)
{
    std::vector<LineComponent> parts = pipes(1, 1.5f);
    parts[0].type = SHAPE_PLATE;
    LineJoint t(parts);
    PathSet& store = t.joint.paths;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0.0f, 3.0f, 0);
    v->prepare("mm", t.joint.shape(0));
    CutPoint p = flatPoint(1.0f, 0.5f, 0.5f);
    v->apply(&p);
    EXPECT_FLOAT_EQ(p.y, 3.5f * 25.4f);
    // On a plate the angle moves by the roll itself, not by roll over radius, and is scaled like a
    // length: (0.5 + 3) x 25.4 = 88.9.
    EXPECT_FLOAT_EQ(p.angle, 3.5f * 25.4f);
}

TEST(TemplateView, MissingPointsPassUnchanged)
{
    LineJoint t(pipes(1, 1.5f));
    PathSet& store = t.joint.paths;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 2.0f, 0.0f, 1);
    // Mirrored and shifted by 2, x 0.25 becomes 1.75 and y 0.5 becomes -0.5;
    // left alone they stay 0.25 and 0.5.
    CutPoint p = flatPoint(0.25f, 0.5f, 0.3f, -9990.0f);
    // The call reports failure and leaves x and y alone, or the values after apply() below would
    // differ.
    EXPECT_EQ(v->pointAt(&p, 0, PS_DISP), 1);  // never prepared
    v->prepare("in", t.joint.shape(0));
    v->apply(&p);
    EXPECT_FLOAT_EQ(p.x, 1.75f);  // -9990 is a point
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    // Just below -9990 the point counts as missing, so neither mirror nor shift touches it.
    CutPoint q = flatPoint(0.25f, 0.5f, 0.3f, -9990.5f);
    v->apply(&q);
    EXPECT_EQ(q.x, 0.25f);
    EXPECT_EQ(q.y, 0.5f);
}

// A layout that wraps near zero on the part's surface and draws the
// template as it lies on the part (no material wrap), in inches.
struct LayoutOnPart : LayoutFace {
    // Only borrows the surface, which has to outlive the layout.
    explicit LayoutOnPart(ShapeParams* s) : part(s) {}
    bool wrapsNearZero() const override { return true; }
    ShapeParams* partParams() const override { return part; }
    void wrapPoint(CutPoint*, float*) const override {}
    const char* layoutUnits() const override { return "in"; }
    ShapeParams* part;
};

// The line's own cone and the one it is shown on differ in every dimension, so a value taken from
// the wrong cone shows up.
class ConeView : public ::testing::Test {
protected:
    LineJoint t{{cone_component(4.0f, 2.0f, 5.0f)}};
    LineJoint display{{cone_component(6.0f, 3.0f, 7.0f)}};
};

TEST_F(ConeView, IgnoresTheShiftRemapsXAndLeavesXInItsUnits)
{
    PathSet& store = t.joint.paths;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 9.0f, 0.0f, 0);
    ShapeParams* D = display.joint.shape(0);
    v->prepare("mm", D);
    ASSERT_EQ(v->coneRemap, 1.0f);
    EXPECT_EQ(v->preparedShift, 0.0f);
    const ShapeParams* S = t.joint.shape(0);
    const float s0 = S->eval(15, 0.0f), s1 = S->eval(16, 0.0f);
    const float d0 = D->eval(15, 0.0f), d1 = D->eval(16, 0.0f);
    // Halfway between the two values of the line's cone must land halfway between the same two of
    // the display cone. Only y is multiplied by 25.4; x already comes out in the display cone's
    // values.
    CutPoint p = flatPoint(0.5f * (s0 + s1), 0.25f, 0.1f);
    v->apply(&p);
    EXPECT_NEAR(p.x, 0.5f * (d0 + d1), 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0.25f * 25.4f);

    // Under an override x stays on the line's own cone.
    CutPoint q = flatPoint(s0 + 0.3f, 0.25f, 0.1f);
    // The override's shift of 5 is ignored on a cone just as the view's 9 was, and the override is
    // switched off again once the point is done.
    v->applyOverride(&q, 0, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(q.x, s0 + 0.3f);
    EXPECT_EQ(v->overrideOn, 0.0f);
}

TEST_F(ConeView, FlipRollsBackByRadius2AndMirrorsAboutTheMiddle)
{
    PathSet& store = t.joint.paths;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0.0f, 0.8f, 1);
    ShapeParams* S = t.joint.shape(0);
    v->prepare("in", S);  // shown on its own cone: the remap keeps x
    CutPoint p = flatPoint(S->eval(15, 0.0f) + 0.2f, 0.3f, 0.05f);
    // Copied before apply() overwrites p, then taken through the same steps by hand: the roll
    // comes first, with a minus sign because the mirror that follows turns its direction round.
    CutPoint expected = p;
    S->rotate(&expected, -0.8f / S->radius2);
    v->apply(&p);
    EXPECT_NEAR(p.x, 2.0f * v->coneMid - expected.x, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, -expected.y);
    EXPECT_FLOAT_EQ(p.angle, -expected.angle);
}

// Members are made in the order declared: store refers into t and line comes out of store, so t
// has to stay first.
class BuiltPath : public ::testing::Test {
protected:
    LineJoint t{pipes(1, 2.0f)};
    PathSet& store = t.joint.paths;
    CutPath* line = store.templatePath(PS_DISP, 0, 0, 2);
    CutPath out;
};

TEST_F(BuiltPath, DropsNearDuplicatesButEndsWhereTheLineEnds)
{
    line->pushXYZ(1.0f, 1.0f, 0, 0, 2, 0.5f, 0);
    line->pushXYZ(1.00005f, 1.00005f, 0, 0, 2, 0.5f, 0);
    // Both later points lie within the duplicate tolerance of the first. The middle one is
    // dropped, but the last is kept so that the path still ends at 1.00008.
    line->pushXYZ(1.00008f, 1.0f, 0, 0, 2, 0.5f, 0);
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0, 0, 0);
    v->buildPath(&out, "in", PS_DISP, t.joint.shape(0), &t.joint, 0);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out.at(0)->x, 1.0f);
    EXPECT_EQ(out.at(1)->x, 1.00008f);
    EXPECT_FLOAT_EQ(out.circumference, 2.0f * GEOM_TWO_PI);
    EXPECT_EQ(out.joint, &t.joint);

    // The view reads the stored line afresh at each build, and out is refilled rather than added
    // to: one point, not three. A lone point is not doubled as both start and end.
    line->clear();
    line->pushXYZ(3.0f, 1.0f, 0, 0, 2, 0.5f, 0);
    v->buildPath(&out, "in", PS_DISP, t.joint.shape(0), &t.joint, 0);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.at(0)->x, 3.0f);
}

TEST_F(BuiltPath, FlipReversesTheOrderAndTheDirection)
{
    for (int i = 0; i < 5; ++i)
        line->pushXYZ(static_cast<float>(i), 0.2f * static_cast<float>(i), 0, 0, 2, 0.1f * i, 0);
    line->reversed = 0;
    line->kind = PM_ENDCUT;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0, 0, 1);
    v->buildPath(&out, "in", PS_DISP, t.joint.shape(0), &t.joint, 0);
    ASSERT_EQ(out.count(), 5);
    // Mirrored, x runs 0 to -4; the points are then stored last to first, so the path begins at
    // -4.
    EXPECT_EQ(out.at(0)->x, -4.0f);
    EXPECT_EQ(out.at(4)->x, 0.0f);
    EXPECT_EQ(out.reversed, 1);
    EXPECT_EQ(out.kind, PM_ENDCUT);

    // An override flip of 0 builds it the way it lies.
    v->buildPathOverride(&out, "in", PS_DISP, t.joint.shape(0), &t.joint, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(out.at(0)->x, 0.0f);
    EXPECT_EQ(out.reversed, 0);
}

TEST_F(BuiltPath, SeamPointCountsTwiceForALayoutOnly)
{
    const float seam = GEOM_PI * 2.0f;
    // With radius 2 the seam lies at y = 2 pi, about 6.28, and this point sits exactly on it.
    line->pushXYZ(1.0f, seam, 0, 0, 2, GEOM_PI, 0);
    line->pushXYZ(2.0f, 0.5f, 0, 0, 2, 0.25f, 0);
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0, 0, 0);
    Bounds alone;
    Bounds::resetWide(&alone);
    v->extendBounds(&alone, "in", nullptr, PS_DISP, t.joint.shape(0));
    // Without a layout the seam point counts only where it is stored, so the box runs from 0.5 to
    // 6.28.
    EXPECT_FLOAT_EQ(alone.maxY, seam);
    EXPECT_FLOAT_EQ(alone.minY, 0.5f);

    LayoutOnPart layout(t.joint.shape(0));
    Bounds placed;
    Bounds::resetWide(&placed);
    v->extendBounds(&placed, "in", &layout, PS_DISP, t.joint.shape(0));
    // The seam point lies on both edges of the template.
    EXPECT_FLOAT_EQ(placed.minY, -seam);
    EXPECT_FLOAT_EQ(placed.maxY, seam);
}

TEST_F(BuiltPath, OrdinatesOfTheTransformedLine)
{
    // A loop; shifted by 3 along the axis, its crossings move with it.
    for (int i = 0; i <= 16; ++i) {
        // The remainder makes point 16 equal point 0, closing the loop exactly. The added 0.1
        // keeps the vertices off y = 0, so both crossings fall inside a segment.
        const float a = GEOM_TWO_PI * static_cast<float>(i % 16) / 16.0f + 0.1f;
        line->pushXYZ(0.5f * std::cos(a), 0.5f * std::sin(a), 0, 0, 2, 0.25f * std::sin(a), 0);
    }
    line->kind = PM_HOLECUT;
    line->reversed = 0;
    TemplateView* v = store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 3.0f, 0, 0);
    CutPath records;
    records.joint = &t.joint;
    v->ordinates(&records, 0.0f, 7, "in", PS_DISP, t.joint.shape(0));
    ASSERT_EQ(records.count(), 2);
    for (const CutPoint* r : records.points) {
        // The circle of radius 0.5 crosses y = 0 at 2.5 and 3.5 after the shift. Its 16 chords run
        // up to about 0.01 inside the true circle, hence the tolerance of 0.02.
        EXPECT_NEAR(std::fabs(r->x - 3.0f), 0.5f, 0.02f);
        // The number passed to ordinates() comes back in the param of both records.
        EXPECT_EQ(r->param, 7.0f);
    }
}

}  // namespace
