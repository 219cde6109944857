/*
 * Maps a plate to its template by exchanging coordinates: z becomes flat x and x becomes flat y,
 * with no scaling by a radius. The angle is a plain distance here, so the wrap operations leave
 * points alone.
 */
#include "geometry/plate_params.h"

PlateParams::PlateParams(JointFace* joint_, int component_) : ShapeParams(joint_, component_)
{
    shapeType = SHAPE_PLATE;
    PlateParams::normalize();
}

void PlateParams::normalize()
{
    normalizeConstantRadius();
}

float PlateParams::wrapNear(CutPoint*, const CutPoint*) const
{
    // Zero is the angle added, so callers that sum or apply the shift need no special case for
    // plates.
    return 0.0f;
}

float PlateParams::wrapNearAngle(CutPoint*, float) const
{
    return 0.0f;
}

int PlateParams::rotate(CutPoint* flat, float dAngle) const
{
    flat->y += dAngle;
    flat->angle += dAngle;
    return 1;
}

int PlateParams::shiftAxial(CutPoint* flat, float dx) const
{
    flat->x += dx;
    return 1;
}

int PlateParams::toFlat(const CutPoint* p, CutPoint* flat) const
{
    // Copying first allows in-place use and carries over the remaining fields; (3, -10, 7) unrolls
    // to (7, 3, 0).
    const CutPoint src = *p;
    *flat = src;
    flat->x = src.z;
    flat->y = src.x;
    flat->z = 0.0f;
    return 0;
}

int PlateParams::toSpace(CutPoint* p, const CutPoint* flat, float radius) const
{
    const CutPoint f = *flat;
    *p = f;
    p->x = f.y;
    p->y = -radius;
    p->z = f.x;
    return 0;
}

int PlateParams::makePoint(CutPoint* out, float radius, float axial, float angle) const
{
    out->x = angle;
    out->y = -radius;
    out->z = axial;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    out->tag = 0;
    return 0;
}

float PlateParams::flatAngle(const CutPoint* flat, int) const
{
    return flat->y;
}

float PlateParams::flatArc(const CutPoint* flat) const
{
    return flat->y;
}
