// The straight seam edges of the reducer's cone template: the generators at
// the seam that join the ends of its two rim lines, so that the template is
// one closed outline that a cutter can follow all round. They are drawn with
// the external pen and style, into a DXF drawing on the External layer.
#include "modules/cone/conereducer.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "platform/win.h"
#include "print/dash_pen.h"
#include "print/dxf_layers.h"
#include "print/dxf_output.h"
#include "print/print_layout.h"
#include "print/template_drawn_ends.h"
#include "print/template_parts.h"

#include <utility>
#include <vector>

namespace {

constexpr int CONE = 1;

// The two ends of a rim line as its drawing shows them.
struct RimEnds {
    DrawnPoint low, high;
};

}  // namespace

void conereducer_draw_seam_edges(PrintLayout* layout, HDC dc)
{
    JointWindow* joint = layout->joint;
    if (!joint || layout->part != CONE || print_linestyle(LK_EXTERNAL) == LS_NONE)
        return;
    const char* units = joint->getS("Units");
    ShapeParams* shape = layout->partParams();
    std::vector<RimEnds> rims;
    CutPath built, continuous;
    for (TemplateView* view : joint->paths.viewGroup(CONE)) {
        if (!view || view->pen != LK_EXTERNAL || (view->flags & VIEW_NOT_DRAWN))
            continue;
        view->buildPath(&built, units, layout->onScreen, shape, joint, CONE);
        if (built.count() < 2)
            continue;
        continuous.copyContinuous(&built);
        RimEnds ends;
        if (template_drawnends(*layout, continuous, ends.low, ends.high))
            rims.push_back(ends);
    }
    // Only a cone with both rim lines has edges to join them.
    if (rims.size() != 2)
        return;

    HGDIOBJ previousPen = nullptr;
    DashPen pen;
    if (dc) {
        previousPen = template_selectpen(dc, layout->pens[LK_EXTERNAL]);
        pen.attachDc(dc, layout->scale);
        template_setstylepattern(pen, print_linestyle(LK_EXTERNAL));
    } else if (layout->dxfOut) {
        layout->dxfOut->setLayer(DXF_LAYER_EXTERNAL);
        pen.attachDxf(layout->dxfOut, 1);
        pen.setDashGap(1, 0);
    } else {
        return;
    }
    for (const auto& [from, to] : {std::pair{rims[0].low, rims[1].low}, std::pair{rims[0].high, rims[1].high}}) {
        layout->dashMoveToFlat(&pen, from.arc, from.axial);
        layout->dashLineToFlat(&pen, to.arc, to.axial);
    }
    if (dc)
        SelectObject(dc, previousPen);
}
