// The reducer's two joint planes worked out from its parameters alone: the
// cone's outline in the plane x = 0 drawn with the whole offset as "Set",
// its crossings with pipe 1's wall lines (the first joint plane passes
// through both and contains x), the second joint plane halfway between the
// cone's and pipe 2's axes, and both carried to the offset's direction.
// The layout records these points; validation asks them before any layout.
#include "modules/cone/conereducer.h"

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"

ConereducerOutline conereducer_outline(const ConereducerParams& p, float pipe2ID)
{
    ConereducerOutline o;
    const float theta = p.tilt();
    const float r1 = p.r1(), r2 = p.r2();
    const float a = p.e0t + theta;
    const float ca = std::cos(a), sa = std::sin(a);

    // Lower outline and its crossing with pipe 1's wall y = -r1. A cone
    // line parallel to the wall (equal diameters, no tilt) has no crossing:
    // the end circle's own point then serves, the plane of that circle.
    o.P0a = vector3(0.0f, -r1 * ca, p.e0z + r1 * sa);
    o.P1a = vector3(p.roll, p.set - r2 * ca, p.run + r2 * sa);
    float z1 = o.P0a.z, y1 = o.P0a.y;
    line_intersect(&z1, &y1, o.P1a.z, o.P1a.y, o.P0a.z, o.P0a.y, 0.0f, -r1, 1.0f, -r1);
    o.lower = vector3(0.0f, y1, z1);

    o.P0b = vector3(0.0f, r1 * ca, p.e0z - r1 * sa);
    o.P1b = vector3(p.roll, p.set + r2 * ca, p.run - r2 * sa);
    float z2 = o.P0b.z, y2 = o.P0b.y;
    line_intersect(&z2, &y2, o.P1b.z, o.P1b.y, o.P0b.z, o.P0b.y, 0.0f, r1, 1.0f, r1);
    o.upper = vector3(0.0f, y2, z2);

    const float dz = z2 - z1, dy = y2 - y1;
    const float n = std::sqrt(dz * dz + dy * dy);
    o.path[0] = o.lower;
    o.path[1] = vector3(0.0f, dz / n, -dy / n);
    o.path[2] = vector3(pipe2ID * 0.5f, 0.0f, 0.0f);
    o.path[3] = vector3(0.0f, std::sin(a / 2.0f), std::cos(a / 2.0f));
    return o;
}

void conereducer_place_planes(const ConereducerParams& p, const CutPoint layout[4], CutPoint planes[4])
{
    const float S = p.offset();
    const float theta = p.tilt();
    const float phi = conereducer_offset_angle(p.set, p.roll);
    for (int i = 0; i < 2; ++i) {
        planes[i] = layout[i];
        conereducer_rz(&planes[i], -phi);
    }
    CutPoint q = layout[2];
    conereducer_rx(&q, theta);
    q.z += p.run;
    conereducer_rz(&q, GEOM_PI);
    q.y += S;
    conereducer_rz(&q, -phi);
    planes[2] = q;
    q = layout[3];
    conereducer_rx(&q, theta);
    conereducer_rz(&q, GEOM_PI - phi);
    planes[3] = q;
}
