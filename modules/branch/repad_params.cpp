// The pad's parameters, read by name once into its record: every other pad
// function takes them from repad_params.
#include "modules/branch/repad.h"

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/module_kit.h"

// Turns the joint's named values into one record, adding the branch angle in radians and the three
// radii the pad's geometry works with.
RepadParams repad_read_params(JointWindow* joint)
{
    RepadParams p;
    p.headerOD = joint->getF("HeaderOD");
    p.branchOD = joint->getF("BranchOD");
    p.thick = joint->getF("MainThick");
    p.thetaDegrees = joint->getF("Theta");
    p.theta = p.thetaDegrees / 180.0f * GEOM_PI;
    p.offset = joint->getF("Offset");
    p.width = joint->getF("Width");
    p.lengthA = joint->getF("LengthA");
    p.lengthB = joint->getF("LengthB");
    p.radius = joint->getF("Radius");
    // Radii of the header's surface, the pad's outside and its mid-thickness: HeaderOD 6 with
    // MainThick 0.5 gives 3, 3.5 and 3.25.
    p.rh = p.headerOD / 2.0f;
    p.ro = p.rh + p.thick;
    p.rm = p.rh + p.thick / 2.0f;
    p.shape = joint->getS("Shape");
    p.material = joint->getS("Material");
    p.bevel = joint->getS("PrimaryBevel");
    p.units = joint->getS("Units");
    p.otherJoint = joint->getS("OtherJoint");
    return p;
}

// Returns a reference to the kept record; callers that set parameters or post messages while using
// it take a copy.
const RepadParams& repad_params(JointWindow* joint)
{
    return kit_record(joint, repad_read_params);
}
