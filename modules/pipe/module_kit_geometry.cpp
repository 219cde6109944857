// GenPath and MapTo3D of a pipe module.
#include "modules/pipe/module_kit.h"

#include <cmath>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_point.h"

// Runs a module's path stages and rolls flat template points back onto a pipe. A request other
// than GP_3D or GP_BOTH runs the 2D stage alone.
int kit_genpath(JointWindow* joint, int what, int component, int set, int count, GenPath3DFn stage3d,
                GenPath2DFn stage2d)
{
    if (what == GP_3D)
        return stage3d(joint, component, set, count);
    if (what == GP_BOTH) {
        const int result = stage3d(joint, component, set, count);
        // The 2D stage runs even after a nonzero 3D result, and OR keeps both results.
        return result | stage2d(joint, component, set);
    }
    return stage2d(joint, component, set);
}

int kit_pipe_mapto3d(CutPoint* p3d, const CutPoint* flat, float flatRadius, float radius)
{
    // Arc length over radius gives radians: y 6 on flatRadius 3 is angle 2. flatRadius must not be
    // 0.
    const float a = flat->y / flatRadius;
    p3d->x = radius * std::sin(a);
    p3d->y = radius * std::cos(a);
    p3d->z = flat->x;
    p3d->param = flat->param;
    p3d->radius = radius;
    p3d->angle = a;
    return 0;
}
