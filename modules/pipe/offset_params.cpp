// The rolling offset's parameters, read by name once into its record with
// the quantities derived from them: every other function takes them from
// offset_params.
#include "modules/pipe/offset.h"

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "modules/kit/module_kit.h"

OffsetParams offset_read_params(JointWindow* joint)
{
    OffsetParams p;
    p.od = joint->getF("MainOD");
    p.wall = joint->getF("MainThick");
    p.run = joint->getF("Run");
    p.set = joint->getF("Set");
    p.roll = joint->getF("Roll");
    p.bevelKeyword = joint->getS("PrimaryBevel");
    p.bevel = keyword_index(p.bevelKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.units = joint->getS("Units");
    p.radius = p.od * 0.5f;
    p.insideRadius = p.radius - p.wall;
    to_polar(&p.offset, &p.alpha, p.roll, p.set);
    to_polar(&p.length, &p.beta, p.run, p.offset);
    p.miterDegrees = (180.0f - p.beta * 180.0f / GEOM_PI) * 0.5f;
    return p;
}

const OffsetParams& offset_params(JointWindow* joint)
{
    return kit_record(joint, offset_read_params);
}
