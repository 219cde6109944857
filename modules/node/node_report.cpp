// The node's lines of the printed report and of the template's labels: the
// construction choices, the header and every branch, then the kit's
// template thickness and ordinate lines.
#include "modules/node/node.h"

#include <algorithm>
#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void node_report(JointWindow* joint, PrintLayout* layout, unsigned component)
{
    const NodeParams p = node_params(joint);  // a copy: it outlives a re-read while the host is asked
    kit_report_begin(joint, layout, static_cast<int>(component));
    // The module translates its own keywords: a joint with no dialog answers too.
    layout->addLabel(("Branch Ends: " + node_display_text(NODE_IDC_THROUGH, p.throughSurface.c_str())).c_str());
    layout->addLabel(("Hole Bevel: " + node_display_text(NODE_IDC_PRIMARY, p.primaryBevel.c_str())).c_str());
    layout->addLabel(("End Bevel: " + node_display_text(NODE_IDC_SECONDARY, p.secondaryBevel.c_str())).c_str());
    layout->addLabel(" ");

    const char* units = p.units.c_str();
    const NodePipe header = p.pipes.empty() ? NodePipe{} : p.pipes[0];
    layout->addLabel((kit_length_line("Header OD: ", header.od, units) + kit_length_line("  Wall: ", header.wall, units))
                         .c_str());
    if (p.mitered)
        layout->addLabel(("Miter Angle: " + kit_number(p.miterAngle) + " deg").c_str());
    const int pipes = std::min(p.jointCount, static_cast<int>(p.pipes.size()));
    for (int b = 1; b < pipes; ++b) {
        const NodePipe& pipe = p.pipes[static_cast<size_t>(b)];
        const std::string number = "Branch #" + std::to_string(b) + "- OD: ";
        layout->addLabel(
            (kit_length_line(number.c_str(), pipe.od, units) + kit_length_line("  Wall: ", pipe.wall, units)).c_str());
        layout->addLabel(("Branch Angle: " + kit_number(pipe.angle) + " deg").c_str());
        if (pipe.offset != 0.0f)
            layout->addLabel(kit_length_line("Lateral Offset: ", pipe.offset, units).c_str());
        if (pipe.displacement != 0.0f)
            layout->addLabel(kit_length_line("Displacement: ", pipe.displacement, units).c_str());
        if (pipe.rotation != 0.0f)
            layout->addLabel(("Rotation: " + kit_number(pipe.rotation) + " deg").c_str());
    }
    layout->addLabel(" ");
    kit_report_end(layout);
}
