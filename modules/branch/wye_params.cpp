// The wye's parameters, read by name once into its record: every other wye
// function takes them from wye_params.
#include "modules/branch/wye.h"

#include "app/common/text_utils.h"
#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/module_kit.h"

WyeParams wye_read_params(JointWindow* joint)
{
    WyeParams p;
    p.cls = wye_class_of(joint->moduleClass());
    p.thetaDegrees = joint->getF("Theta");
    p.theta = p.thetaDegrees / 180.0f * GEOM_PI;
    p.od = joint->getF("MainOD");
    p.wall = joint->getF("MainThick");
    // As the module answers "MainID" to the host: six digits.
    p.mainID = parse_float(kit_number6(p.od - 2.0f * p.wall).c_str());
    if (p.cls == WyeClass::Plate) {
        p.plateThick = joint->getF("PlateThick");
        p.plateLength = joint->getF("PlateLength");
        p.crotchLength = joint->getF("CrotchLength");
        p.plateWidth = joint->getF("PlateWidth");
        p.plateRadius = joint->getF("PlateRadius");
        p.postDiam = joint->getF("PostDiam");
    }
    p.bevelKeyword = joint->getS("PrimaryBevel");
    p.bevel = keyword_index(p.bevelKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.units = joint->getS("Units");
    return p;
}

const WyeParams& wye_params(JointWindow* joint)
{
    return kit_record(joint, wye_read_params);
}
