// The entity transform and the view's mapping to device pixels.
#include "dxf/drawing_mapping.h"

#include <cmath>

// The order is scale, rotate, move. With xs 2, rot 90 and insertion point (10, 5), the point (1,
// 0) becomes (2, 0), then (0, 2), then about (10, 7).
DrawingPoint drawing_fullmap(const EntityTransform& t, double x, double y)
{
    const double r = t.rot * DXF_RENDER_PI / 180;
    const double c = std::cos(r), s = std::sin(r);
    return {x * t.xs * c - y * t.ys * s + t.insX, x * t.xs * s + y * t.ys * c + t.insY};
}

int drawing_devicecoord(double value)
{
    // NaN fails both limit comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    if (value > DXF_DEVICE_LIMIT)
        return static_cast<int>(DXF_DEVICE_LIMIT);
    if (value < -DXF_DEVICE_LIMIT)
        return -static_cast<int>(DXF_DEVICE_LIMIT);
    return static_cast<int>(value);
}

DrawingPoint drawing_todevice(const DrawingView& view, const DrawingPoint& point)
{
    const double k = view.scale * view.zoom;
    // With k 2, originY 10 and bottom 400, a point at y 60 lands on 300.
    return {view.left + (point.x - view.originX) * k, view.bottom - (point.y - view.originY) * k};
}

DevicePoint drawing_topixel(const DrawingView& view, const DrawingPoint& point)
{
    const double k = view.scale * view.zoom;
    // Each offset is truncated on its own, as the view's mapping asks.
    return {drawing_devicecoord(view.left + std::trunc((point.x - view.originX) * k)),
            drawing_devicecoord(view.bottom - std::trunc((point.y - view.originY) * k))};
}
