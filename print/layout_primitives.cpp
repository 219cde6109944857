// Lines and texts of a layout: drawing space (joint units, origin and
// scale) and page space (inches from a page origin), on the device context
// given or, without one, into the layout's DXF output. With neither there
// is nothing to draw on and the call does nothing.
#include "print/print_layout.h"

#include "print/dash_pen.h"
#include "print/dxf_output.h"

#include <cstring>

// Draws lines and texts on a device context or, when that is null, into dxfOut. The plain calls
// pass the point through wrapXY and hand it to their Flat twin, which converts it for the target;
// a point that is already wrapped must go straight to the Flat call, or it is wrapped twice.
// Device output depends on the origin and scales set beforehand, while DXF output takes joint
// units as they are. DXF texts also carry the justification left by the last setTextAlign.
POINT PrintLayout::drawingPoint(float arc, float axial) const
{
    // The origin is taken off in joint units, then inches are scaled and cut toward zero: 2.5
    // inches from the origin at scale 600 gives 1500.
    return POINT{static_cast<LONG>(fromUnits(arc - originX) * scale),
                 static_cast<LONG>(fromUnits(axial - originY) * scale)};
}

POINT PrintLayout::pagePoint(float x, float y, float px, float py) const
{
    // All four values are inches: x 3.5 on a page starting at px 1 with devScaleX 600 gives 1500.
    return POINT{static_cast<LONG>((x - px) * devScaleX), static_cast<LONG>((y - py) * devScaleY)};
}

void PrintLayout::wrapInches(float* x, float* y) const
{
    // wrapXY compares the point with the part's radii, so it needs joint units; the result goes
    // back to inches for the page calls.
    float arc = toUnits(*x);
    float axial = toUnits(*y);
    wrapXY(&arc, &axial);
    *x = fromUnits(arc);
    *y = fromUnits(axial);
}

// ---- drawing space ----

void PrintLayout::moveToFlat(HDC dc, float arc, float axial)
{
    if (dc) {
        const POINT p = drawingPoint(arc, axial);
        MoveToEx(dc, p.x, p.y, nullptr);
    } else if (dxfOut) {
        dxfOut->moveTo(arc, axial);
    }
}

void PrintLayout::lineToFlat(HDC dc, float arc, float axial)
{
    if (dc) {
        const POINT p = drawingPoint(arc, axial);
        LineTo(dc, p.x, p.y);
    } else if (dxfOut) {
        dxfOut->lineTo(arc, axial);
    }
}

void PrintLayout::textOutFlat(HDC dc, const char* text, float arc, float axial)
{
    // The length is taken before the target is chosen, so text must not be null even when nothing
    // is drawn.
    const int length = static_cast<int>(std::strlen(text));
    if (dc) {
        const POINT p = drawingPoint(arc, axial);
        TextOutA(dc, p.x, p.y, text, length);
    } else if (dxfOut) {
        dxfOut->text(arc, axial, text, length, dxfJustify);
    }
}

void PrintLayout::moveTo(HDC dc, float arc, float axial)
{
    wrapXY(&arc, &axial);
    moveToFlat(dc, arc, axial);
}

void PrintLayout::lineTo(HDC dc, float arc, float axial)
{
    wrapXY(&arc, &axial);
    lineToFlat(dc, arc, axial);
}

void PrintLayout::textOut(HDC dc, const char* text, float arc, float axial)
{
    wrapXY(&arc, &axial);
    textOutFlat(dc, text, arc, axial);
}

// ---- dashed ----

void PrintLayout::dashPoint(DashPen* pen, float arc, float axial, bool draw)
{
    // The pen's own target decides here, not a dc argument; a pen on the DXF output gets joint
    // units with no origin taken off.
    if (pen->hdc) {
        // The pen scales inches itself.
        arc = fromUnits(arc - originX);
        axial = fromUnits(axial - originY);
    }
    if (draw)
        pen->lineTo(arc, axial);
    else
        pen->moveTo(arc, axial);
}

void PrintLayout::dashMoveTo(DashPen* pen, float arc, float axial)
{
    wrapXY(&arc, &axial);
    dashPoint(pen, arc, axial, false);
}

void PrintLayout::dashLineTo(DashPen* pen, float arc, float axial)
{
    wrapXY(&arc, &axial);
    dashPoint(pen, arc, axial, true);
}

void PrintLayout::dashMoveToFlat(DashPen* pen, float arc, float axial) { dashPoint(pen, arc, axial, false); }
void PrintLayout::dashLineToFlat(DashPen* pen, float arc, float axial) { dashPoint(pen, arc, axial, true); }

// ---- page space ----

void PrintLayout::pageMoveToFlat(HDC dc, float x, float y, float px, float py)
{
    if (dc) {
        const POINT p = pagePoint(x, y, px, py);
        MoveToEx(dc, p.x, p.y, nullptr);
    } else if (dxfOut) {
        // The page origin px, py plays no part in DXF output, which is one sheet.
        dxfOut->moveTo(toUnits(x), toUnits(y));
    }
}

void PrintLayout::pageLineToFlat(HDC dc, float x, float y, float px, float py)
{
    if (dc) {
        const POINT p = pagePoint(x, y, px, py);
        LineTo(dc, p.x, p.y);
    } else if (dxfOut) {
        dxfOut->lineTo(toUnits(x), toUnits(y));
    }
}

void PrintLayout::pageTextOutFlat(HDC dc, const char* text, float x, float y, float px, float py)
{
    const int length = static_cast<int>(std::strlen(text));
    if (dc) {
        const POINT p = pagePoint(x, y, px, py);
        TextOutA(dc, p.x, p.y, text, length);
    } else if (dxfOut) {
        dxfOut->text(toUnits(x), toUnits(y), text, length, dxfJustify);
    }
}

void PrintLayout::pageMoveTo(HDC dc, float x, float y, float px, float py)
{
    // Wrapping comes before the page origin is taken off, because it depends on the position on
    // the whole template, not on the page.
    wrapInches(&x, &y);
    pageMoveToFlat(dc, x, y, px, py);
}

void PrintLayout::pageLineTo(HDC dc, float x, float y, float px, float py)
{
    wrapInches(&x, &y);
    pageLineToFlat(dc, x, y, px, py);
}

void PrintLayout::pageTextOut(HDC dc, const char* text, float x, float y, float px, float py)
{
    wrapInches(&x, &y);
    pageTextOutFlat(dc, text, x, y, px, py);
}
