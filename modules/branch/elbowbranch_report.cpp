// The elbow branch's report lines: the bevel, the sizes of pipe and elbow,
// then the offsets its class declares (lateral before axial).
#include "modules/branch/elbowbranch.h"

#include <string>

#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void elbowbranch_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const ElbowBranchParams p = elbowbranch_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const char* units = p.units.c_str();
    const std::string bevel = kit_display_text(joint, ELBOWBRANCH_IDC_BEVEL, p.bevelKeyword.c_str());
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.mainOD, units).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.mainThick, units).c_str());
    layout->addLabel(kit_length_line("Elbow Diameter: ", p.elbowOD, units).c_str());
    layout->addLabel(kit_length_line("Elbow Radius: ", p.R, units).c_str());
    if (p.variant == ElbowVariant::Side) {
        layout->addLabel(kit_length_line("Radial Offset: ", p.radialOffset, units).c_str());
    } else {
        layout->addLabel(kit_length_line("Lateral Offset: ", p.lateralOffset, units).c_str());
        layout->addLabel(kit_length_line("Axial Offset: ", p.axialOffset, units).c_str());
    }
    kit_report_end(layout);
}
