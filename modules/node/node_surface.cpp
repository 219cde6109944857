// The node's surface callbacks: a joint-space point onto a component's
// template, a component's surface point into joint space, and a template
// point back into space.
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"

int node_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    node_branchtable(joint);
    return node_mappoint_in(joint, node_geometry(joint), p3d, flat, component);
}

int node_mappoint_in(JointWindow* joint, const NodeGeometry& g, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (!g.has(component))
        return 0;
    CutPoint own = *p3d;
    node_to_own(g, component, &own);
    float a = std::atan2(own.x, own.y);
    if (a > NODE_PI)
        a -= 2.0f * NODE_PI;
    if (a < -NODE_PI)
        a += 2.0f * NODE_PI;
    own.angle = a;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&own, flat);
    return 0;
}

int node_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (!g.has(component))
        return 0;
    CutPoint p;
    p.x = radius * std::sin(angle);
    p.y = radius * std::cos(angle);
    p.z = axial;
    node_to_joint(g, component, &p);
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
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (!g.has(component))
        return 0;
    const float a = flat->y / flatRadius;
    if (radius == 0.0f)
        radius = flat->radius;
    CutPoint p;
    p.x = radius * std::sin(a);
    p.y = radius * std::cos(a);
    p.z = flat->x;
    if (!(flags & 1u))
        node_to_joint(g, component, &p);
    p3d->x = p.x;
    p3d->y = p.y;
    p3d->z = p.z;
    p3d->param = flat->param;
    p3d->tag = flat->tag;
    p3d->radius = radius;
    p3d->angle = a;
    return 0;
}
