#include "modules/kit/construction_table.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"

// A keyword's position is the first index into a SimpleConstructionTable, so the order here must
// follow the order of the table's rows.
const char* const BEVEL_KEYWORDS[BEVEL_KIND_COUNT] = {"bevelcut", "perpcut", "handbevel"};
const char* const THROUGH_SURFACE_KEYWORDS[THROUGH_SURFACE_COUNT] = {
    "surface", "insidewall", "insidepipe", "farinsidewall", "faroutsidewall", "through", "aligned"};

// The match is exact and case-sensitive: among the bevel keywords "perpcut" gives 1 and "Perpcut"
// gives -1. Null text also gives -1.
int keyword_index(const char* text, const char* const* keywords, int count)
{
    if (!text)
        return -1;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text, keywords[i]) == 0)
            return i;
    return -1;
}

// A null joint, a missing PrimaryBevel or an unknown keyword all become index -1, which the
// overload below refuses with 1.
int simple_construction(JointWindow* joint, const SimpleConstructionTable& table, ConstructionEntry* out,
                        int component, int end)
{
    const Param* bevel = joint ? joint->param("PrimaryBevel") : nullptr;
    return simple_construction(table, keyword_index(bevel ? bevel->value : nullptr, BEVEL_KEYWORDS, BEVEL_KIND_COUNT),
                               out, component, end);
}

// Returns 0 on success. An index out of range returns 1 and leaves out as it was, so the caller
// must test the result before using the entry.
int simple_construction(const SimpleConstructionTable& table, int bevelKind, ConstructionEntry* out, int component,
                        int end)
{
    if (bevelKind < 0 || bevelKind >= BEVEL_KIND_COUNT || component < 0 || component > 1 || end < 0 || end > 1)
        return 1;
    *out = table[bevelKind][component][end];
    return 0;
}

// A code that is neither outside nor inside gives -1, a value no real radius has.
float construction_radius(int code, float outside, float inside)
{
    switch (code) {
    case RADIUS_OUTSIDE:
        return outside;
    case RADIUS_INSIDE:
        return inside;
    default:
        return -1.0f;
    }
}

// Returns 1 when the code named an operation and 0 when it did not, in which case out keeps its
// old points. The template step passes the outside line first and the inside line second, and the
// two copy cases rely on that order.
int construction_outline(int outlineOp, CutPath* out, const CutPath* first, const CutPath* second)
{
    switch (outlineOp) {
    case OUTLINE_MERGE_NEAR:
        out->mergeNear(first, second);
        return 1;
    case OUTLINE_MERGE_FAR:
        out->mergeFar(first, second);
        return 1;
    case OUTLINE_ENVELOPE:
        out->envelope(first, second);
        return 1;
    case OUTLINE_ENVELOPE_CROSSING:
        out->envelopeCrossing(first, second);
        return 1;
    case OUTLINE_COPY_INSIDE:
        out->copyFrom(second);
        return 1;
    case OUTLINE_COPY_OUTSIDE:
        out->copyFrom(first);
        return 1;
    default:
        return 0;
    }
}

namespace {

// One cut line of the entry: radius codes a (cut component) and b (mating
// surface); code a 0 means the line is not swept.
int sweepLine(JointWindow* joint, int set, int component, int end, int line, int codeA, int codeB,
              const CutRadii& radii, int count, unsigned flags)
{
    // Leaves before the path is fetched, so a line that is not swept keeps the points it had.
    if (codeA == RADIUS_NONE)
        return 0;
    CutPath* path = joint->paths.cutLine(set, component, end, line);
    if (!path)
        return 0;
    GenCutLineArgs args;
    args.radius1 = construction_radius(codeA, radii.outside, radii.inside);
    args.radius2 = construction_radius(codeB, radii.mateOutside, radii.mateInside);
    args.steps = count;
    args.component = component;
    args.end = end;
    args.flags = flags;
    args.resolution = settings_text("Resolution");
    return path->genCutLine(args);
}

}  // namespace

int construction_genpath3d(JointWindow* joint, const ConstructionEntry& entry, int set, int component, int end,
                           const CutRadii& radii, int count, unsigned flags)
{
    // The count comes from the outside circumference, for example a length of about 12.57 for a
    // radius of 2, and serves both lines, so the inner sweep is asked for as many steps as the
    // outer.
    if (count <= 0)
        count = print_steps(GEOM_TWO_PI * radii.outside, joint->getS("Units"));
    int result = sweepLine(joint, set, component, end, 0, entry.outerRadiusA, entry.outerRadiusB, radii, count,
                           flags);
    // The inner line is swept whatever the outer one returned; the results are joined bit by bit.
    result |= sweepLine(joint, set, component, end, 1, entry.innerRadiusA, entry.innerRadiusB, radii, count,
                        flags);
    return result;
}

int construction_genpath2d(JointWindow* joint, const ConstructionEntry& entry, int set, int component, int end,
                           float flatRadius, int reversed, OutlineStep outlineStep, bool turnRound)
{
    PathSet& paths = joint->paths;
    CutPath* outline = paths.templatePath(set, component, end, TEMPLATE_OUTLINE);
    if (!outline)
        return 0;
    // An entry without a template empties the outline, so no earlier shape stays behind; the
    // outside and inside lines are not touched.
    if (entry.printKind1 == PRINTKIND_NONE) {
        outline->clear();
        return 0;
    }
    CutPath* outside = paths.templatePath(set, component, end, TEMPLATE_OUTSIDE);
    CutPath* inside = paths.templatePath(set, component, end, TEMPLATE_INSIDE);
    paths.cutLine(set, component, end, 0)->mapTo(outside, flatRadius, component, end);
    paths.cutLine(set, component, end, 1)->mapTo(inside, flatRadius, component, end);
    // This has to follow the mapping, since the direction is worked out from the mapped points;
    // any other value is stored as the flag itself.
    if (reversed == REVERSED_FROM_POINTS) {
        outside->updateDirection();
        inside->updateDirection();
    } else {
        outside->reversed = reversed;
        inside->reversed = reversed;
    }
    // Both lines are turned together, so their points still run the same way relative to each
    // other when they are combined.
    if (turnRound) {
        outside->reverse();
        inside->reverse();
    }
    // Comes last of the work on the two lines, because the outline is built from their final order
    // and direction.
    outlineStep(entry.outlineOp, outline, outside, inside);
    paths.mapQuadrants(component, end);
    return 0;
}
