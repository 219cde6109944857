// The union's lines of the printed report and of the template's labels:
// the base joint and its size, every further block's joint and placement,
// then the kit's template thickness and ordinate lines.
#include "modules/assembly/union.h"

#include <string>

#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"
#include "print/print_layout.h"

void union_report(JointWindow* joint, PrintLayout* layout)
{
    if (!joint || !layout)
        return;
    const UnionParams p = union_params(joint);  // a copy: it outlives a re-read while the host is asked
    const char* units = p.units.c_str();
    layout->labels.clear();
    layout->addLabel((std::string("Joint Type: ") + joint->moduleName()).c_str());
    const UnionBlock base = p.blocks.empty() ? UnionBlock{} : p.blocks[0];
    layout->addLabel(("Base Joint: " + base.joint + " : " + base.component).c_str());
    const ShapeParams* u = joint->shape(0);
    const float r1 = u ? u->radius1 : 0.0f;
    const float r2 = u ? u->radius2 : 0.0f;
    const bool constant = r1 == r2;
    if (r1 != 0.0f) {
        layout->addLabel(kit_length_line("Diameter: ", p.mainOd, units).c_str());
        layout->addLabel(kit_length_line("Thickness: ", (p.mainOd - p.mainId) * 0.5f, units).c_str());
    } else {
        layout->addLabel(kit_length_line("Thickness: ", p.mainId, units).c_str());
    }
    if (!constant)
        layout->addLabel(kit_length_line("Diameter other end: ", 2.0f * r2, units).c_str());
    const bool plate = joint->componentType(0) == SHAPE_PLATE;
    for (size_t n = 1; n < p.blocks.size(); ++n) {
        const UnionBlock& b = p.blocks[n];
        layout->addLabel((" ---Joint #" + std::to_string(n) + "---").c_str());
        layout->addLabel((b.joint + " : " + b.component).c_str());
        if (b.displacement != 0.0f && constant)
            layout->addLabel(kit_length_line(" Displacement: ", b.displacement, units).c_str());
        if (b.rotation != 0.0f) {
            if (plate)
                layout->addLabel(kit_length_line(" Shift: ", b.rotation, units).c_str());
            else
                layout->addLabel((" Rotation: " + kit_number(b.rotation) + " deg").c_str());
        }
        if (constant && b.orientation != 0)
            layout->addLabel(" Inverted: (opposite end as Base Joint)");
    }
    layout->addLabel(" ");
    kit_report_end(layout);
}
