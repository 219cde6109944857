// GenPath and MapTo3D of a pipe module, and the partner's lines an outline
// is built against.
#include "modules/kit/module_kit.h"

#include <cmath>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "geometry/cut_point.h"

// Routes path requests to a module's stage functions, wraps flat points onto a pipe, and prepares
// the paths an outline needs from its partner. GP_BOTH runs the 3D stage before the 2D one and ORs
// the results, so a nonzero first result does not stop the second stage.
int kit_genpath(JointWindow* joint, int what, int component, int set, int count, GenPath3DFn stage3d,
                GenPath2DFn stage2d)
{
    if (what == GP_3D)
        return stage3d(joint, component, set, count);
    if (what == GP_BOTH) {
        const int result = stage3d(joint, component, set, count);
        return result | stage2d(joint, component, set);
    }
    return stage2d(joint, component, set);
}

int kit_pipe_mapto3d(CutPoint* p3d, const CutPoint* flat, float flatRadius, float radius)
{
    // The flat y is an arc length, so dividing by a nonzero flatRadius gives radians: y = 3.1416
    // at flatRadius 2 is a quarter turn, landing on x = radius, y = 0.
    const float a = flat->y / flatRadius;
    p3d->x = radius * std::sin(a);
    p3d->y = radius * std::cos(a);
    p3d->z = flat->x;
    p3d->param = flat->param;
    p3d->radius = radius;
    p3d->angle = a;
    return 0;
}

bool kit_partner_lines_ready(JointWindow* joint, int set, int partner)
{
    const int count = set == PS_DISP ? settings_resolution() : 0;
    joint->genPath(GP_3D, 0, set, count);
    joint->genPath(GP_3D, 1, set, count);
    joint->genPath(GP_2D, partner, set, count);
    // The genPath results are ignored; readiness is judged by the messages held for components 0
    // and 1.
    return !joint->messages.find(0, -1, 1) && !joint->messages.find(1, -1, 1);
}
