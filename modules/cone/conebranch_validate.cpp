// The cone branch module's checks, in the order they run. A zero length or
// construction keywords outside the tables refuse at once; every other
// check runs and adds its own code to the answer.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(ML_WARNING_ALL);
constexpr int ALL_MARKED = 0xFF;  // every component, without the error flag
// How near a miter may come to folding back, radians (just over 0.1 deg).
constexpr float FOLD_MARGIN = 0.00175f;

}  // namespace

int conebranch_validate(JointWindow* joint, int request)
{
    KitValidation v(joint, static_cast<WPARAM>(request));
    const int c = request & 0xFFF;
    const ConeBranchParams p = conebranch_params(joint);  // a copy: the checks write "headCT_E"
    const ShapeParams* H = joint->shape(0);
    const ShapeParams* B = joint->shape(1);
    if ((H && H->length == 0.0f) || (B && B->length == 0.0f)) {
        v.check(true, "Component length can not be zero");
        return v.result();
    }
    ConstructionEntry entry;
    if (conebranch_construction(joint, &entry, 0, 0) != 0) {
        kit_check_construction(v, 1);
        return v.result();
    }
    const bool branch = p.cls == ConeClass::Branch;
    const char* n0 = branch ? "Header" : "Primary Cone";
    const char* n1 = branch ? "Branch" : "Secondary Cone";
    // Either diameter of a component limits the paper's negative thickness.
    kit_check_template_thickness(v, joint, std::min(p.mainOD, p.mainOD2), n0);
    kit_check_template_thickness(v, joint, std::min(p.branchOD, p.branchOD2), n1);
    if (p.primaryNone) {
        v.rule(true, WARN_ALL, "Header joint construction is specified as 'No Cut' so no template is generated.");
        joint->paramI("headCT_E", 0, 0);
        if (c == 0) {
            v.post(1, "");
            v.add(1);
        }
    }
    if (branch && c == 1 && (p.surfaceKeyword == "through" || p.surfaceKeyword == "insidepipe")) {
        v.add(0x20002);
        v.post(2, "");
        v.post(0x20000, "Branch is not cut in this configuration, so no template is generated.");
    }
    if (branch) {
        v.check(!(p.thetaDegrees >= 0.0f && p.thetaDegrees <= 180.0f),
                "Branch Angle must be at least 0 and no more than 180 deg.");
    } else {
        v.check(!(p.thetaDegrees >= 0.0f && p.thetaDegrees < 180.0f),
                "Miter Angle must be at least 0 and less than 180 deg.");
        const float h0 = H ? H->halfAngle : 0.0f, h1 = B ? B->halfAngle : 0.0f;
        const float theta = p.thetaDegrees / 180.0f * GEOM_PI;
        // Folded back, the secondary's generator at the top or the bottom
        // comes to lie along the primary's at Theta = 180 deg -/+ (h0 + h1)
        // (two pipes, or a cone and its mirror image, at 180 deg): there the
        // cut runs out along both parts and no template can go round. The
        // line still goes round both parts to within a tenth of a degree of
        // that fold, so the fold is kept just that far away; the first rule
        // keeps two pipes a tenth of a radian away, and alone lets a cone and
        // its mirror reach 180. A secondary passing close by the primary's
        // tip short of the fold is refused where its line is made.
        const bool folded = theta + std::fabs(h0 + h1) >= GEOM_PI - FOLD_MARGIN;
        v.rule(theta + h1 >= h0 + GEOM_PI - 0.1f || folded, ALL_MARKED, "Miter Angle too large.");
    }
    const char* branchWall = "Branch Wall thickness must be less than half the Branch Diameter";
    const char* headerWall = "Header Wall thickness must be less than half the Header Diameter";
    v.check(2.0f * p.branchThick >= p.branchOD, branchWall);
    v.check(2.0f * p.mainThick >= p.mainOD, headerWall);
    v.check(2.0f * p.branchThick >= p.branchOD2, branchWall);
    v.check(2.0f * p.mainThick >= p.mainOD2, headerWall);
    v.check(!(p.mainLen > 0.0f), "Header Length must be a positive number.");
    v.check(!(p.branchLen > 0.0f), "Branch Length must be a positive number.");
    // Lengths along the axes and offsets beyond a reasonable size leave no
    // number to draw with.
    const struct {
        float value;
        const char* text;
    } reasonable[] = {
        {p.mainLen, "Header Length must be a number of reasonable size."},
        {p.branchLen, "Branch Length must be a number of reasonable size."},
        {p.mainOrg, "Header Origin must be a number of reasonable size."},
        {p.branchOrg, "Branch Origin must be a number of reasonable size."},
        {p.offset, "Offset must be a number of reasonable size."},
        {p.verticalOffset, "Vertical Offset must be a number of reasonable size."},
    };
    for (const auto& r : reasonable)
        kit_check_reasonable_length(v, joint, r.value, r.text);
    kit_check_diameter_bound(v, joint, p.mainOD, "Header");
    kit_check_diameter_bound(v, joint, p.branchOD, "Branch");
    kit_check_diameter_bound(v, joint, p.mainOD2, "Header");
    kit_check_diameter_bound(v, joint, p.branchOD2, "Branch");
    kit_check_wall_bound(v, joint, p.branchThick, "Branch");
    kit_check_wall_bound(v, joint, p.mainThick, "Header");
    return v.result();
}
