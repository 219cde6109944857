// Small helpers of the template drawing: quadrant points, the arrow size,
// the solid pen of the marks, the line styles' dashes and the letter fonts.
#include "print/template_parts.h"

#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "print/dash_pen.h"
#include "print/print_layout.h"

CutPoint template_quadrant(TemplateView* view, int i)
{
    if (!view || !view->pathSet)
        return missing_cutpoint();
    CutPoint q{};
    view->pathSet->flatQuadrant(&q, view->component, view->end, i, nullptr);
    return q;
}

bool template_quadrantpresent(const CutPoint& q) { return q.param > QUADRANT_MISSING; }

float template_arrowscale(const ShapeParams* shape)
{
    // Both radii must be under 0.2, so radius1 0.1 with radius2 0.5 keeps 1. With both at 0.1 the
    // factor is 0.5, and it nears 1 as they near 0.2, so the size does not jump at the limit.
    if (shape && shape->radius1 < 0.2f && shape->radius2 < 0.2f && shape->getType() != SHAPE_PLATE)
        return 5 * shape->radius1;
    return 1;
}

void template_attachsolid(PrintLayout& layout, HDC dc, DashPen* pen)
{
    if (dc)
        pen->attachDc(dc, layout.scale);
    else
        pen->attachDxf(layout.dxfOut, 1);
    pen->setDashGap(1, 0);
}

void template_setstylepattern(DashPen& pen, int style)
{
    // Dash and gap in inches.
    switch (style) {
    case LS_DASHED:
        pen.setDashGap(0.3f, 0.2f);
        break;
    case LS_DOTTED:
        pen.setDashGap(0.02f, 0.08f);
        break;
    default:
        pen.setDashGap(1, 0);
        break;
    }
}

HGDIOBJ template_selectpen(HDC dc, HPEN pen)
{
    // The current pen stands in for one not made, so the caller can select the result back in
    // either case.
    return pen ? SelectObject(dc, pen) : GetCurrentObject(dc, OBJ_PEN);
}

void LabelFonts::select(PrintLayout& layout, HDC dc, float heightInches)
{
    if (!dc)
        return;
    LOGFONTA lf;
    HFONT previous = layout.selectFont(dc, heightInches, &lf);
    // Only the first call's previous font is kept: on a later call it may be one pushed here,
    // which restore() deletes.
    if (fonts_.empty())
        original_ = previous;
    // selectFont() returns the old font, so the new one is read back from the context.
    fonts_.push_back(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)));
}

void LabelFonts::restore(HDC dc)
{
    if (fonts_.empty())
        return;
    // GDI does not delete a font that is still selected into a context, so the original goes back
    // first.
    if (dc)
        SelectObject(dc, original_);
    for (HFONT font : fonts_)
        DeleteObject(font);
    fonts_.clear();
    original_ = nullptr;
}
