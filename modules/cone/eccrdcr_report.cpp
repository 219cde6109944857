// The eccentric reducer's lines of the printed report and of the template's
// labels: the dimensions, rolled or braked, and the ordinate lines. A sheet
// template has no template-thickness line.
#include "modules/cone/eccrdcr.h"

#include <string>
#include <vector>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void eccrdcr_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    const EccrdcrParams p = eccrdcr_params(joint);  // a copy: it outlives a re-read while the module is asked
    const char* units = p.units.c_str();
    layout->addLabel(kit_length_line("Reducer OD: ", p.od, units).c_str());
    layout->addLabel(kit_length_line("Reducer OD2: ", p.od2, units).c_str());
    layout->addLabel(kit_length_line("Reducer Wall: ", p.wall, units).c_str());
    layout->addLabel(kit_length_line("Reducer Run: ", p.run, units).c_str());
    layout->addLabel(kit_length_line("Reducer Set: ", p.set, units).c_str());
    layout->addLabel(kit_length_line("Reducer Roll: ", p.roll, units).c_str());
    std::string breaks = " Rolled";
    if (p.breaks != 0) {
        breaks = "Number of Breaks: ";
        breaks += std::to_string(p.breaks);
    }
    layout->addLabel(breaks.c_str());
    // A "MeasureFrom" that the table does not know (a settings file can
    // hold one) shows as it is written.
    std::vector<std::string> ordinates = kit_ordinate_lines();
    const char* from = settings_text("MeasureFrom");
    if (ordinates.size() == 2 && measure_from_display(from)[0] == '\0')
        ordinates[1] = std::string("from '") + from + "'";
    for (const std::string& line : ordinates)
        layout->addLabel(line.c_str());
}
