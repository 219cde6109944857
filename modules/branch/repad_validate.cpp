// The pad's validation: the sizes, angle and offset of the branch it sits
// round, then its own width, lengths, radius and thickness. Every check
// runs and refuses the whole joint.
#include "modules/branch/repad.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "geometry/geom_constants.h"
#include "geometry/units.h"
#include "modules/kit/module_kit.h"

namespace {

// The signed bound in the stream's default notation, 3 significant digits.
std::string bound3(float value)
{
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

// Wrapped round a pipe of the header's size (outside Rh) the pad's
// mid-thickness lies at Rh - t/2, so the template is its mid-thickness arc
// scaled by Rh / (Rh - t/2). It goes once round without crossing itself
// while its widest row stays within half that circle: the hole's widest
// arc (the branch's side, |Offset| + BranchOD/2 off the centre plane, meets
// the header at asin of that over Rh), taken at mid-thickness, grown by the
// width. A branch wider than the header is the hidden joint's refusal.
bool wrapsHeader(const RepadParams& p)
{
    if (!(p.thick < p.headerOD))
        return false;
    const double reach = std::min(1.0, (std::fabs(static_cast<double>(p.offset)) + p.branchOD / 2.0) / p.rh);
    const double halfRow = static_cast<double>(p.rm) * std::asin(reach) + p.width;
    return halfRow <= GEOM_PI_D * (static_cast<double>(p.rh) - p.thick / 2.0);
}

}  // namespace

int repad_validate(JointWindow* joint, WPARAM wParam)
{
    const RepadParams p = repad_params(joint);  // a copy: posting may re-read the record
    KitValidation v(joint, wParam);
    const float M = 999999.0f * units_factor("in", p.units.c_str());
    v.check(!(p.headerOD > 0.0f && p.headerOD <= M), "Header Diameter must be a positive number of reasonable size.");
    v.check(!(p.branchOD > 0.0f && p.branchOD <= M), "Branch Diameter must be a positive number of reasonable size.");
    v.check(!(p.thetaDegrees > 0.0f && p.thetaDegrees < 180.0f),
            "Branch Angle must be greater than 0 and no more than 180 deg.");
    const float bound = p.headerOD / 2.0f - p.branchOD / 2.0f;
    if (!(std::fabs(p.offset) <= std::fabs(bound))) {
        std::string text = "Lateral Offset must be between +/- ";
        text += bound3(bound);
        v.check(true, text.c_str());
    }
    v.check(!(p.width >= 0.0f), "Pad Width must greater than or equal to zero.");
    // Half the header's circumference, the product in single precision.
    const float half = p.headerOD * 1.5707964f;
    v.check(static_cast<double>(p.width) + static_cast<double>(p.branchOD / 2.0f) > static_cast<double>(half),
            "Pad Width too large. The pad can not wrap around the header that far.");
    const bool lengths = p.shape != "constant";
    v.check(lengths && !(p.lengthB >= 0.0f), "Pad Length B must greater than or equal to zero.");
    v.check(lengths && !(p.lengthA >= 0.0f), "Pad Length A must greater than or equal to zero.");
    v.check(p.shape == "rectangle" && !(p.radius >= 0.0f), "Pad Radius must be a positive value or zero.");
    v.check(!(p.thick >= 0.0f), "Pad Thickness must be a positive value or zero.");
    v.check(lengths && (p.lengthA > M || p.lengthB > M), "Pad Length must be a number of reasonable size.");
    v.check(p.shape == "rectangle" && p.radius > M, "Pad Radius must be a number of reasonable size.");
    v.check(p.material == "header" && !wrapsHeader(p),
            "Pad Thickness must be less than the Header Diameter for a template on Header Diam material.");
    return v.result();
}
