// Clipping in homogeneous clip space against the view volume
// -w <= x, y <= w, 0 <= z <= w (and w above zero), so that nothing behind
// or at the eye is ever divided by its w.
#include "platform/raster_pipeline.h"

#include <utility>

namespace tubrix_platform::raster {

namespace {

// Cuts triangles and line segments to the view volume, then maps what is left to pixels. Both
// clippers walk the same seven planes by signed distance, zero or more being inside, and
// interpolate a new vertex, colours included, where an edge crosses. The outcode holds the same
// tests as bits, bit n for plane n, so the two must change together. The screen mapping divides by
// w and so must come after clipping.
constexpr int kPlanes = 7;
// The point x = y = z = w = 0 satisfies the other six planes, so this floor is what keeps a zero w
// from the division in toScreen.
constexpr float kMinW = 1e-12f;

float planeDistance(const ShadedVertex& v, int plane)
{
    switch (plane) {
    case 0: return v.z;            // near
    case 1: return v.w - v.z;      // far
    case 2: return v.w + v.x;      // left
    case 3: return v.w - v.x;      // right
    case 4: return v.w + v.y;      // bottom
    case 5: return v.w - v.y;      // top
    default: return v.w - kMinW;   // in front of the eye
    }
}

ShadedVertex lerp(const ShadedVertex& a, const ShadedVertex& b, float t)
{
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x),   mix(a.y, b.y),   mix(a.z, b.z),   mix(a.w, b.w),  mix(a.r, b.r),
            mix(a.g, b.g),   mix(a.b, b.b),   mix(a.sr, b.sr), mix(a.sg, b.sg), mix(a.sb, b.sb)};
}

}  // namespace

unsigned outcode(const ShadedVertex& v)
{
    // Written as "not inside" so that NaN counts as outside.
    return (!(v.z >= 0.0f) ? 1u : 0u) | (!(v.w - v.z >= 0.0f) ? 2u : 0u) | (!(v.w + v.x >= 0.0f) ? 4u : 0u) |
           (!(v.w - v.x >= 0.0f) ? 8u : 0u) | (!(v.w + v.y >= 0.0f) ? 16u : 0u) |
           (!(v.w - v.y >= 0.0f) ? 32u : 0u) | (!(v.w - kMinW >= 0.0f) ? 64u : 0u);
}

// Each pass reads the previous pass's output. A convex polygon gains at most one vertex per plane,
// so a triangle needs room for 3 + 7 = 10 in both arrays.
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
            // The signs differ here, so the divisor is not zero: da = 1 and db = -3 give t = 0.25.
            if (aIn != bIn && produced < capacity) out[produced++] = lerp(a, b, da / (da - db));
        }
        count = produced;
        std::swap(in, out);
    }
    // After an odd number of passes the result sits in scratch, but the caller reads poly.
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

ScreenVertex toScreen(const ShadedVertex& v, const D3DVIEWPORT9& vp)
{
    const float inv = 1.0f / v.w;
    ScreenVertex s;
    s.x = static_cast<float>(vp.X) + (v.x * inv + 1.0f) * 0.5f * static_cast<float>(vp.Width);
    // Clip y points up and pixel y down, hence the flip: y / w = 1 lands on vp.Y.
    s.y = static_cast<float>(vp.Y) + (1.0f - v.y * inv) * 0.5f * static_cast<float>(vp.Height);
    s.z = vp.MinZ + v.z * inv * (vp.MaxZ - vp.MinZ);
    s.r = v.r;
    s.g = v.g;
    s.b = v.b;
    s.sr = v.sr;
    s.sg = v.sg;
    s.sb = v.sb;
    return s;
}

}  // namespace tubrix_platform::raster
