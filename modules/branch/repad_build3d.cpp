// The pad's 3D scene: the pad as it lies on the header (component 1), the
// hidden joint's branch pipe, and a plain tube for the header pipe over the
// pad's length; exploding slides the pad out along the branch.
#include "modules/branch/repad.h"

#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/bounds.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "model3d/primitives.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

inline constexpr int PAD_MESH = 1, HEADER_MESH = 2;
inline constexpr int HEADER_COLOUR = static_cast<int>(0xFFDCDCDCu);

// The pad's outer edge on the header: x axial, y along the arc; all zero
// when it has no point.
Bounds outerEdge(JointWindow* joint)
{
    const CutPath* edge = joint->paths.templatePath(PS_DISP, 1, 1, 0);
    Bounds b;
    if (edge->count() == 0)
        return b;
    b.reset();
    edge->extendBounds(&b);
    return b;
}

// A pad label: at the flat point taken to the pad's outside, reading along
// the header (sense 1 or -1) in the plane that touches the pad there.
KitLabel padLabel(JointWindow* joint, const char* text, float x, float y, float sense, float size)
{
    const float outside = repad_params(joint).ro;
    CutPoint flat, space;
    flat.x = x;
    flat.y = y;
    joint->mapTo3D(&space, &flat, 1, outside, outside, 0);
    const float alpha = angle_near(nullptr, space.x, space.y, 0.0f);
    return KitLabel{text,
                    {space.x, space.y, space.z},
                    {0.0f, 0.0f, sense},
                    {sense * std::cos(-alpha), sense * std::sin(-alpha), 0.0f},
                    size,
                    2};
}

}  // namespace

void repad_build3d(JointWindow* joint, WPARAM wParam)
{
    const RepadParams p = repad_params(joint);  // a copy: the hidden joint's build reads records too
    const float D = p.headerOD;
    float low = -D, high = D;
    kit_build_wall(joint, wParam, 1, &low, &high, 0, 0);

    JointWindow* hidden = repad_hidden_joint(joint);
    const Bounds B = outerEdge(joint);
    const std::string padName = joint->componentName(0);
    const float middle = (B.minX + B.maxX) / 2.0f;
    const KitLabel padLabels[] = {
        padLabel(joint, padName.c_str(), middle, B.minY + D / 8.0f, 1.0f, D / 2.0f),
        padLabel(joint, padName.c_str(), middle, B.maxY - D / 8.0f, -1.0f, D / 2.0f),
    };
    kit_annotate_labels(joint, PAD_MESH, padLabels, 2);
    const CutPoint explode = vector3(0.0f, 2.0f * D * std::sin(p.theta), 2.0f * D * std::cos(p.theta));
    kit_add_part(joint, PAD_MESH, &explode);

    if (hidden) {
        // The branch pipe as the hidden joint builds it, shown from its scene.
        SendMessageA(hidden->hwndDialog, WM_USER_DECLARERENDERPATHS, 1, 1);
        hidden->build3D(1, 1);
        joint->scene.addPart(&hidden->scene, 1, p.units.c_str(), nullptr, PART_SOLID);
    }

    const CutPoint P1 = vector3(0.0f, 0.0f, B.minX - D / 4.0f);
    const CutPoint P2 = vector3(0.0f, 0.0f, B.maxX + D / 4.0f);
    if (hidden) {
        const std::string headerName = hidden->componentName(0);
        const float z = P2.z - D / 10.0f;
        const KitLabel headerLabels[] = {
            {headerName.c_str(), {-D / 2.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, D / 2.0f, 1},
            {headerName.c_str(), {D / 2.0f, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, D / 2.0f, 0},
        };
        kit_annotate_labels(joint, HEADER_MESH, headerLabels, 2);
    }
    model3d_addtube(&joint->scene, HEADER_MESH, P1, P2, D, HEADER_COLOUR, settings_resolution());
    kit_add_part(joint, HEADER_MESH, nullptr);
}
