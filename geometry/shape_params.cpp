/*
 * Provides the shared dimensions, default operations and factory behind the concrete surfaces. The
 * joint fills the raw dimensions, then normalize() derives the rest, both at construction and on
 * each successful update. Offset copies take a similar path: shared fields are written first and
 * the caller normalizes the result.
 */
#include "geometry/shape_params.h"

#include <cmath>

#include "geometry/cone_params.h"
#include "geometry/geom_constants.h"
#include "geometry/joint_face.h"
#include "geometry/pipe_params.h"
#include "geometry/plate_params.h"
#include "geometry/trace.h"

ShapeParams::ShapeParams(JointFace* joint_, int component_) : joint(joint_), component(component_)
{
    // While this constructor runs, virtual calls reach only the base versions, so a derived
    // constructor has to normalize for itself afterwards. Without a joint the dimensions stay at
    // their zero defaults.
    if (joint)
        joint->fillShape(component, this);
}

int ShapeParams::update()
{
    if (!joint || !joint->hasDialog())
        return 1;
    joint->fillShape(component, this);
    // Has to follow the fill, because the derived fields are computed from the fresh dimensions.
    normalize();
    return 0;
}

int ShapeParams::getType() const
{
    return shapeType;
}

int ShapeParams::setType(int t)
{
    shapeType = t;
    return t;
}

float ShapeParams::eval(int code, float x) const
{
    // Codes 2 and 3 turn an axial position into its distance from end 1 and from the other end: x
    // = 30 with axialOffset 20 and length 100 gives 50 and -50.
    switch (code) {
    case 0:
    case 1:
        return x;
    case 2:
        return x + axialOffset;
    case 3:
        return x + axialOffset - length;
    case 4:
    case 5:
        return radius1;
    case 6:
        return radius2;
    case 7:
        return radiusMax;
    case 8:
        return radiusMin;
    default:
        return 0.0f;
    }
}

void ShapeParams::copyFieldsTo(ShapeParams* out) const
{
    // Assigns the base fields only: out takes this shapeType but keeps its own class, and both
    // then point to the same joint.
    if (out && out != this)
        *out = *this;
}

void ShapeParams::offsetCopy(float, ShapeParams* out) const
{
    copyFieldsTo(out);
}

void ShapeParams::normalizeConstantRadius()
{
    // radius1 is the sole input; whatever the joint filled in for the other radii, length or axial
    // offset is overwritten.
    radius2 = radiusMin = radiusMax = radius1;
    length = 0.0f;
    apexHeight = 0.0f;
    axialOffset = 0.0f;
    slope = 0.0f;
    halfAngle = 0.0f;
    sectorHalfAngle = 0.0f;
}

void ShapeParams::offsetFieldsTo(ShapeParams* out, float radius, float radialShift, float outAxialOffset) const
{
    // A radius of 0 collapses the surface instead of subtracting, which could turn a smaller
    // radius negative: 50 and 30 less 50 would give 0 and -20.
    if (radius != 0.0f) {
        out->radius1 = radius1 - radialShift;
        out->radius2 = radius2 - radialShift;
        out->radiusMin = radiusMin - radialShift;
        out->radiusMax = radiusMax - radialShift;
    } else {
        out->radius1 = out->radius2 = out->radiusMin = out->radiusMax = 0.0f;
    }
    out->axialOffset = outAxialOffset;
    out->thickness = thickness;
    out->component = component;
    out->joint = joint;
    out->length = length;
    out->setType(getType());
}

void ShapeParams::normalize() {}

void ShapeParams::describe(int, std::string*) const {}

void ShapeParams::dump(int detail) const
{
    std::string text;
    describe(detail, &text);
    trace_write(text);
}

float ShapeParams::wrapNear(CutPoint*, const CutPoint*) const
{
    return 1.0f;
}

float ShapeParams::wrapNearAngle(CutPoint*, float) const
{
    return 1.0f;
}

int ShapeParams::rotate(CutPoint*, float) const
{
    return 1;
}

int ShapeParams::shiftAxial(CutPoint*, float) const
{
    return 1;
}

int ShapeParams::toFlat(const CutPoint*, CutPoint* flat) const
{
    *flat = CutPoint{};
    return 0;
}

int ShapeParams::toSpace(CutPoint* p3d, const CutPoint*, float) const
{
    *p3d = CutPoint{};
    return 0;
}

int ShapeParams::makePoint(CutPoint* out, float radius, float axial, float angle) const
{
    out->x = 0.0f;
    out->y = 0.0f;
    out->z = axial;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    return 0;
}

float ShapeParams::flatAngle(const CutPoint*, int) const
{
    return 0.0f;
}

float ShapeParams::flatArc(const CutPoint*) const
{
    return 0.0f;
}

void ShapeParams::scaleFrom(const ShapeParams* src, float s)
{
    // Lengths scale while slope and angles, being ratios, do not: radii 20 and 40 over length 100
    // have slope 0.2, and doubled, 40 and 80 over 200, still 0.2. Hence no normalize() is needed
    // afterwards.
    radius1 = src->radius1 * s;
    radius2 = src->radius2 * s;
    radiusMin = src->radiusMin * s;
    radiusMax = src->radiusMax * s;
    length = src->length * s;
    axialOffset = src->axialOffset * s;
    apexHeight = src->apexHeight * s;
    thickness = src->thickness * s;
    slope = src->slope;
    halfAngle = src->halfAngle;
    sectorHalfAngle = src->sectorHalfAngle;
    joint = src->joint;
    component = src->component;
    setType(src->getType());
}

ShapeParams* create_shapeparams(int type, JointFace* joint, int component)
{
    // Each constructor fills and normalizes, so the result is ready to use. The caller receives a
    // new object to release; type 0 also yields null.
    switch (type) {
    case SHAPE_PIPE:
        return new PipeParams(joint, component);
    case SHAPE_PLATE:
        return new PlateParams(joint, component);
    case SHAPE_CONE:
        return new ConeParams(joint, component);
    default:
        return nullptr;
    }
}
