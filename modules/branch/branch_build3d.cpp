// The branch's 3D scene: the header wall over the length its cut lines
// reach, the branch wall from its cut to a length past the header, each
// trimmed by its render views; the interference's notched pipe turned
// into place.
#include "modules/branch/branch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"

namespace {

// The axial range of the display set's 3D cut lines named; false when they
// hold no point.
bool cutRange(JointWindow* joint, bool far, float* zmin, float* zmax)
{
    *zmin = 1e8f;
    *zmax = -1e8f;
    struct Line {
        int component, end;
    };
    const Line lines[] = {{1, 0}, {0, 0}, {0, 1}};
    for (const Line& l : lines) {
        if (l.end == 1 && !far)
            continue;
        for (int kind = 0; kind < 2; ++kind)
            for (const CutPoint* pt : joint->paths.cutLine(PS_DISP, l.component, l.end, kind)->points) {
                if (pt->z < *zmin)
                    *zmin = pt->z;
                if (pt->z > *zmax)
                    *zmax = pt->z;
            }
    }
    return *zmin <= *zmax;
}

}  // namespace

BranchWalls branch_walls(JointWindow* joint)
{
    const BranchParams& p = branch_params(joint);
    const float D = p.mainOD, B = p.branchOD, theta = p.theta, m = 0.33f * D;
    const bool far = p.cls == BranchClass::Branch &&
                     (p.surface == SURFACE_THROUGH || p.surface == SURFACE_FAR_OUTSIDE_WALL ||
                      p.surface == SURFACE_FAR_INSIDE_WALL);
    BranchWalls w;
    w.header = {0.0f, 0.0f, 1, 1};
    w.branch = {0.0f, 0.0f, 0, 2};
    w.cutLines = cutRange(joint, far, &w.header.start, &w.header.end);
    if (!w.cutLines) {
        // No cut line at all: the extent of a branch crossing the header.
        const float e = (B / std::fabs(std::tan(theta)) + D / std::sin(theta)) / 2.0f;
        w.header.start = w.branch.start = -e;
        w.header.end = w.branch.end = e;
    }
    w.header.start -= m;
    w.header.end += m;
    if (p.cls == BranchClass::Interference) {
        w.branch.end += 0.33f * B;
        w.branch.endOption = 0;
    } else if (p.cls == BranchClass::Plate) {
        // The branch runs from a diameter below the header's axis to past the plates.
        w.branch.start = -B;
        w.branch.end = (B / std::fabs(std::tan(theta)) + D / std::fabs(std::sin(theta))) / 2.0f +
                       (p.plateThick / 2.0f) / std::fabs(std::tan(std::asin(std::sin(theta)) / 2.0f)) + B / 3.0f;
        w.branch.startOption = 0;
        w.branch.endOption = 2;
    } else {
        w.branch.end =
            (B / std::fabs(std::tan(theta)) + D / std::sin(theta)) / 2.0f + B * (0.3f * std::sin(theta) + 0.33f);
        if (p.cls == BranchClass::Branch && p.surface == SURFACE_INSIDE_PIPE) {
            // The branch stands inside the header: its wall starts at the header's axis.
            w.branch.start = 0.0f;
            w.branch.startOption = 1;
        } else {
            w.branch.start = w.header.start;
        }
    }
    return w;
}

void branch_build3d(JointWindow* joint, WPARAM wParam)
{
    const BranchParams p = branch_params(joint);
    const float D = p.mainOD, B = p.branchOD, theta = p.theta;
    const BranchWalls w = branch_walls(joint);
    const bool found = w.cutLines;
    float hLo = w.header.start, hHi = w.header.end, bLo = w.branch.start, bHi = w.branch.end;
    const int o1 = w.branch.startOption, o2 = w.branch.endOption;

    kit_build_wall(joint, wParam, 0, &hLo, &hHi, w.header.startOption, w.header.endOption);
    const std::string headerName = joint->componentName(0);
    const KitLabel headerLabels[] = {
        {headerName.c_str(), {-D / 2.0f, 0.0f, hHi - D / 10.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, D / 2.0f, 1},
        {headerName.c_str(), {D / 2.0f, 0.0f, hHi - D / 10.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, D / 2.0f, 0},
    };
    kit_annotate_labels(joint, 0, headerLabels, 2);

    CutPoint headerOrigin, branchOrigin;
    if (p.cls != BranchClass::Interference) {
        branch_do3dpoint(joint, &branchOrigin, 1, 0.0f, hHi - hLo, 0.0f);
        branchOrigin.x = 0.0f;
    } else if (found && std::fabs(p.offset) - B / 2.0f < 0.0f) {
        // The notched pipe overlaps the primary's axis: the primary moves along it.
        headerOrigin.z = -(D + B) / std::sin(theta);
    } else {
        branchOrigin.x = sign_f(p.offset) * (D + B);
    }

    kit_build_wall(joint, wParam, 1, &bLo, &bHi, o1, o2);
    const std::string branchName = joint->componentName(1);
    const float s = B / 2.0f, L = bHi - B / 20.0f;
    const float u[3] = {0.0f, L * std::sin(theta), L * std::cos(theta)};
    const KitLabel branchLabels[] = {
        {branchName.c_str(), {p.offset - s, u[1], u[2]}, {u[0], u[1], u[2]}, {0.0f, u[2], -u[1]}, s, 9},
        {branchName.c_str(), {p.offset + s, u[1], u[2]}, {-u[0], -u[1], -u[2]}, {0.0f, -u[2], u[1]}, s, 8},
    };
    kit_annotate_labels(joint, 1, branchLabels, 2);

    kit_add_part(joint, 0, &headerOrigin);
    ScenePart* branchPart = kit_add_part(joint, 1, &branchOrigin);
    if (p.cls == BranchClass::Interference) {
        branchPart->addRotate(theta, 0.0f, 0.0f);
        branchPart->addTranslate(-p.offset, 0.0f, 0.0f);
        branchPart->addTranslate(p.offset, 0.0f, 0.0f);
        branchPart->addRotate(-theta, 0.0f, 0.0f);
    }
}
