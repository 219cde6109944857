// One circumferential line of the ordinate picture at an axial position,
// split where it passes the seam, with optional end marks.
#include "print/print_paths.h"

#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "print/ordinate_geometry.h"
#include "print/print_layout.h"

#include <cmath>

namespace {

void moveTo(PrintLayout* layout, DashPen* pen, const CutPoint& p) { layout->dashMoveTo(pen, p.y, p.x); }
void lineTo(PrintLayout* layout, DashPen* pen, const CutPoint& p) { layout->dashLineTo(pen, p.y, p.x); }

// One piece of a ring, within one turn of the template.
void drawPiece(PrintLayout* layout, ShapeParams* shape, float from, float to, float step, float axial, DashPen* pen, int ticks)
{
    // The walk: from, each step on, and to itself as the last point.
    float cur = from;
    bool last = !(to + step > cur);
    while (!last) {
        if (cur >= to) {
            cur = to;
            last = true;
        }
        const CutPoint p = ordinate_flatpoint(shape, axial, cur, false);
        if (cur == from)
            moveTo(layout, pen, p);
        else
            lineTo(layout, pen, p);
        const float next = cur + step;
        cur = next > cur ? next : to;  // a step below the angle's precision ends the walk
    }

    if (ticks) {
        float r = shape->eval(4, axial);
        if (r == 0)
            r = 2;
        const float clear = layout->toUnits(0.1f) / r;
        const float reach = layout->toUnits(0.4f) / r;
        moveTo(layout, pen, ordinate_flatpoint(shape, axial, from - reach, false));
        lineTo(layout, pen, ordinate_flatpoint(shape, axial, from - clear, false));
        moveTo(layout, pen, ordinate_flatpoint(shape, axial, to + reach, false));
        lineTo(layout, pen, ordinate_flatpoint(shape, axial, to + clear, false));
    }
}

}  // namespace

int PrintPaths::drawRing(ShapeParams* shape, float from, float to, float step, float axial, DashPen* pen, int ticks)
{
    // Not finite, the seam split would recurse for ever; without a positive
    // step the walk would never reach the end.
    if (!shape || !pen || !layout || !std::isfinite(from) || !std::isfinite(to) || !std::isfinite(axial) ||
        !std::isfinite(step) || !(step > 0))
        return 0;

    seam_split_range(*shape, from, to,
                     [&](float a, float b) { drawPiece(layout, shape, a, b, step, axial, pen, ticks); });
    return 0;
}
