// The rolling offset's points and lines. Every cut lies on the bisector
// plane of the pipe axis z and the travel direction T / L: the surface line
// of the pipe about z at angle a' meets that plane through the first joint,
// and the travel's second cut is the same ellipse moved by T. The ellipse
// lies on both cylinders, so one point function serves every cut.
#include "modules/pipe/offset.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

// The unit normal of the bisector plane: v x u with v = z x T and u = T / L - z.
CutPoint bisectorNormal(const OffsetParams& p)
{
    const CutPoint v = vector3(-p.set, p.roll, 0.0f);
    CutPoint u;
    u.unit(vector3(p.roll / p.length, p.set / p.length, p.run / p.length - 1.0f));
    CutPoint n;
    n.unit(cross3(v, u));
    return n;
}

}  // namespace

void offset_travel_to_joint(const OffsetParams& p, CutPoint* point)
{
    point->rotateZ(*point, -p.alpha);
    point->rotateY(*point, p.beta);
    point->rotateZ(*point, p.alpha);
}

void offset_joint_to_travel(const OffsetParams& p, CutPoint* point)
{
    point->rotateZ(*point, -p.alpha);
    point->rotateY(*point, -p.beta);
    point->rotateZ(*point, p.alpha);
}

void offset_turn_ends(CutPoint* point)
{
    point->rotateY(*point, GEOM_PI);  // the float pi: not exactly (-x, y, -z)
}

int offset_dopoint(JointWindow* joint, CutPoint* out, float radius1, float, float angle, int component, int end,
                   unsigned)
{
    const OffsetParams& p = offset_params(joint);
    const bool odd = (end & 1) != 0;
    float a = component != OFFSET_TRAVEL ? -angle : angle;
    if (odd)
        a = -a;
    const float x = radius1 * std::sin(a), y = radius1 * std::cos(a);
    const CutPoint P0 = vector3(x, y, -1.0f), P1 = vector3(x, y, 0.0f);
    CutPoint hit;
    line_plane_intersect(&hit, P0, P1, vector3(0.0f, 0.0f, 0.0f), bisectorNormal(p));
    out->x = hit.x;
    out->y = hit.y;
    out->z = hit.z;
    out->angle = angle;
    if (odd) {
        out->x += p.roll;
        out->y += p.set;
        out->z += p.run;
        out->angle = -angle;
    }
    out->param = angle;
    out->radius = radius1;
    return 0;
}

int offset_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    CutPoint own = *p3d;
    if (component == OFFSET_TRAVEL)
        offset_joint_to_travel(offset_params(joint), &own);
    else
        offset_turn_ends(&own);
    own.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&own, flat);
    return 0;
}

int offset_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    out->x = radius * std::sin(angle);
    out->y = radius * std::cos(angle);
    out->z = axial;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    if (component == OFFSET_TRAVEL)
        offset_travel_to_joint(offset_params(joint), out);
    else
        offset_turn_ends(out);
    return 0;
}

int offset_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius,
                   float radius, unsigned flags)
{
    kit_pipe_mapto3d(p3d, flat, flatRadius, radius);
    if ((flags & 1u) != 0)  // bit 0: stay in the component's own frame
        return 0;
    if (component == OFFSET_TRAVEL)
        offset_travel_to_joint(offset_params(joint), p3d);
    else if (component == OFFSET_ENDS)
        offset_turn_ends(p3d);
    return 0;
}

int offset_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, offset_genpath3d, offset_genpath2d);
}

int offset_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const OffsetParams p = offset_params(joint);  // a copy: the sweep reads the record again
    CutRadii radii;
    radii.outside = p.radius;
    radii.inside = p.insideRadius;
    // Every cut mates the pipe with the same pipe.
    radii.mateOutside = radii.outside;
    radii.mateInside = radii.inside;
    for (int end = 0; end < 2; ++end) {
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        offset_construction(joint, &entry, component, end);
        construction_genpath3d(joint, entry, set, component, end, radii, count, 0);
        // The second end pipe is the first turned half round about the bend
        // plane's normal: its first mark lies at joint azimuth -2 alpha',
        // where the travel's second-end marks, swept the other way, start.
        float start = 0.0f;
        if (component == OFFSET_TRAVEL && end == 1)
            start = 2.0f * angle_near(nullptr, p.set, p.roll, 0.0f);
        joint->paths.computeQuadrants(radii.outside, radii.outside, component, end, start, 0);
    }
    return 0;
}

namespace {

// The offset knows two outline codes, the near and the far merge; any other
// (the bevel cut's copy code among them) leaves the outline as it was.
int offsetOutline(int outlineOp, CutPath* out, const CutPath* first, const CutPath* second)
{
    if (outlineOp != OUTLINE_MERGE_NEAR && outlineOp != OUTLINE_MERGE_FAR)
        return 0;
    return construction_outline(outlineOp, out, first, second);
}

}  // namespace

int offset_genpath2d(JointWindow* joint, int component, int set)
{
    const float flatRadius = offset_params(joint).radius;
    const int ends = component == OFFSET_TRAVEL ? 2 : 1;
    for (int end = 0; end < ends; ++end) {
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        offset_construction(joint, &entry, component, end);
        // The travel's second lines are turned round to run the way of its first.
        construction_genpath2d(joint, entry, set, component, end, flatRadius, 0, offsetOutline, end == 1);
    }
    return 0;
}
