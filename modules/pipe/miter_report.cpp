// The miter's lines of the printed report and of the template's labels.
#include "modules/pipe/miter.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/pipe/module_kit.h"
#include "print/print_layout.h"

void miter_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const std::string units = joint->getS("Units");
    const std::string bevel = kit_display_text(joint, MITER_IDC_BEVEL, joint->getS("PrimaryBevel"));
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", joint->getF("MainOD"), units.c_str()).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", joint->getF("MainThick"), units.c_str()).c_str());
    layout->addLabel(("Joint Angle: " + kit_number(joint->getF("Theta")) + " deg").c_str());
    kit_report_end(layout);
}
