// The branch's point functions. Joint space: the header's axis is z; the
// branch axis lies in the plane x = Offset with direction (0, sin t, cos t)
// and crosses y = 0 at z = 0. A cut point lies where the line of the branch
// surface at branch angle a (parallel to the branch axis) meets the header
// cylinder; the interference folds the part of the notched pipe that passes
// beside the primary pipe onto the primary's far side.
#include "modules/branch/branch.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

inline constexpr unsigned QUIET_POINT = 0x10;  // the caller posts nothing for a miss
inline constexpr int MISS_WARNING = static_cast<int>(0xFFFF0000u);

// z of the point at height y on the branch line at angle a, radius r2.
float branchZ(float y, float a, float r2, float theta)
{
    const float t = std::tan(theta);
    return ((y - std::cos(theta) * std::cos(a) * r2) - std::sin(theta) * std::cos(a) * r2 * t) / t;
}

float shapeRadius(JointWindow* joint, int component)
{
    ShapeParams* s = joint->shape(component);
    return s ? s->radius1 : 0.0f;
}

// The notch: the sweep angle a mapped so that the part of the circle
// beside the primary pipe is laid along its far side.
void notchPoint(CutPoint* out, float r1, float r2, float a, float offset, float theta, float x)
{
    const float phi0 = offset >= 0.0f ? std::asin((r1 - offset) / r2) : std::asin(-(r1 + offset) / r2);
    float k = -phi0 == GEOM_HALF_PI ? 1e9f : (GEOM_PI - 2.0f * phi0) / (GEOM_PI + 2.0f * phi0);
    const float kk = x < -r1 ? 1.0f / k : k;
    const float c = std::fabs(a) <= GEOM_HALF_PI ? phi0 : GEOM_PI - phi0;
    float d = a - c;
    while (d > GEOM_PI)
        d -= GEOM_TWO_PI;
    while (d < -GEOM_PI)
        d += GEOM_TWO_PI;
    const float a2 = c - d / kk;
    const float x2 = r2 * std::sin(a2) + offset;
    const float q = r1 * r1 - x2 * x2;
    const float y = q <= 0.0f ? 0.0f : -std::sqrt(q);
    out->x = x2;
    out->y = y;
    out->z = branchZ(y, a2, r2, theta);
    out->param = a;
}

}  // namespace

int branch_dopoint(JointWindow* joint, CutPoint* out, float r1, float r2, float a, int component, int end,
                   unsigned flags)
{
    const BranchParams& p = branch_params(joint);
    const float theta = p.theta;
    const float offset = p.offset;
    const BranchClass cls = p.cls;
    const bool holeClass = cls == BranchClass::Branch && (p.surface == SURFACE_ON || p.surface == SURFACE_INSIDE_WALL);
    int result = 0;
    const float x = r2 * std::sin(a) + offset;
    if (cls == BranchClass::Interference && std::fabs(x) > r1) {
        notchPoint(out, r1, r2, a, offset, theta, x);
    } else if (const float q = r1 * r1 - x * x; q >= 0.0f) {
        float y = std::sqrt(q);
        if ((end & 0xF) == 1)
            y = -y;
        out->x = x;
        out->y = y;
        out->z = branchZ(y, a, r2, theta);
        out->param = a;
    } else {
        // The line passes beside the header: the point stays on the branch,
        // a little before the crossing, so that the line stays closed.
        const float rb = shapeRadius(joint, 1);
        float t0 = -rb / std::tan(theta);
        if (theta > GEOM_HALF_PI)
            t0 = -t0;
        const float rc = r2 * std::cos(a);
        out->x = x;
        out->y = rc * std::cos(theta) + t0 * std::sin(theta);
        out->z = -rc * std::sin(theta) + t0 * std::cos(theta);
        out->param = a;
        ShapeParams* branchShape = joint->shape(1);
        const bool hole = holeClass && (r1 <= shapeRadius(joint, 0) - 0.0001f || r2 <= shapeRadius(joint, 1) - 0.0001f ||
                                        (branchShape && branchShape->thickness == 0.0f));
        result = MISS_WARNING + (hole && component == 0 ? 1 : 0);
        if (!(flags & QUIET_POINT)) {
            if (hole && component == 0) {
                joint->addMessage(1, "");
                joint->addMessage(MISS_WARNING, "Header pipe hole not generated.");
            }
            joint->addMessage(MISS_WARNING, "Some regions of the pipes do not intersect.");
        }
    }
    if (component == 0) {
        out->radius = r1;
        out->angle = angle_near(nullptr, out->x, out->y, 0.0f);
    } else {
        out->radius = r2;
        out->angle = angle_near(nullptr, out->x - offset, out->y * std::cos(theta) - out->z * std::sin(theta), 0.0f);
    }
    return result;
}

int branch_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    const BranchParams& p = branch_params(joint);
    CutPoint own;
    own.x = p3d->x;
    own.y = p3d->y;
    own.z = p3d->z;
    if (component == 1) {
        if (p.thetaDegrees != 0.0f) {
            float rho = 0.0f, psi = 0.0f;
            to_polar(&rho, &psi, p3d->z, p3d->y);
            from_polar(&own.z, &own.y, rho, psi - p.theta);
        }
        own.x = p3d->x - p.offset;
    }
    own.param = p3d->param;
    own.radius = p3d->radius;
    own.angle = angle_near(nullptr, own.x, own.y, p3d->angle);
    own.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&own, flat);
    return 0;
}

int branch_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    if (component == 0) {
        out->x = radius * std::sin(angle);
        out->y = radius * std::cos(angle);
        out->z = axial;
        out->param = angle;
        return 0;
    }
    const BranchParams& p = branch_params(joint);
    const float rc = radius * std::cos(angle);
    out->z = axial * std::cos(p.theta) - rc * std::sin(p.theta);
    out->y = rc * std::cos(p.theta) + axial * std::sin(p.theta);
    out->x = radius * std::sin(angle) + p.offset;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    return 0;
}

int branch_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius,
                   float radius, unsigned flags)
{
    const float r = radius != 0.0f ? radius : flat->radius;
    kit_pipe_mapto3d(p3d, flat, flatRadius, r);
    if (component == 1 && !(flags & 1)) {
        const BranchParams& p = branch_params(joint);
        const float z = p3d->z, y = p3d->y;
        p3d->z = z * std::cos(p.theta) - y * std::sin(p.theta);
        p3d->y = y * std::cos(p.theta) + z * std::sin(p.theta);
        p3d->x += p.offset;
    }
    return 0;
}
