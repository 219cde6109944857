// The rolling offset's checks: construction, the pipe, the three distances
// (upper bounds only: negative distances and a Run of 0 are valid joints,
// though not one that is no number)
// and that there is an offset at all.
#include "modules/pipe/offset.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

int offset_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    ConstructionEntry entry;
    kit_check_construction(v, offset_construction(joint, &entry, 0, 0));
    const OffsetParams p = offset_params(joint);  // a copy: it outlives a re-read while messages are posted
    kit_check_pipe(v, joint, p.od, p.wall, "Pipe");
    const float h = kit_length_bound(joint);
    v.check(!(p.run <= h && std::isfinite(p.run)), "Run must be a number of reasonable size.");
    v.check(!(p.set <= h && std::isfinite(p.set)), "Set must be a number of reasonable size.");
    v.check(!(p.roll <= h && std::isfinite(p.roll)), "Roll must be a number of reasonable size.");
    v.check(p.roll == 0.0f && p.set == 0.0f, "No offset specified, nothing to do.");
    return v.result();
}
