// The segmented turn's checks: construction, the pipe, then the turn's
// radius, angle and number of joints.
#include "modules/pipe/segturn.h"

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

int segturn_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    ConstructionEntry entry;
    kit_check_construction(v, segturn_construction(joint, &entry, 0, 0));
    const SegturnParams p = segturn_params(joint);  // a copy: it outlives a re-read while messages are posted
    kit_check_pipe(v, joint, p.od, p.wall, "Pipe");
    v.check(!(p.radius >= 0.0f), "Turn Radius can not be negative.");
    // Inside the pipe's radius the cuts of a segment cross each other.
    v.check(p.radius >= 0.0f && p.radius < p.od / 2.0f, "Turn Radius must be at least half of Pipe Diameter.");
    kit_check_reasonable_length(v, joint, p.radius, "Turn Radius must be a number of reasonable size.");
    if (p.helix) {
        kit_check_reasonable_length(v, joint, p.rise, "Rise must be a number of reasonable size.");
        // A helix may wind round more than once; a turn per joint too small
        // for single precision leaves no run between the corners to place a
        // segment along.
        v.check(!(p.angleDegrees > 0.0f && p.angleDegrees <= kit_length_bound(joint)) ||
                    (p.segments > 0 && p.radius > 0.0f && !(segturn_shape(p).c > 0.0f)),
                "Turn Angle must be reasonable positive number.");
    } else {
        v.check(!(p.angleDegrees > 0.0f && p.angleDegrees <= 360.0f),
                "Turn Angle must be greater than 0 and no more than 360 deg.");
    }
    v.check(p.segments < 2 || p.segments > 1000, "Number of Joints in a Segmented turn must be between 2 and 1000.");
    // In float: no joints at all gives infinity, which is refused too.
    v.check(p.angleDegrees / static_cast<float>(p.segments) > 177.0f,
            "Not enough segments to complete specified Turn Angle.");
    return v.result();
}
