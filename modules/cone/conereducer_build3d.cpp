// The reducer's 3D model: the cone trimmed by both joint planes, pipe 1 with
// the reducer frame's axes, and pipe 2, each a part that moves apart along
// the axis when the view is exploded.
#include "modules/cone/conereducer.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "model3d/axes_labels.h"
#include "modules/kit/module_kit.h"

void conereducer_build3d(JointWindow* joint, WPARAM wParam)
{
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    if (!first || !second)
        return;
    joint->invalidate(PS_DISP, CV_MODEL3D, -1, 0);

    const ShapeParams* cone = joint->shape(1);
    float lo = cone ? -cone->axialOffset : 0.0f;
    float hi = cone ? cone->length - cone->axialOffset : 0.0f;
    kit_build_wall(joint, wParam, 1, &lo, &hi, 2, 2);
    const CutPoint still = vector3(0.0f, 0.0f, 0.0f);
    kit_add_part(joint, 1, &still);

    lo = hi = 0.0f;
    kit_build_wall(joint, wParam, 0, &lo, &hi, 0, 0);
    const float axes = static_cast<float>(0.65 * conereducer_params(joint).pipe1OD);
    model3d_addaxes(joint, 0, axes, axes / 100.0f, "+Roll", "-", "+Set", "-", "+Run", "-");
    const CutPoint down = vector3(0.0f, 0.0f, -2.0f);
    kit_add_part(joint, 0, &down);

    lo = hi = 0.0f;
    kit_build_wall(joint, wParam, 2, &lo, &hi, 0, 0);
    const CutPoint up = vector3(0.0f, 0.0f, 2.0f);
    kit_add_part(joint, 2, &up);
}
