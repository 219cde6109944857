// The bevel's parameters, read by name once into its record: every other
// function of the module takes them from bevel_params.
#include "modules/pipe/bevel.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

BevelParams bevel_read_params(JointWindow* joint)
{
    BevelParams p;
    const char* cls = joint->moduleClass();
    p.cone = cls && std::strcmp(cls, "conebevel") == 0;
    p.word = p.cone ? "Cone" : "Pipe";
    p.od = joint->getF("MainOD");
    p.od2 = joint->getF("MainOD2");
    p.length = joint->getF("MainLen");
    p.origin = joint->getF("MainOrg");
    p.wall = joint->getF("MainThick");
    p.plate = joint->getF("PlateThick");
    p.thetaDegrees = joint->getF("Theta");
    p.theta = p.thetaDegrees / 180.0f * GEOM_PI;  // in float, in this order
    p.R = p.od / 2.0f;
    p.Ri = p.R - p.wall;
    static_cast<KitCutKeywords&>(p) = kit_read_cut_keywords(joint);
    return p;
}

const BevelParams& bevel_params(JointWindow* joint)
{
    return kit_record(joint, bevel_read_params);
}
