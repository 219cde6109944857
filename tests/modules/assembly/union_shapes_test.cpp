// The union's shape test: which components may be laid onto the base
// component, in the union's units, and the rotation turned into a roll.
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include <memory>

#include "geometry/shape_params.h"
#include "modules/assembly/union.h"

namespace {

// Goes through the production factory with no parameter block (null, count 0) and then overwrites
// the fields, so a row decides every dimension the comparison sees. The type must be one the
// factory can build, because the result is used at once. The caller owns the shape.
std::unique_ptr<ShapeParams> shape(int type, float r1, float r2, float wall, float length = 0.0f)
{
    std::unique_ptr<ShapeParams> s(create_shapeparams(type, nullptr, 0));
    s->radius1 = r1;
    s->radius2 = r2;
    s->thickness = wall;
    s->length = length;
    return s;
}

}  // namespace

TEST(UnionMatchShapes, TableOfPairs)
{
    // s and t are the scale and the tolerance. In the first row the candidate's 2 times 25.4 gives
    // the base's 50.8, its wall 0.25 gives 6.35, and t is 0.001 scaled the same way. The expected
    // answer is 0 for no match, 1 for a match as it stands and 2 for a match turned end for end.
    struct Case {
        const char* what;
        int typeA;
        float a1, a2, aw, al;
        int typeB;
        float b1, b2, bw, bl;
        float s, t;
        int expected;
    };
    // Rows come in pairs on either side of a limit: radii 4 and 4.0005 differ by half the
    // tolerance and match, 4 and 4.01 by ten times it and do not. A cone matches a pipe only when
    // its own two radii agree within the tolerance, whichever of them is the base.
    const Case cases[] = {
        {"4 in pipe on a 101.6 mm pipe", SHAPE_PIPE, 50.8f, 50.8f, 6.35f, 0, SHAPE_PIPE, 2, 2, 0.25f, 0, 25.4f,
         0.0254f, 1},
        {"pipes of other radii", SHAPE_PIPE, 3, 3, 0.25f, 0, SHAPE_PIPE, 2, 2, 0.25f, 0, 1, 0.001f, 0},
        {"pipes of other walls", SHAPE_PIPE, 2, 2, 0.25f, 0, SHAPE_PIPE, 2, 2, 0.5f, 0, 1, 0.001f, 0},
        {"equal cones", SHAPE_CONE, 5, 3, 0.25f, 8, SHAPE_CONE, 5, 3, 0.25f, 8, 1, 0.001f, 1},
        {"the same cone reversed", SHAPE_CONE, 5, 3, 0.25f, 8, SHAPE_CONE, 3, 5, 0.25f, 8, 1, 0.001f, 2},
        {"cones of other length", SHAPE_CONE, 5, 3, 0.25f, 8, SHAPE_CONE, 5, 3, 0.25f, 9, 1, 0.001f, 0},
        {"cylinder-like cone base, pipe", SHAPE_CONE, 2, 2.0005f, 0.25f, 8, SHAPE_PIPE, 2, 2, 0.25f, 0, 1, 0.001f, 1},
        {"real cone base, pipe", SHAPE_CONE, 2, 3, 0.25f, 8, SHAPE_PIPE, 2, 2, 0.25f, 0, 1, 0.001f, 0},
        {"pipe base, cylinder-like cone", SHAPE_PIPE, 2, 2, 0.25f, 0, SHAPE_CONE, 2, 2.0005f, 0.25f, 8, 1, 0.001f, 1},
        {"pipe base, real cone", SHAPE_PIPE, 2, 2, 0.25f, 0, SHAPE_CONE, 2, 3, 0.25f, 8, 1, 0.001f, 0},
        {"plates within the tolerance", SHAPE_PLATE, 4, 4, 0.5f, 0, SHAPE_PLATE, 4.0005f, 4.0005f, 0.5f, 0, 1, 0.001f,
         1},
        {"plates apart", SHAPE_PLATE, 4, 4, 0.5f, 0, SHAPE_PLATE, 4.01f, 4.01f, 0.5f, 0, 1, 0.001f, 0},
        {"plate on a pipe", SHAPE_PIPE, 4, 4, 0.5f, 0, SHAPE_PLATE, 4, 4, 0.5f, 0, 1, 0.001f, 0},
        {"pipe on a plate", SHAPE_PLATE, 4, 4, 0.5f, 0, SHAPE_PIPE, 4, 4, 0.5f, 0, 1, 0.001f, 0},
        {"plate on a cone", SHAPE_CONE, 4, 4, 0.5f, 8, SHAPE_PLATE, 4, 4, 0.5f, 0, 1, 0.001f, 0},
        // x + 0.01 keeps the test defined for a base radius of 0.
        {"base radius 0, candidate 0", SHAPE_PIPE, 0, 0, 0.25f, 0, SHAPE_PIPE, 0, 0, 0.25f, 0, 1, 0.001f, 1},
        {"base radius 0, candidate 1", SHAPE_PIPE, 0, 0, 0.25f, 0, SHAPE_PIPE, 1, 1, 0.25f, 0, 1, 0.001f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = shape(c.typeA, c.a1, c.a2, c.aw, c.al);
        const auto b = shape(c.typeB, c.b1, c.b2, c.bw, c.bl);
        EXPECT_EQ(union_matchshapes(a.get(), b.get(), c.s, c.t), c.expected);
    }
    // The other side is a valid pipe, so the 0 can only come from the null argument.
    const auto pipe = shape(SHAPE_PIPE, 2, 2, 0.25f);
    EXPECT_EQ(union_matchshapes(nullptr, pipe.get(), 1, 0.001f), 0);
    EXPECT_EQ(union_matchshapes(pipe.get(), nullptr, 1, 0.001f), 0);
}

TEST(UnionRoll, RotationBroughtIntoHalfOpenTurnThenArc)
{
    const float od = 6.0f;
    const float pi = 3.1415927f;
    struct Case {
        float rotation;
        int type;
        float expected;
    };
    // The angle is brought into the range above -180 up to and including 180 before it becomes an
    // arc: 540 - 360 = 180 and -180 + 360 = 180, so both give the positive half turn, pi * 6 / 2 =
    // 9.42. Type 0 rolls by nothing.
    const Case cases[] = {
        {540, SHAPE_PIPE, pi * od / 2},  {-180, SHAPE_PIPE, pi * od / 2}, {180, SHAPE_PIPE, pi * od / 2},
        {90, SHAPE_CONE, pi * od / 4},   {-90, SHAPE_PIPE, -pi * od / 4}, {450, SHAPE_PIPE, pi * od / 4},
        {540, SHAPE_PLATE, 540},  // a plate's shift is a length, never turned
        {90, 0, 0},
        // Rotations past what a float counts in whole turns: 4e9 = 11111111
        // turns and 40 degrees, 1e10 and 1e30 exactly as stored.
        {4e9f, SHAPE_PIPE, pi * od * 40 / 360},
        {-4e9f, SHAPE_PIPE, -pi * od * 40 / 360},
        {1e10f, SHAPE_PIPE, static_cast<float>(std::remainder(1e10, 360.0) / 360.0 * pi * od)},
        {1e30f, SHAPE_PIPE, static_cast<float>(std::remainder(double(1e30f), 360.0) / 360.0 * pi * od)},
        // No number turns by nothing (validation refuses it).
        {std::numeric_limits<float>::infinity(), SHAPE_PIPE, 0},
        {std::numeric_limits<float>::quiet_NaN(), SHAPE_CONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // A NaN result would fail this comparison too, so the last rows pass only if the function
        // really answers 0.
        EXPECT_NEAR(union_roll(c.rotation, c.type, od), c.expected, 1e-4);
    }
}
