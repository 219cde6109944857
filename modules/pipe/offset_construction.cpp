// How a rolling offset is cut, by bevel kind: a bevel cut prints the outside
// and the inside line of every cut; a perpendicular cut the farther of the
// two on the travel's first end and on the ends, the nearer on the travel's
// second end; a hand-bevelled cut the other way round. The ends' second end
// is not cut (its template serves both end pipes).
#include "modules/pipe/offset.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;
constexpr ConstructionEntry BEVEL = {0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2};
constexpr ConstructionEntry NEAR_ONE = {2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0};
constexpr ConstructionEntry FAR_ONE = {2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0};

}  // namespace

const SimpleConstructionTable OFFSET_CONSTRUCTION = {
    // bevelcut
    {{BEVEL, BEVEL}, {BEVEL, E}},
    // perpcut
    {{FAR_ONE, NEAR_ONE}, {FAR_ONE, E}},
    // handbevel
    {{NEAR_ONE, FAR_ONE}, {NEAR_ONE, E}},
};

int offset_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    return simple_construction(OFFSET_CONSTRUCTION, joint ? offset_params(joint).bevel : -1, out, component, end);
}
