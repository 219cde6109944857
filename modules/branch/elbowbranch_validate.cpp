// The elbow branch's validation: the pipe checks with the module's texts,
// the elbow's radius against its tube, then whether the branch placed by
// its offsets meets the elbow at all.
#include "modules/branch/elbowbranch.h"

#include <cmath>

#include "modules/kit/module_kit.h"

int elbowbranch_validate(JointWindow* joint, WPARAM flags)
{
    const ElbowBranchParams p = elbowbranch_params(joint);  // a copy: posting may re-read the record
    KitValidation v(joint, flags);
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    kit_check_construction(v, elbowbranch_construction(joint, &entry, 0, 0));
    kit_check_template_thickness(v, joint, p.mainOD, "pipe");
    kit_check_wall_against_diameter(v, p.mainOD, p.mainThick, "Pipe");
    kit_check_diameter_bound(v, joint, p.mainOD, "Pipe");
    kit_check_wall_bound_text(v, joint, p.mainThick, "Pipe Wall thickness must be a positive number of reasonable size.");
    v.check(p.rho > p.R, "Elbow Radius must be at least half of Elbow Outside Diameter");
    // An elbow of no tube has no surface to meet, and a bend or offset beyond
    // a reasonable size leaves no number to draw with.
    kit_check_diameter_bound(v, joint, p.elbowOD, "Elbow");
    kit_check_reasonable_length(v, joint, p.R, "Elbow Radius must be a number of reasonable size.");
    if (p.variant == ElbowVariant::Side) {
        kit_check_reasonable_length(v, joint, p.radialOffset, "Radial Offset must be a number of reasonable size.");
    } else {
        kit_check_reasonable_length(v, joint, p.axialOffset, "Axial Offset must be a number of reasonable size.");
        kit_check_reasonable_length(v, joint, p.lateralOffset, "Lateral Offset must be a number of reasonable size.");
    }

    const float reach = p.rho + p.ro;  // the branch's circle must overlap the elbow's section
    if (p.variant == ElbowVariant::Side) {
        const float K = p.radialOffset;
        v.check(K >= reach, "Pipes do not intersect, decrease either Radial Offset");
        v.check(K - p.ri > p.rho,
                "Radial Offset too large, both interior and exterior of pipe must intersect with the elbow.");
        v.check(-K - p.ri > 2.0f * p.R + p.rho,
                "Radial Offset too large in negative direction, both interior and exterior of pipe must intersect "
                "with the elbow.");
    } else {
        const float K = p.axialOffset, L = p.lateralOffset;
        const char* miss = "Pipes do not intersect, decrease either Axial Offset or Latteral Offset";
        v.check(std::fabs(L) >= reach, "Lateral Offset too large");
        v.check(K >= reach, "Axial Offset too large");
        v.check(K <= -(2.0f * p.R + reach), "Axial Offset too large");
        v.check(K > 0.0f && std::sqrt(K * K + L * L) > reach, miss);
        // Beyond the bend's axis the branch meets the section at the far side, 2R away.
        const float far = K + 2.0f * p.R;
        v.check(far < 0.0f && std::sqrt(far * far + L * L) > reach, miss);
    }
    return v.result();
}
