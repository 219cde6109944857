// From an entity's own coordinates to the device: the entity transform that
// an INSERT or DIMENSION hands to the entities of its block, and the view's
// mapping of drawing units to pixels (drawing y up, device y down).
#pragma once

#include "dxf/drawing_view.h"

// pi as the renderer turns degrees into radians.
inline constexpr double DXF_RENDER_PI = 3.1415926535;

// Device coordinates are kept within this distance of the origin, far
// beyond any window, so that no conversion to int overflows.
inline constexpr double DXF_DEVICE_LIMIT = 268435456.0; // 2^28

// An insertion point, x and y scales, and a rotation in degrees.
struct EntityTransform {
    double insX = 0, insY = 0;
    double xs = 1, ys = 1;
    double rot = 0;
};

struct DrawingPoint {
    double x = 0, y = 0;
};

struct DevicePoint {
    int x = 0, y = 0;
};

// Scaled, rotated and moved to the insertion point.
DrawingPoint drawing_fullmap(const EntityTransform& transform, double x, double y);

// The pixel a drawing point falls on: truncated toward zero, then held
// within DXF_DEVICE_LIMIT (a value that is not a number lands on 0).
DevicePoint drawing_topixel(const DrawingView& view, const DrawingPoint& point);
// The same without truncation: where the point falls between pixels.
DrawingPoint drawing_todevice(const DrawingView& view, const DrawingPoint& point);
// A device coordinate as an int, truncated and held within the limit.
int drawing_devicecoord(double value);
