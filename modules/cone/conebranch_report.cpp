// The cone branch module's lines of the printed report and of the
// template's labels: the joint type and component, the construction
// choices, both components' dimensions, the angle, the offsets, the
// template thickness and the ordinate lines.
#include "modules/cone/conebranch.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void conebranch_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const ConeBranchParams p = conebranch_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const bool branch = p.cls == ConeClass::Branch;
    const std::string n0 = branch ? "Header" : "Primary";
    const std::string n1 = branch ? "Branch" : "Secondary";
    const char* units = p.units.c_str();
    auto line = [layout](const std::string& text) { layout->addLabel(text.c_str()); };
    auto length = [&](const std::string& name, const char* label, float value) {
        line(kit_length_line((name + label).c_str(), value, units));
    };
    if (branch)
        line("Branch Ends " + kit_display_text(joint, CONE_IDC_SURFACE, p.surfaceKeyword.c_str()));
    line(n0 + " Bevel: " + kit_display_text(joint, CONE_IDC_PRIMARY_BEVEL, p.primaryKeyword.c_str()));
    line(n1 + " Bevel: " + kit_display_text(joint, CONE_IDC_SECONDARY_BEVEL, p.secondaryKeyword.c_str()));
    length(n0, " Diameter1: ", p.mainOD);
    length(n0, " Diameter2: ", p.mainOD2);
    length(n0, " Len: ", p.mainLen);
    length(n0, " Org: ", p.mainOrg);
    length(n0, " Wall: ", p.mainThick);
    length(n1, " Diameter1: ", p.branchOD);
    length(n1, " Diameter2: ", p.branchOD2);
    length(n1, " Len: ", p.branchLen);
    length(n1, " Org: ", p.branchOrg);
    length(n1, " Wall: ", p.branchThick);
    line(n1 + " Angle: " + kit_number(p.thetaDegrees) + " deg");
    line(kit_length_line("Lateral Offset: ", p.offset, units));
    line(kit_length_line("Vertical Offset: ", p.verticalOffset, units));
    kit_report_end(layout);
}
