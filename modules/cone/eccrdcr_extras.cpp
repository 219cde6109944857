// The eccentric reducer's print extras: the brake lines of a braked plate,
// or about two dozen construction rulings of a rolled one, drawn on every
// drawing of its template with the guideline pen. Into a DXF drawing they go
// on the guideline layer, apart from the outline a cutter cuts.
#include "modules/cone/eccrdcr.h"

#include <algorithm>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "platform/win.h"
#include "print/dxf_output.h"
#include "print/print_layout.h"

namespace {

inline constexpr int GUIDELINE_PEN = LK_GUIDELINES;
inline constexpr int ROLLED_LINES = 24;

}  // namespace

void eccrdcr_draw_extras(PrintLayout* layout, HDC dc)
{
    JointWindow* joint = layout->joint;
    if (!joint)
        return;
    CutPath* f1 = joint->paths.templatePath(PS_DISP, layout->part, ECCRDCR_SLOT_FLAT_FIRST, 0);
    CutPath* f2 = joint->paths.templatePath(PS_DISP, layout->part, ECCRDCR_SLOT_FLAT_SECOND, 0);
    if (!f1 || !f2)
        return;
    const int count = std::min(f1->count(), f2->count());
    const int step = eccrdcr_params(joint).breaks != 0 ? 1 : std::max(1, f1->count() / ROLLED_LINES);

    HGDIOBJ previousPen = nullptr;
    if (dc) {
        previousPen = SelectObject(dc, layout->pens[GUIDELINE_PEN]);
        SetBkMode(dc, TRANSPARENT);
    } else if (layout->dxfOut) {
        layout->dxfOut->setLayer(DXF_LAYER_GUIDELINES);
    }
    // The seam rulings, first and last, are edges of the outline.
    for (int w = 1; w < count - 1; w += step) {
        const CutPoint* a = f1->at(static_cast<unsigned>(w));
        const CutPoint* b = f2->at(static_cast<unsigned>(w));
        layout->moveTo(dc, a->y, a->x);
        layout->lineTo(dc, b->y, b->x);
    }
    if (dc)
        SelectObject(dc, previousPen);
    else if (layout->dxfOut)
        layout->dxfOut->setLayer(DXF_LAYER_NONE);
}
