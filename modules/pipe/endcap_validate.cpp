// The end cap's checks: construction, then the checks of the pipe and the
// cap taken in turn, the cap no smaller than the pipe, and the bounds.
#include "modules/pipe/endcap.h"

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

int endcap_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    ConstructionEntry entry;
    kit_check_construction(v, endcap_construction(joint, &entry, 0, 0));
    const EndcapParams p = endcap_params(joint);  // a copy: it outlives a re-read while messages are posted
    kit_check_template_thickness(v, joint, p.od, "Pipe");
    kit_check_template_thickness(v, joint, p.capOd, "Cap");
    kit_check_wall_against_diameter(v, p.od, p.wall, "Pipe");
    kit_check_wall_against_diameter(v, p.capOd, p.capWall, "Cap");
    v.check(p.od > p.capOd, "Cap OD but be equal or larger than Pipe OD");
    kit_check_diameter_bound(v, joint, p.od, "Pipe");
    kit_check_wall_bound(v, joint, p.wall, "Pipe");
    kit_check_diameter_bound(v, joint, p.capOd, "Cap");
    kit_check_wall_bound(v, joint, p.capWall, "Cap");
    return v.result();
}
