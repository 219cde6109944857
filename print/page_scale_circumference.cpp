// The circumferential scale: its line at the page position scaleY (on a
// cone the curve of constant axial position) and, on pipes and plates, the
// length ticks in inches or millimetres with their numbers below the line.
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "print/page_scale.h"

#include <cmath>
#include <cstdio>

namespace {

void tick(const PageScaleFrame& f, float x, float length)
{
    // Page y grows downward, so a positive length hangs the tick below the line.
    f.layout->pageMoveTo(f.dc, x, f.scaleY, f.px, f.py);
    f.layout->pageLineTo(f.dc, x, f.scaleY + length, f.px, f.py);
}

void number(const PageScaleFrame& f, float value, float x, float y)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value + 0.0f));
    f.layout->pageTextOut(f.dc, text, x, y, f.px, f.py);
}

void coneCurve(const PageScaleFrame& f)
{
    PrintLayout* l = f.layout;
    CutPoint flat, c;
    // In flat coordinates x runs along the axis, so the page height scaleY goes there; toSpace
    // then yields the axial position c.z that the whole curve keeps.
    flat.x = l->toUnits(f.scaleY);
    f.shape->toSpace(&c, &flat, f.shape->radius1);
    // One-degree chords from -180 to 180, 361 points in all. Each point is brought near its own
    // angle, which keeps the two ends on their own sides of the template.
    for (int i = 0; i <= 360; ++i) {
        const float a = static_cast<float>(i - 180) * GEOM_PI / 180.0f;
        const CutPoint p = page_surfaceflat(f, c.z, a);
        if (i == 0)
            l->pageMoveTo(f.dc, page_flatx(f, p), page_flaty(f, p), f.px, f.py);
        else
            l->pageLineTo(f.dc, page_flatx(f, p), page_flaty(f, p), f.px, f.py);
    }
}

void inchTicks(const PageScaleFrame& f, float from, float to, float labelY)
{
    if (!page_marksdistinct(f, 1))
        return;
    // Starting before the frame covers the part of the line that sticks out: from -3.5 gives
    // trunc(-4.5) = -4. Adding 0.0f removes a negative zero.
    const float n0 = std::trunc(from - 1) + 0.0f;
    long long lastIndex = 0;
    if (!page_markrange(n0, to, &lastIndex))
        return;
    for (long long i = 0; i <= lastIndex + 1; ++i) {
        const float n = static_cast<float>(n0 + static_cast<double>(i));
        if (!(n <= to))
            break;
        tick(f, n, 0.3f * f.V);
        if (f.quarterTicks) {
            tick(f, n + 0.25f, 0.1f * f.V);
            // After the last whole inch this tick may pass the frame's edge by up to 0.75, still
            // within the inch by which the line overruns it.
            tick(f, n + 0.75f, 0.1f * f.V);
        }
        if (f.halfTicks)
            tick(f, n + 0.5f, 0.2f * f.V);
        number(f, n, n, labelY);
    }
}

void millimetreTicks(const PageScaleFrame& f, float from, float labelY)
{
    PrintLayout* l = f.layout;
    if (!page_marksdistinct(f, l->fromUnits(5)))
        return;
    // Gives a multiple of 10 left of the frame. With 25.4 units to the inch, from -3.5 becomes -4,
    // then -101.6, -102, -112 and finally -110.
    const float first = 10 * std::trunc((std::floor(l->toUnits(std::trunc(from - 1))) - 10) / 10);
    long long lastIndex = 0;
    // FR is already in joint units, like first and v, so the limit needs no conversion; only the
    // drawing positions are turned into inches.
    if (!page_markrange(first / 10.0, f.FR / 10.0, &lastIndex))
        return;
    for (long long i = 0; i <= lastIndex + 1; ++i) {
        const float v = static_cast<float>(first + 10.0 * static_cast<double>(i));
        if (!(v <= f.FR))
            break;
        const float x = l->fromUnits(v);
        tick(f, x, 0.15f);
        tick(f, l->fromUnits(v + 5), 0.1f);
        if (f.type == 0 || std::fmod(v, 40.0f) == 0)
            number(f, v, x, labelY);
    }
}

}  // namespace

void page_drawcircumference(const PageScaleFrame& f)
{
    PrintLayout* l = f.layout;
    // The frame is in joint units while the line and the inch ticks are placed in page inches.
    const float from = l->fromUnits(f.FL);
    const float to = l->fromUnits(f.FR);
    if (f.cone) {
        coneCurve(f);
    } else {
        l->pageMoveTo(f.dc, from - 1, f.scaleY, f.px, f.py);
        l->pageLineTo(f.dc, to + 1, f.scaleY, f.px, f.py);
    }
    // An unbounded frame would never end the tick loops.
    if (!f.numbers || f.cone || !std::isfinite(from) || !std::isfinite(to))
        return;
    // With V at 0.2 the numbers sit about 0.07 below the line on screen and 0.17 on other devices.
    const float labelY = f.scaleY + (f.dxf() ? 0.18f : f.screen() ? f.V / 3 : 0.1f + f.V / 3);
    // Cones have already returned, so both tick passes can assume a straight horizontal line at
    // scaleY.
    if (f.inches)
        inchTicks(f, from, to, labelY);
    else
        millimetreTicks(f, from, labelY);
}
