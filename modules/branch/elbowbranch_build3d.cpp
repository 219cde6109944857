// The elbow branch's 3D scene: the branch wall trimmed by its cut lines
// (part 0) and the elbow's wall, a torus segment about its bend axis
// (part 1), placed per class.
#include "modules/branch/elbowbranch.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "model3d/primitives.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"

ElbowArc elbowbranch_elbow_arc(const ElbowBranchParams& p)
{
    if (p.variant != ElbowVariant::Side)
        // A branch that reaches beyond the bend's axis needs the half ring.
        return {0.0f, p.mainOD / 2.0f - p.R > p.axialOffset ? GEOM_PI : GEOM_HALF_PI};
    ElbowArc arc{0.0f, GEOM_HALF_PI};
    if (p.mainOD * std::sqrt(2.0f) / 2.0f > p.radialOffset + p.R)
        arc = {-GEOM_PI / 4.0f, 3.0f * GEOM_PI / 4.0f};
    if (p.mainOD / 2.0f - p.radialOffset > p.R)
        arc = {0.0f, GEOM_TWO_PI};  // the whole ring
    return arc;
}

void elbowbranch_build3d(JointWindow* joint, WPARAM wParam)
{
    const ElbowBranchParams p = elbowbranch_params(joint);  // a copy: the builders may re-read the record
    const float D = p.mainOD;
    const bool side = p.variant == ElbowVariant::Side;
    const bool inside = p.variant == ElbowVariant::Inside;

    // The branch's drawn length and the distance it moves when exploded.
    const float length = side ? D : inside ? D / 2.0f : 1.5f * D;
    CutPoint explode;
    explode.z = side ? D : inside ? -0.75f * D : 1.5f * D;
    float z0 = 0.0f, z1 = length;
    kit_build_wall(joint, wParam, 0, &z0, &z1, 0, 0);
    ScenePart* branch = kit_add_part(joint, 0, &explode);

    // The component's name on both sides of the branch, reading back from its cut end.
    const std::string name = joint->componentName(0);
    const float along = side ? p.radialOffset : p.axialOffset;
    const float across = side ? 0.0f : p.lateralOffset;
    const int k = inside ? 0 : 1;
    const float z = inside ? -(z1 - D / 10.0f) : z1 - D / 10.0f;
    const KitLabel labels[] = {
        {name.c_str(), {across - D / 2.0f, along, z}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, D / 2.0f, 8 + k},
        {name.c_str(), {across + D / 2.0f, along, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, D / 2.0f,
         8 + (1 - k)},
    };
    kit_annotate_labels(joint, 0, labels, 2);

    // The elbow's wall: a torus segment of the arc about its bend axis.
    const ElbowArc arc = elbowbranch_elbow_arc(p);
    joint->scene.clearMesh(1);  // grows the mesh list to hold it
    model3d_addcylinder(&joint->scene, 1, p.R, p.elbowOD, arc.start, arc.end);
    ScenePart* elbow = kit_add_part(joint, 1, nullptr);
    if (side) {
        elbow->addRotate(-GEOM_PI / 4.0f, 0.0f, 0.0f);
        elbow->addRotate(0.0f, GEOM_HALF_PI, 0.0f);
    }
    elbow->addTranslate(0.0f, -p.R, 0.0f);
    if (inside) {
        branch->addRotate(0.0f, 0.7f * GEOM_HALF_PI, 0.0f);
        elbow->addRotate(0.0f, 0.7f * GEOM_HALF_PI, 0.0f);
    }
}
