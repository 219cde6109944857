// Clipping in homogeneous clip space against the view volume
// -w <= x, y <= w, 0 <= z <= w (and w above zero), so that nothing behind
// or at the eye is ever divided by its w.
#include "platform/d3d/raster_pipeline.h"

#include <utility>

namespace tubrix_platform::raster {

namespace {

constexpr int kPlanes = 7;

float planeDistance(const ShadedVertex& v, int plane)
{
    switch (plane) {
    case 0: return v.z;            // near
    case 1: return v.w - v.z;      // far
    case 2: return v.w + v.x;      // left
    case 3: return v.w - v.x;      // right
    case 4: return v.w + v.y;      // bottom
    case 5: return v.w - v.y;      // top
    default: return v.w - kMinClipW;   // in front of the eye
    }
}

ShadedVertex lerp(const ShadedVertex& a, const ShadedVertex& b, float t)
{
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x),   mix(a.y, b.y),   mix(a.z, b.z),   mix(a.w, b.w),  mix(a.r, b.r),
            mix(a.g, b.g),   mix(a.b, b.b),   mix(a.sr, b.sr), mix(a.sg, b.sg), mix(a.sb, b.sb)};
}

}  // namespace

int clipPolygon(ShadedVertex* poly, int count, ShadedVertex* scratch, int capacity)
{
    ShadedVertex* in = poly;
    ShadedVertex* out = scratch;
    for (int plane = 0; plane < kPlanes && count > 0; ++plane) {
        int produced = 0;
        for (int i = 0; i < count; ++i) {
            const ShadedVertex& a = in[i];
            const ShadedVertex& b = in[(i + 1) % count];
            const float da = planeDistance(a, plane);
            const float db = planeDistance(b, plane);
            const bool aIn = da >= 0.0f, bIn = db >= 0.0f;
            if (aIn && produced < capacity) out[produced++] = a;
            if (aIn != bIn && produced < capacity) out[produced++] = lerp(a, b, da / (da - db));
        }
        count = produced;
        std::swap(in, out);
    }
    if (in != poly)
        for (int i = 0; i < count; ++i) poly[i] = in[i];
    return count < 3 ? 0 : count;
}

bool clipSegment(ShadedVertex& a, ShadedVertex& b)
{
    for (int plane = 0; plane < kPlanes; ++plane) {
        const float da = planeDistance(a, plane);
        const float db = planeDistance(b, plane);
        const bool aIn = da >= 0.0f, bIn = db >= 0.0f;
        if (!aIn && !bIn) return false;
        if (aIn && bIn) continue;
        const ShadedVertex cut = lerp(a, b, da / (da - db));
        if (aIn)
            b = cut;
        else
            a = cut;
    }
    return true;
}

}  // namespace tubrix_platform::raster
