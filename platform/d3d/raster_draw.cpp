// Primitive assembly: shades the vertices of a draw, then clips, culls and
// fills each triangle or line of the list, on the rasterizer's threads.
#include "platform/d3d/raster_pipeline.h"
#include "platform/d3d/raster_threads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

namespace {

// A triangle ready to fill, with the rows it may touch.
struct ScreenTriangle {
    ScreenVertex v[3];
    int top, bottom;  // first row, one past the last (widened by a row each way)
};

ScreenTriangle screenTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    ScreenTriangle t{{a, b, c}, 0, 0};
    const float lo = std::min({a.y, b.y, c.y}), hi = std::max({a.y, b.y, c.y});
    t.top = static_cast<int>(std::floor(lo)) - 1;
    t.bottom = static_cast<int>(std::floor(hi)) + 2;
    return t;
}

// Triangles a job of vertex processing takes; a draw of fewer stays on one thread.
constexpr UINT kTrianglesPerChunk = 4096;
// The rows of a band: enough bands for every thread to find work, none so thin
// that walking the triangle list costs more than filling it.
constexpr int kMinBandRows = 16;

int bandRows(const PixelRect& scissor)
{
    const int rows = scissor.y1 - scissor.y0;
    const int bands = rasterThreadCount() * 4;
    return std::max(kMinBandRows, (rows + bands - 1) / bands);
}

// The triangles one chunk of the list left to fill, in list order, and for
// each band of rows the ones that may touch it.
struct AssembledChunk {
    std::vector<ScreenTriangle> triangles;
    std::vector<std::vector<std::uint32_t>> bins;
};

struct BandLayout {
    int top = 0;   // first row of band 0
    int rows = 1;  // rows a band
    int count = 1;
};

void addTriangle(AssembledChunk& chunk, const BandLayout& bands, const ScreenTriangle& t)
{
    const int first = std::max(0, (t.top - bands.top) / bands.rows);
    const int last = std::min(bands.count - 1, (t.bottom - 1 - bands.top) / bands.rows);
    if (t.bottom <= bands.top || first > last) return;
    const auto index = static_cast<std::uint32_t>(chunk.triangles.size());
    chunk.triangles.push_back(t);
    for (int b = first; b <= last; ++b) chunk.bins[static_cast<std::size_t>(b)].push_back(index);
}

// Transforms, clips, culls and lights triangles first .. last - 1 of the
// stream, keeping what is left to fill in list order.
void assembleTriangles(const PipelineState& state, const VertexStream& used, UINT first, UINT last,
                       const BandLayout& bands, AssembledChunk& out, DrawStats& stats)
{
    const VertexProcessor processor(state, used);
    out.triangles.reserve(last - first);
    out.bins.assign(static_cast<std::size_t>(bands.count), {});
    constexpr int kCapacity = 16;
    ShadedVertex poly[kCapacity], scratch[kCapacity];
    ScreenVertex screen[kCapacity];
    for (UINT t = first * 3; t < last * 3; t += 3) {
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
            addTriangle(out, bands, screenTriangle(screen[0], screen[1], screen[2]));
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
            addTriangle(out, bands, screenTriangle(screen[0], screen[i], screen[i + 1]));
    }
}

void addStats(DrawStats& total, const DrawStats& part)
{
    total.trianglesSubmitted += part.trianglesSubmitted;
    total.trianglesCulled += part.trianglesCulled;
    total.linesSubmitted += part.linesSubmitted;
    total.pixelsWritten += part.pixelsWritten;
}

}  // namespace

// Two passes, each spread over the worker threads: vertex processing in
// chunks of the list (kept in list order), then filling in bands of rows,
// every band walking all triangles in list order. A pixel belongs to one
// band and sees the triangles in the order one thread would draw them, so the
// picture does not depend on the number of threads.
void drawTriangleList(const PipelineState& state, const VertexStream& stream, UINT primitives,
                      RenderTarget& target, DrawStats& stats)
{
    VertexStream used = stream;
    used.count = std::min<UINT>(stream.count, primitives * 3);
    if (!VertexProcessor(state, used).valid()) return;
    const PixelRect scissor = scissorOf(state.viewport, target);
    if (scissor.x0 >= scissor.x1 || scissor.y0 >= scissor.y1) return;

    const UINT triangles = used.count / 3;
    const int chunks = static_cast<int>((triangles + kTrianglesPerChunk - 1) / kTrianglesPerChunk);
    BandLayout bands;
    bands.top = scissor.y0;
    bands.rows = bandRows(scissor);
    bands.count = (scissor.y1 - scissor.y0 + bands.rows - 1) / bands.rows;
    std::vector<AssembledChunk> assembled(static_cast<std::size_t>(chunks));
    std::vector<DrawStats> chunkStats(assembled.size());
    parallelTasks(chunks, [&](int c) {
        const UINT first = static_cast<UINT>(c) * kTrianglesPerChunk;
        assembleTriangles(state, used, first, std::min(triangles, first + kTrianglesPerChunk), bands, assembled[c],
                          chunkStats[c]);
    });
    for (const DrawStats& s : chunkStats) addStats(stats, s);

    std::vector<DrawStats> bandStats(static_cast<std::size_t>(bands.count));
    parallelTasks(bands.count, [&](int b) {
        const int top = bands.top + b * bands.rows, bottom = std::min(scissor.y1, top + bands.rows);
        for (const AssembledChunk& chunk : assembled)
            for (std::uint32_t i : chunk.bins[static_cast<std::size_t>(b)]) {
                const ScreenTriangle& t = chunk.triangles[i];
                rasterTriangleRows(state, target, scissor, top, bottom, t.v[0], t.v[1], t.v[2], bandStats[b]);
            }
    });
    for (const DrawStats& s : bandStats) addStats(stats, s);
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
    std::vector<ScreenTriangle> lines;  // two ends each, the third unused
    for (std::size_t l = 0; l + 1 < shaded.size(); l += 2) {
        ++stats.linesSubmitted;
        ShadedVertex a = shaded[l], b = shaded[l + 1];
        if (!finite(a) || !finite(b)) continue;
        if (outcode(a) & outcode(b)) continue;
        if (!clipSegment(a, b)) continue;
        const ScreenVertex sa = toScreen(a, state.viewport), sb = toScreen(b, state.viewport);
        lines.push_back(screenTriangle(sa, sb, sa));
    }
    const int rows = bandRows(scissor);
    const int bands = lines.size() < 64 ? 1 : (scissor.y1 - scissor.y0 + rows - 1) / rows;
    std::vector<DrawStats> bandStats(static_cast<std::size_t>(bands));
    parallelTasks(bands, [&](int b) {
        PixelRect band = scissor;
        if (bands > 1) {
            band.y0 = scissor.y0 + b * rows;
            band.y1 = std::min(scissor.y1, band.y0 + rows);
        }
        for (const ScreenTriangle& l : lines)
            if (l.bottom > band.y0 && l.top < band.y1) rasterLine(state, target, band, l.v[0], l.v[1], bandStats[b]);
    });
    for (const DrawStats& s : bandStats) addStats(stats, s);
}

}  // namespace tubrix_platform::raster
