// Triangle fill: integer edge functions on a 1/16-pixel grid with the
// top-left rule (shared edges are drawn once), attributes stepped as planes
// across the triangle, depth test and write per pixel. A band of rows writes
// only its own rows but steps from the same first row as the whole triangle,
// so every pixel gets the same value whichever band draws it.
#include "platform/d3d/raster_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tubrix_platform::raster {

namespace {

constexpr int kSubBits = 4;
constexpr std::int64_t kSub = 1 << kSubBits;
// Depth and colour r g b. Colour and specular are interpolated as their sum:
// both are linear across the triangle, so the sum is too.
constexpr int kAttributes = 4;

inline bool depthPasses(D3DCMPFUNC func, float z, float stored)
{
    switch (func) {
    case D3DCMP_NEVER: return false;
    case D3DCMP_LESS: return z < stored;
    case D3DCMP_EQUAL: return z == stored;
    case D3DCMP_LESSEQUAL: return z <= stored;
    case D3DCMP_GREATER: return z > stored;
    case D3DCMP_NOTEQUAL: return z != stored;
    case D3DCMP_GREATEREQUAL: return z >= stored;
    case D3DCMP_ALWAYS: return true;
    }
    return z <= stored;
}

inline std::uint32_t channel(float v)
{
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Position on the 1/16-pixel grid, rounded to nearest. Clipped positions lie
// within the viewport, so after the offset truncation is the floor.
inline std::int64_t snap(float v)
{
    constexpr double kOffset = 1 << 20;
    return static_cast<std::int64_t>(static_cast<double>(v) * kSub + (0.5 + kOffset)) -
           static_cast<std::int64_t>(kOffset);
}

// Edge function e + step * i along a row: the first i >= 0 where it is
// non-negative (step > 0), or the last one (step < 0). Solved in floating
// point, then made exact in integers.
inline std::int64_t firstInside(std::int64_t e, std::int64_t step)
{
    if (e >= 0) return 0;
    std::int64_t i = static_cast<std::int64_t>(std::ceil(static_cast<double>(-e) / static_cast<double>(step)));
    while (e + step * i < 0) ++i;
    while (i > 0 && e + step * (i - 1) >= 0) --i;
    return i;
}

inline std::int64_t lastInside(std::int64_t e, std::int64_t step)
{
    if (e < 0) return -1;
    std::int64_t i = static_cast<std::int64_t>(std::floor(static_cast<double>(e) / static_cast<double>(-step)));
    while (e + step * i < 0) --i;
    while (e + step * (i + 1) >= 0) ++i;
    return i;
}

// One row's run of covered pixels with its attributes at the first pixel.
struct Span {
    float z, r, g, b;
    std::uint32_t* color;
    float* depth;  // null without a depth buffer
    int first, last;
};

template <typename DepthTest>
inline std::uint64_t shadeSpan(Span s, const float* ddx, bool writeDepth, DepthTest passes)
{
    std::uint64_t written = 0;
    const float dz = ddx[0], dr = ddx[1], dg = ddx[2], db = ddx[3];
    for (int px = s.first; px <= s.last; ++px) {
        if (!s.depth || passes(s.z, s.depth[px])) {
            s.color[px] = 0xFF000000u | (channel(s.r) << 16) | (channel(s.g) << 8) | channel(s.b);
            if (writeDepth) s.depth[px] = s.z;
            ++written;
        }
        s.z += dz;
        s.r += dr;
        s.g += dg;
        s.b += db;
    }
    return written;
}

void attributesOf(const ScreenVertex& v, float* out)
{
    out[0] = v.z;
    out[1] = v.r + v.sr;
    out[2] = v.g + v.sg;
    out[3] = v.b + v.sb;
}

}  // namespace

void rasterTriangle(const PipelineState& state, RenderTarget& target, const PixelRect& scissor,
                    const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                    DrawStats& stats)
{
    rasterTriangleRows(state, target, scissor, scissor.y0, scissor.y1, a, b, c, stats);
}

void rasterTriangleRows(const PipelineState& state, RenderTarget& target, const PixelRect& scissor, int bandTop,
                        int bandBottom, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                        DrawStats& stats)
{
    const ScreenVertex* v[3] = {&a, &b, &c};
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = snap(v[i]->x);
        Y[i] = snap(v[i]->y);
    }
    std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) {  // fill in one orientation; the first vertex stays first
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    const int minX = std::max<int>(scissor.x0, static_cast<int>(std::min({X[0], X[1], X[2]}) >> kSubBits));
    const int maxX = std::min<int>(scissor.x1 - 1, static_cast<int>(std::max({X[0], X[1], X[2]}) >> kSubBits));
    const int minY = std::max<int>(scissor.y0, static_cast<int>(std::min({Y[0], Y[1], Y[2]}) >> kSubBits));
    const int maxY = std::min<int>(scissor.y1 - 1, static_cast<int>(std::max({Y[0], Y[1], Y[2]}) >> kSubBits));
    if (minX > maxX || minY > maxY || maxY < bandTop || minY >= bandBottom) return;
    const int lastRow = std::min(maxY, bandBottom - 1);

    // Edge k runs from vertex k+1 to k+2 and is positive inside.
    std::int64_t stepX[3], stepY[3], rowStart[3];
    const std::int64_t sampleX = static_cast<std::int64_t>(minX) * kSub + kSub / 2;
    const std::int64_t sampleY = static_cast<std::int64_t>(minY) * kSub + kSub / 2;
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const std::int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        stepX[k] = -dy * kSub;
        stepY[k] = dx * kSub;
        rowStart[k] = dx * (sampleY - Y[i]) - dy * (sampleX - X[i]) + (topLeft ? 0 : -1);
    }

    // Attribute planes from the snapped positions, so they agree with the coverage.
    float attr[3][kAttributes];
    for (int i = 0; i < 3; ++i) attributesOf(*v[i], attr[i]);
    if (state.shade == D3DSHADE_FLAT)
        for (int i = 1; i < 3; ++i)
            for (int k = 1; k < kAttributes; ++k) attr[i][k] = attr[0][k];
    const float x0 = static_cast<float>(X[0]) / kSub, y0 = static_cast<float>(Y[0]) / kSub;
    const float x10 = static_cast<float>(X[1] - X[0]) / kSub, y10 = static_cast<float>(Y[1] - Y[0]) / kSub;
    const float x20 = static_cast<float>(X[2] - X[0]) / kSub, y20 = static_cast<float>(Y[2] - Y[0]) / kSub;
    const float invArea = 1.0f / (x10 * y20 - x20 * y10);
    float ddx[kAttributes], ddy[kAttributes], base[kAttributes];
    const float px0 = static_cast<float>(minX) + 0.5f - x0;
    const float py0 = static_cast<float>(minY) + 0.5f - y0;
    for (int k = 0; k < kAttributes; ++k) {
        const float d1 = attr[1][k] - attr[0][k], d2 = attr[2][k] - attr[0][k];
        ddx[k] = (d1 * y20 - d2 * y10) * invArea;
        ddy[k] = (d2 * x10 - d1 * x20) * invArea;
        base[k] = attr[0][k] + ddx[k] * px0 + ddy[k] * py0;
    }

    const bool testDepth = state.depthTest && target.depth;
    const bool writeDepth = testDepth && state.depthWrite;
    const std::int64_t width = maxX - minX + 1;
    std::uint64_t written = 0;
    // Narrow triangles find each row's span by stepping the edge functions;
    // wide ones solve for it, so long empty runs cost nothing.
    const bool solveSpans = width > 24;
    for (int py = minY; py <= lastRow; ++py) {
        if (py < bandTop) {  // another band's row: step past it
            for (int k = 0; k < 3; ++k) rowStart[k] += stepY[k];
            for (int k = 0; k < kAttributes; ++k) base[k] += ddy[k];
            continue;
        }
        std::int64_t lo = 0, hi = width - 1;
        if (solveSpans) {
            for (int k = 0; k < 3 && lo <= hi; ++k) {
                const std::int64_t e = rowStart[k], step = stepX[k];
                if (step > 0)
                    lo = std::max(lo, firstInside(e, step));
                else if (step < 0)
                    hi = std::min(hi, lastInside(e, step));
                else if (e < 0)
                    hi = -1;
            }
        } else {
            std::int64_t e0 = rowStart[0], e1 = rowStart[1], e2 = rowStart[2];
            while (lo <= hi && (e0 | e1 | e2) < 0) {
                e0 += stepX[0];
                e1 += stepX[1];
                e2 += stepX[2];
                ++lo;
            }
            std::int64_t end = lo;
            while (end <= hi && (e0 | e1 | e2) >= 0) {
                e0 += stepX[0];
                e1 += stepX[1];
                e2 += stepX[2];
                ++end;
            }
            hi = end - 1;
        }
        if (lo <= hi) {
            const float fl = static_cast<float>(lo);
            Span span;
            span.z = base[0] + ddx[0] * fl;
            span.r = base[1] + ddx[1] * fl;
            span.g = base[2] + ddx[2] * fl;
            span.b = base[3] + ddx[3] * fl;
            const std::size_t row = static_cast<std::size_t>(py) * target.width;
            span.color = target.color + row;
            span.depth = target.depth ? target.depth + row : nullptr;
            span.first = minX + static_cast<int>(lo);
            span.last = minX + static_cast<int>(hi);
            if (!testDepth)
                written += shadeSpan(span, ddx, writeDepth, [](float, float) { return true; });
            else if (state.depthFunc == D3DCMP_LESSEQUAL)
                written += shadeSpan(span, ddx, writeDepth, [](float z, float d) { return z <= d; });
            else
                written += shadeSpan(span, ddx, writeDepth,
                                     [func = state.depthFunc](float z, float d) { return depthPasses(func, z, d); });
        }
        for (int k = 0; k < 3; ++k) rowStart[k] += stepY[k];
        for (int k = 0; k < kAttributes; ++k) base[k] += ddy[k];
    }
    stats.pixelsWritten += written;
}

}  // namespace tubrix_platform::raster
