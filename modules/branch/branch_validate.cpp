// The branch's and the interference's checks, in the order they are listed;
// each failing rule adds its own code to the answer.
#include "modules/branch/branch.h"

#include <cmath>
#include <cstdio>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "modules/kit/module_kit.h"

namespace {

// Tests a joint's sizes, angle and offset for one component and gathers the outcome in a
// KitValidation, whose result is the answer. The component is the low 12 bits of the request; a
// few rules look at it, the others run whichever one is asked for. A failed rule does not end the
// run, so one call can gather several codes. The interference class adds its own overlap rules in
// the middle of the common ones.
constexpr int WARN_ALL = static_cast<int>(ML_WARNING_ALL);
constexpr int THROUGH_WALL = 0x80FF;  // an error for every component, with the error flag
constexpr int GEOMETRIC = 0xFF;       // every component, without the error flag

// Looks along the primary's axis, where the primary spans -R to R and the notched pipe o - r to o
// + r; a condition that holds is a failure. With R = 4, Ri = 3.75, r = 3, ri = 2.75 and o = 3 the
// notched pipe spans 0 to 6 and passes every rule. With o = 0.5 it spans -2.5 to 3.5, inside the
// primary, and fails.
void interferenceRules(KitValidation& rules, const BranchParams& p, int component)
{
    const float R = p.mainOD / 2.0f, Ri = R - p.mainThick;
    const float r = p.branchOD / 2.0f, ri = r - p.branchThick;
    const float o = p.offset;
    if (component == 0) {
        const char* text = "Primary template can not be generated for this configuration. ID's do not intersect.";
        rules.rule(ri + o > Ri && o - ri < -Ri, 1, text);
        rules.rule(ri + o <= -Ri || o - ri >= Ri, 1, text);
    }
    rules.rule(ri + o <= -R || o - ri >= R, GEOMETRIC, "Some part of notched pipe ID must be contained inside Primary OD.");
    rules.rule(ri + o <= R && o - ri >= -R, GEOMETRIC,
               "Some part of the notched pipe ID must pass outside of Primary OD.");
    rules.rule(r + o < R && o - r > -R, GEOMETRIC,
               "Notched pipe must wrap around side of Primary pipe.  Try a larger offset.");
    rules.rule(r + o > R && o - r < -R, GEOMETRIC, "Notched pipe can not surround Primary Pipe.");
}

}  // namespace

int branch_validate(JointWindow* joint, int request)
{
    KitValidation rules(joint, static_cast<WPARAM>(request));
    const int c = request & 0xFFF;
    ConstructionEntry entry;
    // Only the return value matters here; the entry that is filled in is not used.
    rules.rule(branch_construction(joint, &entry, 0, 0) != 0, ML_ERROR_ALL, "Joint Construction parameters not valid");
    const BranchParams p = branch_params(joint);  // a copy: it outlives a re-read while messages are posted
    const bool branch = p.cls == BranchClass::Branch;
    const bool onSurface = p.surfaceKeyword == "surface";
    // The rule is tested whichever component is asked for, but code 1, which makes
    // branch_hastemplate refuse the header, is added for component 0 alone.
    if (rules.rule(p.primaryNone, WARN_ALL,
                   "Header joint construction is specified as 'No Cut' so no template is generated.") &&
        c == 0) {
        rules.add(1);
        rules.post(1, "");
    }
    kit_check_template_thickness(rules, joint, p.mainOD, "Header");
    kit_check_template_thickness(rules, joint, p.branchOD, "Branch");
    if (branch && c == 1 && (p.surfaceKeyword == "through" || p.surfaceKeyword == "insidepipe")) {
        rules.add(0x20002);
        rules.post(2, "");
        rules.post(0x20000, "Branch is not cut in this configuration, so no template is generated.");
    }
    if (p.cls == BranchClass::Interference)
        interferenceRules(rules, p, c);
    if (branch && !onSurface) {
        // A sideways shift costs room on one side, so the diameter loses twice the offset: a
        // header of 8 with wall 0.25 and offset 1 leaves 8 - 0.5 - 2 = 5.5, and a branch of
        // exactly 5.5 still passes.
        rules.rule(p.branchOD > p.mainOD - 2.0f * p.mainThick - 2.0f * std::fabs(p.offset), THROUGH_WALL,
                   "Branch Outside Diameter must be contained inside the Header Inside Diameter for a 'through the "
                   "wall' cut.");
        rules.rule(p.branchOD > p.mainOD, THROUGH_WALL, "Branch Diameter must be smaller than that of the Header pipe.");
    }
    kit_check_wall_against_diameter(rules, p.branchOD, p.branchThick, "Branch");
    kit_check_wall_against_diameter(rules, p.mainOD, p.mainThick, "Header");
    kit_check_diameter_bound(rules, joint, p.mainOD, "Header");
    kit_check_diameter_bound(rules, joint, p.branchOD, "Branch");
    kit_check_wall_bound(rules, joint, p.branchThick, "Branch");
    kit_check_wall_bound(rules, joint, p.mainThick, "Header");
    // The text says "no more than 180" though 180 itself is refused.
    rules.rule(!(p.thetaDegrees > 0.0f && p.thetaDegrees < 180.0f), ML_ERROR_ALL,
               "Branch Angle must be greater than 0 and no more than 180 deg.");
    kit_check_reasonable_length(rules, joint, p.offset, "Lateral Offset must be a number of reasonable size.");
    if (p.cls == BranchClass::Plate)
        for (float value : {p.plateThick, p.plateA, p.plateB, p.plateWidth, p.plateRadius, p.postDiam, p.formPad,
                            p.formFlatA, p.formFlatB, p.saddleGap})
            kit_check_reasonable_length(rules, joint, value, "Plate sizes must be numbers of reasonable size.");
    if (branch && !onSurface) {
        // Half the play between the bore and the branch: 7.5 and 5.5 give 1.000. The 0.00001 below
        // keeps rounding from refusing an offset set right at the limit, and a limit of zero or
        // less never fires this rule.
        const float lim = (p.mainID - p.branchOD) / 2.0f;
        char text[80];
        std::snprintf(text, sizeof text, "Lateral Offset must be between +/- %.3f", static_cast<double>(lim));
        rules.rule(lim > 0.0f && (p.offset + 0.00001f < -lim || p.offset - 0.00001f > lim), ML_ERROR_ALL, text);
    }
    return rules.result();
}
