// The miter's 3D scene: the pipe wall built once into mesh 0 and shown
// twice, the piece as cut and the mating piece turned into place.
#include "modules/pipe/miter.h"

#include <cmath>
#include <string>

#include "app/joint_window.h"
#include "app/settings.h"
#include "geometry/cut_point.h"
#include "model3d/part_builder.h"
#include "model3d/scene_part.h"
#include "model3d/text3d.h"
#include "modules/pipe/module_kit.h"

namespace {

constexpr float PI_F = 3.1415927f;

CutPoint vec(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// The component's name on both sides of the pipe near its cut end.
void writeLabels(JointWindow* joint, float diameter, float axialEnd)
{
    const std::string name = joint->componentName(0);
    Text3D text;
    text.init(joint, 0);
    const float size = diameter * 0.5f;
    const float z = axialEnd - diameter / 10.0f;
    text.drawText(name.c_str(), vec(-diameter / 2.0f, 0.0f, z), vec(0.0f, 0.0f, 1.0f), vec(0.0f, 1.0f, 0.0f), size, 0.0f,
                  1, KIT_LABEL_COLOUR);
    text.drawText(name.c_str(), vec(diameter / 2.0f, 0.0f, z), vec(0.0f, 0.0f, -1.0f), vec(0.0f, 1.0f, 0.0f), size, 0.0f,
                  0, KIT_LABEL_COLOUR);
}

}  // namespace

void miter_build3d(JointWindow* joint, WPARAM wParam)
{
    const float theta = joint->getF("Theta") / 180.0f * PI_F;
    const float diameter = joint->getF("MainOD");
    // The direction the parts move apart in when the view is exploded.
    const CutPoint explode = vec(0.0f, -diameter * std::cos(theta / 2.0f), diameter * std::sin(theta / 2.0f));

    float axialStart = 0.0f;
    float axialEnd = diameter;
    model3d_buildpart(joint, static_cast<int>(wParam), 0, settings_resolution(), nullptr, &axialStart, &axialEnd,
                      0, 0, 0);
    if (kit_annotate())
        writeLabels(joint, diameter, axialEnd);

    const char* units = joint->getS("Units");
    joint->scene.addPart(0, units, &explode, 1);
    ScenePart* mate = joint->scene.addPart(0, units, &explode, 1);
    mate->addRotate(0.0f, 0.0f, PI_F);
    mate->addRotate(-theta, 0.0f, 0.0f);
}
