// The pad's point functions: a point of the plane at half the branch angle
// through the header's axis (the pad makes its hole lines through its
// hidden joint, so the host's sweeps rarely ask for it), the template point
// wrapped round a radius, and the component's own surface for the rest.
#include "modules/branch/repad.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

int repad_dopoint(JointWindow* joint, CutPoint* out, float radius1, float, float sweepAngle, int, int, unsigned)
{
    const float theta = repad_params(joint).theta;
    out->x = radius1 * std::sin(sweepAngle);
    out->y = radius1 * std::cos(sweepAngle);
    out->z = theta == GEOM_PI ? 0.0f : out->y / std::tan(theta / 2.0f);
    out->param = sweepAngle;
    out->radius = radius1;
    out->angle = sweepAngle;
    return 0;
}

int repad_mapto3d(JointWindow*, CutPoint* p3d, const CutPoint* flat, int, float flatRadius, float radius, unsigned)
{
    return kit_pipe_mapto3d(p3d, flat, flatRadius, radius);
}

int repad_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(p3d, flat);
    return 0;
}

int repad_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    if (ShapeParams* shape = joint->shape(component))
        shape->makePoint(out, radius, axial, angle);
    return 0;
}
