// The objects behind the 3D device's interfaces.
#pragma once

#include "platform/device3d.h"
#include "platform/d3d/raster_pipeline.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tubrix_platform::device3d {

// Reference count shared by every object; counts live objects for leak checks.
class RefCount {
public:
    RefCount();
    ~RefCount();
    // Both calls return the count after the change, so zero from release means the last reference
    // is gone. The count is a plain integer and gives no protection between threads.
    DWORD add() { return ++count_; }
    DWORD release() { return --count_; }

private:
    // Starts at one: whoever creates the object already holds a reference and need not call add.
    DWORD count_ = 1;
};

// Colour and depth of one device's back buffer.
struct BackBuffer {
    // Pixel (x, y) is element y * width + x of both arrays. In a buffer 640 wide, (10, 2) is
    // element 1290.
    int width = 0;
    int height = 0;
    D3DFORMAT format = D3DFMT_X8R8G8B8;
    std::vector<std::uint32_t> color;  // 0xFFRRGGBB
    std::vector<float> depth;          // empty without a depth buffer
};

class Direct3D final : public IDirect3D9 {
public:
    DWORD AddRef() override { return refs_.add(); }
    DWORD Release() override;
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) override;

private:
    RefCount refs_;
};

// Owns its vertex bytes in a vector. DrawPrimitive reads them through bytes() and uses length() to
// refuse ranges that run past the end.
class VertexBuffer final : public IDirect3DVertexBuffer9 {
public:
    // The vector starts with every byte zero, so vertices that were not written yet read as zeros.
    VertexBuffer(UINT length, DWORD fvf) : data_(length), fvf_(fvf) {}
    DWORD AddRef() override { return refs_.add(); }
    DWORD Release() override;
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;

    const std::uint8_t* bytes() const { return data_.data(); }
    UINT length() const { return static_cast<UINT>(data_.size()); }

private:
    RefCount refs_;
    std::vector<std::uint8_t> data_;
    DWORD fvf_;
    int locks_ = 0;
};

class Device;

// A view of a device's back buffer. It holds a share of the buffer, so the pixels stay valid for
// as long as the surface does, and drawing done after it was obtained shows through it.
class Surface final : public IDirect3DSurface9 {
public:
    Surface(Device* device, std::shared_ptr<BackBuffer> buffer);
    DWORD AddRef() override { return refs_.add(); }
    DWORD Release() override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    const BackBuffer& buffer() const { return *buffer_; }

private:
    // Private, so code outside the class cannot delete a surface directly or place one on the
    // stack; its lifetime goes through the reference count.
    ~Surface() override;
    RefCount refs_;
    Device* device_;
    std::shared_ptr<BackBuffer> buffer_;
};

// Setters store state here, and DrawPrimitive gathers it through pipelineState() at the moment of
// drawing. A change therefore affects later draws only; pixels already in the back buffer stay.
class Device final : public IDirect3DDevice9 {
public:
    Device(HWND window, const D3DPRESENT_PARAMETERS& params, std::shared_ptr<BackBuffer> buffer);

    DWORD AddRef() override { return refs_.add(); }
    DWORD Release() override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void** sharedHandle) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND destWindowOverride,
                    const RGNDATA* dirtyRegion) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** surface) override;

    // For the font: the back buffer drawn into.
    BackBuffer& backBuffer() { return *buffer_; }
    bool inScene() const { return inScene_; }
    HWND window() const { return window_; }

private:
    // Private for the same reason as the surface's: references, not outside deletes, decide the
    // lifetime.
    ~Device() override;
    raster::PipelineState pipelineState() const;
    void resetStates();

    RefCount refs_;
    // Where Present shows the frame unless the call names another window.
    HWND window_;
    D3DPRESENT_PARAMETERS params_;
    // Shared with the surfaces from GetBackBuffer, so replacing this pointer does not free pixels
    // that a surface still uses.
    std::shared_ptr<BackBuffer> buffer_;
    // Indexed directly by the state constant, so a state number must be below D3DRS_COUNT_ before
    // it is used here.
    DWORD renderStates_[D3DRS_COUNT_] = {};
    D3DXMATRIX world_, view_, projection_;
    D3DVIEWPORT9 viewport_{};
    D3DMATERIAL9 material_{};
    // Description and switch are kept apart, so a light can be turned off without losing its
    // settings.
    struct LightSlot {
        D3DLIGHT9 light{};
        bool enabled = false;
    };
    // Sparse: lights 0 and 1000 take two entries, not 1001. The key order also fixes the order in
    // which lights reach the rasterizer.
    std::map<DWORD, LightSlot> lights_;
    // While this is null, DrawPrimitive refuses to draw.
    VertexBuffer* stream_ = nullptr;  // holds a reference
    UINT streamOffset_ = 0;
    UINT streamStride_ = 0;
    // Zero means no vertex format is set, which also makes DrawPrimitive refuse.
    DWORD fvf_ = 0;
    bool inScene_ = false;
    // Set by Present and kept across calls; while it is set, Present shows nothing.
    bool lost_ = false;
};

// Allocates a back buffer, or null when memory runs out.
std::shared_ptr<BackBuffer> makeBackBuffer(int width, int height, D3DFORMAT format, bool depth);

// Draws the back buffer onto the window's client area (the window system's side).
void presentToWindow(HWND window, const BackBuffer& buffer);
// The window's client size, or false when it is not a live window.
bool windowClientSize(HWND window, int& width, int& height);
// Present calls this before counting or recording a frame, so a dead window leaves both untouched.
bool isLiveWindow(HWND window);

}  // namespace tubrix_platform::device3d
