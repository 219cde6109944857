// The wye's lines: per component the outside and inside cut lines at end 0,
// swept at the radii of its construction entry, and the template lines
// unrolled from them at the outside radius and combined by the entry. The
// crotch plates' outlines get their free corners rounded.
#include "modules/branch/wye.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/path_set.h"
#include "modules/kit/module_kit.h"

namespace {

void clearLines(CutPath* a, CutPath* b, CutPath* c)
{
    for (CutPath* line : {a, b, c})
        if (line)
            line->clear();
}

}  // namespace

int wye_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, wye_genpath3d, wye_genpath2d);
}

int wye_genpath3d(JointWindow* joint, int component, int set, int count)
{
    PathSet& paths = joint->paths;
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    // Without an entry nothing is generated: the lines are left empty.
    if (wye_construction(joint, &entry, component, 0) != 0) {
        clearLines(paths.cutLine(set, component, 0, 0), paths.cutLine(set, component, 0, 1), nullptr);
        return 0;
    }
    const WyeParams& p = wye_params(joint);
    CutRadii radii;
    radii.outside = p.od * 0.5f;
    radii.inside = radii.outside - p.wall;
    // All the pipes are of one size: each mates with its own.
    radii.mateOutside = radii.outside;
    radii.mateInside = radii.inside;
    construction_genpath3d(joint, entry, set, component, 0, radii, count, GC_STEP_R1);
    paths.computeQuadrants(radii.outside, radii.outside, component, 0, 0.0f, 0);
    return 0;
}

int wye_genpath2d(JointWindow* joint, int component, int set)
{
    PathSet& paths = joint->paths;
    CutPath* outside = paths.templatePath(set, component, 0, TEMPLATE_OUTSIDE);
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    if (wye_construction(joint, &entry, component, 0) != 0) {
        clearLines(outside, paths.templatePath(set, component, 0, TEMPLATE_INSIDE),
                   paths.templatePath(set, component, 0, TEMPLATE_OUTLINE));
        return 0;
    }
    const WyeParams& p = wye_params(joint);
    construction_genpath2d(joint, entry, set, component, 0, p.od * 0.5f, 0);
    // Line 2 is made from the plate's line before its corners are rounded.
    const bool plate = component == WYE_PLATE_BRANCH_SIDE || component == WYE_PLATE_TRUNK_SIDE;
    if (p.cls == WyeClass::Plate && plate && entry.printKind1 != PRINTKIND_NONE)
        wye_fillet(outside, component, p.plateRadius);
    return 0;
}
