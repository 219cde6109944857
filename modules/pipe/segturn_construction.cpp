// How a segment is cut, by bevel kind: a bevel cut prints the outside and
// the inside line of both cuts; a perpendicular cut the farther line at the
// first cut and the nearer at the second (the segment's material side); a
// hand-bevelled cut the reverse. Only the segment (component 0) is cut.
#include "modules/pipe/segturn.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;

}  // namespace

const SimpleConstructionTable SEGTURN_CONSTRUCTION = {
    // bevelcut
    {{{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, {0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}}, {E, E}},
    // perpcut
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}, {2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}}, {E, E}},
    // handbevel
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}, {2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}}, {E, E}},
};

int segturn_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    return simple_construction(SEGTURN_CONSTRUCTION, joint ? segturn_params(joint).bevel : -1, out, component, end);
}
