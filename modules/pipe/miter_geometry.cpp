// The miter's points and lines. The pipe lies along z with its end at the
// origin; the cut is the plane z = y cot(theta / 2) through the x axis, the
// same for both pieces.
#include "modules/pipe/miter.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

int miter_dopoint(JointWindow* joint, CutPoint* out, float radius1, float, float angle, int, int, unsigned)
{
    const float theta = miter_params(joint).theta;
    out->x = radius1 * std::sin(angle);
    out->y = radius1 * std::cos(angle);
    // A straight run (180 degrees exactly) is cut square.
    out->z = theta == GEOM_PI ? 0.0f : out->y / std::tan(theta / 2.0f);
    out->param = angle;
    out->radius = radius1;
    out->angle = angle;
    return 0;
}

int miter_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(p3d, flat);
    return 0;
}

int miter_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    if (ShapeParams* shape = joint->shape(component))
        shape->makePoint(out, radius, axial, angle);
    return 0;
}

int miter_mapto3d(JointWindow*, CutPoint* p3d, const CutPoint* flat, int, float flatRadius, float radius,
                  unsigned)
{
    return kit_pipe_mapto3d(p3d, flat, flatRadius, radius);
}

int miter_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, miter_genpath3d, miter_genpath2d);
}

int miter_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const MiterParams& p = miter_params(joint);
    CutRadii radii;
    radii.outside = p.od * 0.5f;
    radii.inside = radii.outside - p.wall;
    // Both pieces are the same pipe: it mates with itself.
    radii.mateOutside = radii.outside;
    radii.mateInside = radii.inside;
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    miter_construction(joint, &entry, component, 0);
    construction_genpath3d(joint, entry, set, component, 0, radii, count, 0);
    joint->paths.computeQuadrants(radii.outside, radii.outside, component, 0, 0.0f, 0);
    return 0;
}

int miter_genpath2d(JointWindow* joint, int component, int set)
{
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    miter_construction(joint, &entry, component, 0);
    construction_genpath2d(joint, entry, set, component, 0, miter_params(joint).od * 0.5f, component == 1 ? 1 : 0);
    return 0;
}
