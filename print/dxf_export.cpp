// The DXF export of one component: layout set up as for printing, the
// module's label lines, the drawing's units, line types and layers, the
// drawing pass, then the file.
#include "print/dxf_export.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "print/dxf_layers.h"
#include "print/dxf_output.h"
#include "print/layout_flags.h"
#include "print/print_layout.h"

int dxfexport_savefile(JointWindow* joint, int component, const char* path)
{
    if (!joint || !path || !*path)
        return DXF_EXPORT_FAILED;
    PrintLayout layout(joint);
    layout.setup(joint->odOf(component) * 0.5f, print_layoutflags(joint, component), component, 0, 1000, 5000,
                 5000);
    joint->proc(joint->hwndDialog, WM_USER_GET_PRINTLABELS, static_cast<WPARAM>(component),
                reinterpret_cast<LPARAM>(&layout));

    DxfOutput out(&layout);
    out.create();
    dxfoutput_setunits(out, layout.layoutUnits());
    dxfoutput_addtables(out);
    // A component with nothing to print writes no file of tables alone.
    if (layout.renderDxf(&out) == DXF_RENDER_NOTHING) {
        out.destroy();
        return DXF_EXPORT_NOTHING;
    }
    const int saved = out.save(path);
    out.destroy();
    return saved ? DXF_EXPORT_WRITTEN : DXF_EXPORT_FAILED;
}

