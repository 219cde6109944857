// How a bevel or a cone bevel is cut, by where the pipe ends, the bevel
// kind of the component and the component end. Only end 0 of each component
// is cut; the table holds the three "ThroughSurface" choices the dialog
// offers, and the lookup refuses the others rather than read past it.
#include "modules/pipe/bevel.h"

#include "app/joint/joint_window.h"

namespace {

constexpr ConstructionEntry E = CONSTRUCTION_EMPTY;

}  // namespace

// Per ThroughSurface block of 12: [bevel][component][end].
const ConstructionEntry BEVEL_CONSTRUCTION[BEVEL_CONSTRUCTION_COUNT] = {
    // surface
    {0, 1, 6, 6, 0, 1, 1, 2, 1, 11, 1}, E, {0, 1, 6, 6, 1, 2, 1, 2, 2, 0, 1}, E,
    {2, 2, 6, 6, 3, 1, 1, 2, 1, 4, 11}, E, {0, 0, 6, 6, 2, 2, 1, 0, 0, 0, 1}, E,
    {2, 2, 6, 6, 7, 1, 1, 2, 1, 3, 11}, E, {2, 2, 6, 6, 6, 2, 1, 2, 2, 6, 11}, E,
    // insidewall
    {0, 1, 6, 6, 9, 1, 2, 2, 2, 11, 1}, E, {0, 1, 6, 6, 8, 1, 1, 1, 2, 13, 11}, E,
    {2, 2, 6, 6, 11, 1, 2, 2, 2, 4, 11}, E, {2, 2, 6, 6, 10, 1, 1, 1, 2, 8, 11}, E,
    {2, 2, 6, 6, 15, 1, 2, 2, 2, 3, 11}, E, {2, 2, 6, 6, 14, 1, 1, 1, 2, 14, 11}, E,
    // insidepipe: the pipe is not cut
    {6, 6, 6, 6, 0, 6, 0, 0, 0, 0, 0}, E, {0, 1, 6, 6, 8, 1, 1, 1, 2, 0, 1}, E,
    {6, 6, 6, 6, 0, 6, 0, 0, 0, 0, 0}, E, {2, 2, 6, 6, 10, 1, 1, 1, 2, 7, 11}, E,
    {6, 6, 6, 6, 0, 6, 0, 0, 0, 0, 0}, E, {2, 2, 6, 6, 14, 1, 1, 1, 2, 6, 11}, E,
};

int bevel_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    if (!joint)
        return 1;
    const BevelParams& p = bevel_params(joint);
    // A plate left uncut on the surface takes the bevel cut's plate row.
    int q = 0;
    if (!(p.surface == BEVEL_ON_SURFACE && p.secondaryNone)) {
        q = p.secondary;
        if (q < 0)
            return 1;
    }
    if (p.primary < 0 || p.surface < 0 || p.surface >= BEVEL_SURFACE_ROWS)
        return 1;
    if (component < 0 || component > 1 || end < 0 || end > 1)
        return 1;
    const int b = component == 0 ? p.primary : q;
    *out = BEVEL_CONSTRUCTION[p.surface * 12 + b * 4 + component * 2 + end];
    return 0;
}
