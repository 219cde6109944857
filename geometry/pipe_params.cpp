/*
 * Rolls a cylinder out into a flat template and back. Flat y is arc length measured at radius1, so
 * dividing it by radius1 gives the angle again, and a whole-turn move has to change y and the
 * stored angle together. The base constructor fills the dimensions first; normalizing then reduces
 * them to one radius.
 */
#include "geometry/pipe_params.h"

#include <cmath>

#include "geometry/cylinder_wrap.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/template_seam.h"
#include "geometry/turn_wrap.h"

PipeParams::PipeParams(JointFace* joint_, int component_) : ShapeParams(joint_, component_)
{
    shapeType = SHAPE_PIPE;
    PipeParams::normalize();
}

void PipeParams::normalize()
{
    normalizeConstantRadius();
}

void PipeParams::offsetCopy(float radius, ShapeParams* out) const
{
    // Passing radius1 - radius as the shift makes out's radius1 equal radius: 50 offset to 45
    // shifts by 5.
    offsetFieldsTo(out, radius, radius1 - radius, axialOffset);
    out->slope = 0.0f;
    out->normalize();
}

float PipeParams::wrapNear(CutPoint* flat, const CutPoint* ref) const
{
    const float h = GEOM_PI * radius1;
    const float C = 2.0f * h;
    const float refY = ref ? ref->y : 0.0f;
    if (C <= 0.0f)
        return 0.0f;
    // Brings y into [refY - h, refY + h). With radius1 = 10 and no ref, y = 40 lies beyond h =
    // 31.4, so one turn of 62.8 comes off, leaving about -22.8 and an angle lower by 2 pi.
    const double turns = wrap_turns(
        flat->y, refY - h, C, [&](float y) { return y - refY >= h; },
        [&](float y) { return y - refY < -h; });
    float shift = 0.0f;
    add_turns(flat->angle, turns, GEOM_TWO_PI);
    add_turns(shift, turns, GEOM_TWO_PI);
    return shift;
}

float PipeParams::wrapNearAngle(CutPoint* flat, float refAngle) const
{
    return cylinder_wrap_near_angle(radius1, flat, refAngle);
}

int PipeParams::rotate(CutPoint* flat, float dAngle) const
{
    return cylinder_rotate(radius1, flat, dAngle);
}

int PipeParams::shiftAxial(CutPoint* flat, float dx) const
{
    flat->x += dx;
    return 1;
}

int PipeParams::toFlat(const CutPoint* p, CutPoint* flat) const
{
    float e = angle_near(nullptr, p->x, p->y, p->angle);
    // At x = 0 the seam can be read as +pi or -pi, so the side the point already carries decides:
    // e = pi with a carried angle of -3.1 becomes -pi.
    if (p->x == 0.0f) {
        if (e > 0.0f && p->angle < -GEOM_HALF_PI)
            e -= GEOM_TWO_PI;
        else if (e < 0.0f && p->angle > GEOM_HALF_PI)
            e += GEOM_TWO_PI;
    }
    const float axial = p->z;
    const float param = p->param, radius = p->radius;
    const int tag = p->tag;
    flat->z = 0.0f;
    flat->x = axial;
    flat->param = param;
    flat->radius = radius;
    flat->tag = tag;
    flat->angle = e;
    // Read after the angle was written: in place this is radius1 * e, out of
    // place radius1 times the angle the point carried.
    flat->y = radius1 * p->angle;
    return 0;
}

int PipeParams::toSpace(CutPoint* p, const CutPoint* flat, float radius) const
{
    // The copy lets p and flat be the same point.
    const CutPoint f = *flat;
    // A radius of 0 means the point's own. The angle still comes from radius1, the radius the
    // template is laid out at.
    const float r = radius != 0.0f ? radius : f.radius;
    const float a = f.y / radius1;
    p->x = r * std::sin(a);
    p->y = r * std::cos(a);
    p->z = f.x;
    p->param = f.param;
    p->tag = f.tag;
    p->angle = f.angle;
    p->radius = r;
    return 0;
}

int PipeParams::makePoint(CutPoint* out, float radius, float axial, float angle) const
{
    cylinder_point(out, radius, axial, angle);
    return 0;
}

float PipeParams::flatAngle(const CutPoint* flat, int exact) const
{
    return snap_to_seam(flat->y / radius1, exact);
}

float PipeParams::flatArc(const CutPoint* flat) const
{
    return flat->y;
}
