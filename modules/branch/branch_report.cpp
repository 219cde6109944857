// The branch's and the interference's lines of the printed report and of
// the template's labels.
#include "modules/branch/branch.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

// Writes one component's report as a run of label lines between kit_report_begin and
// kit_report_end, which have to enclose them. Bevels are printed as display texts looked up from
// their keywords, and lengths go out with the joint's unit name. The class decides the wording for
// the two pipes and whether the lateral offset or the plate's sizes follow the angle.
void branch_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const BranchParams p = branch_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const bool interference = p.cls == BranchClass::Interference;
    const std::string h = interference ? "Primary Pipe" : "Header";
    const std::string b = interference ? "Notched Pipe" : "Branch";
    // Points into the local copy's string, so it stays valid to the end of the function; taken
    // from the joint's own record it could be left dangling by a re-read.
    const char* units = p.units.c_str();
    auto line = [layout](const std::string& text) { layout->addLabel(text.c_str()); };
    if (p.cls == BranchClass::Branch)
        line("Branch Ends: " + kit_display_text(joint, BRANCH_IDC_SURFACE, p.surfaceKeyword.c_str()));
    line(h + " Bevel: " + kit_display_text(joint, BRANCH_IDC_PRIMARY_BEVEL, p.primaryKeyword.c_str()));
    line(b + " Bevel: " + kit_display_text(joint, BRANCH_IDC_SECONDARY_BEVEL, p.secondaryKeyword.c_str()));
    if (p.cls == BranchClass::Plate)
        line("Plate Bevel: " + kit_display_text(joint, BRANCH_IDC_PLATE_BEVEL, p.plateBevelKeyword.c_str()));
    line(kit_length_line((h + " Diameter: ").c_str(), p.mainOD, units));
    line(kit_length_line((b + " Diameter: ").c_str(), p.branchOD, units));
    line(kit_length_line((h + " Wall: ").c_str(), p.mainThick, units));
    line(kit_length_line((b + " Wall: ").c_str(), p.branchThick, units));
    line(b + " Angle: " + kit_number(p.thetaDegrees) + " deg");
    if (p.cls != BranchClass::Plate) {
        line(kit_length_line("Lateral Offset: ", p.offset, units));
    } else {
        line(kit_length_line("Plate Thickness: ", p.plateThick, units));
        line(kit_length_line("Plate A Length: ", p.plateA, units));
        line(kit_length_line("Plate B Length: ", p.plateB, units));
        line(kit_length_line("Plate Width: ", p.plateWidth, units));
        line(kit_length_line("Plate Radius: ", p.plateRadius, units));
        // The form lines depend on the plate type: "splitbent" prints both flats and the pad,
        // "singlebent" the flats alone, and "threestraight" the post diameter and saddle gap
        // instead. Other types end at the plate radius.
        if (p.plateType == "singlebent" || p.plateType == "splitbent") {
            line(kit_length_line("Form A Flat: ", p.formFlatA, units));
            line(kit_length_line("Form B Flat: ", p.formFlatB, units));
        }
        if (p.plateType == "splitbent")
            line(kit_length_line("Form Pad: ", p.formPad, units));
        if (p.plateType == "threestraight") {
            line(kit_length_line("Post Diameter: ", p.postDiam, units));
            line(kit_length_line("Saddle Gap: ", p.saddleGap, units));
        }
    }
    kit_report_end(layout);
}
