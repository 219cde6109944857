// The drawn ends of a template line: the line is drawn into a scratch DXF
// drawing, which holds exactly the polylines a drawing of it shows, and the
// outermost of their end points are taken.
#include "print/template_drawn_ends.h"

#include "print/dash_pen.h"
#include "print/dxf_output.h"
#include "print/print_layout.h"

#include <variant>

bool template_drawnends(PrintLayout& layout, CutPath& path, DrawnPoint& low, DrawnPoint& high)
{
    DxfOutput scratch(&layout);
    if (!scratch.create())
        return false;
    DashPen pen;
    pen.attachDxf(&scratch, 1);
    pen.setDashGap(1, 0);
    layout.drawPath(&pen, &path);
    scratch.flush();
    bool found = false;
    for (const StoredEntity& entity : scratch.handle()->entities.records) {
        const auto* polyline = std::get_if<DxfPolyline>(&entity.payload);
        if (!polyline || polyline->vertices.size() < 2)
            continue;
        for (const DxfVertex* v : {&polyline->vertices.front(), &polyline->vertices.back()}) {
            // The scratch drawing stores (arc, -axial).
            const DrawnPoint p{static_cast<float>(v->x), static_cast<float>(-v->y)};
            if (!found || p.arc < low.arc)
                low = p;
            if (!found || p.arc > high.arc)
                high = p;
            found = true;
        }
    }
    scratch.destroy();
    return found;
}
