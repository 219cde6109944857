// How a miter is cut, by bevel kind: a bevel cut prints the outside and the
// inside line; a perpendicular cut the outline farther along the axis at
// each angle; a hand-bevelled cut the nearer one. Only end 0 of the one pipe
// is cut.
#include "modules/pipe/miter.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;

}  // namespace

const SimpleConstructionTable MITER_CONSTRUCTION = {
    // bevelcut
    {{{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, E}, {E, E}},
    // perpcut
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}, E}, {E, E}},
    // handbevel
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}, E}, {E, E}},
};

int miter_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    return simple_construction(MITER_CONSTRUCTION, joint ? miter_params(joint).bevel : -1, out, component, end);
}
