// The branch's 3D cut lines and template lines, as its construction entry
// for each component end asks for them.
#include "modules/branch/branch.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "geometry/bevel_builder.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "modules/kit/kit_end_views.h"
#include "modules/kit/module_kit.h"

namespace {

// Header radius codes of a cut line's first radius.
inline constexpr int HEADER_OUTSIDE = 1;
inline constexpr int HEADER_INSIDE = 2;
inline constexpr int BRANCH_CIRCLE = 3;  // the branch's own circle at axial 0
inline constexpr int HEADER_FAR_OUTSIDE = 4;
inline constexpr int HEADER_FAR_INSIDE = 5;
inline constexpr int BRANCH_CIRCLE_BACK = 6;  // its own circle at axial -ho: no line (negative radius1)

// Outline codes of the header that combine with the branch's lines.
inline constexpr int OUTLINE_BEVEL = 7;
inline constexpr int OUTLINE_BEVEL_PARTNER = 8;
inline constexpr int OUTLINE_BEVEL_PARTNER_FAR = 9;
inline constexpr int OUTLINE_MULTI = 13;
inline constexpr int OUTLINE_MULTI_USELESS = 14;
inline constexpr int OUTLINE_MULTI_FAR = 15;
inline constexpr int OUTLINE_MULTI_USELESS_FAR = 16;

constexpr int USELESS_WARNING = static_cast<int>(0xFFFF0000u);

void sweep(JointWindow* joint, int set, int component, int end, int line, int codeA, int codeB, const BranchParams& p,
           int steps, int* result)
{
    CutPath* path = joint->paths.cutLine(set, component, end, line);
    if (codeA == 0) {
        path->clear();
        return;
    }
    GenCutLineArgs args;
    switch (codeA) {
    case HEADER_OUTSIDE:
    case HEADER_FAR_OUTSIDE:
        args.radius1 = p.ho;
        break;
    case HEADER_INSIDE:
    case HEADER_FAR_INSIDE:
        args.radius1 = p.hi;
        break;
    case BRANCH_CIRCLE:
        args.radius1 = 0.0f;
        args.flags = GC_DO3D_COMP1;
        break;
    case BRANCH_CIRCLE_BACK:
        args.radius1 = -p.ho;
        args.flags = GC_DO3D_COMP1;
        break;
    default:
        args.radius1 = -1.0f;
        break;
    }
    args.radius2 = codeB == 2 ? p.bi : p.bo;
    args.steps = steps;
    args.component = component;
    args.end = end;
    args.resolution = settings_text("Resolution");
    *result |= path->genCutLine(args);
}

int endsOf(BranchClass cls)
{
    return cls == BranchClass::Branch ? 2 : 1;
}

// Point i of n gets the param 2 pi i / (n - 1) - pi.
void renumber(CutPath* path)
{
    const int n = path->count();
    for (int i = 0; i < n; ++i)
        path->points[static_cast<size_t>(i)]->param =
            n > 1 ? GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(n - 1) - GEOM_PI : -GEOM_PI;
}

// The header outlines that need the branch's lines: the branch brought up
// to date first; false when either component has an error listed.
bool prepareBranch(JointWindow* joint, int set)
{
    return kit_partner_lines_ready(joint, set, 1);
}

void outline(JointWindow* joint, int set, int end, const ConstructionEntry& entry, CutPath* c0, CutPath* c1,
             CutPath* t0, CutPath* t1, CutPath* t2)
{
    PathSet& paths = joint->paths;
    const int op = entry.outlineOp;
    if (construction_outline(op, t2, t0, t1))
        return;
    if (op == OUTLINE_BEVEL) {
        cutpath_genbevel(t2, 0, c0, c1, t0, t1, nullptr, nullptr, end, 0);
        return;
    }
    const bool partner = op == OUTLINE_BEVEL_PARTNER || op == OUTLINE_BEVEL_PARTNER_FAR;
    const bool multi = op == OUTLINE_MULTI || op == OUTLINE_MULTI_FAR;
    const bool useless = op == OUTLINE_MULTI_USELESS || op == OUTLINE_MULTI_USELESS_FAR;
    if (!partner && !multi && !useless)
        return;
    if (!prepareBranch(joint, set))
        return;
    ConstructionEntry branchEntry = CONSTRUCTION_EMPTY;
    if (branch_construction(joint, &branchEntry, 1, end) != 0)
        return;
    CutPath* b0 = paths.templatePath(set, 1, end, TEMPLATE_OUTSIDE);
    CutPath* b1 = paths.templatePath(set, 1, end, TEMPLATE_INSIDE);
    CutPath* b2 = paths.templatePath(set, 1, end, TEMPLATE_OUTLINE);
    if (partner) {
        const bool merged = branchEntry.outlineOp == OUTLINE_MERGE_NEAR;
        cutpath_genbevel(t2, 0, c0, c1, t0, t1, merged ? b0 : b2, merged ? b1 : b2, end, 1);
    } else if (multi) {
        if (branchEntry.outlineOp == OUTLINE_MERGE_FAR)
            cutpath_genbevel(t2, 0, c0, c1, t0, t1, b2, b2, end, 2);
    } else if (branchEntry.outlineOp == OUTLINE_MERGE_FAR) {
        joint->addMessage(USELESS_WARNING, "This configuration is not useful, it is only included for consistency.");
        cutpath_genbevel(t2, 0, c0, c1, t0, t1, b2, b2, end, 3);
        t2->copyFrom(t0);
    } else {
        t2->envelopeCrossing(t0, t1);
    }
}

}  // namespace

int branch_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, branch_genpath3d, branch_genpath2d);
}

int branch_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const BranchParams p = branch_params(joint);  // a copy: the sweeps post messages
    PathSet& paths = joint->paths;
    if (!kit_has_template(joint, component)) {
        for (int e = 0; e < 2; ++e)
            for (int line = 0; line < 2; ++line)
                paths.cutLine(set, component, e, line)->clear();
        return 0;
    }
    // The branch's circumference sets the point count of both components.
    const int steps = count > 0 ? count : print_steps(GEOM_TWO_PI * p.bo, p.units.c_str());
    int result = 0;
    for (int e = 0; e < 2; ++e) {
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        if (branch_construction(joint, &entry, component, e) == 0) {
            sweep(joint, set, component, e, 0, entry.outerRadiusA, entry.outerRadiusB, p, steps, &result);
            sweep(joint, set, component, e, 1, entry.innerRadiusA, entry.innerRadiusB, p, steps, &result);
        }
        paths.computeQuadrants(p.ho, p.bo, component, e, 0.0f, 0);
        if (p.cls != BranchClass::Interference)
            continue;
        // The notch lies on the far side: no quadrant point there.
        for (int i = 0; i < QUADRANT_POINTS; ++i) {
            CutPoint q;
            paths.quadrant3D(&q, component, e, i, nullptr);
            if (q.y < 0.0f) {
                const CutPoint none = missing_cutpoint();
                paths.set3DQuadrant(&none, component, e, i);
            }
        }
    }
    return result;
}

int branch_genpath2d(JointWindow* joint, int component, int set)
{
    const BranchParams p = branch_params(joint);
    PathSet& paths = joint->paths;
    // Both of a component's lines are unrolled at its outside radius.
    const float flatRadius = component == 0 ? p.mainOD / 2.0f : component == 1 ? p.branchOD / 2.0f : 0.0f;
    for (int e = 0; e < endsOf(p.cls); ++e) {
        CutPath* t0 = paths.templatePath(set, component, e, TEMPLATE_OUTSIDE);
        CutPath* t1 = paths.templatePath(set, component, e, TEMPLATE_INSIDE);
        CutPath* t2 = paths.templatePath(set, component, e, TEMPLATE_OUTLINE);
        CutPath* c0 = paths.cutLine(set, component, e, 0);
        CutPath* c1 = paths.cutLine(set, component, e, 1);
        t0->clear();
        t1->clear();
        t2->clear();
        if (!kit_has_template(joint, component)) {
            c0->clear();
            c1->clear();
            continue;
        }
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        // Plate pieces (components 2 and above) get no lines of their own here.
        if (component > 1 || branch_construction(joint, &entry, component, e) != 0 ||
            entry.printKind1 == PRINTKIND_NONE)
            continue;
        c0->mapTo(t0, flatRadius, component, 0);
        c1->mapTo(t1, flatRadius, component, 0);
        if (p.cls == BranchClass::Interference) {
            t0->reversed = t1->reversed = component == 0 ? 1 : 0;
            // The notch makes the sweep angle run back and forth on the template.
            renumber(t0);
            renumber(t1);
        } else {
            t0->reversed = t1->reversed = component == 0 && e == 0 ? 1 : 0;
        }
        outline(joint, set, e, entry, c0, c1, t0, t1, t2);
        paths.mapQuadrants(component, e);
        if (component == 1) {
            const CutPoint none = missing_cutpoint();
            paths.setFlatQuadrant(&none, 1, e, 0);
        }
    }
    return 0;
}
