// How a wye is cut, by bevel kind: a bevel cut prints the outside and the
// inside line; a perpendicular cut the outline farther along the axis at
// each angle; a hand-bevelled cut the nearer one. Every pipe has one cut end
// (end 0). The crotch plates have an entry of their own.
#include "modules/branch/wye.h"

#include "app/joint/joint_window.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;

}  // namespace

const SimpleConstructionTable WYE_CONSTRUCTION = {
    // bevelcut
    {{{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, E}, {{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, E}},
    // perpcut
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}, E}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}, E}},
    // handbevel
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}, E}, {{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}, E}},
};

const ConstructionEntry WYE_PLATE_CONSTRUCTION{0, 0, 6, 6, 0, 1, 1, 2, 2, 11, 0};

int wye_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    if (!joint || !out)
        return 1;
    const WyeParams& p = wye_params(joint);
    const bool plate = component == WYE_PLATE_BRANCH_SIDE || component == WYE_PLATE_TRUNK_SIDE;
    if (!plate)
        return simple_construction(WYE_CONSTRUCTION, p.bevel, out, component, end);
    // The plates are looked up past the pipes' table: never indexed into it.
    if (p.cls != WyeClass::Plate || p.bevel < 0 || end < 0 || end > 1)
        return 1;
    *out = end == 0 ? WYE_PLATE_CONSTRUCTION : CONSTRUCTION_EMPTY;
    return 0;
}
