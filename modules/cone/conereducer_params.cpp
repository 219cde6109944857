// The cone reducer's parameters, read by name once into its record, and the
// two angles every one of its point functions measures with.
#include "modules/cone/conereducer.h"

#include "app/joint/joint_window.h"
#include "geometry/geom_helpers.h"
#include "modules/kit/module_kit.h"

ConereducerParams conereducer_read_params(JointWindow* joint)
{
    ConereducerParams p;
    p.pipe1OD = joint->getF("Pipe1OD");
    p.pipe1Thick = joint->getF("Pipe1Thick");
    p.coneThick = joint->getF("ConeThick");
    p.run = joint->getF("Run");
    p.pipe2OD = joint->getF("Pipe2OD");
    p.pipe2Thick = joint->getF("Pipe2Thick");
    p.set = joint->getF("Set");
    p.roll = joint->getF("Roll");
    p.e0z = joint->getF("E0Z");
    p.e0t = joint->getF("E0T");
    p.theta = joint->getF("Thetar");
    p.rho = joint->getF("rotJN_SECangR");
    p.units = joint->getS("Units");
    p.bevel = joint->getS("PrimaryBevel");
    return p;
}

const ConereducerParams& conereducer_params(JointWindow* joint)
{
    return kit_record(joint, conereducer_read_params);
}

float conereducer_offset_angle(float set, float roll)
{
    return angle_near(nullptr, roll, set, 0.0f);
}

float conereducer_seam_angle(float x, float y)
{
    return angle_near(nullptr, x, y, x);
}
