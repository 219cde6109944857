// The end cap's points and lines. The pipe lies along z with its end toward
// -z; the cap is the cylinder x^2 + z^2 = Rc^2 about the y axis, and the
// pipe's end sits on its underside. A cut point is where the pipe's surface
// line at sweep angle a reaches the cap; the pipe unrolls it by a, the cap
// by the angle round its own axis.
#include "modules/pipe/endcap.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

// Flags of the single points the sweep and the quadrants ask for.
constexpr unsigned SINGLE_POINT = 0x50;
// The step length of a sweep follows the pipe radius of the line.
constexpr unsigned STEP_BY_RADIUS1 = 0x400;

float flatRadiusOf(const EndcapParams& p, int component)
{
    return component == ENDCAP_PIPE ? p.od * 0.5f : p.capOd * 0.5f;
}

}  // namespace

int endcap_dopoint(JointWindow*, CutPoint* out, float radius1, float radius2, float angle, int component, int,
                   unsigned)
{
    out->x = radius1 * std::sin(angle);
    out->y = radius1 * std::cos(angle);
    // A surface line of the pipe that passes beside the cap misses it.
    out->z = std::fabs(out->x) > radius2 ? 0.0f : -std::sqrt(radius2 * radius2 - out->x * out->x);
    out->param = angle;
    if (component == ENDCAP_CAP) {
        out->radius = radius2;
        out->angle = angle_near(nullptr, out->x, -out->z, 0.0f);  // round the cap's axis, 0 at its bottom
    } else {
        out->radius = radius1;
        out->angle = angle;
    }
    return 0;
}

int endcap_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    CutPoint own = *p3d;
    if (component != ENDCAP_PIPE) {
        // A quarter turn about x brings the cap's axis onto the template axis.
        own.y = -p3d->z;
        own.z = p3d->y;
    }
    own.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&own, flat);
    return 0;
}

int endcap_do3dpoint(JointWindow*, CutPoint* out, int component, float radius, float axial, float angle)
{
    out->x = radius * std::sin(angle);
    out->param = angle;
    out->radius = radius;
    // The angle is the one round the component's own axis for the cap too,
    // so that the template maps the point back where it came from.
    out->angle = angle;
    if (component == ENDCAP_CAP) {
        out->y = axial;
        out->z = -radius * std::cos(angle);
    } else {
        out->y = radius * std::cos(angle);
        out->z = axial;
    }
    return 0;
}

int endcap_mapto3d(JointWindow*, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius, float radius,
                   unsigned flags)
{
    const float b = flat->y / flatRadius;
    p3d->x = radius * std::sin(b);
    p3d->radius = radius;
    p3d->angle = b;
    if (component == ENDCAP_PIPE || (flags & 1u) != 0) {  // bit 0: the component's own frame
        p3d->z = flat->x;
        p3d->y = radius * std::cos(b);
    } else {
        p3d->y = flat->x;
        p3d->z = -radius * std::cos(b);
    }
    return 0;
}

int endcap_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, endcap_genpath3d, endcap_genpath2d);
}

int endcap_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const EndcapParams& p = endcap_params(joint);
    CutRadii radii;
    radii.outside = p.od * 0.5f;
    radii.inside = radii.outside - p.wall;
    radii.mateOutside = p.capOd * 0.5f;
    radii.mateInside = radii.mateOutside - p.capWall;
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    endcap_construction(joint, &entry, component, 0);
    construction_genpath3d(joint, entry, set, component, 0, radii, count, STEP_BY_RADIUS1);
    joint->paths.computeQuadrants(radii.outside, radii.mateOutside, component, 0, 0.0f, 0);
    // Quadrant point 0 is the pipe's bottom line's point at depth R.
    CutPoint first;
    endcap_dopoint(joint, &first, 0.0f, radii.outside, 0.0f, component, 0, SINGLE_POINT);
    joint->paths.set3DQuadrant(&first, component, 0, 0);
    return 0;
}

int endcap_genpath2d(JointWindow* joint, int component, int set)
{
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    endcap_construction(joint, &entry, component, 0);
    construction_genpath2d(joint, entry, set, component, 0, flatRadiusOf(endcap_params(joint), component), 0,
                           endcap_outline);
    return 0;
}
