// How an elbow branch is cut, by bevel kind: only the branch's end 0 holds
// lines. Both lines are swept against the elbow's outside surface; a bevel
// cut prints the outside and the inside line, a perpendicular cut the
// outline farther along the axis, a hand-bevelled cut the nearer one.
#include "modules/branch/elbowbranch.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;

}  // namespace

const SimpleConstructionTable ELBOWBRANCH_CONSTRUCTION = {
    // bevelcut
    {{{0, 1, 6, 6, 0, 1, 1, 2, 1, 11, 2}, E}, {E, E}},
    // perpcut
    {{{2, 2, 6, 6, 3, 1, 1, 2, 1, 4, 0}, E}, {E, E}},
    // handbevel
    {{{2, 2, 6, 6, 7, 1, 1, 2, 1, 3, 0}, E}, {E, E}},
};

int elbowbranch_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    return simple_construction(ELBOWBRANCH_CONSTRUCTION, joint ? elbowbranch_params(joint).bevel : -1, out,
                               component, end);
}
