// Triangle fill: integer edge functions on a 1/16-pixel grid with the
// top-left rule (shared edges are drawn once), attributes stepped as planes
// across the triangle, depth test and write per pixel.
#include "platform/raster_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tubrix_platform::raster {

namespace {

// Fills one screen triangle into the colour and depth buffers. Corners are snapped to the
// sub-pixel grid, and three integer edge functions, sampled at pixel centres, decide coverage
// exactly. Depth and colours are linear functions of screen position derived from the same snapped
// corners. Both are set up once at the first pixel centre of the clamped bounding box, then
// stepped by additions along rows and down columns.
constexpr int kSubBits = 4;
constexpr std::int64_t kSub = 1 << kSubBits;
// attributesOf fills the slots in this order, and packColour and the flat-shading loop rely on it:
// slot 0 is depth, each specular slot is three after its colour.
constexpr int kAttributes = 7;  // depth, colour r g b, specular r g b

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

inline std::uint32_t packColour(const float* a)
{
    // Specular is added here, per pixel, and the sum is capped: 200 + 100 gives 255. The lower
    // bound matters because stepping can round slightly below zero, and a negative float must not
    // be converted to unsigned. Adding 0.5 rounds to nearest.
    auto channel = [](float c, float s) {
        const float v = std::min(255.0f, c + s);
        return static_cast<std::uint32_t>(std::max(0.0f, v) + 0.5f);
    };
    return 0xFF000000u | (channel(a[1], a[4]) << 16) | (channel(a[2], a[5]) << 8) | channel(a[3], a[6]);
}

void attributesOf(const ScreenVertex& v, float* out)
{
    out[0] = v.z;
    out[1] = v.r;
    out[2] = v.g;
    out[3] = v.b;
    out[4] = v.sr;
    out[5] = v.sg;
    out[6] = v.sb;
}

}  // namespace

// The scissor must lie inside the target, since pixels are written without a further bounds check.
void rasterTriangle(const PipelineState& state, RenderTarget& target, const PixelRect& scissor,
                    const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                    DrawStats& stats)
{
    const ScreenVertex* v[3] = {&a, &b, &c};
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = static_cast<std::int64_t>(std::lrint(v[i]->x * static_cast<float>(kSub)));
        Y[i] = static_cast<std::int64_t>(std::lrint(v[i]->y * static_cast<float>(kSub)));
    }
    std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    // Snapping can flatten a thin triangle to a line, which covers nothing and would make the
    // division for invArea meaningless.
    if (area == 0) return;
    if (area < 0) {  // fill in one orientation; the first vertex stays first
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    // The shift rounds down for negative coordinates too: -5 becomes pixel -1, where a division by
    // 16 would give 0.
    const int minX = std::max<int>(scissor.x0, static_cast<int>(std::min({X[0], X[1], X[2]}) >> kSubBits));
    const int maxX = std::min<int>(scissor.x1 - 1, static_cast<int>(std::max({X[0], X[1], X[2]}) >> kSubBits));
    const int minY = std::max<int>(scissor.y0, static_cast<int>(std::min({Y[0], Y[1], Y[2]}) >> kSubBits));
    const int maxY = std::min<int>(scissor.y1 - 1, static_cast<int>(std::max({Y[0], Y[1], Y[2]}) >> kSubBits));
    if (minX > maxX || minY > maxY) return;

    // Edge k runs from vertex k+1 to k+2 and is positive inside.
    std::int64_t stepX[3], stepY[3], rowStart[3];
    // Pixel 3 is sampled at 3 * 16 + 8 = 56, which is 3.5 pixels.
    const std::int64_t sampleX = static_cast<std::int64_t>(minX) * kSub + kSub / 2;
    const std::int64_t sampleY = static_cast<std::int64_t>(minY) * kSub + kSub / 2;
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const std::int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        // In this orientation a left edge runs upwards and a top edge runs right. A centre exactly
        // on another edge gets 0 - 1 and is left out; the neighbour runs the shared edge the
        // opposite way and takes it.
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        stepX[k] = -dy * kSub;
        stepY[k] = dx * kSub;
        // For corners (0,0), (4,0), (0,4), pixel (3,0) lies on the diagonal: -64 * 8 - 64 * (56 -
        // 64) = 0, less 1, so it is not drawn.
        rowStart[k] = dx * (sampleY - Y[i]) - dy * (sampleX - X[i]) + (topLeft ? 0 : -1);
    }

    // Attribute planes from the snapped positions, so they agree with the coverage.
    float attr[3][kAttributes];
    for (int i = 0; i < 3; ++i) attributesOf(*v[i], attr[i]);
    // Starts at slot 1 so that depth still varies across a flat-shaded triangle.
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
        // With the same corners and red 0, 80, 40, ddx is (80 * 4 - 40 * 0) / 16 = 20 and ddy is
        // 10, so the first centre (0.5, 0.5) starts at 15.
        ddx[k] = (d1 * y20 - d2 * y10) * invArea;
        ddy[k] = (d2 * x10 - d1 * x20) * invArea;
        base[k] = attr[0][k] + ddx[k] * px0 + ddy[k] * py0;
    }

    const bool testDepth = state.depthTest && target.depth;
    // Depth is written only while the depth test is on, even if depthWrite is set.
    const bool writeDepth = testDepth && state.depthWrite;
    std::uint64_t written = 0;
    for (int py = minY; py <= maxY; ++py) {
        std::int64_t e0 = rowStart[0], e1 = rowStart[1], e2 = rowStart[2];
        float at[kAttributes];
        for (int k = 0; k < kAttributes; ++k) at[k] = base[k];
        std::uint32_t* colorRow = target.color + static_cast<std::size_t>(py) * target.width;
        float* depthRow = target.depth ? target.depth + static_cast<std::size_t>(py) * target.width : nullptr;
        bool entered = false;
        for (int px = minX; px <= maxX; ++px) {
            // The OR is negative as soon as one edge value is, so a single comparison tests all
            // three signs.
            if ((e0 | e1 | e2) >= 0) {
                entered = true;
                const float z = at[0];
                if (!testDepth || depthPasses(state.depthFunc, z, depthRow[px])) {
                    colorRow[px] = packColour(at);
                    if (writeDepth) depthRow[px] = z;
                    ++written;
                }
            } else if (entered) {
                break;  // a triangle is convex: the row's span has ended
            }
            e0 += stepX[0];
            e1 += stepX[1];
            e2 += stepX[2];
            for (int k = 0; k < kAttributes; ++k) at[k] += ddx[k];
        }
        // Rows restart from their own start values, so rounding gathered along one row does not
        // carry into the next.
        for (int k = 0; k < 3; ++k) rowStart[k] += stepY[k];
        for (int k = 0; k < kAttributes; ++k) base[k] += ddy[k];
    }
    stats.pixelsWritten += written;
}

}  // namespace tubrix_platform::raster
