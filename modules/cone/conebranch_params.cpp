// The cone branch module's parameters, read by name once into its record:
// every other function of the module takes them from conebranch_params.
#include "modules/cone/conebranch.h"

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

ConeBranchParams conebranch_read_params(JointWindow* joint)
{
    ConeBranchParams p;
    p.cls = cone_class_of(joint->moduleClass());
    p.mainOD = joint->getF("MainOD");
    p.mainOD2 = joint->getF("MainOD2");
    p.mainLen = joint->getF("MainLen");
    p.mainThick = joint->getF("MainThick");
    p.mainOrg = joint->getF("MainOrg");
    p.branchOD = joint->getF("BranchOD");
    p.branchOD2 = joint->getF("BranchOD2");
    p.branchLen = joint->getF("BranchLen");
    p.branchThick = joint->getF("BranchThick");
    p.branchOrg = joint->getF("BranchOrg");
    p.thetaDegrees = joint->getF("Theta");
    // The angle is kept in both units: 90 degrees becomes about 1.5708. Exactly 180 has to give
    // GEOM_PI itself, since feasible compares for equality.
    p.theta = p.thetaDegrees / 180.0f * GEOM_PI;
    p.offset = joint->getF("Offset");
    p.verticalOffset = joint->getF("VerticalOffset");
    // A plain branch ignores the Simplify parameter, which keeps the miter's fallback
    // simplification off for it.
    p.simplify = p.cls == ConeClass::Branch ? 0 : joint->getI("Simplify");
    p.headCutType = joint->getI("headCT_E");
    // Assigns only the base part of the record, so the fields read above keep their values.
    static_cast<KitCutKeywords&>(p) = kit_read_cut_keywords(joint);
    p.miterpredata = joint->getS("miterpredata");
    p.transnegText = joint->getS("transneg");
    p.transposText = joint->getS("transpos");
    p.transneg = joint->getF("transneg");
    p.transpos = joint->getF("transpos");
    return p;
}

// Returns a reference into the joint's record, which a parameter change can alter; callers that
// write parameters while still using the values take a copy first.
const ConeBranchParams& conebranch_params(JointWindow* joint)
{
    return kit_record(joint, conebranch_read_params);
}
