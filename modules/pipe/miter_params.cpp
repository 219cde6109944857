// The miter's parameters, read by name once into its record: every other
// miter function takes them from miter_params.
#include "modules/pipe/miter.h"

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/module_kit.h"

MiterParams miter_read_params(JointWindow* joint)
{
    MiterParams p;
    p.thetaDegrees = joint->getF("Theta");
    p.theta = p.thetaDegrees / 180.0f * GEOM_PI;  // in float, in this order: the lines depend on it to the bit
    p.od = joint->getF("MainOD");
    p.wall = joint->getF("MainThick");
    p.bevelKeyword = joint->getS("PrimaryBevel");
    p.bevel = keyword_index(p.bevelKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.units = joint->getS("Units");
    return p;
}

const MiterParams& miter_params(JointWindow* joint)
{
    return kit_record(joint, miter_read_params);
}
