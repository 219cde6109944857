// The quad that shows a component's axis line.
#include "model3d/axes_labels.h"

#include "geometry/joint_face.h"
#include "model3d/colour_setting.h"
#include "model3d/scene_model.h"

#include <cmath>

namespace {

// How far past the limit an end may lie and still count as within it.
constexpr float kLimitSlack = 1.00001f;

}  // namespace

void model3d_addaxisline(JointFace* joint, int mesh, float b, float d, int plain, const CutPoint& cornerA,
                         const CutPoint& cornerB, const CutPoint& cornerC, const CutPoint& cornerD, float limit,
                         int colour, const float* offset)
{
    SceneModel* scene = joint ? joint->sceneModel() : nullptr;
    if (!scene)
        return;
    if (plain) {
        scene->addQuad(mesh, &cornerD, &cornerC, &cornerA, &cornerB, AXIS_LINE_PLAIN_COLOUR, 0, offset);
        return;
    }
    if (joint->settingInt("Annotate") != 0 && std::fabs(d) <= kLimitSlack * limit &&
        std::fabs(b) <= kLimitSlack * limit)
        colour = model3d_parsecolor(joint->setting("LineColorAxis"));
    scene->addQuad(mesh, &cornerC, &cornerD, &cornerB, &cornerA, colour, 0, offset);
}
