// The bevel's 3D cut lines and template lines, as the construction entry of
// each component asks for them. Line 0 and line 1 are where the pipe's
// outside or inside surface meets one of the plate's faces; the plate's
// outlines that follow the pipe's bevel are built against the pipe's lines.
#include "modules/pipe/bevel.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/bevel_builder.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

// Radius codes of the pipe surface a line sweeps.
constexpr int SURFACE_OUTSIDE = 1;
constexpr int SURFACE_INSIDE = 2;
constexpr int SURFACE_NONE = 6;  // the line is made empty
// Face codes: line 0 takes the far face for 2 and the near face otherwise;
// line 1 the near face for 1, the far face for 2, line 0's face otherwise.
constexpr int FACE_NEAR = 1;
constexpr int FACE_FAR = 2;

// Outline codes of the plate that build on the pipe's lines.
constexpr int OUTLINE_BEVEL = 7;
constexpr int OUTLINE_BEVEL_PARTNER = 8;
constexpr int OUTLINE_MULTI = 13;
constexpr int OUTLINE_MULTI_USELESS = 14;

constexpr int MISSED = 255;
constexpr int USELESS_WARNING = static_cast<int>(0xFFFF0000u);
// The fewest points a printed curve gets: a cone's scaled count stays at
// least this, or its far larger second end would be drawn in facets.
constexpr int LEAST_STEPS = 20;

int sweep(CutPath* path, int code, float offset, const BevelParams& p, int steps, int component)
{
    GenCutLineArgs args;
    switch (code) {
    case SURFACE_OUTSIDE:
        args.radius1 = p.R;
        args.flags = GC_STEP_R1;
        break;
    case SURFACE_INSIDE:
        args.radius1 = p.Ri;
        args.flags = GC_STEP_R1;
        break;
    case SURFACE_NONE:
        args.radius1 = -p.R;
        args.flags = GC_STEP_R1 | GC_DO3D_COMP0;
        break;
    default:
        args.radius1 = -1.0f;
        break;
    }
    args.radius2 = offset;
    args.steps = steps;
    args.component = component;
    args.end = 0;
    args.resolution = settings_text("Resolution");
    return path->genCutLine(args);
}

// The cone's point count: scaled by its radius ratio, at least the printed
// minimum, and tripled for a steep ratio.
int coneSteps(const ShapeParams& cone, int count)
{
    int steps = static_cast<int>(cone.radius1 * static_cast<float>(count) / cone.radius2);
    steps = std::max(steps, LEAST_STEPS);
    if (cone.radius1 > 5.0f * cone.radius2 || cone.radius2 > 5.0f * cone.radius1)
        steps *= 3;
    return steps;
}

void missingQuadrants(JointWindow* joint, int component)
{
    const CutPoint none = missing_cutpoint();
    for (int i = 0; i < QUADRANT_POINTS; ++i)
        joint->paths.set3DQuadrant(&none, component, 0, i);
}

void outline(JointWindow* joint, int set, int component, const ConstructionEntry& entry, CutPath* c0, CutPath* c1,
             CutPath* t0, CutPath* t1, CutPath* out)
{
    const int op = entry.outlineOp;
    if (construction_outline(op, out, t0, t1))
        return;
    const BevelParams p = bevel_params(joint);  // a copy: the partner's lines post messages
    if (op == OUTLINE_BEVEL) {
        if (p.thetaDegrees == 90.0f) {
            const ShapeParams* shape = joint->shape(component);
            out->copyFrom(shape && shape->apexHeight < 0.0f ? t1 : t0);
        } else {
            cutpath_genbevel(out, component, c0, c1, t0, t1, nullptr, nullptr, 0, 0);
        }
        return;
    }
    if (op != OUTLINE_BEVEL_PARTNER && op != OUTLINE_MULTI && op != OUTLINE_MULTI_USELESS)
        return;
    if (!kit_partner_lines_ready(joint, set, BEVEL_PIPE))
        return;
    ConstructionEntry pipeEntry = CONSTRUCTION_EMPTY;
    if (bevel_construction(joint, &pipeEntry, BEVEL_PIPE, 0) != 0)
        return;
    PathSet& paths = joint->paths;
    CutPath* pipe0 = paths.templatePath(set, BEVEL_PIPE, 0, TEMPLATE_OUTSIDE);
    CutPath* pipe1 = paths.templatePath(set, BEVEL_PIPE, 0, TEMPLATE_INSIDE);
    CutPath* pipeOut = paths.templatePath(set, BEVEL_PIPE, 0, TEMPLATE_OUTLINE);
    const bool pipeMergedFar = pipeEntry.outlineOp == OUTLINE_MERGE_FAR;
    if (op == OUTLINE_BEVEL_PARTNER) {
        const bool merged = pipeEntry.outlineOp == OUTLINE_MERGE_NEAR;
        cutpath_genbevel(out, component, c0, c1, t0, t1, merged ? pipe0 : pipeOut, merged ? pipe1 : pipeOut, 0, 1);
    } else if (op == OUTLINE_MULTI) {
        if (pipeMergedFar)
            cutpath_genbevel(out, component, c0, c1, t0, t1, pipeOut, pipeOut, 0, 2);
    } else if (!pipeMergedFar) {
        out->envelopeCrossing(t0, t1);
    } else {
        joint->addMessage(USELESS_WARNING, "This configuration is not useful, it is only included for consistency.");
        cutpath_genbevel(out, component, c0, c1, t0, t1, pipeOut, pipeOut, 0, 3);
        out->copyFrom(t0);
    }
}

}  // namespace

int bevel_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    if (what == GP_3D)
        return bevel_genpath3d(joint, component, set, count);
    if (what == GP_BOTH) {
        const int result = bevel_genpath3d(joint, component, set, count);
        bevel_genpath2d(joint, component, set);
        return result;
    }
    bevel_genpath2d(joint, component, set);
    return 0;
}

int bevel_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const BevelParams p = bevel_params(joint);  // a copy: the sweeps post messages
    PathSet& paths = joint->paths;
    CutPath* line0 = paths.cutLine(set, component, 0, 0);
    CutPath* line1 = paths.cutLine(set, component, 0, 1);
    if (count <= 0)
        count = print_steps(GEOM_TWO_PI * p.R, p.units.c_str());
    const ShapeParams* shape = joint->shape(BEVEL_PIPE);
    if (p.cone && shape && shape->radius1 != shape->radius2) {
        count = coneSteps(*shape, count);
        // The cone must reach the plate before its apex.
        CutPoint apex;
        bevel_do3dpoint(joint, &apex, BEVEL_PIPE, 0.0f, shape->eval(1, 0.0f), 0.0f);
        const bool reaches = shape->apexHeight < 0.0f ? apex.z > 0.0f : apex.z < -p.plate * std::cos(p.theta);
        if (!reaches) {
            joint->addMessage(MISSED, "No intersections in this configuration.");
            line0->clear();
            line1->clear();
            missingQuadrants(joint, component);
            return MISSED;
        }
    }
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    if (bevel_construction(joint, &entry, component, 0) != 0) {
        line0->clear();
        line1->clear();
        return 0;
    }
    int result = 0;
    const float face0 = entry.outerRadiusB == FACE_FAR ? -p.plate : 0.0f;
    if (entry.outerRadiusA != RADIUS_NONE)
        result += sweep(line0, entry.outerRadiusA, face0, p, count, component);
    if (entry.innerRadiusA != RADIUS_NONE) {
        const float face1 = entry.innerRadiusB == FACE_NEAR ? 0.0f : entry.innerRadiusB == FACE_FAR ? -p.plate : face0;
        result += sweep(line1, entry.innerRadiusA, face1, p, count, component);
    } else {
        line1->clear();  // not swept for this entry: nothing stale is left to unroll
    }
    // Points 1 to 4 on the near face at the outside radius, point 0 on the axis.
    paths.computeQuadrants(0.0f, p.R, component, 0, 0.0f, 0);
    CutPoint axis;
    bevel_dopoint(joint, &axis, 0.0f, 0.0f, 0.0f, component, 0, 0x50);
    paths.set3DQuadrant(&axis, component, 0, 0);
    return result;
}

int bevel_genpath2d(JointWindow* joint, int component, int set)
{
    return bevel_gentemplatelines(joint, component, set);
}

int bevel_gentemplatelines(JointWindow* joint, int component, int set)
{
    PathSet& paths = joint->paths;
    CutPath* out = paths.templatePath(set, component, 0, TEMPLATE_OUTLINE);
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    if (bevel_construction(joint, &entry, component, 0) != 0 || entry.printKind1 == PRINTKIND_NONE) {
        out->clear();
        return 0;
    }
    CutPath* c0 = paths.cutLine(set, component, 0, 0);
    CutPath* c1 = paths.cutLine(set, component, 0, 1);
    CutPath* t0 = paths.templatePath(set, component, 0, TEMPLATE_OUTSIDE);
    CutPath* t1 = paths.templatePath(set, component, 0, TEMPLATE_INSIDE);
    // The plate unrolls flat: no circumference.
    const float flatRadius = component == BEVEL_PIPE ? bevel_params(joint).R : 0.0f;
    c0->mapTo(t0, flatRadius, component, 0);
    c1->mapTo(t1, flatRadius, component, 0);
    t0->updateDirection();
    t1->updateDirection();
    outline(joint, set, component, entry, c0, c1, t0, t1, out);
    paths.mapQuadrants(BEVEL_PIPE, 0);
    paths.mapQuadrants(BEVEL_PLATE, 0);
    return 0;
}
