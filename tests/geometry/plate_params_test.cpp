// The plate surface and the plain surface every class starts from.
#include <gtest/gtest.h>

#include "geometry/geom_constants.h"
#include "shape_fixtures.h"

namespace {

TEST(PlateParams, FlatAndBack)
{
    const PlateParams plate = make_plate(4.0f);
    CutPoint p, flat, back;
    // The radius becomes a depth along -y, and the flat point is the same position without it,
    // with z as x and x as y. Values are only copied or negated, so exact comparison works.
    plate.makePoint(&p, 4.0f, 2.5f, 1.75f);  // the angle is a position across the plate
    EXPECT_EQ(p.x, 1.75f);
    EXPECT_EQ(p.y, -4.0f);
    EXPECT_EQ(p.z, 2.5f);
    plate.toFlat(&p, &flat);
    EXPECT_EQ(flat.x, 2.5f);
    EXPECT_EQ(flat.y, 1.75f);
    EXPECT_EQ(flat.z, 0.0f);
    plate.toSpace(&back, &flat, 4.0f);
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
    EXPECT_EQ(back.z, p.z);
    // A radius of 0 is taken literally and puts the point at y = 0. A pipe would use the flat
    // point's own radius instead.
    plate.toSpace(&back, &flat, 0.0f);
    EXPECT_EQ(back.y, 0.0f);
    EXPECT_EQ(plate.flatAngle(&flat, 0), 1.75f);
    EXPECT_EQ(plate.flatArc(&flat), 1.75f);
}

TEST(PlateParams, NothingWrapsAndRotateAlwaysMoves)
{
    const PlateParams plate = make_plate(4.0f);
    CutPoint f;
    f.y = 100.0f;
    f.angle = 100.0f;
    EXPECT_EQ(plate.wrapNear(&f, nullptr), 0.0f);
    EXPECT_EQ(plate.wrapNearAngle(&f, 0.0f), 0.0f);
    EXPECT_EQ(f.y, 100.0f);
    // A plate reports a move even for 0, where a pipe answers 0, so the result does not show
    // whether the point changed. The amount is added to y and angle alike, with no radius in
    // between.
    EXPECT_EQ(plate.rotate(&f, 0.0f), 1);
    EXPECT_EQ(plate.rotate(&f, 2.0f), 1);
    EXPECT_EQ(f.y, 102.0f);
    EXPECT_EQ(f.angle, 102.0f);
    // A flat point close to the seam value is not snapped on a plate.
    f.y = GEOM_PI * (1.0f - 1e-6f);
    EXPECT_NE(plate.flatAngle(&f, 0), GEOM_PI);
}

TEST(PlateParams, OffsetCopyCopiesEverything)
{
    PlateParams plate = make_plate(4.0f, 0.5f);
    plate.axialOffset = 1.0f;
    PlateParams out = make_plate(9.0f);
    // The requested 2 is ignored: the plate keeps its radius of 4, where a pipe would take the new
    // one.
    plate.offsetCopy(2.0f, &out);
    EXPECT_EQ(out.radius1, 4.0f);
    EXPECT_EQ(out.axialOffset, 1.0f);
    EXPECT_EQ(out.thickness, 0.5f);
}

TEST(PlainShapeParams, EveryOperationIsANoOp)
{
    ShapeParams plain(nullptr, 3);
    EXPECT_EQ(plain.getType(), 0);
    EXPECT_EQ(plain.component, 3);
    EXPECT_EQ(plain.update(), 1);  // no joint
    CutPoint f;
    f.x = 1;
    f.y = 2;
    f.tag = 5;
    // The plain surface answers 1 without touching the point, whereas a plate answers 0, so this
    // result is not a shift that was applied.
    EXPECT_EQ(plain.wrapNear(&f, nullptr), 1.0f);
    EXPECT_EQ(plain.wrapNearAngle(&f, 3.0f), 1.0f);
    EXPECT_EQ(plain.rotate(&f, 3.0f), 1);
    EXPECT_EQ(plain.shiftAxial(&f, 3.0f), 1);
    EXPECT_EQ(f.x, 1);
    EXPECT_EQ(f.y, 2);
    EXPECT_EQ(plain.flatAngle(&f, 0), 0.0f);
    EXPECT_EQ(plain.flatArc(&f), 0.0f);
    // Starts as a copy with values in it, to show that toFlat clears the whole output, tag
    // included. makePoint below stores its arguments and leaves the tag alone.
    CutPoint out = f;
    plain.toFlat(&f, &out);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.tag, 0);
    plain.makePoint(&f, 2.0f, 3.0f, 0.5f);
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.z, 3.0f);
    EXPECT_EQ(f.radius, 2.0f);
    EXPECT_EQ(f.param, 0.5f);
    EXPECT_EQ(f.tag, 5);  // untouched
    EXPECT_EQ(plain.eval(2, 1.0f), 1.0f);
    EXPECT_EQ(plain.setType(7), 7);
    EXPECT_EQ(plain.getType(), 7);
}

TEST(CreateShapeParams, OnlyTheThreeSurfaceTypes)
{
    // Type 0 is what a plain surface reports, yet it cannot be created here. Callers must expect
    // null for a type that is not one of the three.
    for (int type : {0, 4, -1, 99})
        EXPECT_EQ(create_shapeparams(type, nullptr, 0), nullptr) << type;
    for (int type : {SHAPE_PIPE, SHAPE_PLATE, SHAPE_CONE}) {
        ShapeParams* s = create_shapeparams(type, nullptr, 2);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getType(), type);
        EXPECT_EQ(s->component, 2);
        // The caller owns the new object and deletes it through the base type.
        delete s;
    }
}

}  // namespace
