// The pad's report lines: the branch it sits round, its shape, thickness,
// width and the lengths and radius its shape uses, and the material.
#include "modules/branch/repad.h"

#include <string>

#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void repad_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const RepadParams p = repad_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const char* units = p.units.c_str();
    layout->addLabel(kit_length_line("Header Diameter: ", p.headerOD, units).c_str());
    layout->addLabel(kit_length_line("Branch Diameter: ", p.branchOD, units).c_str());
    std::string angle = "Branch Angle: ";
    angle += kit_number(p.thetaDegrees);
    angle += " deg";
    layout->addLabel(angle.c_str());
    layout->addLabel(kit_length_line("Lateral Offset: ", p.offset, units).c_str());
    std::string shape = "Pad Shape: ";
    shape += kit_display_text(joint, REPAD_IDC_SHAPE, p.shape.c_str());
    layout->addLabel(shape.c_str());
    layout->addLabel(kit_length_line("Pad Thickness: ", p.thick, units).c_str());
    layout->addLabel(kit_length_line("Pad Width: ", p.width, units).c_str());
    if (p.shape != "constant") {
        layout->addLabel(kit_length_line("Pad A Length: ", p.lengthA, units).c_str());
        layout->addLabel(kit_length_line("Pad B Length: ", p.lengthB, units).c_str());
    }
    if (p.shape == "rectangle")
        layout->addLabel(kit_length_line("Pad Radius: ", p.radius, units).c_str());
    std::string material = "Material: ";
    material += kit_display_text(joint, REPAD_IDC_MATERIAL, p.material.c_str());
    layout->addLabel(material.c_str());
    kit_report_end(layout);
}
