// The axial scale: a line along the axis at the page position scaleX (on a
// cone along the generatrix at that arc position, unwrapped) with length
// ticks and numbers to its right.
#include "geometry/shape_params.h"
#include "print/page_scale.h"

#include <cmath>
#include <cstdio>

namespace {

// The scale line as a map from axial positions (inches) to page points.
struct AxialLine {
    // Marks are placed by axial inches and mapped linearly to the page, so the pipe and cone cases
    // share the same tick code.
    float from = 0, to = 0;      // axial range, inches
    float x0 = 0, y0 = 0;        // page point at `from`
    float dx = 0, dy = 0;        // page distance per axial inch

    void at(float axial, float* x, float* y) const
    {
        *x = x0 + (axial - from) * dx;
        *y = y0 + (axial - from) * dy;
    }
    // The tick loops start and end on round values that may overshoot the line; this test, used by
    // tick() and number(), drops those marks.
    bool holds(float axial) const { return axial >= from && axial <= to; }
};

AxialLine pipeLine(const PageScaleFrame& f)
{
    AxialLine line;
    // The line runs one inch past the scale frame at both ends. With y0 equal to from and dy 1,
    // page y is simply the axial position, and x stays at scaleX.
    line.from = f.layout->fromUnits(f.FT) - 1;
    line.to = f.layout->fromUnits(f.FB) + 1;
    line.x0 = f.scaleX;
    line.y0 = line.from;
    line.dy = 1;
    return line;
}

// One inch beyond each rim, but never through the apex: a rim on the apex
// side keeps the line to 0.01 inside it.
AxialLine coneLine(const PageScaleFrame& f)
{
    PrintLayout* l = f.layout;
    const ShapeParams* S = f.shape;
    const float rim1 = S->eval(9, 0), rim2 = S->eval(10, 0), apex = S->eval(1, 0);
    float a0 = std::trunc(rim1 - l->toUnits(1));
    float a1 = std::trunc(l->toUnits(1) + rim2);
    // With lengths in inches, rim1 0.5 and the apex at 0, a0 truncates to 0, which touches the
    // apex, so the line starts at 0.51 instead.
    if (apex <= rim1 && a0 <= apex)
        a0 = rim1 + 0.01f;
    if (apex >= rim2 && a1 >= apex)
        a1 = rim2 - 0.01f;
    // Arc length over radius gives the angle of the generatrix; a zero radius1 falls back to angle
    // 0 rather than dividing by it.
    const float angle = S->radius1 != 0 ? l->toUnits(f.scaleX) / S->radius1 : 0;
    const CutPoint A = page_surfaceflat(f, a0, angle);
    const CutPoint B = page_surfaceflat(f, a1, angle);
    AxialLine line;
    line.from = l->fromUnits(a0);
    line.to = l->fromUnits(a1);
    line.x0 = page_flatx(f, A);
    line.y0 = page_flaty(f, A);
    const float span = line.to - line.from;
    // The two end points fix the slope of the line. Without a span dx and dy stay 0, so all
    // positions map to the start point.
    if (span != 0) {
        line.dx = (page_flatx(f, B) - line.x0) / span;
        line.dy = (page_flaty(f, B) - line.y0) / span;
    }
    return line;
}

void tick(const PageScaleFrame& f, const AxialLine& line, float axial, float length)
{
    if (!line.holds(axial))
        return;
    float x = 0, y = 0;
    line.at(axial, &x, &y);
    f.layout->pageMoveToFlat(f.dc, x, y, f.px, f.py);
    f.layout->pageLineToFlat(f.dc, x + length, y, f.px, f.py);
}

void number(const PageScaleFrame& f, const AxialLine& line, float axial, float value)
{
    if (!line.holds(axial))
        return;
    float x = 0, y = 0;
    line.at(axial, &x, &y);
    char text[32];
    // Adding 0.0f turns a negative zero into a plain one, so the text never reads "-0" for it.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value + 0.0f));
    const float centre = f.dxf() ? 0.1f : f.V / 2;
    // The 0.3 offset clears the longest tick, 0.2, and the text is moved up so that it centres on
    // its mark.
    f.layout->pageTextOutFlat(f.dc, text, x + 0.3f, y - centre, f.px, f.py);
}

// Page inches between marks one axial inch apart.
double inchOnPage(const AxialLine& line)
{
    return std::hypot(line.dx, line.dy);
}

void inchTicks(const PageScaleFrame& f, const AxialLine& line)
{
    if (!page_marksdistinct(f, inchOnPage(line)))
        return;
    // For a line from -1.4 to 6.2 the loop starts at -2: that tick is dropped, but its
    // three-quarter tick at -1.25 lies on the line and is drawn.
    const float n0 = std::floor(line.from);
    long long lastIndex = 0;
    if (!page_markrange(n0, line.to, &lastIndex))
        return;
    // Each position is computed afresh from the index, so rounding does not build up; the extra
    // pass is ended by the float comparison.
    for (long long i = 0; i <= lastIndex + 1; ++i) {
        const float n = static_cast<float>(n0 + static_cast<double>(i));
        if (!(n <= line.to))
            break;
        tick(f, line, n, 0.2f);
        number(f, line, n, n);
        if (f.quarterTicks) {
            tick(f, line, n + 0.25f, 0.05f);
            tick(f, line, n + 0.75f, 0.05f);
        }
        if (f.halfTicks)
            tick(f, line, n + 0.5f, 0.1f);
    }
}

void millimetreTicks(const PageScaleFrame& f, const AxialLine& line)
{
    PrintLayout* l = f.layout;
    // Marks alternate at 5 units, so that spacing, not the 10 of the loop, must be
    // distinguishable.
    if (!page_marksdistinct(f, inchOnPage(line) * l->fromUnits(5)))
        return;
    const float to = l->toUnits(line.to);
    // Rounding down to a multiple of 10 keeps the numbers round: a start at -36 gives -40, and
    // tick() drops what lies before the line.
    const float first = 10 * std::floor(l->toUnits(line.from) / 10);
    long long lastIndex = 0;
    if (!page_markrange(first / 10.0, to / 10.0, &lastIndex))
        return;
    for (long long i = 0; i <= lastIndex + 1; ++i) {
        const float v = static_cast<float>(first + 10.0 * static_cast<double>(i));
        if (!(v <= to))
            break;
        tick(f, line, l->fromUnits(v), 0.15f);
        tick(f, line, l->fromUnits(v + 5), 0.1f);
        // Printed tiles number every 10 units, other drawings only the multiples of 40.
        if (f.type == 0 || std::fmod(v, 40.0f) == 0)
            number(f, line, l->fromUnits(v), v);
    }
}

}  // namespace

void page_drawaxial(const PageScaleFrame& f)
{
    const AxialLine line = f.cone ? coneLine(f) : pipeLine(f);
    float x = 0, y = 0;
    line.at(line.from, &x, &y);
    f.layout->pageMoveToFlat(f.dc, x, y, f.px, f.py);
    line.at(line.to, &x, &y);
    f.layout->pageLineToFlat(f.dc, x, y, f.px, f.py);
    // The line itself is drawn even without numbers; the flag switches off the ticks as well.
    // Non-finite ends must not reach the tick loops.
    if (!f.numbers || !std::isfinite(line.from) || !std::isfinite(line.to))
        return;
    f.layout->setTextAlign(f.dc, 0);
    if (f.inches)
        inchTicks(f, line);
    else
        millimetreTicks(f, line);
}
