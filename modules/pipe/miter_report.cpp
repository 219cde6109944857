// The miter's lines of the printed report and of the template's labels.
#include "modules/pipe/miter.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void miter_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const MiterParams p = miter_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const std::string bevel = kit_display_text(joint, MITER_IDC_BEVEL, p.bevelKeyword.c_str());
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.od, p.units.c_str()).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.wall, p.units.c_str()).c_str());
    layout->addLabel(("Joint Angle: " + kit_number(p.thetaDegrees) + " deg").c_str());
    kit_report_end(layout);
}
