// The end cap's parameters, read by name once into its record: every other
// end cap function takes them from endcap_params.
#include "modules/pipe/endcap.h"

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

EndcapParams endcap_read_params(JointWindow* joint)
{
    EndcapParams p;
    p.od = joint->getF("MainOD");
    p.wall = joint->getF("MainThick");
    p.capOd = joint->getF("CapOD");
    p.capWall = joint->getF("CapThick");
    p.bevelKeyword = joint->getS("PrimaryBevel");
    p.bevel = keyword_index(p.bevelKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.units = joint->getS("Units");
    return p;
}

const EndcapParams& endcap_params(JointWindow* joint)
{
    return kit_record(joint, endcap_read_params);
}
