// The angle scale above the circumferential line: ticks every step of
// degrees, longer ones every second step with the angle (0 to 359) above
// them, and "Degrees" at the right of a printed pipe template.
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "print/page_scale.h"

#include <cmath>
#include <cstdio>

float page_degreestep(float W, bool printedPage)
{
    if (printedPage) {
        if (W > 10) return 1;
        if (W > 6) return 2;
        if (W > 2) return 5;
        if (W > 1) return 10;
        if (W > 0.5f) return 20;
        if (W > 0.2f) return 40;
        return 60;
    }
    if (W >= 25) return 2;
    if (W >= 8) return 5;
    if (W >= 2.3f) return 10;
    if (W >= 1.3f) return 20;
    if (W >= 0.6f) return 30;
    if (W >= 0.4f) return 60;
    return 90;
}

float page_degreelabel(float deg)
{
    float r = std::fmod(deg, 360.0f);
    if (r < 0)
        r += 360;
    if (r >= 360)
        r -= 360;
    return r + 0.0f;
}

namespace {

constexpr float kMinorTick = 0.1f;
constexpr float kMajorTick = 0.15f;

struct DegreeScale {
    const PageScaleFrame& f;
    float axial;   // axial position of the scale on the part
    float W;       // radius there, inches
    float step;    // degrees between ticks

    float tickX(float deg) const
    {
        return f.layout->fromUnits(deg / 360 * f.layout->radius * 2 * GEOM_PI);
    }

    void tick(float deg, float length) const
    {
        PrintLayout* l = f.layout;
        if (!f.cone) {
            const float x = tickX(deg);
            l->pageMoveTo(f.dc, x, f.scaleY, f.px, f.py);
            l->pageLineTo(f.dc, x, f.scaleY - length, f.px, f.py);
            return;
        }
        const float a = deg / 180.01f * GEOM_PI;
        const CutPoint base = page_surfaceflat(f, axial, a);
        const CutPoint tip = page_surfaceflat(f, axial - l->toUnits(length), a);
        l->pageMoveTo(f.dc, page_flatx(f, base), page_flaty(f, base), f.px, f.py);
        l->pageLineTo(f.dc, page_flatx(f, tip), page_flaty(f, tip), f.px, f.py);
    }

    // Near the right edge of a pipe's last column the number would run
    // into "Degrees".
    bool labelFits(float deg) const
    {
        if (W <= 0.2f)
            return false;
        return f.cone || !f.lastColumn || f.right - tickX(deg) > f.Wd;
    }

    void label(float deg) const
    {
        PrintLayout* l = f.layout;
        const float a = deg / 180.01f * GEOM_PI;
        const CutPoint at = page_surfaceflat(f, axial - l->toUnits(kMajorTick), a);
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(page_degreelabel(deg)));
        const float y = page_flaty(f, at) - f.V - (f.dxf() ? 0.02f : 0.0f);
        l->pageTextOut(f.dc, text, page_flatx(f, at), y, f.px, f.py);
    }
};

}  // namespace

void page_drawdegrees(const PageScaleFrame& f)
{
    PrintLayout* l = f.layout;
    const ShapeParams* S = f.shape;
    CutPoint flat, c;
    flat.x = l->toUnits(f.scaleY);
    S->toSpace(&c, &flat, S->radius1);

    float first = -180, last = 180;
    if (!f.cone) {
        const float turn = l->fromUnits(l->radius) * 2 * GEOM_PI;
        first = l->fromUnits(f.FL) / turn * 360;
        last = l->fromUnits(f.FR) / turn * 360;
    }
    const float W = l->fromUnits(S->eval(4, c.z));
    const DegreeScale scale{f, c.z, W, page_degreestep(W, f.type == 0)};
    // A surface too small to show its degrees apart gets none (a radius of
    // 1e-30 would otherwise ask for some 1e30 ticks).
    const double spacing = scale.step / 360.0 * 2 * GEOM_PI * W;
    if (std::isfinite(first) && std::isfinite(last) && page_marksdistinct(f, spacing)) {
        const float step = scale.step;
        const float k0 = std::trunc((first - step) / step + 1);
        long long lastIndex = 0;
        const bool any = page_markrange(k0, static_cast<double>(last) / step, &lastIndex);
        // One more than counted: the float comparison below has the last word.
        for (long long i = 0; any && i <= lastIndex + 1; ++i) {
            const float k = static_cast<float>(k0 + static_cast<double>(i));
            if (!(k * step <= last))
                break;
            const float deg = k * step;
            if (std::fmod(k, 2.0f) != 0) {
                scale.tick(deg, kMinorTick);
                continue;
            }
            scale.tick(deg, kMajorTick);
            if (scale.labelFits(deg))
                scale.label(deg);
        }
    }
    l->setTextAlign(f.dc, TA_RIGHT);
    if (f.dc && f.type == 0 && !f.cone && f.lastColumn)
        l->pageTextOutFlat(f.dc, "Degrees", f.left + f.tileW - 0.1f, f.scaleY - 1.8f * f.V, f.px, f.py);
}
