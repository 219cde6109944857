// The wye's lines of the printed report and of the template's labels.
#include "modules/branch/wye.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void wye_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const WyeParams p = wye_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const char* units = p.units.c_str();
    const std::string bevel = kit_display_text(joint, WYE_IDC_BEVEL, p.bevelKeyword.c_str());
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.od, units).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.wall, units).c_str());
    if (p.cls != WyeClass::Cross) {
        std::string angle = "Wye Angle: ";
        angle += kit_number(p.thetaDegrees);
        angle += " deg";
        layout->addLabel(angle.c_str());
    }
    if (p.cls == WyeClass::Plate) {
        layout->addLabel(kit_length_line("Plate Thick: ", p.plateThick, units).c_str());
        layout->addLabel(kit_length_line("Plate Length: ", p.plateLength, units).c_str());
        layout->addLabel(kit_length_line("Crotch Length: ", p.crotchLength, units).c_str());
        layout->addLabel(kit_length_line("Plate Width: ", p.plateWidth, units).c_str());
        layout->addLabel(kit_length_line("Plate Radius: ", p.plateRadius, units).c_str());
        layout->addLabel(kit_length_line("Post Diam: ", p.postDiam, units).c_str());
    }
    kit_report_thickness(layout);
    // A "MeasureFrom" the table does not know is shown as stored.
    kit_report_ordinates(layout, true);
}
