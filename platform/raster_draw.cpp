// Primitive assembly: shades the vertices of a draw, then clips, culls and
// fills each triangle or line of the list.
#include "platform/raster_pipeline.h"

#include <algorithm>
#include <cmath>

namespace tubrix_platform::raster {

namespace {

// Turns a vertex stream into filled triangles or lines. A draw shades all its vertices first, then
// takes them in groups of three or two through the same path: reject non-finite positions, reject
// by outcode, clip, map to the screen, fill. Triangles also pass a facing test before they are
// filled as a fan. The pixel rectangle computed here, viewport cut to target with exclusive right
// and bottom, bounds the fill.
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
    // An infinite coordinate would turn into NaN in the clipper's interpolation, so such vertices
    // must be dropped before it.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Twice the signed area in pixels (y down): positive runs clockwise on screen.
float screenArea(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool culled(D3DCULL mode, float area)
{
    // Positive area is clockwise on screen, so culling counter-clockwise faces drops the negative
    // ones.
    if (mode == D3DCULL_CCW) return area < 0.0f;
    if (mode == D3DCULL_CW) return area > 0.0f;
    return false;
}

}  // namespace

void drawTriangleList(const PipelineState& state, const VertexStream& stream, UINT primitives,
                      RenderTarget& target, DrawStats& stats)
{
    std::vector<ShadedVertex> shaded;
    VertexStream used = stream;
    // Whole groups only: 10 vertices with 4 primitives asked for shade 10 and draw 3 triangles,
    // the last vertex being ignored. An unsupported vertex format leaves the shaded list empty, so
    // nothing is drawn or counted.
    used.count = std::min<UINT>(stream.count, primitives * 3);
    shadeVertices(state, used, shaded);
    const PixelRect scissor = scissorOf(state.viewport, target);
    if (scissor.x0 >= scissor.x1 || scissor.y0 >= scissor.y1) return;

    constexpr int kCapacity = 16;
    ShadedVertex poly[kCapacity], scratch[kCapacity];
    ScreenVertex screen[kCapacity];
    for (std::size_t t = 0; t + 2 < shaded.size(); t += 3) {
        ++stats.trianglesSubmitted;
        const ShadedVertex& a = shaded[t];
        const ShadedVertex& b = shaded[t + 1];
        const ShadedVertex& c = shaded[t + 2];
        if (!finite(a) || !finite(b) || !finite(c)) continue;
        const unsigned ca = outcode(a), cb = outcode(b), cc = outcode(c);
        // Codes 4, 4 and 12 share bit 4, so all three lie left of the volume. Codes 4 and 8 share
        // nothing and still need the clipper.
        if (ca & cb & cc) continue;  // wholly outside one plane
        int count = 3;
        poly[0] = a;
        poly[1] = b;
        poly[2] = c;
        if (ca | cb | cc) count = clipPolygon(poly, count, scratch, kCapacity);
        if (count < 3) continue;
        for (int i = 0; i < count; ++i) screen[i] = toScreen(poly[i], state.viewport);
        // Clipping keeps the winding, so the whole polygon shares one facing.
        float area = 0.0f;
        // The fan's areas add up to twice the polygon's: the square (0,0), (10,0), (10,10), (0,10)
        // gives 100 + 100 = 200, positive and so clockwise.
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
        // Copies, because clipSegment moves the end points in place.
        ShadedVertex a = shaded[l], b = shaded[l + 1];
        if (!finite(a) || !finite(b)) continue;
        if (outcode(a) & outcode(b)) continue;
        if (!clipSegment(a, b)) continue;
        rasterLine(state, target, scissor, toScreen(a, state.viewport), toScreen(b, state.viewport), stats);
    }
}

}  // namespace tubrix_platform::raster
