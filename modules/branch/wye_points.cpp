// The wye's points. Each pipe lies along z of its own frame, its cut end at
// the joint's centre; the axes of all the pipes lie in the frame's y-z plane.
// A pipe's cut is the larger depth of the two planes through the x axis that
// halve the angles to its neighbours. The crotch post is a cylinder about
// the x axis.
#include "modules/branch/wye.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

// The depth at height y of the plane through the x axis whose half-angle to
// the pipe's axis is h; a plane square to the axis is at depth 0.
float planeDepth(float y, float h)
{
    return h == GEOM_HALF_PI ? 0.0f : y / std::tan(h);
}

// The larger of the two depths, the first on a tie.
float deeper(float first, float second)
{
    return second > first ? second : first;
}

}  // namespace

int wye_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float angle, int component, int,
                unsigned)
{
    const WyeParams& p = wye_params(joint);
    const float t = p.theta;
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float x = s * radius1;
    const float y = c * radius1;
    const float againstTrunk = planeDepth(y, (GEOM_PI + t) / 2.0f);
    // The branch meets the trunk and the other branch; the trunk (and the
    // plates, which take the trunk's cut as their base) the two branches.
    float z = component == 1 ? deeper(againstTrunk, planeDepth(y, t))
                             : deeper(againstTrunk, planeDepth(y, (GEOM_PI - t) / 2.0f));
    if (p.cls == WyeClass::Plate) {
        const float post = p.postDiam / 2.0f;
        const float height = c * radius2;
        int tag = 1;
        if (std::fabs(height) <= post) {
            const float onPost = std::sqrt(post * post - height * height);
            if (onPost > z) {
                z = onPost;
                tag = 5;
            }
        }
        out->tag = tag;
    }
    out->x = x;
    out->y = y;
    out->z = z;
    out->param = angle;
    out->radius = radius1;
    out->angle = angle;
    return 0;
}

int wye_do3dpoint(JointWindow*, CutPoint* out, int, float radius, float axial, float angle)
{
    out->x = std::sin(angle) * radius;
    out->y = std::cos(angle) * radius;
    out->z = axial;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    return 0;
}

int wye_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    CutPoint copy;
    copy.x = p3d->x;
    copy.y = p3d->y;
    copy.z = p3d->z;
    copy.param = p3d->param;
    copy.radius = p3d->radius;
    copy.angle = p3d->angle;
    copy.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&copy, flat);
    return 0;
}

int wye_mapto3d(JointWindow*, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius, float radius,
                unsigned)
{
    if (component <= 1)
        return kit_pipe_mapto3d(p3d, flat, flatRadius, radius);
    // A plate lies in the plane y = -radius of its own frame.
    p3d->x = flat->y;
    p3d->y = -radius;
    p3d->z = flat->x;
    p3d->param = flat->param;
    p3d->radius = radius;
    p3d->angle = flat->y;
    return 0;
}
