// The elbow branch's parameters, read by name once into its record: every
// other function of the module takes them from elbowbranch_params.
#include "modules/branch/elbowbranch.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

ElbowVariant elbowbranch_variant_of(const char* classKey)
{
    if (classKey && std::strcmp(classKey, "elbowsidebranch") == 0)
        return ElbowVariant::Side;
    if (classKey && std::strcmp(classKey, "elbowinsidebranch") == 0)
        return ElbowVariant::Inside;
    return ElbowVariant::End;
}

ElbowBranchParams elbowbranch_read_params(JointWindow* joint)
{
    ElbowBranchParams p;
    p.variant = elbowbranch_variant_of(joint->moduleClass());
    p.mainOD = joint->getF("MainOD");
    p.mainThick = joint->getF("MainThick");
    p.elbowOD = joint->getF("ElbowOD");
    p.R = joint->getF("ElbowRadius");
    // Each class declares only its own offsets; the others stay 0.
    if (p.variant == ElbowVariant::Side) {
        p.radialOffset = joint->getF("RadialOffset");
    } else {
        p.axialOffset = joint->getF("AxialOffset");
        p.lateralOffset = joint->getF("LateralOffset");
    }
    p.ro = p.mainOD / 2.0f;
    p.ri = p.ro - p.mainThick;
    p.rho = p.elbowOD / 2.0f;
    p.bevelKeyword = joint->getS("PrimaryBevel");
    p.bevel = keyword_index(p.bevelKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.units = joint->getS("Units");
    return p;
}

const ElbowBranchParams& elbowbranch_params(JointWindow* joint)
{
    return kit_record(joint, elbowbranch_read_params);
}
