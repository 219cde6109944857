// The node's surface callbacks: a joint-space point onto a component's
// template, a component's surface point into joint space, and a template
// point back into space.
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/pipe_params.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"

namespace {

// A joint-space point in component c's own frame, its angle about the axis
// in (-pi, pi].
CutPoint ownPoint(const NodeOwnFrame& frame, const CutPoint& p3d)
{
    CutPoint own = p3d;
    frame.apply(&own);
    float a = std::atan2(own.x, own.y);
    if (a > NODE_PI)
        a -= 2.0f * NODE_PI;
    if (a < -NODE_PI)
        a += 2.0f * NODE_PI;
    own.angle = a;
    return own;
}

// A joint-space point onto component c's template through c's own frame.
void mapThrough(JointWindow* joint, const NodeOwnFrame& frame, const CutPoint* p3d, CutPoint* flat, int component)
{
    const CutPoint own = ownPoint(frame, *p3d);
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&own, flat);
}

}  // namespace

int node_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    const NodeKeptGeometry& k = node_kept_geometry(joint);
    if (k.g.has(component))
        mapThrough(joint, k.toOwn[static_cast<size_t>(component)], p3d, flat, component);
    return 0;
}

int node_mappoint_in(JointWindow* joint, const NodeGeometry& g, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (g.has(component))
        mapThrough(joint, node_own_frame(g, component), p3d, flat, component);
    return 0;
}

void node_mappoint_xy(JointWindow* joint, const NodeGeometry& g, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (!g.has(component))
        return;
    if (ShapeParams* shape = joint->shape(component))
        node_flat_xy(node_own_frame(g, component), shape, p3d, flat);
}

void node_flat_xy(const NodeOwnFrame& frame, ShapeParams* shape, const CutPoint* p3d, CutPoint* flat)
{
    const CutPoint own = ownPoint(frame, *p3d);
    if (is_straight_pipe(shape)) {
        // A pipe's flat point: along the axis, and the angle around it
        // unrolled (PipeParams::toFlat, without the fields it turns out).
        flat->x = own.z;
        flat->y = shape->radius1 * own.angle;
        return;
    }
    shape->toFlat(&own, flat);
}

int node_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    const NodeKeptGeometry& k = node_kept_geometry(joint);
    if (!k.g.has(component))
        return 0;
    CutPoint p;
    p.x = radius * std::sin(angle);
    p.y = radius * std::cos(angle);
    p.z = axial;
    k.toJoint[static_cast<size_t>(component)].apply(&p);
    out->x = p.x;
    out->y = p.y;
    out->z = p.z;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    out->tag = 0;
    return 0;
}

int node_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius,
                 float radius, unsigned flags)
{
    const NodeKeptGeometry& k = node_kept_geometry(joint);
    if (!k.g.has(component))
        return 0;
    const float a = flat->y / flatRadius;
    if (radius == 0.0f)
        radius = flat->radius;
    CutPoint p;
    p.x = radius * std::sin(a);
    p.y = radius * std::cos(a);
    p.z = flat->x;
    if (!(flags & 1u))
        k.toJoint[static_cast<size_t>(component)].apply(&p);
    p3d->x = p.x;
    p3d->y = p.y;
    p3d->z = p.z;
    p3d->param = flat->param;
    p3d->tag = flat->tag;
    p3d->radius = radius;
    p3d->angle = a;
    return 0;
}
