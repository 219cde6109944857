// The branch's parameters, read by name once into its record: every other
// function of the module takes them from branch_params.
#include "modules/branch/branch.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

// Fills a fresh record from the joint's named values, deriving radii in the units of the diameters
// and the angle in radians. The plate block is read for the plate class alone, so for other
// classes those fields stay as BranchParams sets them up. branch_params passes this reader to
// kit_record and returns a reference to the record.
BranchParams branch_read_params(JointWindow* joint)
{
    BranchParams p;
    p.cls = branch_class_of(joint->moduleClass());
    p.mainOD = joint->getF("MainOD");
    p.mainThick = joint->getF("MainThick");
    p.branchOD = joint->getF("BranchOD");
    p.branchThick = joint->getF("BranchThick");
    p.mainID = joint->getF("MainID");
    p.thetaDegrees = joint->getF("Theta");
    p.theta = p.thetaDegrees / 180.0f * GEOM_PI;
    p.offset = joint->getF("Offset");
    p.ho = p.mainOD / 2.0f;
    // An outside diameter of 4.5 with a wall of 0.25 gives ho 2.25 and hi 2.0.
    p.hi = p.ho - p.mainThick;
    p.bo = p.branchOD / 2.0f;
    p.bi = p.bo - p.branchThick;
    // Assigns just the KitCutKeywords base part, so the sizes read above stay.
    static_cast<KitCutKeywords&>(p) = kit_read_cut_keywords(joint);
    if (p.cls != BranchClass::Plate)
        return p;
    p.plateThick = joint->getF("PlateThick");
    p.plateA = joint->getF("db");
    p.plateB = joint->getF("dw");
    p.plateWidth = joint->getF("dt");
    p.plateRadius = joint->getF("PlateRadius");
    p.postDiam = joint->getF("PostDiam");
    p.formPad = joint->getF("FormPad");
    p.formFlatA = joint->getF("FormFlatA");
    p.formFlatB = joint->getF("FormFlatB");
    p.saddleGap = joint->getF("SaddleGap");
    p.plateType = joint->getS("PlateType");
    p.plateBevelKeyword = joint->getS("PlateBevel");
    return p;
}

// Take a copy where later calls may post messages or validate, as branch_genpath3d does.
const BranchParams& branch_params(JointWindow* joint)
{
    return kit_record(joint, branch_read_params);
}
