// Primitive assembly: shades the vertices of a draw, then clips, culls and
// fills each triangle or line of the list.
#include "platform/d3d/raster_pipeline.h"

#include <algorithm>
#include <cmath>

namespace tubrix_platform::raster {

namespace {

PixelRect scissorOf(const D3DVIEWPORT9& vp, const RenderTarget& target)
{
    PixelRect r;
    r.x0 = std::min<int>(static_cast<int>(vp.X), target.width);
    r.y0 = std::min<int>(static_cast<int>(vp.Y), target.height);
    r.x1 = static_cast<int>(std::min<long long>(static_cast<long long>(vp.X) + vp.Width, target.width));
    r.y1 = static_cast<int>(std::min<long long>(static_cast<long long>(vp.Y) + vp.Height, target.height));
    return r;
}

bool finite(const ShadedVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Twice the signed area in pixels (y down): positive runs clockwise on screen.
float screenArea(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool culled(D3DCULL mode, float area)
{
    if (mode == D3DCULL_CCW) return area < 0.0f;
    if (mode == D3DCULL_CW) return area > 0.0f;
    return false;
}

}  // namespace

void drawTriangleList(const PipelineState& state, const VertexStream& stream, UINT primitives,
                      RenderTarget& target, DrawStats& stats)
{
    VertexStream used = stream;
    used.count = std::min<UINT>(stream.count, primitives * 3);
    const VertexProcessor processor(state, used);
    if (!processor.valid()) return;
    const PixelRect scissor = scissorOf(state.viewport, target);
    if (scissor.x0 >= scissor.x1 || scissor.y0 >= scissor.y1) return;

    constexpr int kCapacity = 16;
    ShadedVertex poly[kCapacity], scratch[kCapacity];
    ScreenVertex screen[kCapacity];
    for (UINT t = 0; t + 2 < used.count; t += 3) {
        ++stats.trianglesSubmitted;
        ShadedVertex v[3];
        for (UINT k = 0; k < 3; ++k) processor.transform(t + k, v[k]);
        const unsigned c0 = outcode(v[0]), c1 = outcode(v[1]), c2 = outcode(v[2]);
        if (c0 & c1 & c2) continue;  // wholly outside one plane
        const bool needsClip = (c0 | c1 | c2) != 0;
        // A vertex inside every plane is a number; only clipping can meet NaN or infinity.
        if (needsClip && (!finite(v[0]) || !finite(v[1]) || !finite(v[2]))) continue;
        if (!needsClip) {
            // Cull before lighting: a closed model turns half its faces away.
            for (int k = 0; k < 3; ++k) screen[k] = toScreen(v[k], state.viewport);
            const float area = screenArea(screen[0], screen[1], screen[2]);
            if (area == 0.0f) continue;
            if (culled(state.cull, area)) {
                ++stats.trianglesCulled;
                continue;
            }
        }
        for (UINT k = 0; k < 3; ++k) processor.light(t + k, v[k]);
        if (!needsClip) {
            for (int k = 0; k < 3; ++k) {
                screen[k].r = v[k].r;
                screen[k].g = v[k].g;
                screen[k].b = v[k].b;
                screen[k].sr = v[k].sr;
                screen[k].sg = v[k].sg;
                screen[k].sb = v[k].sb;
            }
            rasterTriangle(state, target, scissor, screen[0], screen[1], screen[2], stats);
            continue;
        }
        poly[0] = v[0];
        poly[1] = v[1];
        poly[2] = v[2];
        const int count = clipPolygon(poly, 3, scratch, kCapacity);
        if (count < 3) continue;
        for (int i = 0; i < count; ++i) screen[i] = toScreen(poly[i], state.viewport);
        // Clipping keeps the winding, so the whole polygon shares one facing.
        float area = 0.0f;
        for (int i = 1; i + 1 < count; ++i) area += screenArea(screen[0], screen[i], screen[i + 1]);
        if (area == 0.0f) continue;
        if (culled(state.cull, area)) {
            ++stats.trianglesCulled;
            continue;
        }
        for (int i = 1; i + 1 < count; ++i)
            rasterTriangle(state, target, scissor, screen[0], screen[i], screen[i + 1], stats);
    }
}

void drawLineList(const PipelineState& state, const VertexStream& stream, UINT primitives,
                  RenderTarget& target, DrawStats& stats)
{
    std::vector<ShadedVertex> shaded;
    VertexStream used = stream;
    used.count = std::min<UINT>(stream.count, primitives * 2);
    shadeVertices(state, used, shaded);
    const PixelRect scissor = scissorOf(state.viewport, target);
    if (scissor.x0 >= scissor.x1 || scissor.y0 >= scissor.y1) return;
    for (std::size_t l = 0; l + 1 < shaded.size(); l += 2) {
        ++stats.linesSubmitted;
        ShadedVertex a = shaded[l], b = shaded[l + 1];
        if (!finite(a) || !finite(b)) continue;
        if (outcode(a) & outcode(b)) continue;
        if (!clipSegment(a, b)) continue;
        rasterLine(state, target, scissor, toScreen(a, state.viewport), toScreen(b, state.viewport), stats);
    }
}

}  // namespace tubrix_platform::raster
