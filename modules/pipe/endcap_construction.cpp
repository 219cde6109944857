// How an end cap is cut, by bevel kind: a bevel cut prints the outside and
// the inside line on each component; a perpendicular cut the inside line on
// both; a hand-bevelled cut the nearer-point merge on the pipe and the
// envelope of the two lines on the cap. Only end 0 of each is cut.
#include "modules/pipe/endcap.h"

#include "geometry/cut_path.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;

}  // namespace

const SimpleConstructionTable ENDCAP_CONSTRUCTION = {
    // bevelcut
    {{{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, E}, {{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, E}},
    // perpcut
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}, E}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 10, 0}, E}},
    // handbevel
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}, E}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 5, 0}, E}},
};

int endcap_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    return simple_construction(ENDCAP_CONSTRUCTION, joint ? endcap_params(joint).bevel : -1, out, component, end);
}

int endcap_outline(int outlineOp, CutPath* out, const CutPath* outside, const CutPath* inside)
{
    switch (outlineOp) {
    case OUTLINE_MERGE_NEAR:
        out->mergeNear(outside, inside);
        return 1;
    case 4:  // here a copy, not the farther-point merge
    case OUTLINE_COPY_INSIDE:
        out->copyFrom(inside);
        return 1;
    case OUTLINE_ENVELOPE:
        out->envelope(inside, outside);
        return 1;
    case OUTLINE_ENVELOPE_CROSSING:
        out->envelopeCrossing(inside, outside);
        return 1;
    case OUTLINE_COPY_OUTSIDE:
        out->copyFrom(outside);
        return 1;
    default:
        return 0;
    }
}
