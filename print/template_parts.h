// Pieces of the template drawing shared by its files: the quadrant points of
// a view, the arrow size, the hatch marks and the reference marks.
#pragma once

#include "geometry/cut_point.h"
#include "platform/win.h"

#include <vector>

class CutPath;
class DashPen;
class PrintLayout;
class ShapeParams;
class TemplateView;

// A quadrant point whose param is at or below this is missing.
inline constexpr float QUADRANT_MISSING = -9998.0f;
inline constexpr int QUADRANT_NO_ARROW = 0x01;   // tag bit: no arrow here
inline constexpr int QUADRANT_DIRECTION = 0x38;  // tag bits: a fixed arrow direction

// Quadrant point i of the view's component and end as stored (the view's
// own units; not yet transformed by the view).
CutPoint template_quadrant(TemplateView* view, int i);
bool template_quadrantpresent(const CutPoint& q);

// Arrow and letter size factor: 5 * radius1 for a tiny pipe or cone, else 1.
float template_arrowscale(const ShapeParams* shape);

// A solid DashPen on dc (layout scale) or the layout's DXF output (scale 1).
void template_attachsolid(PrintLayout& layout, HDC dc, DashPen* pen);
// The dash and gap of a line style (LS_*) on a device context's pen.
void template_setstylepattern(DashPen& pen, int style);
// Selects a pen the layout made; a pen not made leaves the context as it is.
// Returns the pen in use before.
HGDIOBJ template_selectpen(HDC dc, HPEN pen);

// Fonts the reference marks select for their letters, put back and deleted
// together at the end of the drawing, each exactly once.
class LabelFonts {
public:
    void select(PrintLayout& layout, HDC dc, float heightInches);
    void restore(HDC dc);

private:
    HFONT original_ = nullptr;
    std::vector<HFONT> fonts_;
};

// The hatch marks on the waste side of the part's cut lines (device context
// only), computed into the part's cache on first use.
void template_drawhatchmarks(PrintLayout& layout, HDC dc);

// Arrows with their letters and the centre mark of one view. E is the view's
// display path made continuous.
void template_drawreferencemarks(PrintLayout& layout, HDC dc, TemplateView* view, CutPath& E, LabelFonts& fonts);
