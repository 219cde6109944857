// The wye's checks: construction, the pipe, the wye angle, and for the
// crotch plate its six values against zero, each other and the pipe.
#include "modules/branch/wye.h"

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

int wye_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    ConstructionEntry entry;
    kit_check_construction(v, wye_construction(joint, &entry, 0, 0));
    const WyeParams p = wye_params(joint);  // a copy: it outlives a re-read while messages are posted
    kit_check_pipe(v, joint, p.od, p.wall, "Pipe");
    v.check(!(p.thetaDegrees > 0.0f && p.thetaDegrees < 180.0f),
            "Wye Angle must be greater than 0 and less than 180 deg.");
    if (p.cls == WyeClass::Plate) {
        v.check(p.plateWidth < 0.0f, "Plate Width must not be a negative value.");
        v.check(p.plateLength < 0.0f, "Plate Length must not be a negative value.");
        v.check(p.crotchLength < 0.0f, "Crotch Length must not be a negative value.");
        v.check(p.plateThick < 0.0f, "Plate Thickness must not be a negative value.");
        v.check(p.plateRadius < 0.0f, "Plate Radius must not be a negative value.");
        v.check(p.postDiam < 0.0f, "Post Diam must not be a negative value.");
        v.check(p.plateThick > p.postDiam, "Post Diameter should be at least as large as Plate Thick.");
        v.check(p.postDiam >= p.mainID, "Post Diameter too large.");
        // Plates beyond a reasonable size leave nothing to draw with.
        for (float value : {p.plateWidth, p.plateLength, p.crotchLength, p.plateThick, p.plateRadius, p.postDiam})
            kit_check_reasonable_length(v, joint, value, "Plate sizes must be numbers of reasonable size.");
    }
    return v.result();
}
