/*
 * Keeps arc length y and angle in step on an unrolled cylinder, and places points on the round
 * one, where angle 0 lies on the positive y axis.
 */
#include "geometry/cylinder_wrap.h"

#include <cmath>

#include "geometry/geom_constants.h"
#include "geometry/turn_wrap.h"

float cylinder_wrap_near_angle(float radius1, CutPoint* flat, float refAngle)
{
    const float h = GEOM_PI * radius1;
    const float C = 2.0f * h;
    const float refY = radius1 * refAngle;
    if (C <= 0.0f)
        return 0.0f;
    if (!std::isfinite(refY) || !std::isfinite(flat->y))
        return 0.0f;
    // With radius 1 and reference 0 the range is [-pi, pi): y = 4 moves down one circumference to
    // about -2.28, and -2 pi is returned.
    const double turns = wrap_turns(
        flat->y, refY - h, C, [&](float y) { return y - refY >= h; },
        [&](float y) { return y - refY < -h; });
    float shift = 0.0f;
    add_turns(shift, turns, GEOM_TWO_PI);
    flat->angle = flat->y * GEOM_TWO_PI / C;
    return shift;
}

int cylinder_rotate(float radius1, CutPoint* flat, float dAngle)
{
    if (dAngle == 0.0f)
        return 0;
    flat->y += dAngle * radius1;
    flat->angle += dAngle;
    return 1;
}

void cylinder_point(CutPoint* out, float r, float z, float angle)
{
    out->x = r * std::sin(angle);
    out->y = r * std::cos(angle);
    out->z = z;
    out->param = angle;
    out->radius = r;
    out->angle = angle;
    out->tag = 0;
}
