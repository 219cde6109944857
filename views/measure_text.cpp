/*
 * Turns template distances into status text, and drag pixels into pan and zoom positions. It keeps
 * no state: the caller owns the positions and the zoom carry, and must pass the same carry
 * throughout a drag.
 */
#include "views/measure_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float SHOWN_AS_ZERO = 0.001f;

std::string formatted(float v, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(std::fabs(v) < SHOWN_AS_ZERO ? 0.0f : v));
    return text;
}

}  // namespace

int measure_digits(float v, bool millimetres)
{
    const float a = std::fabs(v);
    // The extra 0.001 keeps exact powers of ten from rounding down: 1000 gives 6 digits, or 5 when
    // not in millimetres.
    int digits = a < SHOWN_AS_ZERO ? 2 : static_cast<int>(std::trunc(std::log10(a) + 3.001f));
    if (!millimetres)
        --digits;
    return std::max(digits, 3);
}

std::string measure_statustext(bool measuring, float a, float b, bool millimetres)
{
    const int da = measure_digits(a, millimetres);
    const int db = measure_digits(b, millimetres);
    if (!measuring)
        return "2D w:" + formatted(a, da) + " l:" + formatted(b, db);
    // Zeroed as in the display, so the distance agrees with the shown parts.
    const float sa = std::fabs(a) < SHOWN_AS_ZERO ? 0.0f : a;
    const float sb = std::fabs(b) < SHOWN_AS_ZERO ? 0.0f : b;
    const float d = std::sqrt(sa * sa + sb * sb);
    return "2D M w:" + formatted(a, da) + " l:" + formatted(b, db) + " d:" + formatted(d, std::max(da, db));
}

int view_panstep(int pan, int delta, int extent)
{
    if (extent == 0)
        return pan;  // a minimised window has nothing to drag across
    // Dragging 100 pixels right across 800 lowers the position by 1250.
    const int moved = pan - static_cast<int>(10000.0 * delta / extent);
    return std::clamp(moved, 0, 10000);
}

bool view_zoomstep(int* zoom, float* carry, int dy, int height)
{
    if (height == 0)
        return false;  // a minimised window has nothing to drag across
    *carry += 2000.0f * static_cast<float>(dy) / static_cast<float>(height);
    if (std::fabs(*carry) < 1)
        return false;
    // Truncation works alike in both directions: a carry of 7.5 moves 7 and keeps 0.5, and -7.5
    // moves -7.
    const int n = static_cast<int>(std::trunc(*carry));
    *carry -= static_cast<float>(n);
    *zoom = std::clamp(*zoom + n, 0, 1000);
    // Also true when the clamp held the zoom at its limit.
    return true;
}
