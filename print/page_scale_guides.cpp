// The guidelines at -180, -90, +90, +180 and 0 degrees: on a pipe vertical
// dashed lines over the page, on a cone dashes along the generatrix; solid
// lines in DXF. The ±90° lines leave wider gaps between their dashes.
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "print/dash_pen.h"
#include "print/dxf_output.h"
#include "print/page_scale.h"

#include <algorithm>
#include <cmath>

namespace {

struct GuideLine {
    float angle;
    float stepFactor;
};

constexpr GuideLine kGuideLines[] = {
    {-GEOM_PI, 1}, {-GEOM_HALF_PI, 1.5f}, {GEOM_HALF_PI, 1.5f}, {GEOM_PI, 1}, {0, 1}};

// Dash basis, inches.
float dashBasis(const PageScaleFrame& f)
{
    if (f.type == 0)
        return 0.5f;
    if (f.cone)
        return f.layout->fromUnits(std::fabs(f.shape->eval(15, 0) - f.shape->eval(16, 0))) / 6;
    return f.tileH / 6;
}

void setStyle(DashPen& pen, int style, float p)
{
    if (style == LS_DASHED)
        pen.setDashGap(0.4f * p, 0.3f * p);
    else if (style == LS_DOTTED)
        pen.setDashGap(0.06f * p, 0.2f * p);
    else
        pen.setDashGap(0.5f * p, 0);
}

// A page point (inches) through the pen: wrapped like the template. On a
// device the pen scales by devScaleY, so x is given in those units.
void penPoint(const PageScaleFrame& f, DashPen& pen, float x, float y, bool draw)
{
    PrintLayout* l = f.layout;
    float arc = l->toUnits(x), axial = l->toUnits(y);
    l->wrapXY(&arc, &axial);
    if (f.dc) {
        const float ratio = l->devScaleY != 0 ? l->devScaleX / l->devScaleY : 1;
        arc = (l->fromUnits(arc) - f.px) * ratio;
        axial = l->fromUnits(axial) - f.py;
    }
    if (draw)
        pen.lineTo(arc, axial);
    else
        pen.moveTo(arc, axial);
}

// Dashes of the pen's dash length from `from` to `to` (inches along the
// line), one every step; the last one ends at `to`. Dashes closer than a
// device pixel would merge into one stroke, and are drawn as one.
template <typename At>
void dashes(const PageScaleFrame& f, DashPen& pen, float from, float to, float step, At at)
{
    const float dash = pen.boundaries[0];
    if (!(step > 0) || !(dash > 0) || !std::isfinite(from) || !std::isfinite(to) || !(from < to))
        return;
    long long lastIndex = 0;
    if (!page_marksdistinct(f, step) || !page_markrange(0, (static_cast<double>(to) - from) / step, &lastIndex)) {
        float x = 0, y = 0;
        const float gap = pen.boundaries[1] - dash;
        pen.setDashGap(dash, 0);  // solid for the one stroke
        at(from, &x, &y);
        penPoint(f, pen, x, y, false);
        at(to, &x, &y);
        penPoint(f, pen, x, y, true);
        pen.setDashGap(dash, gap);
        return;
    }
    float s = from;
    for (long long i = 0; i <= lastIndex && s < to; ++i) {
        float x = 0, y = 0;
        at(s, &x, &y);
        penPoint(f, pen, x, y, false);
        at(std::min(s + dash, to), &x, &y);
        penPoint(f, pen, x, y, true);
        s += step;
    }
}

void pipeLine(const PageScaleFrame& f, DashPen& pen, const GuideLine& g)
{
    const float x = f.layout->fromUnits(f.layout->radius) * g.angle;
    float top = f.top - 1, bottom = f.bottom + 1;
    if (f.dxf()) {
        penPoint(f, pen, x, top, false);
        penPoint(f, pen, x, bottom, true);
        return;
    }
    const float step = g.stepFactor * pen.period;
    if (f.screen() && step > 0) {
        // The screen shows the window's part of the grid: the dashes beyond
        // it are left out, those within keep their places.
        const double shownTop = f.layout->fromUnits(f.FT) - 1.0, shownBottom = f.layout->fromUnits(f.FB) + 1.0;
        if (shownTop > top)
            top += static_cast<float>(std::floor((shownTop - top) / step) * step);
        bottom = static_cast<float>(std::min<double>(bottom, shownBottom + step));
    }
    dashes(f, pen, top, bottom, step, [x](float s, float* px, float* py) {
        *px = x;
        *py = s;
    });
}

void coneLine(const PageScaleFrame& f, DashPen& pen, const GuideLine& g)
{
    PrintLayout* l = f.layout;
    const ShapeParams* S = f.shape;
    const float rim1 = S->eval(9, 0), rim2 = S->eval(10, 0);
    auto pagePoint = [&](float axial, float* px, float* py) {
        const CutPoint p = page_surfaceflat(f, axial, g.angle);
        *px = page_flatx(f, p);
        *py = page_flaty(f, p);
    };
    float x = 0, y = 0;
    if (f.dxf()) {
        pagePoint(rim1, &x, &y);
        penPoint(f, pen, x, y, false);
        pagePoint(rim2, &x, &y);
        penPoint(f, pen, x, y, true);
        return;
    }
    // Along the generatrix, slant inches become axial positions.
    const float slant = l->fromUnits(std::fabs(S->eval(16, 0) - S->eval(15, 0)));
    const float toAxial = std::cos(S->halfAngle) * (rim2 >= rim1 ? 1.0f : -1.0f);
    dashes(f, pen, 0, slant, g.stepFactor * pen.period, [&](float s, float* px, float* py) {
        pagePoint(rim1 + l->toUnits(s) * toAxial, px, py);
    });
}

}  // namespace

void page_drawguidelines(const PageScaleFrame& f)
{
    PrintLayout* l = f.layout;
    const int style = print_linestyle(LK_GUIDELINES);
    DashPen pen;
    HPEN guidePen = nullptr;
    HGDIOBJ penBefore = nullptr;
    if (f.dc) {
        guidePen = CreatePen(PS_SOLID, static_cast<int>(0.01f * l->devScaleX), l->lineColor(LK_GUIDELINES));
        penBefore = SelectObject(f.dc, guidePen);
        pen.attachDc(f.dc, l->devScaleY);
        setStyle(pen, style, dashBasis(f));
    } else {
        pen.attachDxf(l->dxfOut, 1);
        pen.setDashGap(1, 0);
        l->dxfOut->setLayer(LK_GUIDELINES);
    }

    const bool axisLine = print_linestyle(LK_AXIS) != LS_NONE;
    for (const GuideLine& g : kGuideLines) {
        // The axial scale line already stands at 0.
        if (g.angle == 0 && f.scaleX == 0 && axisLine)
            continue;
        if (f.cone)
            coneLine(f, pen, g);
        else
            pipeLine(f, pen, g);
    }
    // Only a cone has rims; a pipe's ends are no circles of the template.
    if (f.cone || f.shape->getType() == SHAPE_CONE)
        page_drawrims(f, style);

    if (f.dc) {
        SelectObject(f.dc, penBefore);
        DeleteObject(guidePen);
    } else {
        l->dxfOut->setLayer(LK_AXIS);
    }
}
