// The 3D device's frame: clearing, scenes, drawing through the rasterizer,
// presenting and back-buffer access.
#include "platform/d3d/internal_device3d_environment.h"
#include "platform/d3d/internal_device3d_objects.h"
#include "platform/d3d/raster_threads.h"

#include <algorithm>

namespace tubrix_platform::device3d {

// Every check runs before a pixel is touched, so a refused call leaves the buffers as they were.
// The rectangles are then clipped to the viewport one by one and filled row by row. Rectangles
// that overlap do no harm, since each writes the same values.
HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    recordCall("Clear(%u,%s,%s%s,0x%08X,%g,%u)", count, rects ? "rects" : "null",
               (flags & D3DCLEAR_TARGET) ? "TARGET" : "", (flags & D3DCLEAR_ZBUFFER) ? "ZBUFFER" : "", color,
               static_cast<double>(z), stencil);
    BackBuffer& bb = *buffer_;
    // The stencil bit passes the mask test and is then refused by the line after it. The depth
    // range is written as a negated "inside" test so that a NaN z, which fails both comparisons,
    // is refused too. A z outside 0 to 1 matters only when depth is being cleared.
    if (flags == 0 || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 ||
        (flags & D3DCLEAR_STENCIL) ||  // no depth format here carries a stencil
        ((flags & D3DCLEAR_ZBUFFER) && (bb.depth.empty() || !(z >= 0.0f && z <= 1.0f))) ||
        (count > 0 && !rects))
        return D3DERR_INVALIDCALL;

    // Signed integers, because rectangle coordinates may be negative and must compare correctly
    // with the viewport edges.
    const int vx0 = static_cast<int>(viewport_.X), vy0 = static_cast<int>(viewport_.Y);
    const int vx1 = vx0 + static_cast<int>(viewport_.Width), vy1 = vy0 + static_cast<int>(viewport_.Height);
    auto clearRect = [&](int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, vx0);
        y0 = std::max(y0, vy0);
        x1 = std::min(x1, vx1);
        y1 = std::min(y1, vy1);
        if (x0 >= x1 || y0 >= y1) return;  // empty or inverted rectangle
        // Bands of rows on the rasterizer's threads when the buffer is many
        // megabytes; a smaller one is cleared sooner than threads wake.
        constexpr int kRows = 64;
        constexpr long long kSharedPixels = 1 << 20;
        // Rounded up so that a partial band is kept: 130 rows give (130 + 63) / 64 = 3 bands, of
        // 64, 64 and 2 rows.
        const int bands = (y1 - y0 + kRows - 1) / kRows;
        const bool shared = static_cast<long long>(x1 - x0) * (y1 - y0) >= kSharedPixels;
        // Bands cover separate rows, so two threads never write the same pixel. The closure refers
        // to locals of clearRect and relies on all bands being finished before that returns.
        auto clearBand = [&](int band) {
            const int top = y0 + band * kRows, bottom = std::min(y1, top + kRows);
            for (int y = top; y < bottom; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * bb.width;
                // Alpha is forced to opaque whatever the caller passed: 0x00112233 is stored as
                // 0xFF112233.
                if (flags & D3DCLEAR_TARGET)
                    std::fill(bb.color.begin() + row + x0, bb.color.begin() + row + x1, color | 0xFF000000u);
                if (flags & D3DCLEAR_ZBUFFER)
                    std::fill(bb.depth.begin() + row + x0, bb.depth.begin() + row + x1, z);
            }
        };
        if (shared)
            raster::parallelTasks(bands, clearBand);
        else
            for (int band = 0; band < bands; ++band) clearBand(band);
    };
    // Without rectangles the whole viewport is cleared, which can be less than the whole buffer.
    if (count == 0)
        clearRect(vx0, vy0, vx1, vy1);
    else
        for (DWORD i = 0; i < count; ++i) clearRect(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    return D3D_OK;
}

// Scenes do not nest: a second call before EndScene is refused and leaves the open scene open.
// DrawPrimitive works only while this flag is set; Clear and Present do not look at it.
HRESULT Device::BeginScene()
{
    recordCall("BeginScene()");
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene()
{
    recordCall("EndScene()");
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

// Copies the device's settings into one self-contained value for a single draw. Render states are
// stored as plain DWORDs, so switches are compared with FALSE and enumerations are cast back.
raster::PipelineState Device::pipelineState() const
{
    raster::PipelineState s;
    s.world = world_;
    s.view = view_;
    s.projection = projection_;
    s.viewport = viewport_;
    s.material = material_;
    // The map is walked in ascending light index; disabled lights are skipped and the index itself
    // is not passed on.
    for (const auto& [index, slot] : lights_)
        if (slot.enabled) s.lights.push_back(slot.light);
    s.lighting = renderStates_[D3DRS_LIGHTING] != FALSE;
    s.specular = renderStates_[D3DRS_SPECULARENABLE] != FALSE;
    s.colorVertex = renderStates_[D3DRS_COLORVERTEX] != FALSE;
    s.localViewer = renderStates_[D3DRS_LOCALVIEWER] != FALSE;
    s.ambient = renderStates_[D3DRS_AMBIENT];
    s.diffuseSource = static_cast<D3DMATERIALCOLORSOURCE>(renderStates_[D3DRS_DIFFUSEMATERIALSOURCE]);
    s.specularSource = static_cast<D3DMATERIALCOLORSOURCE>(renderStates_[D3DRS_SPECULARMATERIALSOURCE]);
    s.ambientSource = static_cast<D3DMATERIALCOLORSOURCE>(renderStates_[D3DRS_AMBIENTMATERIALSOURCE]);
    s.emissiveSource = static_cast<D3DMATERIALCOLORSOURCE>(renderStates_[D3DRS_EMISSIVEMATERIALSOURCE]);
    s.cull = static_cast<D3DCULL>(renderStates_[D3DRS_CULLMODE]);
    s.depthTest = renderStates_[D3DRS_ZENABLE] != FALSE;
    s.depthWrite = renderStates_[D3DRS_ZWRITEENABLE] != FALSE;
    s.depthFunc = static_cast<D3DCMPFUNC>(renderStates_[D3DRS_ZFUNC]);
    // Any shade mode other than flat is drawn as Gouraud.
    s.shade = renderStates_[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? D3DSHADE_FLAT : D3DSHADE_GOURAUD;
    return s;
}

// Checks the scene, stream, vertex format and byte range in turn, then hands raw vertex memory to
// the rasterizer. The totals grow only after a draw, so refused and empty calls do not count.
HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    recordCall("DrawPrimitive(%u,%u,%u)", static_cast<unsigned>(type), startVertex, primitiveCount);
    if (!inScene_ || !stream_ || fvf_ == 0) return D3DERR_INVALIDCALL;
    if (type != D3DPT_TRIANGLELIST && type != D3DPT_LINELIST) return D3DERR_INVALIDCALL;
    raster::VertexLayout layout;
    if (!raster::vertexLayoutOf(fvf_, layout) || streamStride_ < layout.size) return D3DERR_INVALIDCALL;
    // Must come before the range calculation, where vertices - 1 would wrap round for zero
    // vertices.
    if (primitiveCount == 0) return D3D_OK;
    const std::uint64_t vertices = static_cast<std::uint64_t>(primitiveCount) * (type == D3DPT_TRIANGLELIST ? 3 : 2);
    // Start times stride can exceed 32 bits, hence the wider type. Two triangles from vertex 3,
    // with stride 32, layout size 24 and offset 0, begin at byte 96 and end at 96 + 5 * 32 + 24 =
    // 280.
    const std::uint64_t first = static_cast<std::uint64_t>(streamOffset_) +
                                static_cast<std::uint64_t>(startVertex) * streamStride_;
    // The last vertex needs only its own bytes, not a whole stride.
    const std::uint64_t end = first + (vertices - 1) * streamStride_ + layout.size;
    if (end > stream_->length()) return D3DERR_INVALIDCALL;

    raster::VertexStream vs;
    vs.data = stream_->bytes() + first;
    vs.stride = streamStride_;
    vs.fvf = fvf_;
    vs.count = static_cast<UINT>(vertices);
    BackBuffer& bb = *buffer_;
    // A null depth pointer stands for a device without a depth buffer.
    raster::RenderTarget target{bb.width, bb.height, bb.color.data(), bb.depth.empty() ? nullptr : bb.depth.data()};
    const raster::PipelineState state = pipelineState();
    raster::DrawStats stats;
    if (type == D3DPT_TRIANGLELIST)
        raster::drawTriangleList(state, vs, primitiveCount, target, stats);
    else
        raster::drawLineList(state, vs, primitiveCount, target, stats);
    DrawTotals& totals = environment().draws;
    ++totals.drawCalls;
    totals.triangles += stats.trianglesSubmitted;
    totals.trianglesCulled += stats.trianglesCulled;
    totals.lines += stats.linesSubmitted;
    totals.pixelsWritten += stats.pixelsWritten;
    return D3D_OK;
}

HRESULT Device::Present(const RECT* source, const RECT* dest, HWND destWindowOverride, const RGNDATA* dirtyRegion)
{
    recordCall("Present()");
    if (source || dest || dirtyRegion) return D3DERR_INVALIDCALL;
    Environment& env = environment();
    // An injected loss is used up by this call, but lost_ stays set, so later Presents keep
    // failing after the counter reaches zero.
    if (env.presentLostCount > 0) {
        --env.presentLostCount;
        lost_ = true;
    }
    // Tested before the window, so a lost device reports the loss even when its window is gone.
    if (lost_) return D3DERR_DEVICELOST;
    const HWND target = destWindowOverride ? destWindowOverride : window_;
    if (!isLiveWindow(target)) return D3DERR_INVALIDCALL;
    ++env.presentCount;
    // The pixels are copied, so later drawing does not alter the recorded frame.
    if (env.recordFrames) {
        env.lastFrame.window = target;
        env.lastFrame.width = buffer_->width;
        env.lastFrame.height = buffer_->height;
        env.lastFrame.pixels = buffer_->color;
    }
    presentToWindow(target, *buffer_);
    return D3D_OK;
}

// The result is nulled before the remaining arguments are checked, so a caller never keeps a stale
// pointer after those failures. On success the caller owns the new surface's first reference, and
// the surface shares the live buffer instead of copying it.
HRESULT Device::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface)
{
    recordCall("GetBackBuffer(%u,%u,%u)", swapChain, index, static_cast<unsigned>(type));
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
    *surface = new Surface(this, buffer_);
    return D3D_OK;
}

}  // namespace tubrix_platform::device3d
