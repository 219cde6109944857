// The wye's 3D scene: the trunk built once and shown once (the cross's pipe
// four times, a quarter turn apart), the branch built once and shown on both
// sides, and for the crotch plate its two plates and the round post.
#include "modules/branch/wye.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/units.h"
#include "model3d/plate_builder.h"
#include "model3d/primitives.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"

namespace {

constexpr int POST_COLOUR = static_cast<int>(0xFFDCDCDCu);
constexpr int MESH_POST = 7;
constexpr int MESH_POST_MIRROR = 8;
constexpr float THREE_HALF_PI = 4.712389f;
// Text3D alignment of the pipe labels on the -x and +x sides.
constexpr int ALIGN_NEAR_SIDE = 9;
constexpr int ALIGN_FAR_SIDE = 8;

CutPoint at(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// The names of both crotch plates, one label each, and the plates placed.
void buildPlates(JointWindow* joint, WPARAM wParam, const WyeParams& p, int steps, float a, float lo1, float hi1,
                 const CutPoint& origin)
{
    const float r = p.mainID / 2.0f;
    const float h = p.od / 3.0f;
    const std::string name2 = joint->componentName(WYE_PLATE_BRANCH_SIDE);
    const std::string name3 = joint->componentName(WYE_PLATE_TRUNK_SIDE);

    // Plate 2's label stands at the trunk's far cut point turned onto the plate.
    CutPoint tip;
    wye_dopoint(joint, &tip, r, r, GEOM_PI, 0, 0, 0);
    const float g = -(GEOM_PI - a) / 2.0f;
    const float z2 = tip.y * std::sin(g) + tip.z * std::cos(g);
    const KitLabel label2{name2.c_str(),
                          {r + p.plateWidth - 0.7f * p.plateRadius, 0.0f, z2 + p.plateLength - 0.15f * h},
                          {-1.0f, 0.0f, 0.0f},
                          {0.0f, 0.0f, 1.0f},
                          h,
                          0};
    kit_annotate_labels(joint, WYE_PLATE_BRANCH_SIDE, &label2, 1);

    float lo2 = lo1, hi2 = hi1;
    model3d_buildplate(joint, static_cast<int>(wParam), WYE_PLATE_BRANCH_SIDE, steps, nullptr, &lo2, &hi2, 0, 0,
                       0);
    for (int copy = 0; copy < 2; ++copy) {
        ScenePart* part = kit_add_part(joint, WYE_PLATE_BRANCH_SIDE, &origin);
        part->addTranslate(0.0f, p.plateThick / 2.0f, 0.0f);
        part->addRotate((GEOM_PI - a) / 2.0f, 0.0f, 0.0f);
        if (copy == 1)
            part->addRotate(0.0f, 0.0f, GEOM_PI);
    }

    // Plate 3's label stands at the branch's near cut point turned into place.
    wye_dopoint(joint, &tip, r, r, 0.0f, 1, 0, 0);
    const float z3 = -(tip.y * std::sin(a) + tip.z * std::cos(a));
    const KitLabel label3{name3.c_str(),
                          {-r - p.plateWidth + 0.7f * p.plateRadius, 0.0f, z3 - p.crotchLength + 0.15f * h},
                          {1.0f, 0.0f, 0.0f},
                          {0.0f, 0.0f, -1.0f},
                          h,
                          0};
    kit_annotate_labels(joint, WYE_PLATE_TRUNK_SIDE, &label3, 1);

    model3d_buildplate(joint, static_cast<int>(wParam), WYE_PLATE_TRUNK_SIDE, steps, nullptr, &lo2, &hi2, 0, 0, 0);
    const CutPoint below = at(-origin.x, -origin.y, -origin.z);
    kit_add_part(joint, WYE_PLATE_TRUNK_SIDE, &below)->addTranslate(0.0f, p.plateThick / 2.0f, 0.0f);

    if (p.postDiam <= 0.0f)
        return;
    // The post reaches from a quarter inch inside the bore to the plate's width past it.
    const float inset = p.mainID / 2.0f - 0.25f * units_factor("in", p.units.c_str());
    const float reach = p.plateWidth + p.mainID / 2.0f;
    SceneModel* scene = &joint->scene;
    model3d_addtube(scene, MESH_POST, at(inset, 0.0f, 0.0f), at(reach, 0.0f, 0.0f), p.postDiam, POST_COLOUR,
                    steps / 2);
    const CutPoint right = at(p.od, 0.0f, 0.0f);
    kit_add_part(joint, MESH_POST, &right);
    model3d_addtube(scene, MESH_POST_MIRROR, at(-inset, 0.0f, 0.0f), at(-reach, 0.0f, 0.0f), p.postDiam,
                    POST_COLOUR, steps / 2);
    const CutPoint left = at(-p.od, 0.0f, 0.0f);
    kit_add_part(joint, MESH_POST_MIRROR, &left);
}

}  // namespace

void wye_build3d(JointWindow* joint, WPARAM wParam)
{
    const WyeParams p = wye_params(joint);  // a copy: the builders ask the joint again
    const int steps = settings_resolution();
    const float a = p.thetaDegrees / 90.0f * GEOM_PI * 0.5f;
    const float d = p.od;
    const float half = d / 2.0f;

    float lo0 = 0.0f, hi0 = d;
    kit_build_wall(joint, wParam, 0, &lo0, &hi0, 0, 0);
    const float labelZ = hi0 - d / 10.0f;
    const std::string trunk = joint->componentName(0);
    const KitLabel trunkLabels[] = {
        {trunk.c_str(), {-half, 0.0f, labelZ}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, half, ALIGN_NEAR_SIDE},
        {trunk.c_str(), {half, 0.0f, labelZ}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, half, ALIGN_FAR_SIDE},
    };
    kit_annotate_labels(joint, 0, trunkLabels, 2);

    float lo1 = 0.0f, hi1 = d;
    if (p.cls != WyeClass::Cross) {
        kit_build_wall(joint, wParam, 1, &lo1, &hi1, 0, 0);
        // The branch's labels stand as high as the trunk's.
        const std::string branch = joint->componentName(1);
        const KitLabel branchLabels[] = {
            {branch.c_str(), {half, 0.0f, labelZ}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, half, ALIGN_FAR_SIDE},
            {branch.c_str(), {-half, 0.0f, labelZ}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, half, ALIGN_NEAR_SIDE},
        };
        kit_annotate_labels(joint, 1, branchLabels, 2);
    }

    const CutPoint origin = at(0.0f, 0.0f, hi0);
    kit_add_part(joint, 0, &origin);
    if (p.cls == WyeClass::Cross) {
        for (float turn : {GEOM_HALF_PI, GEOM_PI, THREE_HALF_PI})
            kit_add_part(joint, 0, &origin)->addRotate(turn, 0.0f, 0.0f);
        return;
    }
    kit_add_part(joint, 1, &origin)->addRotate(a + GEOM_PI, 0.0f, 0.0f);
    ScenePart* other = kit_add_part(joint, 1, &origin);
    other->addRotate(0.0f, 0.0f, GEOM_PI);
    other->addRotate(GEOM_PI - a, 0.0f, 0.0f);

    if (p.cls == WyeClass::Plate)
        buildPlates(joint, wParam, p, steps, a, lo1, hi1, origin);
}
