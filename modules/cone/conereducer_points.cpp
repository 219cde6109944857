// The cone reducer's point functions. Pipe 1 sits in the reducer frame; the
// cone is rolled about its axis by rho, tilted by theta and turned to the
// offset's direction phi; pipe 2 is moved to (Roll, Set, Run). DoPoint cuts
// a component's generator line by the joint plane of the end asked for.
#include "modules/cone/conereducer.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"

void conereducer_rz(CutPoint* p, float t)
{
    const double c = std::cos(t), s = std::sin(t);
    const double x = p->x, y = p->y;
    p->x = static_cast<float>(x * c - y * s);
    p->y = static_cast<float>(x * s + y * c);
}

void conereducer_rx(CutPoint* p, float t)
{
    const double c = std::cos(t), s = std::sin(t);
    const double y = p->y, z = p->z;
    p->y = static_cast<float>(y * c - z * s);
    p->z = static_cast<float>(y * s + z * c);
}

CutPath& conereducer_layout_path(JointWindow* joint)
{
    return joint->workPaths[1][0];
}

CutPath& conereducer_plane_path(JointWindow* joint)
{
    return joint->workPaths[1][1];
}

namespace {

// Moves a point of component c from its own frame into the reducer frame.
void place(const ConereducerParams& p, CutPoint* q, int component)
{
    const float phi = conereducer_offset_angle(p.set, p.roll);
    if (component == 1) {
        conereducer_rz(q, -p.rho);
        conereducer_rx(q, -p.theta);
        conereducer_rz(q, -phi);
    } else if (component == 2) {
        const float S = p.offset();
        conereducer_rz(q, phi);
        q->z += p.run;
        q->y += S;
        conereducer_rz(q, -phi);
    }
}

}  // namespace

int conereducer_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    ShapeParams* shape = joint->shape(component);
    if (!shape)
        return 0;
    shape->makePoint(out, radius, axial, angle);
    place(conereducer_params(joint), out, component);
    return 0;
}

int conereducer_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    const ConereducerParams& p = conereducer_params(joint);
    CutPoint q;
    q.x = p3d->x;
    q.y = p3d->y;
    q.z = p3d->z;
    if (component == 1) {
        conereducer_rz(&q, conereducer_offset_angle(p.set, p.roll));
        conereducer_rx(&q, p.theta);
        conereducer_rz(&q, p.rho);
    } else if (component == 2) {
        // The template's axial origin is pipe 2's start, z = Run, as the
        // joint plane puts it: only the offset across is taken off.
        q.x = p3d->x - p.roll;
        q.y = p3d->y - p.set;
    }
    q.param = p3d->param;
    q.radius = p3d->radius;
    q.angle = conereducer_seam_angle(q.x, q.y);
    // The seam angle lies in (-pi, pi]: a point swept at -pi would land at
    // +pi, on the far edge of the template, and the line would cross it.
    // A point swept at an angle keeps to that side of the seam.
    if (std::fabs(q.param) <= GEOM_TWO_PI) {
        if (q.angle - q.param > GEOM_PI)
            q.angle -= GEOM_TWO_PI;
        else if (q.param - q.angle > GEOM_PI)
            q.angle += GEOM_TWO_PI;
    }
    q.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&q, flat);
    return 0;
}

int conereducer_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float,
                        float radius, unsigned flags)
{
    ShapeParams* shape = joint->shape(component);
    if (!shape)
        return 0;
    shape->toSpace(p3d, flat, radius);
    p3d->angle = conereducer_seam_angle(p3d->x, p3d->y);
    if (!(flags & 1u)) {
        const ConereducerParams& p = conereducer_params(joint);
        if (component == 1) {
            place(p, p3d, 1);
        } else if (component == 2) {
            p3d->x += p.roll;
            p3d->y += p.set;
        }
    }
    p3d->param = flat->param;
    return 0;
}

// The radius arguments: the cone is always swept at its first-end radius,
// which the sweeps hand over as radius2 for the first end and radius1 for
// the second (the pipes' radii are radius1 for pipe 1, radius2 for pipe 2).
int conereducer_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float sweepAngle,
                        int component, int end, unsigned)
{
    if (component < 0 || component > 2)
        return 0;
    const CutPath& planes = conereducer_plane_path(joint);
    if (planes.count() < 4) {
        // No layout yet: there is no plane to cut by.
        *out = CutPoint{};
        out->param = CUTPOINT_NONE;
        return 0;
    }
    ShapeParams* shape = joint->shape(component);
    if (!shape)
        return 0;
    const bool firstPlane = component == 0 || (component == 1 && end == 0);
    const float radius = component == 0 || (component == 1 && end != 0) ? radius1 : radius2;
    const float o = shape->axialOffset;
    CutPoint A, B;
    if (component == 0) {
        shape->makePoint(&A, radius, -o, sweepAngle);
        shape->makePoint(&B, radius, 1.0f - o, sweepAngle);
    } else {
        conereducer_do3dpoint(joint, &A, component, radius, -o, sweepAngle);
        conereducer_do3dpoint(joint, &B, component, radius, 1.0f - o, sweepAngle);
    }
    const int q = firstPlane ? 0 : 2;
    line_plane_intersect(out, A, B, *planes.at(q), *planes.at(q + 1));
    return 0;
}
