// The eccentric reducer's checks: a positive run, a wall of no negative
// thickness, and a wall less than either end's radius. Every check runs.
#include "modules/cone/eccrdcr.h"

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

int eccrdcr_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    const EccrdcrParams p = eccrdcr_params(joint);  // a copy: it outlives a re-read while messages are posted
    v.check(!(p.run > 0.0f), "Run must be positive.");
    v.check(!(p.wall >= 0.0f), "Wall must be positive.");
    v.check(!(p.wall < p.od / 2.0f && p.wall < p.od2 / 2.0f),
            "All Diameters must be larger than twice the Reducer Wall thickness");
    // Sizes beyond a reasonable number leave nothing to draw with.
    const struct {
        float value;
        const char* text;
    } reasonable[] = {
        {p.od, "Diameters must be numbers of reasonable size."},
        {p.od2, "Diameters must be numbers of reasonable size."},
        {p.run, "Run must be a number of reasonable size."},
        {p.set, "Set must be a number of reasonable size."},
        {p.roll, "Roll must be a number of reasonable size."},
    };
    for (const auto& r : reasonable)
        kit_check_reasonable_length(v, joint, r.value, r.text);
    return v.result();
}
