// The bevel's lines of the printed report and of the template's labels;
// the cone bevel writes the same lines.
#include "modules/pipe/bevel.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void bevel_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const BevelParams p = bevel_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const char* units = p.units.c_str();
    const std::string ends = kit_display_text(joint, BEVEL_IDC_SURFACE, p.surfaceKeyword.c_str());
    const std::string pipeBevel = kit_display_text(joint, BEVEL_IDC_PRIMARY_BEVEL, p.primaryKeyword.c_str());
    const std::string plateBevel = kit_display_text(joint, BEVEL_IDC_SECONDARY_BEVEL, p.secondaryKeyword.c_str());
    layout->addLabel(("Pipe Ends: " + ends).c_str());
    layout->addLabel(("Pipe Bevel: " + pipeBevel).c_str());
    layout->addLabel(("Plate Bevel: " + plateBevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.od, units).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.wall, units).c_str());
    layout->addLabel(kit_length_line("Plate Thickness: ", p.plate, units).c_str());
    layout->addLabel(("Bevel Angle: " + kit_number(p.thetaDegrees) + " deg").c_str());
    kit_report_end(layout);
}
