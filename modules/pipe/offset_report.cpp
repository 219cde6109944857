// The rolling offset's lines of the printed report and of the template's
// labels. The three distances carry their unit without a blank, and Roll is
// written to 6 significant digits, as the joint's reports always have.
#include "modules/pipe/offset.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void offset_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const OffsetParams p = offset_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const std::string& units = p.units;
    const std::string bevel = kit_display_text(joint, OFFSET_IDC_BEVEL, p.bevelKeyword.c_str());
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.od, units.c_str()).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.wall, units.c_str()).c_str());
    layout->addLabel(("Run: " + kit_number(p.run) + units).c_str());
    layout->addLabel(("Set: " + kit_number(p.set) + units).c_str());
    layout->addLabel(("Roll: " + kit_number6(p.roll) + units).c_str());
    kit_report_thickness(layout);
    if (component == OFFSET_ENDS) {
        layout->addLabel("Use this template for each end attached to the offset.");
        layout->addLabel("Rotate template 180 deg. around second end.");
    }
    kit_report_ordinates(layout);
}
