// Lines set pixel by pixel and clipped to the view by arithmetic, with
// line-type patterns laid along them: LINE entities, and CIRCLE entities
// drawn as patterned chords.
#include "dxf/render_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr double TWO_PI = 6.283185307;
// A period shorter than this many pixels on the screen is drawn solid.
constexpr double MIN_PERIOD_PIXELS = 5;

DevicePoint pixelOf(const Drawing& drawing, const EntityTransform& t, double x, double y)
{
    return drawing_topixel(drawing.view, drawing_fullmap(t, x, y));
}

void pixelLine(Drawing& drawing, HDC dc, COLORREF color, const EntityTransform& t, double x1, double y1, double x2,
               double y2)
{
    const DevicePoint a = pixelOf(drawing, t, x1, y1);
    const DevicePoint b = pixelOf(drawing, t, x2, y2);
    drawing_pixelline(drawing, dc, color, a.x, a.y, b.x, b.y);
}

// The part [t0, t1] of the device segment from a to b that lies within the
// view's rectangle grown by a margin; false when none does.
bool visiblePart(const DrawingView& view, DrawingPoint a, DrawingPoint b, double& t0, double& t1)
{
    constexpr double margin = 2;
    t0 = 0;
    t1 = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double from[2] = {a.x, a.y};
    const double low[2] = {view.left - margin, view.top - margin};
    const double high[2] = {view.right + margin, view.bottom + margin};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return false;
            continue;
        }
        double enter = (low[axis] - from[axis]) / d[axis];
        double leave = (high[axis] - from[axis]) / d[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    return t0 <= t1;
}

} // namespace

void drawing_pixelline(Drawing& drawing, HDC dc, COLORREF color, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    const DrawingView& v = drawing.view;
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    if (std::llabs(by - ay) < std::llabs(bx - ax)) {
        if (ax > bx) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const double slope = static_cast<double>(by - ay) / static_cast<double>(bx - ax);
        for (std::int64_t x = std::max<std::int64_t>(ax, v.left); x <= std::min<std::int64_t>(bx, v.right); ++x) {
            const auto y = ay + static_cast<std::int64_t>(std::trunc(static_cast<double>(x - ax) * slope));
            if (y >= v.top && y <= v.bottom)
                SetPixel(dc, static_cast<int>(x), static_cast<int>(y), color);
        }
    } else {
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const double slope = static_cast<double>(bx - ax) / static_cast<double>(by - ay);
        for (std::int64_t y = std::max<std::int64_t>(ay, v.top); y <= std::min<std::int64_t>(by, v.bottom); ++y) {
            const auto x = ax + static_cast<std::int64_t>(std::trunc(static_cast<double>(y - ay) * slope));
            if (x >= v.left && x <= v.right)
                SetPixel(dc, static_cast<int>(x), static_cast<int>(y), color);
        }
    }
}

void drawing_patternline(Drawing& drawing, HDC dc, const DxfLineType& lineType, double x1, double y1, double x2,
                         double y2, COLORREF color, double s, double phase, const EntityTransform& t)
{
    const int count = std::min<int>(lineType.dashCount, static_cast<int>(DXF_DASH_MAX));
    auto element = [&](int i) { return std::fabs(lineType.dashes[static_cast<std::size_t>(i)] * s); };
    double period = 0;
    for (int i = 0; i < count; ++i)
        period += element(i);
    // How long one walk through the elements is on the screen along this segment.
    const DrawingPoint deviceA = drawing_todevice(drawing.view, drawing_fullmap(t, x1, y1));
    const DrawingPoint deviceB = drawing_todevice(drawing.view, drawing_fullmap(t, x2, y2));
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double deviceLength = std::hypot(deviceB.x - deviceA.x, deviceB.y - deviceA.y);
    const double periodPixels = period * deviceLength / length;
    // Elements that would not move along the segment, or would each cover
    // less than a pixel together, give a solid line.
    if (count == 0 || !(periodPixels >= 1) || !std::isfinite(periodPixels)) {
        pixelLine(drawing, dc, color, t, x1, y1, x2, y2);
        return;
    }
    // Only the part on the screen is walked; the phase moves on by what is left off.
    double t0 = 0, t1 = 1;
    if (!visiblePart(drawing.view, deviceA, deviceB, t0, t1))
        return;
    if (t0 > 0 || t1 < 1) {
        const double dx = x2 - x1, dy = y2 - y1;
        phase += t0 * length;
        x2 = x1 + t1 * dx;
        y2 = y1 + t1 * dy;
        x1 += t0 * dx;
        y1 += t0 * dy;
    }

    const bool alongX = std::fabs(x2 - x1) > std::fabs(y2 - y1);
    const double a = alongX ? x1 : y1, b = alongX ? x2 : y2;
    const double otherA = alongX ? y1 : x1;
    const double dir = b > a ? 1 : -1;
    const double u = alongX ? (y2 - y1) / (x2 - x1) : (x2 - x1) / (y2 - y1);
    const double k = 1 / std::sqrt(u * u + 1);
    auto pointAt = [&](double q, double& x, double& y) {
        const double other = otherA + (q - a) * u;
        x = alongX ? q : other;
        y = alongX ? other : q;
    };

    // The element the phase falls in, and how much of it is used.
    double used = std::fmod(phase, lineType.patternLength * s);
    if (!(used < period))
        used = std::fmod(used, period);
    if (!std::isfinite(used) || used < 0)
        used = 0;
    int i = 0;
    while (i < count && element(i) <= used) {
        used -= element(i);
        ++i;
    }
    if (i >= count) {
        i = 0;
        used = 0;
    }

    double cx = x1, cy = y1; // the start of the current element
    double n = a + (element(i) - used) * dir * k;
    // Each pass moves at least a pixel per walk through the elements; the
    // bound also ends a walk that rounding keeps from moving.
    const double passes = count * (deviceLength * (t1 - t0) / periodPixels + 2) + 16;
    for (double pass = 0; dir * n < dir * b && pass < passes; ++pass) {
        double nx, ny;
        pointAt(n, nx, ny);
        if (lineType.dashes[static_cast<std::size_t>(i)] >= 0)
            pixelLine(drawing, dc, color, t, cx, cy, nx, ny);
        i = (i + 1) % count;
        cx = nx;
        cy = ny;
        n += element(i) * dir * k;
    }
    if (lineType.dashes[static_cast<std::size_t>(i)] >= 0)
        pixelLine(drawing, dc, color, t, cx, cy, x2, y2);
}

void drawing_renderline(Drawing& drawing, HDC dc, const DxfLine& line, COLORREF color, const DxfLineType* lineType,
                        double lineTypeScale, const EntityTransform& t)
{
    double sx = line.x1, sy = line.y1, ex = line.x2, ey = line.y2;
    const double length = std::hypot(ex - sx, ey - sy);
    const double period = lineType ? lineType->patternLength * lineTypeScale : 0;
    if (!lineType || length < period || period * drawing.view.scale * drawing.view.zoom < MIN_PERIOD_PIXELS) {
        pixelLine(drawing, dc, color, t, sx, sy, ex, ey);
        return;
    }
    // The ends go so that the driving coordinate grows from S to E.
    const bool alongX = std::fabs(ex - sx) > std::fabs(ey - sy);
    if (alongX ? ex < sx : ey < sy) {
        std::swap(sx, ex);
        std::swap(sy, ey);
    }
    // The pattern sits centred: what is left of whole periods is split
    // into two solid pieces at the ends.
    const double rest = std::fmod(length, period) / 2;
    const double fx = (ex - sx) / length * rest, fy = (ey - sy) / length * rest;
    pixelLine(drawing, dc, color, t, sx, sy, sx + fx, sy + fy);
    drawing_patternline(drawing, dc, *lineType, sx + fx, sy + fy, ex - fx, ey - fy, color, lineTypeScale,
                        std::fabs(lineType->dashes[0] * lineTypeScale) / 2, t);
    pixelLine(drawing, dc, color, t, ex - fx, ey - fy, ex, ey);
}

int drawing_circlechords(double pixelsPerUnit, double circumference)
{
    const double chords = std::ceil(pixelsPerUnit * circumference / 5);
    return !(chords >= 8) ? 8 : static_cast<int>(std::min(chords, 100.0));
}

bool drawing_patterncircle(Drawing& drawing, HDC dc, const DxfCircle& circle, COLORREF color,
                           const DxfLineType& lineType, double lineTypeScale, const EntityTransform& t)
{
    const double circumference = circle.radius * TWO_PI * t.xs;
    const double period = lineType.patternLength * lineTypeScale;
    const double pixelsPerUnit = drawing.view.scale * drawing.view.zoom;
    if (!(circumference >= period) || !(period * pixelsPerUnit >= MIN_PERIOD_PIXELS))
        return false;
    // Whole periods around the circle.
    const double periods = std::ceil(circumference / period);
    const double s = circumference / periods / lineType.patternLength;
    const int m = drawing_circlechords(pixelsPerUnit, circumference);
    const double step = TWO_PI / m;
    double phase = 0;
    double px = circle.x + circle.radius, py = circle.y;
    for (int j = 1; j <= m; ++j) {
        const double qx = circle.x + circle.radius * std::cos(j * step);
        const double qy = circle.y + circle.radius * std::sin(j * step);
        drawing_patternline(drawing, dc, lineType, px, py, qx, qy, color, s, phase, t);
        phase = std::fmod(phase + std::hypot(qx - px, qy - py), lineType.patternLength * s);
        px = qx;
        py = qy;
    }
    return true;
}
