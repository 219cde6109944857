// The cone branch module's point mapping: surface points of both components
// in joint space, template points back into space, and space points onto a
// component's template. They are the only place where the branch is placed:
// turned about x by Theta (from +z toward +y), then moved by Offset along x
// and VerticalOffset along y.
#include "modules/cone/conebranch.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

namespace {

// Turns the pair (z, y) by angle, z toward y, through its polar form.
void turnZY(float* z, float* y, float angle)
{
    float rho = 0.0f, phi = 0.0f;
    to_polar(&rho, &phi, *z, *y);
    from_polar(z, y, rho, phi + angle);
}

}  // namespace

void conebranch_place(float theta, float offset, float verticalOffset, float* x, float* y, float* z)
{
    turnZY(z, y, theta);
    *x += offset;
    *y += verticalOffset;
}

int conebranch_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    const ConeBranchParams& p = conebranch_params(joint);
    const float offset = p.offset, verticalOffset = p.verticalOffset, theta = p.theta;
    if (ShapeParams* shape = joint->shape(component))
        shape->makePoint(out, radius, axial, angle);
    if (component == 1) {
        out->x += offset;
        turnZY(&out->z, &out->y, theta);
        out->y += verticalOffset;
    }
    return 0;
}

int conebranch_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float, float radius,
                       unsigned flags)
{
    const ConeBranchParams& p = conebranch_params(joint);
    const float offset = p.offset, verticalOffset = p.verticalOffset, theta = p.theta;
    const float param = flat->param;
    if (ShapeParams* shape = joint->shape(component))
        shape->toSpace(p3d, flat, radius != 0.0f ? radius : flat->radius);
    if (component == 1 && !(flags & 1))
        conebranch_place(theta, offset, verticalOffset, &p3d->x, &p3d->y, &p3d->z);
    p3d->param = param;
    return 0;
}

int conebranch_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    const ConeBranchParams& p = conebranch_params(joint);
    CutPoint q;
    q.x = p3d->x;
    q.y = p3d->y;
    q.z = p3d->z;
    if (component == 1) {
        q.y = p3d->y - p.verticalOffset;
        if (p.thetaDegrees != 0.0f)
            turnZY(&q.z, &q.y, -p.theta);
        q.x = p3d->x - p.offset;
    }
    q.param = p3d->param;
    q.radius = p3d->radius;
    q.tag = 0;
    float a = 0.0f;
    to_polar(nullptr, &a, q.y, q.x);
    if (a > GEOM_PI)
        a -= GEOM_TWO_PI;
    if (p3d->angle != 0.0f)
        a = seam_angle_step_near(a, p3d->angle);
    q.angle = a;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&q, flat);
    return 0;
}
