// The end cap's lines of the printed report and of the template's labels,
// the same for either component.
#include "modules/pipe/endcap.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void endcap_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const EndcapParams p = endcap_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const char* units = p.units.c_str();
    const std::string bevel = kit_display_text(joint, ENDCAP_IDC_BEVEL, p.bevelKeyword.c_str());
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.od, units).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.wall, units).c_str());
    layout->addLabel(kit_length_line("Cap Diameter: ", p.capOd, units).c_str());
    layout->addLabel(kit_length_line("Cap Wall: ", p.capWall, units).c_str());
    kit_report_end(layout);
}
