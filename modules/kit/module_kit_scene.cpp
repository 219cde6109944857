// The parts of a module's 3D build that do not depend on the module.
#include "modules/kit/module_kit.h"

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "model3d/part_builder.h"
#include "model3d/scene_part.h"
#include "model3d/text3d.h"

namespace {

CutPoint pointOf(const float v[3])
{
    // Only the coordinates are filled in; param, radius and angle are left as CutPoint sets them
    // up.
    CutPoint p;
    p.x = v[0];
    p.y = v[1];
    p.z = v[2];
    return p;
}

}  // namespace

int kit_annotate()
{
    // Reduces the setting to 0 or 1; only the value 1 turns annotation on, so 2 counts as off.
    return parse_int(settings_text("Annotate")) == 1 ? 1 : 0;
}

int kit_build_wall(JointWindow* joint, WPARAM wParam, int component, float* start, float* end, int startOption,
                   int endOption)
{
    // The resolution comes from the settings at the time of the call, and start and end go on as
    // pointers, so the builder works on the caller's own values.
    return model3d_buildpart(joint, static_cast<int>(wParam), component, settings_resolution(), nullptr, start, end,
                             startOption, endOption, 0);
}

ScenePart* kit_add_part(JointWindow* joint, int mesh, const CutPoint* explode)
{
    return joint->scene.addPart(mesh, joint->getS("Units"), explode, PART_SOLID);
}

void kit_annotate_labels(JointWindow* joint, int mesh, const KitLabel* labels, int count)
{
    // With annotation off it leaves before any text writer is set up, so callers need not test the
    // setting themselves.
    if (!kit_annotate())
        return;
    // One writer, bound to the joint and mesh once, draws the whole list.
    Text3D writer;
    writer.init(joint, mesh);
    for (int i = 0; i < count; ++i) {
        const KitLabel& l = labels[i];
        writer.drawText(l.text, pointOf(l.origin), pointOf(l.u), pointOf(l.v), l.size, 0.0f, l.align,
                        KIT_LABEL_COLOUR);
    }
}
