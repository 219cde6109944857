// The bevel's points. The pipe (or cone) lies along z; the plate's faces are
// the planes y cos(theta) + z sin(theta) = d, d = 0 the near face that the
// pipe meets and d = -t the far face. A cut point is where the pipe's
// surface line at the sweep angle reaches a face. The plate's own frame is
// joint space turned about x by theta, so that a point's y there is its
// face offset; its template lies in that frame.
#include "modules/pipe/bevel.h"

#include <cmath>
#include <utility>

#include "app/joint/joint_window.h"
#include "geometry/cone_params.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

// Flag of the quadrant pass and the bevel builder: the radii arrive as
// (face offset, radius), and a failed point posts nothing.
constexpr unsigned RADII_SWAPPED = 0x10;
constexpr int MISSED = 255;

// (z, y) turned about x by angle: the plate frame's turn.
void turn(float* z, float* y, float angle)
{
    float rho = 0.0f, phi = 0.0f;
    to_polar(&rho, &phi, *z, *y);
    *z = rho * std::cos(phi + angle);
    *y = rho * std::sin(phi + angle);
}

void finish(CutPoint* out, float a, float radius, float offset, int component)
{
    out->param = a;
    if (component == BEVEL_PIPE) {
        out->radius = radius;
        out->angle = a;
    } else {
        out->radius = offset;
        out->angle = out->x;
    }
}

int pipePoint(const BevelParams& p, CutPoint* out, float radius, float offset, float a, int component)
{
    out->x = radius * std::sin(a);
    out->y = radius * std::cos(a);
    // A square cut never evaluates the tangent at a right angle.
    out->z = p.theta == GEOM_HALF_PI ? offset : offset / std::cos(GEOM_HALF_PI - p.theta) - out->y / std::tan(p.theta);
    finish(out, a, radius, offset, component);
    return 0;
}

int conePoint(JointWindow* joint, const BevelParams& p, CutPoint* out, float radius, float offset, float a,
              int component, unsigned flags)
{
    const ShapeParams* shape = joint->shape(BEVEL_PIPE);
    if (!shape)
        return MISSED;
    ConeParams offsetCone(nullptr, BEVEL_PIPE);
    const ShapeParams* K = shape;
    if (shape->radius1 != radius) {
        shape->offsetCopy(radius, &offsetCone);
        K = &offsetCone;
    }
    CutPoint P0, P1;
    K->makePoint(&P0, K->radius1, -K->axialOffset, a);
    K->makePoint(&P1, K->radius1, K->length - K->axialOffset, a);
    // The face's normal, and the face's point on it.
    const CutPoint N = vector3(0.0f, std::cos(p.theta), std::sin(p.theta));
    const CutPoint Q = vector3(0.0f, offset * N.y, offset * N.z);
    CutPoint hit;
    line_plane_intersect(&hit, P1, P0, Q, N);
    bool valid = !std::isnan(hit.x) && !std::isnan(hit.y) && !std::isnan(hit.z);
    if (valid && K->radius2 != K->radius1) {
        // The surface line reaches the plate on the cone's own side of its apex.
        CutPoint apex;
        bevel_do3dpoint(joint, &apex, BEVEL_PIPE, 0.0f, K->eval(1, 0.0f), 0.0f);
        valid = K->apexHeight < 0.0f ? hit.z <= apex.z : hit.z >= apex.z;
    }
    if (valid) {
        out->x = hit.x;
        out->y = hit.y;
        out->z = hit.z;
        out->tag = 0;
        finish(out, a, radius, offset, component);
        return 0;
    }
    if (component == BEVEL_PIPE) {
        out->x = P0.x;
        out->y = P0.y;
        out->z = P0.z;
        out->tag = P0.tag;
        out->param = a;
        out->angle = a;
        out->radius = radius;
    } else {
        out->x = out->y = out->z = out->param = out->angle = 0.0f;
        out->tag = 0;
        out->radius = offset;
    }
    if ((flags & RADII_SWAPPED) == 0)
        joint->addMessage(MISSED, "Some regions of the components do not intersect.");
    return MISSED;
}

}  // namespace

int bevel_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float angle, int component, int,
                  unsigned flags)
{
    if (flags & RADII_SWAPPED)
        std::swap(radius1, radius2);
    const BevelParams& p = bevel_params(joint);
    if (p.cone)
        return conePoint(joint, p, out, radius1, radius2, angle, component, flags);
    return pipePoint(p, out, radius1, radius2, angle, component);
}

int bevel_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    ShapeParams* shape = joint->shape(component);
    if (!shape)
        return 0;
    if (component != BEVEL_PLATE) {
        shape->toFlat(p3d, flat);
        return 0;
    }
    CutPoint own = *p3d;
    turn(&own.z, &own.y, bevel_params(joint).theta);
    own.angle = own.x;
    own.tag = 0;
    shape->toFlat(&own, flat);
    return 0;
}

int bevel_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    if (component == BEVEL_PIPE) {
        if (ShapeParams* shape = joint->shape(BEVEL_PIPE))
            shape->makePoint(out, radius, axial, angle);
        return 0;
    }
    out->x = angle;
    out->z = axial;
    out->y = -radius;
    turn(&out->z, &out->y, -bevel_params(joint).theta);
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    return 0;
}

int bevel_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float, float radius,
                  unsigned flags)
{
    if (component == BEVEL_PIPE) {
        if (ShapeParams* shape = joint->shape(BEVEL_PIPE))
            shape->toSpace(p3d, flat, radius);
        return 0;
    }
    const CutPoint f = *flat;
    p3d->x = f.y;
    p3d->y = -radius;
    p3d->z = f.x;
    p3d->param = f.param;
    p3d->radius = radius;
    p3d->angle = f.y;
    if ((flags & 1u) == 0)  // bit 0: stay in the plate's own frame
        turn(&p3d->z, &p3d->y, -bevel_params(joint).theta);
    return 0;
}
