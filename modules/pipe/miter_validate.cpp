// The miter's checks: construction, the pipe and the joint angle.
#include "modules/pipe/miter.h"

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

int miter_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    ConstructionEntry entry;
    kit_check_construction(v, miter_construction(joint, &entry, 0, 0));
    const MiterParams p = miter_params(joint);  // a copy: it outlives a re-read while messages are posted
    kit_check_pipe(v, joint, p.od, p.wall, "Pipe");
    v.check(p.thetaDegrees <= 0.0f || p.thetaDegrees >= 360.0f,
            "Joint Angle must be greater than 0 and less than 360 deg.");
    return v.result();
}
