// The elbow branch's points and lines. The branch's surface line at sweep
// angle a runs parallel to the joint's z axis; its point is where it meets
// the elbow's torus, z its depth (0 where it misses). The branch's own frame
// has its axis along z; the placements into the joint frame are per class:
// end (x + LateralOffset, y + AxialOffset, z), side (x, y + RadialOffset, z),
// inside turned half a turn about y first: (LateralOffset - x, y + AxialOffset, -z).
#include "modules/branch/elbowbranch.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

ElbowHit elbowbranch_hit(const ElbowBranchParams& p, float r, float rho, float a)
{
    const float R = p.R;
    ElbowHit h{0.0f, 0.0f, 0.0f, true};
    if (p.variant == ElbowVariant::Side) {
        h.x = r * std::sin(a);
        h.y = p.radialOffset + r * std::cos(a);
        // The line's distance from the bend's axis, then from the tube's centre circle.
        const float d = std::sqrt(h.x * h.x + (h.y + R) * (h.y + R)) - R;
        if (!(std::fabs(d) > std::fabs(rho))) {
            h.z = std::sqrt(rho * rho - d * d);
            h.missed = false;
        }
        return h;
    }
    const bool inside = p.variant == ElbowVariant::Inside;
    h.x = inside ? p.lateralOffset - r * std::sin(a) : p.lateralOffset + r * std::sin(a);
    h.y = p.axialOffset + r * std::cos(a);
    if (std::fabs(h.x) > rho || h.y > rho)
        return h;
    // The half-width of the tube's section at x, on the outer or the inner wall.
    const float A = std::sqrt(rho * rho - h.x * h.x);
    const float C = inside ? R - A : R + A;
    if (std::fabs(R + h.y) > std::fabs(C))
        return h;
    h.z = std::sqrt(C * C - (R + h.y) * (R + h.y));
    h.missed = false;
    return h;
}

int elbowbranch_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float angle, int, int,
                        unsigned flags)
{
    const ElbowHit h = elbowbranch_hit(elbowbranch_params(joint), radius1, radius2, angle);
    // The line is kept (the depth 0 closes it), but the user is told the
    // template is not all a cut; single-point passes (flag 0x10) post nothing.
    if (h.missed && !(flags & 0x10u))
        joint->addMessage(static_cast<int>(ML_WARNING_ALL), "Some regions of the pipes do not intersect.");
    out->x = h.x;
    out->y = h.y;
    out->z = h.z;
    out->param = angle;
    out->radius = radius1;
    out->angle = angle;
    return 0;
}

int elbowbranch_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    const ElbowBranchParams& p = elbowbranch_params(joint);
    CutPoint local = *p3d;
    switch (p.variant) {
    case ElbowVariant::Side:
        local.y = p3d->y - p.radialOffset;
        break;
    case ElbowVariant::End:
        local.x = p3d->x - p.lateralOffset;
        local.y = p3d->y - p.axialOffset;
        break;
    case ElbowVariant::Inside:
        local.x = -(p3d->x - p.lateralOffset);
        local.y = p3d->y - p.axialOffset;
        local.z = -p3d->z;
        break;
    }
    local.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&local, flat);
    return 0;
}

namespace {

// A branch-frame point placed into the joint frame.
void place(const ElbowBranchParams& p, CutPoint* pt)
{
    switch (p.variant) {
    case ElbowVariant::Side:
        pt->y += p.radialOffset;
        break;
    case ElbowVariant::End:
        pt->x += p.lateralOffset;
        pt->y += p.axialOffset;
        break;
    case ElbowVariant::Inside:
        pt->x = p.lateralOffset - pt->x;
        pt->y += p.axialOffset;
        pt->z = -pt->z;
        break;
    }
}

}  // namespace

int elbowbranch_do3dpoint(JointWindow* joint, CutPoint* out, int, float radius, float axial, float angle)
{
    out->x = radius * std::sin(angle);
    out->y = radius * std::cos(angle);
    out->z = axial;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    place(elbowbranch_params(joint), out);
    return 0;
}

int elbowbranch_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius,
                        float radius, unsigned flags)
{
    p3d->z = flat->x;
    p3d->radius = radius;
    p3d->param = flat->param;
    if (component != 0)
        return 0;
    const float a = flat->y / flatRadius;
    p3d->x = radius * std::sin(a);
    p3d->y = radius * std::cos(a);
    p3d->angle = a;
    if (!(flags & 1u))
        place(elbowbranch_params(joint), p3d);
    return 0;
}

int elbowbranch_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    kit_genpath(joint, what, component, set, count, elbowbranch_genpath3d, elbowbranch_genpath2d);
    return 0;
}

int elbowbranch_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const ElbowBranchParams& p = elbowbranch_params(joint);
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    if (elbowbranch_construction(joint, &entry, component, 0) != 0)
        return 0;
    CutRadii radii;
    radii.outside = p.ro;
    radii.inside = p.ri;
    // Only the elbow's outside surface is modelled.
    radii.mateOutside = p.rho;
    radii.mateInside = p.rho;
    const float ro = p.ro, rho = p.rho;  // the record may be read again while sweeping
    construction_genpath3d(joint, entry, set, component, 0, radii, count, 0);
    return joint->paths.computeQuadrants(ro, rho, 0, 0, 0.0f, 0);
}

int elbowbranch_genpath2d(JointWindow* joint, int component, int set)
{
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    if (elbowbranch_construction(joint, &entry, component, 0) != 0)
        return 0;
    const ElbowBranchParams& p = elbowbranch_params(joint);
    const bool inside = p.variant == ElbowVariant::Inside;
    // The inside line too is drawn on the template wrapped round the outside.
    construction_genpath2d(joint, entry, set, component, 0, p.ro, REVERSED_FROM_POINTS);
    if (inside)
        for (int kind : {TEMPLATE_OUTSIDE, TEMPLATE_INSIDE, TEMPLATE_OUTLINE})
            if (CutPath* line = joint->paths.templatePath(set, component, 0, kind))
                line->reversed = 0;
    return 0;
}
