// The segmented turn's lines of the printed report and of the template's
// labels; the number of joints and the rise keep six digits.
#include "modules/pipe/segturn.h"

#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void segturn_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const SegturnParams p = segturn_params(joint);  // a copy: it outlives a re-read while the dialog is asked
    const std::string bevel = kit_display_text(joint, SEGTURN_IDC_BEVEL, p.bevelKeyword.c_str());
    const char* units = p.units.c_str();
    layout->addLabel(("Pipe Bevel: " + bevel).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", p.od, units).c_str());
    layout->addLabel(kit_length_line("Pipe Wall: ", p.wall, units).c_str());
    layout->addLabel(kit_length_line("Turn Radius: ", p.radius, units).c_str());
    layout->addLabel(("Turn Angle: " + kit_number(p.angleDegrees) + " deg").c_str());
    // The count the dialog asks for, under the dialog's name: the miter
    // joints, one fewer than the full segments plus the two half ones.
    layout->addLabel(("Number of Joints: " + kit_number6(p.segmentsReal)).c_str());
    if (p.helix) {
        std::string rise = "Total Rise: ";
        rise += kit_number6(p.rise);
        rise += " ";
        rise += units;
        layout->addLabel(rise.c_str());
    }
    kit_report_end(layout);
}
