// The measuring aids drawn around a template: what one drawing of the page
// knows (frames, origin, text sizes, detail) and the passes that draw the
// circumferential and degree scales, the guidelines, the rims and the axial
// scale from it.
//
// Page positions are inches: x along the circumference, y along the axis,
// downward on the page. The scale frame is in joint units.
#pragma once

#include "geometry/cut_point.h"
#include "print/print_layout.h"

class ShapeParams;

struct PageScaleFrame {
    PrintLayout* layout = nullptr;
    HDC dc = nullptr;  // null: the layout's DXF output
    const ShapeParams* shape = nullptr;
    int type = 0;      // 0 printed tile, 1 screen (or DXF), 2 report overview
    bool cone = false;    // the part's radii differ
    bool inches = true;   // joint units "in"
    bool lastColumn = false;
    float left = 0, top = 0, right = 0, bottom = 0;  // page frame, inches
    float px = 0, py = 0;                             // page origin, inches
    float FL = 0, FT = 0, FR = 0, FB = 0;             // scale frame, joint units
    float scaleX = 0, scaleY = 0;
    float V = 0.2f;  // height of a digit, inches
    float Wd = 0;    // room the "Degrees" text takes, inches
    float tileW = 0, tileH = 0;
    bool quarterTicks = true, halfTicks = true, numbers = true;
    // Device pixels per inch of page (DXF, which has none: 1000). Marks that
    // would stand closer than a pixel are not drawn one by one.
    float pixelsPerInch = 1000;

    bool dxf() const { return dc == nullptr; }
    bool printed() const { return dc != nullptr && type != 1; }
    bool screen() const { return dc != nullptr && type == 1; }
};

// The flat template point of the part's surface at the layout radius, axial
// position and angle, brought near that angle.
CutPoint page_surfaceflat(const PageScaleFrame& f, float axial, float angle);
// The same point brought near another angle.
CutPoint page_surfaceflat(const PageScaleFrame& f, float axial, float angle, float nearAngle);
// Page x and y (inches) of a flat template point.
float page_flatx(const PageScaleFrame& f, const CutPoint& flat);
float page_flaty(const PageScaleFrame& f, const CutPoint& flat);

// Every loop of the page drawing counts its marks first, with an integer
// counter that a float step far from zero cannot stall, and draws only
// marks that stand at least a device pixel apart: so no radius, position
// or setting makes a drawing take longer than the marks on it.
//
// Whether marks `spacingInches` apart on the page can be told apart.
bool page_marksdistinct(const PageScaleFrame& f, double spacingInches);
// Far more marks than any page has pixels across.
inline constexpr double PAGE_MARKS_MAX = 1e7;
// The whole numbers k with first <= k <= last (first whole): false when there
// are none, the range is not finite or they are more than PAGE_MARKS_MAX;
// else *lastIndex holds floor(last) - first, the index of the last one.
bool page_markrange(double first, double last, long long* lastIndex);

// Step of the degree ticks for a surface W inches in radius: printed pages
// use a finer ladder than the screen and the report.
float page_degreestep(float W, bool printedPage);
// Degree value of a tick reduced into 0 to 359.
float page_degreelabel(float deg);

// Each pass expects the axis pen (or DXF layer 3) selected and leaves it so.
void page_drawcircumference(const PageScaleFrame& f);
void page_drawdegrees(const PageScaleFrame& f);
void page_drawguidelines(const PageScaleFrame& f);
// Rims of a cone (or of any shape with a length) in the guideline style;
// called by the guidelines pass with the guideline pen selected.
void page_drawrims(const PageScaleFrame& f, int style);
void page_drawaxial(const PageScaleFrame& f);
