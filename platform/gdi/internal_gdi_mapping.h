// The logical-to-device transform of a device context. Extents reach 2e8 and
// logical coordinates 3e6, so products are formed in double, never in 32 bits.
#pragma once

#include "platform/win_gdi.h"

namespace tubrix_platform {

struct Mapping {
    int mode = MM_TEXT;
    long long windowOrgX = 0, windowOrgY = 0;
    long long windowExtX = 1, windowExtY = 1;
    long long viewportOrgX = 0, viewportOrgY = 0;
    long long viewportExtX = 1, viewportExtY = 1;

    // Device pixels per logical unit, signed.
    double scaleX() const { return static_cast<double>(viewportExtX) / static_cast<double>(windowExtX); }
    double scaleY() const { return static_cast<double>(viewportExtY) / static_cast<double>(windowExtY); }

    double toDeviceX(double x) const { return (x - windowOrgX) * scaleX() + viewportOrgX; }
    double toDeviceY(double y) const { return (y - windowOrgY) * scaleY() + viewportOrgY; }
    double toLogicalX(double x) const { return (x - viewportOrgX) / scaleX() + windowOrgX; }
    double toLogicalY(double y) const { return (y - viewportOrgY) / scaleY() + windowOrgY; }

    POINT toDevice(POINT logical) const;
    POINT toLogical(POINT device) const;

    // Sets the mode; the metric modes take their extents from the device's
    // resolution (dots per inch on each axis).
    void setMode(int newMode, int dpiX, int dpiY);
    bool setWindowExt(long long x, long long y, int dpiX, int dpiY);
    bool setViewportExt(long long x, long long y, int dpiX, int dpiY);
    bool extentsFixed() const { return mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC; }

private:
    void makeIsotropic(int dpiX, int dpiY);
};

// Rounds to the nearest device integer, clamped to the 32-bit range.
LONG roundToLong(double value);

// A device point brought within +-2^29, so sizes formed from two of them
// never overflow an int (drawing far outside any device stays harmless).
inline POINT drawable(POINT p)
{
    constexpr LONG limit = 1 << 29;
    auto clamp = [](LONG v) { return v > limit ? limit : (v < -limit ? -limit : v); };
    return POINT{clamp(p.x), clamp(p.y)};
}

}  // namespace tubrix_platform
