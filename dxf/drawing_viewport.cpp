// Setting, reading and zooming the view of a drawing.
#include "dxf/drawing_viewport.h"

#include "dxf/drawing_extents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Keeps the mapping between a drawing's pixel rectangle and its drawing units: a pixel length
// divided by zoom and scale is a length in units. The right and top edges are derived values,
// which updateEdges works out whenever a whole view is set or a zoom to extents succeeds. A
// viewport has to be set first, since zooming to extents needs a positive scale.
std::int32_t clampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The drawing coordinates of the right and top edges.
void updateEdges(DrawingView& view)
{
    // Subtracted in 64 bits, as two extreme 32-bit edges could overflow. A height of 600 pixels at
    // scale 20 and zoom 2 is 15 units.
    view.viewTop = view.originY + static_cast<double>(view.bottom - static_cast<std::int64_t>(view.top)) /
                                      view.zoom / view.scale;
    view.viewRight = view.originX + static_cast<double>(view.right - static_cast<std::int64_t>(view.left)) /
                                        view.zoom / view.scale;
}

} // namespace

int drawing_setviewport(DrawingHandle drawing, int left, int top, int width, int height)
{
    if (!drawing)
        return 0;
    DrawingView& view = drawing->view;
    view.left = left;
    view.top = top;
    // Added in 64 bits and then clamped: left 2147483600 plus width 100 gives 2147483647 instead
    // of wrapping to a negative edge.
    view.right = clampToInt(static_cast<std::int64_t>(left) + width);
    view.bottom = clampToInt(static_cast<std::int64_t>(top) + height);
    view.originX = view.originY = 0;
    view.scale = DXF_VIEW_SCALE;
    view.zoom = 1.0;
    return 1;
}

int drawing_getview(DrawingHandle drawing, DrawingView& view)
{
    if (!drawing)
        return 0;
    view = drawing->view;
    return 1;
}

int drawing_setview(DrawingHandle drawing, const DrawingView& view)
{
    if (!drawing)
        return 0;
    // This replaces drawable as well, so callers should change a view obtained from
    // drawing_getview rather than fill a new one, whose drawable is 0.
    drawing->view = view;
    updateEdges(drawing->view);
    return 1;
}

int drawing_zoomextents(DrawingHandle drawing)
{
    if (!drawing)
        return 0;
    DrawingBox e;
    drawing_extents(drawing, e);
    // Worked out on a copy, so a later refusal leaves the stored view unchanged.
    DrawingView view = drawing->view;
    if (!(view.scale > 0))
        return 0; // no viewport set yet
    const double width = static_cast<double>(view.right - static_cast<std::int64_t>(view.left));
    const double height = static_cast<double>(view.bottom - static_cast<std::int64_t>(view.top));
    const double spanX = e.right - e.left;
    const double spanY = e.top - e.bottom;
    // Only a direction with a span takes part; a zero span would divide by 0.
    double zoom = std::numeric_limits<double>::infinity();
    if (spanY > 0)
        zoom = std::min(zoom, (height - 2 * DXF_ZOOM_MARGIN) / (spanY * view.scale));
    if (spanX > 0)
        zoom = std::min(zoom, (width - 2 * DXF_ZOOM_MARGIN) / (spanX * view.scale));
    if (drawing_boxisempty(e) || !std::isfinite(zoom) || !(zoom > 0))
        return 0;
    view.zoom = zoom;
    // Half of the unused room goes on each side. For 800 by 600 pixels, scale 20 and a box from
    // (0, 0) to (39, 10), the zoom is the smaller of 1 and 2.9, and the origin becomes (-0.5,
    // -10).
    view.originY = e.bottom - (height / (zoom * view.scale) - spanY) / 2;
    view.originX = e.left - (width / (zoom * view.scale) - spanX) / 2;
    if (!std::isfinite(view.originX) || !std::isfinite(view.originY))
        return 0;
    updateEdges(view);
    drawing->view = view;
    return 1;
}

int drawing_rectvisible(const DrawingView& view, int left, int top, int right, int bottom)
{
    auto inside = [&](int x, int y) { return x >= view.left && x <= view.right && y >= view.top && y <= view.bottom; };
    return inside(left, top) || inside(right, bottom) ? 1 : 0;
}
