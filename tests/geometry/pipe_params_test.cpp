// The pipe surface: unrolling, wrapping across the seam, and its quirks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/geom_constants.h"
#include "shape_fixtures.h"

namespace {

// The arc length is measured on radius1 even for a point inside the wall: at radius 2.75 and angle
// 1.2 the flat y is 3 * 1.2 = 3.6, not 3.3. The real radius travels in the flat point and must be
// handed to toSpace, or the point would come back on another surface.
TEST(PipeParams, FlatAndBackReturnsThePoint)
{
    const PipeParams pipe = make_pipe(3.0f, 0.25f);
    struct Case {
        const char* name;
        float radius, axial, angle;
    } cases[] = {
        {"top", 3.0f, 0.0f, 0.0f},
        {"quarter", 3.0f, 2.5f, GEOM_HALF_PI},
        {"negative side", 3.0f, -4.0f, -2.0f},
        {"seam plus", 3.0f, 1.0f, GEOM_PI},
        {"seam minus", 3.0f, 1.0f, -GEOM_PI},
        {"inside wall", 2.75f, 7.0f, 1.2f},
    };
    for (const Case& c : cases) {
        CutPoint p, flat, back;
        pipe.makePoint(&p, c.radius, c.axial, c.angle);
        pipe.toFlat(&p, &flat);
        EXPECT_EQ(flat.z, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(flat.x, c.axial) << c.name;
        EXPECT_NEAR(flat.y, 3.0f * c.angle, 1e-5f) << c.name;  // arc length on radius1
        pipe.toSpace(&back, &flat, flat.radius);
        EXPECT_NEAR(back.x, p.x, 1e-5f) << c.name;
        EXPECT_NEAR(back.y, p.y, 1e-5f) << c.name;
        EXPECT_NEAR(back.z, p.z, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(back.radius, c.radius) << c.name;
        EXPECT_FLOAT_EQ(back.angle, p.angle) << c.name;
    }
}

TEST(PipeParams, TemplateWidthIsTheCircumference)
{
    // Points all the way around unroll onto one circumference of width 2 pi r.
    const PipeParams pipe = make_pipe(2.0f);
    // The two points are the same place on the pipe, and only their stored angles of -pi and pi
    // put them on opposite edges of the template, 4 pi or about 12.57 apart.
    CutPoint first, last, flatFirst, flatLast;
    pipe.makePoint(&first, 2.0f, 0.0f, -GEOM_PI);
    pipe.makePoint(&last, 2.0f, 0.0f, GEOM_PI);
    pipe.toFlat(&first, &flatFirst);
    pipe.toFlat(&last, &flatLast);
    EXPECT_NEAR(flatLast.y - flatFirst.y, 2.0f * GEOM_PI * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(flatLast.y - flatFirst.y, pipe.flatArc(&flatLast) - pipe.flatArc(&flatFirst));
}

TEST(PipeParams, ToFlatAliasingInPlaceAndOutOfPlace)
{
    // The stored angle says -pi while the position is at +pi (x = 0, y < 0 is
    // read as the +pi side when the stored angle does not push it over).
    const PipeParams pipe = make_pipe(1.0f);
    // Angles are measured from the +y axis towards +x, so x = 0.5, y = -0.5 lies at 3 pi / 4. The
    // stored 0.1 disagrees on purpose, to show which of the two each result uses.
    CutPoint p = space_point(0.5f, -0.5f, 2.0f, 0.1f);  // position at 3 pi / 4
    CutPoint out;
    pipe.toFlat(&p, &out);
    EXPECT_NEAR(out.angle, 0.75f * GEOM_PI, 1e-6f);
    EXPECT_FLOAT_EQ(out.y, 0.1f);  // radius1 times the stored angle
    EXPECT_FLOAT_EQ(out.x, 2.0f);
    // With one object as input and output, the new angle replaces the stored one before y is
    // worked out, so y is about 2.356 instead of 0.1. The two ways of calling agree only if the
    // stored angle already matches the position.
    CutPoint in = p;
    pipe.toFlat(&in, &in);
    EXPECT_NEAR(in.angle, 0.75f * GEOM_PI, 1e-6f);
    EXPECT_NEAR(in.y, 0.75f * GEOM_PI, 1e-6f);  // radius1 times the new angle
    EXPECT_FLOAT_EQ(in.x, 2.0f);
}

TEST(PipeParams, ToFlatOnTheAxisPlaneFollowsTheStoredAngle)
{
    const PipeParams pipe = make_pipe(1.0f);
    CutPoint flat;
    // At x = 0 and y < 0 the position fits both pi and -pi. The sign of the stored angle picks the
    // side, while its size is dropped: -3 gives -pi and 3 gives pi.
    CutPoint seam = space_point(0.0f, -1.0f, 0.0f, -3.0f);
    pipe.toFlat(&seam, &flat);
    EXPECT_FLOAT_EQ(flat.angle, -GEOM_PI);
    seam.angle = 3.0f;
    pipe.toFlat(&seam, &flat);
    EXPECT_FLOAT_EQ(flat.angle, GEOM_PI);
}

TEST(PipeParams, WrapNearWithoutReference)
{
    const PipeParams pipe = make_pipe(2.0f);
    // Half the circumference, about 6.28. The accepted range is [-h, h), so the seam belongs to
    // its lower end only and a point has a single place on the template.
    const float h = GEOM_PI * 2.0f;
    struct Case {
        const char* name;
        float y;
        float shift;
    } cases[] = {
        {"inside", 1.0f, 0.0f},
        {"lower end kept", -h, 0.0f},
        {"upper end moves down", h, -GEOM_TWO_PI},
        {"two turns up", 1.0f + 4.0f * h, -2.0f * GEOM_TWO_PI},
        {"one turn down", -1.5f * h, GEOM_TWO_PI},
    };
    for (const Case& c : cases) {
        CutPoint f;
        f.y = c.y;
        f.angle = c.y / 2.0f;
        // The shift is returned in radians, while y moves by the shift times the radius. For y = 1
        // + 4h the shift is -4 pi and y drops by 8 pi, back to 1; for y = -1.5h one turn is added,
        // giving 0.5h.
        const float shift = pipe.wrapNear(&f, nullptr);
        EXPECT_FLOAT_EQ(shift, c.shift) << c.name;
        EXPECT_GE(f.y, -h) << c.name;
        EXPECT_LT(f.y, h) << c.name;
        EXPECT_NEAR(f.angle, c.y / 2.0f + c.shift, 1e-5f) << c.name;
    }
}

TEST(PipeParams, WrapNearAngleUsesTheReferenceTurn)
{
    const PipeParams pipe = make_pipe(1.0f);
    CutPoint f;
    f.y = -3.0f;
    f.angle = 99.0f;  // recomputed from y
    // From -3 to the reference 3 is 6, more than half a turn, so one turn is added and y becomes
    // about 3.28. The angle is then taken from y, so the 99 has no effect.
    const float shift = pipe.wrapNearAngle(&f, 3.0f);
    EXPECT_FLOAT_EQ(shift, GEOM_TWO_PI);
    EXPECT_NEAR(f.y, -3.0f + GEOM_TWO_PI, 1e-6f);
    EXPECT_NEAR(f.angle, f.y, 1e-6f);
}

TEST(PipeParams, WrapMovesManyTurnsAtOnceAndLeavesNonFiniteAlone)
{
    const PipeParams pipe = make_pipe(1.0f);
    // A million turns away still lands on the reference turn.
    CutPoint far;
    // Near 6.3 million, neighbouring floats are 0.5 apart, so the original 0.5 cannot be recovered
    // exactly and only the range is checked.
    far.y = 0.5f + 1.0e6f * GEOM_TWO_PI;
    pipe.wrapNearAngle(&far, 0.0f);
    EXPECT_GE(far.y, -GEOM_PI);
    EXPECT_LT(far.y, GEOM_PI);
    // Beyond float precision of a turn: finishes, inside the range.
    CutPoint huge;
    // At this size, taking away one turn does not change the float, so a loop removing single
    // turns would never end.
    huge.y = 1.0e30f;
    pipe.wrapNear(&huge, nullptr);
    EXPECT_GE(huge.y, -GEOM_PI);
    EXPECT_LT(huge.y, GEOM_PI);
    // An infinite reference (a roll divided by a zero radius) changes nothing.
    CutPoint f;
    f.y = 1.0f;
    f.angle = 1.0f;
    // Both fields must stay as they were, and a shift of 0 tells the caller that nothing moved.
    // The same holds for a y that is not a number.
    EXPECT_EQ(pipe.wrapNearAngle(&f, std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(f.y, 1.0f);
    EXPECT_EQ(f.angle, 1.0f);
    CutPoint nan;
    nan.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pipe.wrapNear(&nan, nullptr), 0.0f);
    // A pipe of radius 0 has no turns.
    const PipeParams flatPipe = make_pipe(0.0f);
    // With radius 0 a turn has no width and y cannot be turned into an angle, so the stored angle
    // of 2 is kept instead of being recomputed.
    CutPoint g;
    g.y = 5.0f;
    g.angle = 2.0f;
    EXPECT_EQ(flatPipe.wrapNearAngle(&g, 1.0f), 0.0f);
    EXPECT_EQ(g.y, 5.0f);
    EXPECT_EQ(g.angle, 2.0f);
}

TEST(PipeParams, FlatAngleSnapsToTheSeam)
{
    const PipeParams pipe = make_pipe(2.0f);
    CutPoint f;
    // The angle here is about 3e-6 above -pi. With 0 as second argument it snaps to exactly -pi,
    // so rounding does not leave a point just off the seam; with 1 the unsnapped value is
    // returned.
    f.y = -GEOM_PI * 2.0f * (1.0f - 1e-6f);
    EXPECT_EQ(pipe.flatAngle(&f, 0), -GEOM_PI);
    EXPECT_NE(pipe.flatAngle(&f, 1), -GEOM_PI);
    EXPECT_NEAR(pipe.flatAngle(&f, 1), -GEOM_PI, 1e-5f);
    f.y = 2.0f;
    EXPECT_FLOAT_EQ(pipe.flatAngle(&f, 0), 1.0f);
}

TEST(PipeParams, ClassQuirks)
{
    PipeParams pipe = make_pipe(2.0f);
    CutPoint f;
    // A turn of 0 answers 0, for nothing moved. A turn of 0.5 on radius 2 moves y by the arc 2 *
    // 0.5 = 1 and the angle by 0.5, keeping the two in step.
    EXPECT_EQ(pipe.rotate(&f, 0.0f), 0);
    EXPECT_EQ(pipe.rotate(&f, 0.5f), 1);
    EXPECT_FLOAT_EQ(f.y, 1.0f);
    EXPECT_FLOAT_EQ(f.angle, 0.5f);
    EXPECT_EQ(pipe.shiftAxial(&f, 2.0f), 1);
    EXPECT_FLOAT_EQ(f.x, 2.0f);

    pipe.axialOffset = 5.0f;
    pipe.length = 9.0f;
    pipe.radius2 = 7.0f;
    // A pipe has one radius and no axial extent of its own, so radius1 is the field that counts:
    // the other radii are set from it, and offset and length are cleared.
    pipe.normalize();
    EXPECT_EQ(pipe.axialOffset, 0.0f);
    EXPECT_EQ(pipe.length, 0.0f);
    EXPECT_EQ(pipe.radius2, 2.0f);
    EXPECT_EQ(pipe.radiusMax, 2.0f);

    // Radius 0 takes the flat point's radius.
    CutPoint flat, p;
    flat.y = 0.0f;
    flat.radius = 1.5f;
    pipe.toSpace(&p, &flat, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_FLOAT_EQ(p.radius, 1.5f);
}

TEST(PipeParams, OffsetCopyAndEval)
{
    PipeParams pipe = make_pipe(4.0f, 0.5f);
    PipeParams inside = make_pipe(0.0f);
    // The first argument becomes the new radius as it is, while the wall thickness is copied
    // unchanged. A radius of 0 is stored too, with no fallback like the one in toSpace.
    pipe.offsetCopy(3.5f, &inside);
    EXPECT_FLOAT_EQ(inside.radius1, 3.5f);
    EXPECT_FLOAT_EQ(inside.radiusMax, 3.5f);
    EXPECT_FLOAT_EQ(inside.thickness, 0.5f);
    EXPECT_EQ(inside.getType(), SHAPE_PIPE);
    pipe.offsetCopy(0.0f, &inside);
    EXPECT_EQ(inside.radius1, 0.0f);

    // The first argument selects the answer: 0 hands back the second argument and 4 gives the
    // pipe's radius. A selector the pipe does not know, such as 99, answers 0 and not an error.
    EXPECT_EQ(pipe.eval(0, 1.5f), 1.5f);
    EXPECT_EQ(pipe.eval(4, 1.5f), 4.0f);
    EXPECT_EQ(pipe.eval(11, 1.5f), 0.0f);
    EXPECT_EQ(pipe.eval(99, 1.5f), 0.0f);
}

TEST(PipeParams, InchesAgainstMillimetres)
{
    // The same pipe in millimetres unrolls to the template in inches times 25.4.
    const PipeParams inches = make_pipe(3.0f, 0.25f);
    PipeParams mm = make_pipe(1.0f);
    // Lengths are scaled, so the wall of 0.25 becomes 6.35, and the radius of 1 set above is
    // replaced. Angles have no unit and must match in both systems.
    mm.scaleFrom(&inches, 25.4f);
    EXPECT_EQ(mm.getType(), SHAPE_PIPE);
    EXPECT_FLOAT_EQ(mm.thickness, 6.35f);
    for (float a : {-2.9f, -1.0f, 0.3f, 2.2f}) {
        CutPoint pi, pm, fi, fm;
        inches.makePoint(&pi, 3.0f, 1.5f, a);
        mm.makePoint(&pm, 3.0f * 25.4f, 1.5f * 25.4f, a);
        inches.toFlat(&pi, &fi);
        mm.toFlat(&pm, &fm);
        EXPECT_NEAR(fm.x, fi.x * 25.4f, 1e-4f);
        EXPECT_NEAR(fm.y, fi.y * 25.4f, 1e-4f);
        EXPECT_FLOAT_EQ(fm.angle, fi.angle);
    }
}

}  // namespace
