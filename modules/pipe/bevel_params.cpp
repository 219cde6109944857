// The bevel's parameters, read by name once into its record: every other
// function of the module takes them from bevel_params.
#include "modules/pipe/bevel.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/pipe/kit_keyword_tables.h"
#include "modules/pipe/module_kit.h"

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
    p.surfaceKeyword = joint->getS("ThroughSurface");
    p.primaryKeyword = joint->getS("PrimaryBevel");
    p.secondaryKeyword = joint->getS("SecondaryBevel");
    p.units = joint->getS("Units");
    p.surface = keyword_index(p.surfaceKeyword.c_str(), THROUGH_SURFACE_KEYWORDS, THROUGH_SURFACE_COUNT);
    p.primary = keyword_index(p.primaryKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.secondary = keyword_index(p.secondaryKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.secondaryNone = p.secondaryKeyword == BEVEL_NONE;
    return p;
}

const BevelParams& bevel_params(JointWindow* joint)
{
    return kit_record(joint, bevel_read_params);
}
