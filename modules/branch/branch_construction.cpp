// How a branch or an interference is cut, by where the branch ends, the
// bevel kind of the component and the component end. The branch table
// holds 84 entries stored flat, so that every entry number the lookup forms
// stays inside it; a number past the end finds no entry.
#include "modules/branch/branch.h"

#include "app/joint/joint_window.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;
constexpr ConstructionEntry Z{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // "aligned": nothing is generated

}  // namespace

// Per ThroughSurface block of 12: [bevel][component][end].
const ConstructionEntry BRANCH_CONSTRUCTION[BRANCH_CONSTRUCTION_COUNT] = {
    // surface
    {0, 1, 6, 6, 0, 1, 2, 2, 2, 1, 1}, E, {0, 1, 6, 6, 1, 1, 1, 1, 2, 11, 11}, E,
    {0, 0, 6, 6, 2, 1, 2, 0, 0, 1, 1}, E, {2, 2, 6, 6, 3, 1, 1, 1, 2, 4, 11}, E,
    {2, 2, 6, 6, 6, 1, 2, 2, 2, 6, 11}, E, {2, 2, 6, 6, 7, 1, 1, 1, 2, 3, 11}, E,
    // insidewall
    {0, 1, 6, 6, 8, 1, 1, 2, 1, 13, 11}, E, {0, 1, 6, 6, 9, 2, 1, 2, 2, 11, 1}, E,
    {2, 2, 6, 6, 10, 1, 1, 2, 1, 8, 11}, E, {2, 2, 6, 6, 11, 2, 1, 2, 2, 4, 11}, E,
    {2, 2, 6, 6, 14, 1, 1, 2, 1, 14, 11}, E, {2, 2, 6, 6, 15, 2, 1, 2, 2, 3, 11}, E,
    // insidepipe
    {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}, E, {0, 1, 6, 6, 9, 3, 1, 3, 2, 1, 1}, E,
    {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}, E, {0, 1, 6, 6, 9, 3, 1, 3, 2, 1, 1}, E,
    {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}, E, {0, 1, 6, 6, 9, 3, 1, 3, 2, 1, 1}, E,
    // farinsidewall
    {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}, {0, 1, 6, 6, 0, 4, 2, 5, 2, 1, 1}, E, {0, 1, 6, 6, 1, 5, 1, 5, 2, 1, 1},
    {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}, {0, 0, 6, 6, 0, 5, 2, 0, 0, 1, 1}, E, {2, 2, 6, 6, 1, 5, 1, 5, 2, 4, 11},
    {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}, {2, 2, 6, 6, 0, 4, 2, 5, 2, 6, 11}, E, {2, 2, 6, 6, 1, 5, 1, 5, 2, 3, 11},
    // faroutsidewall
    {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}, {0, 1, 6, 6, 0, 4, 1, 5, 1, 15, 1}, E, {0, 1, 6, 6, 1, 4, 1, 4, 2, 11, 1},
    {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}, {2, 2, 6, 6, 0, 4, 1, 5, 1, 9, 11}, E, {2, 2, 6, 6, 1, 4, 1, 4, 2, 4, 11},
    {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}, {2, 2, 6, 6, 0, 4, 1, 5, 1, 16, 11}, E, {2, 2, 6, 6, 1, 4, 1, 4, 2, 3, 11},
    // through
    {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}, {0, 1, 6, 6, 0, 4, 1, 5, 1, 1, 1}, E, {6, 6, 6, 6, 9, 6, 1, 6, 2, 1, 1},
    {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}, {2, 2, 6, 6, 0, 4, 1, 5, 1, 7, 11}, E, {6, 6, 6, 6, 9, 6, 1, 6, 2, 1, 1},
    {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}, {2, 2, 6, 6, 0, 4, 1, 5, 1, 6, 11}, E, {6, 6, 6, 6, 9, 6, 1, 6, 2, 1, 1},
    // aligned
    Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z,
};

// [bevel][component][end]; the interference is cut at end 0 only.
const ConstructionEntry INTERFERENCE_CONSTRUCTION[INTERFERENCE_CONSTRUCTION_COUNT] = {
    {0, 1, 6, 6, 0, 1, 2, 2, 2, 1, 1},  E, {0, 1, 6, 6, 10, 1, 1, 1, 2, 11, 1}, E,
    {2, 2, 6, 6, 0, 1, 2, 0, 0, 11, 1}, E, {2, 2, 6, 6, 0, 1, 1, 1, 2, 5, 11},  E,
    {2, 2, 6, 6, 0, 1, 2, 2, 2, 6, 1},  E, {2, 2, 6, 6, 0, 1, 1, 1, 2, 6, 11},  E,
};

int branch_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    if (!joint)
        return 1;
    const BranchParams& p = branch_params(joint);
    const int s = p.cls == BranchClass::Branch ? p.surface : 0;
    // "none" cuts as a bevel cut where the header may be left uncut.
    const bool noneAllowed =
        p.cls == BranchClass::Interference || (p.cls == BranchClass::Branch && p.surface == SURFACE_ON);
    const int primary = p.primaryNone && noneAllowed ? 0 : p.primary;
    if (p.secondary < 0)
        return 1;
    if (primary < 0 || s < 0)
        return 1;
    const int b = component == 0 ? primary : p.secondary;
    if (component < 0 || end < 0 || end > 1)
        return 1;
    if (p.cls == BranchClass::Interference) {
        const int n = b * 4 + component * 2 + end;
        if (n >= INTERFERENCE_CONSTRUCTION_COUNT)
            return 1;
        *out = INTERFERENCE_CONSTRUCTION[n];
        return 0;
    }
    const int n = s * 12 + b * 4 + component * 2 + end;
    if (n >= BRANCH_CONSTRUCTION_COUNT)
        return 1;
    *out = BRANCH_CONSTRUCTION[n];
    return 0;
}
