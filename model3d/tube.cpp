// The straight tube between two points.
#include "model3d/primitives.h"

#include "geometry/geom_constants.h"
#include "model3d/scene_model.h"

#include <cmath>

namespace {

// A direction this close to the X axis (|dy| + |dz| against its length)
// takes its side vector from the Y axis: crossed with X, a tiny y or z
// would give a side vector too short to scale without overflow.
constexpr float kAlongX = 1e-6f;

CutPoint offsetFrom(const CutPoint& end, const float e1[3], const float e2[3], float t)
{
    const float c = std::cos(t), s = std::sin(t);
    CutPoint p = end;
    p.x += e2[0] * c + e1[0] * s;
    p.y += e2[1] * c + e1[1] * s;
    p.z += e2[2] * c + e1[2] * s;
    return p;
}

}  // namespace

void model3d_addtube(SceneModel* scene, int mesh, const CutPoint& a, const CutPoint& b, float width, int colour,
                     int sides)
{
    if (!scene)
        return;
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length == 0)
        return;
    const float r = width * 0.5f;

    // e1 = d x X, or d x Y along the X axis; then scaled to r.
    float e1[3];
    if (std::fabs(dy) + std::fabs(dz) > kAlongX * length) {
        e1[0] = 0;
        e1[1] = dz;
        e1[2] = -dy;
    } else {
        e1[0] = -dz;
        e1[1] = 0;
        e1[2] = dx;
    }
    const float e1Length = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    for (float& k : e1)
        k = k / e1Length * r;
    // e2 = unit(d) x e1, of length r.
    const float ux = dx / length, uy = dy / length, uz = dz / length;
    const float e2[3] = {uy * e1[2] - uz * e1[1], uz * e1[0] - ux * e1[2], ux * e1[1] - uy * e1[0]};

    const bool discs = sides <= TUBE_OPEN;
    const int count = discs ? sides : sides - TUBE_OPEN;
    for (int i = 0; i < count; ++i) {
        const float t0 = static_cast<float>(i) * GEOM_TWO_PI / static_cast<float>(count);
        const float t1 = static_cast<float>(i + 1) * GEOM_TWO_PI / static_cast<float>(count);
        const CutPoint p0 = offsetFrom(a, e1, e2, t0), p1 = offsetFrom(a, e1, e2, t1);
        const CutPoint p2 = offsetFrom(b, e1, e2, t0), p3 = offsetFrom(b, e1, e2, t1);
        scene->addQuad(mesh, &p0, &p1, &p3, &p2, colour, 0, nullptr);
        if (discs) {
            scene->addTriangle(mesh, &p1, &p0, &a, colour, 0, nullptr);
            scene->addTriangle(mesh, &p2, &p3, &b, colour, 0, nullptr);
        }
    }
}
