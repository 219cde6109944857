/*
 * Converts points between logical and device coordinates and keeps the window and viewport extents
 * that set the scale. Choosing a mode presets the extents, and the two setters change them only
 * where the mode leaves them free. In MM_ISOTROPIC each accepted change also evens out the two
 * axes by adjusting the viewport.
 */
#include "platform/gdi/internal_gdi_mapping.h"

#include <cmath>
#include <limits>

namespace tubrix_platform {

// Halves go up: 2.5 gives 3 and -2.5 gives -2. Values out of range stop at the limits of LONG and
// NaN gives 0, because casting either directly would be undefined.
LONG roundToLong(double value)
{
    if (std::isnan(value))
        return 0;
    double rounded = std::floor(value + 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<LONG>::max()))
        return std::numeric_limits<LONG>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<LONG>::min()))
        return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(rounded);
}

POINT Mapping::toDevice(POINT logical) const
{
    return POINT{roundToLong(toDeviceX(logical.x)), roundToLong(toDeviceY(logical.y))};
}

POINT Mapping::toLogical(POINT device) const
{
    return POINT{roundToLong(toLogicalX(device.x)), roundToLong(toLogicalY(device.y))};
}

void Mapping::setMode(int newMode, int dpiX, int dpiY)
{
    // Logical units per inch of each metric mode; y grows upward there.
    long long unitsPerInch = 0;
    switch (newMode) {
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    case MM_ISOTROPIC: unitsPerInch = 254; break;
    default: break;
    }
    if (newMode == MM_TEXT) {
        windowExtX = windowExtY = viewportExtX = viewportExtY = 1;
    } else if (unitsPerInch > 0) {
        // At 96 dpi MM_LOMETRIC maps 254 logical units to 96 pixels; the negative y extent turns
        // the axis upward.
        windowExtX = windowExtY = unitsPerInch;
        viewportExtX = dpiX;
        viewportExtY = -static_cast<long long>(dpiY);
    }
    // MM_ANISOTROPIC keeps the extents of the mode it was entered from.
    mode = newMode;
}

bool Mapping::setWindowExt(long long x, long long y, int dpiX, int dpiY)
{
    if (extentsFixed())
        return true;  // ignored, as in every fixed mode
    // A zero extent would leave an axis without a usable scale, so the call fails and the old
    // extents stay.
    if (x == 0 || y == 0)
        return false;
    windowExtX = x;
    windowExtY = y;
    if (mode == MM_ISOTROPIC)
        makeIsotropic(dpiX, dpiY);
    return true;
}

bool Mapping::setViewportExt(long long x, long long y, int dpiX, int dpiY)
{
    if (extentsFixed())
        return true;
    if (x == 0 || y == 0)
        return false;
    viewportExtX = x;
    viewportExtY = y;
    if (mode == MM_ISOTROPIC)
        makeIsotropic(dpiX, dpiY);
    return true;
}

// With 96 dpi, window 100x100 and viewport 200x100, x covers twice the length of y, so the x
// viewport extent drops to 100. The sign is kept to preserve the axis direction, and a result of 0
// becomes 1.
void Mapping::makeIsotropic(int dpiX, int dpiY)
{
    // A logical unit must cover the same physical length on both axes: the
    // axis whose unit comes out longer gets its viewport extent shrunk.
    double inchesX = std::fabs(scaleX()) / (dpiX > 0 ? dpiX : 96);
    double inchesY = std::fabs(scaleY()) / (dpiY > 0 ? dpiY : 96);
    if (inchesX > inchesY) {
        double extent = std::fabs(static_cast<double>(windowExtX)) * inchesY * (dpiX > 0 ? dpiX : 96);
        long long magnitude = static_cast<long long>(std::llround(extent));
        viewportExtX = (viewportExtX < 0 ? -1 : 1) * (magnitude == 0 ? 1 : magnitude);
    } else if (inchesY > inchesX) {
        double extent = std::fabs(static_cast<double>(windowExtY)) * inchesX * (dpiY > 0 ? dpiY : 96);
        long long magnitude = static_cast<long long>(std::llround(extent));
        viewportExtY = (viewportExtY < 0 ? -1 : 1) * (magnitude == 0 ? 1 : magnitude);
    }
}

}  // namespace tubrix_platform
