// The miter's 3D scene: the pipe wall built once into mesh 0 and shown
// twice, the piece as cut and the mating piece turned into place.
#include "modules/pipe/miter.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"

void miter_build3d(JointWindow* joint, WPARAM wParam)
{
    const MiterParams& p = miter_params(joint);
    const float theta = p.theta;
    const float diameter = p.od;
    // The parts move apart along the cut plane's normal when the view is exploded.
    CutPoint explode;
    explode.y = -diameter * std::cos(theta / 2.0f);
    explode.z = diameter * std::sin(theta / 2.0f);

    float axialStart = 0.0f;
    float axialEnd = diameter;
    kit_build_wall(joint, wParam, 0, &axialStart, &axialEnd, 0, 0);

    // The component's name on both sides of the pipe, reading back from its cut end.
    const std::string name = joint->componentName(0);
    const float half = diameter / 2.0f;
    const float z = axialEnd - diameter / 10.0f;
    const KitLabel labels[] = {
        {name.c_str(), {-half, 0.0f, z}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, half, 1},
        {name.c_str(), {half, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, half, 0},
    };
    kit_annotate_labels(joint, 0, labels, 2);

    kit_add_part(joint, 0, &explode);
    ScenePart* mate = kit_add_part(joint, 0, &explode);
    mate->addRotate(0.0f, 0.0f, GEOM_PI);
    mate->addRotate(-theta, 0.0f, 0.0f);
}
