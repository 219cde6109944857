// The 3D device: lifetime, reset and the lost state, vertex buffers, and the
// states, transforms, material and lights that draws read.
#include "platform/d3d/internal_device3d_environment.h"
#include "platform/d3d/internal_device3d_objects.h"

#include <algorithm>

namespace tubrix_platform::device3d {

namespace {

// Names serve the call log only; states without a case of their own share one name.
const char* stateName(D3DRENDERSTATETYPE state)
{
    switch (state) {
    case D3DRS_ZENABLE: return "ZENABLE";
    case D3DRS_ZWRITEENABLE: return "ZWRITEENABLE";
    case D3DRS_SHADEMODE: return "SHADEMODE";
    case D3DRS_CULLMODE: return "CULLMODE";
    case D3DRS_ZFUNC: return "ZFUNC";
    case D3DRS_SPECULARENABLE: return "SPECULARENABLE";
    case D3DRS_LIGHTING: return "LIGHTING";
    case D3DRS_AMBIENT: return "AMBIENT";
    case D3DRS_COLORVERTEX: return "COLORVERTEX";
    case D3DRS_LOCALVIEWER: return "LOCALVIEWER";
    default: return "STATE";
    }
}

const char* transformName(D3DTRANSFORMSTATETYPE state)
{
    switch (state) {
    case D3DTS_WORLD: return "WORLD";
    case D3DTS_VIEW: return "VIEW";
    case D3DTS_PROJECTION: return "PROJECTION";
    }
    // Reached for a value outside the enumeration, since SetTransform logs the call before it
    // checks the state.
    return "?";
}

// Guards the index into renderStates_, so it must pass before the array is read or written.
bool validState(D3DRENDERSTATETYPE state) { return state >= D3DRS_ZENABLE && state < D3DRS_COUNT_; }

}  // namespace

// Needs a buffer that is not null. Its pixels are added to the shared total that CreateDevice
// checks against the memory limit; the destructor takes them off again and Reset exchanges old for
// new.
Device::Device(HWND window, const D3DPRESENT_PARAMETERS& params, std::shared_ptr<BackBuffer> buffer)
    : window_(window), params_(params), buffer_(std::move(buffer))
{
    environment().livePixels += static_cast<std::uint64_t>(buffer_->width) * buffer_->height;
    resetStates();
}

Device::~Device()
{
    if (stream_) stream_->Release();
    environment().livePixels -= static_cast<std::uint64_t>(buffer_->width) * buffer_->height;
}

// Brings back the starting state for a new or reset device. Call it only once params_ and buffer_
// hold their new values, as the depth test and the viewport are taken from them.
void Device::resetStates()
{
    // States not listed below start at 0.
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0);
    // The depth test starts on only if a depth buffer was asked for.
    renderStates_[D3DRS_ZENABLE] = params_.EnableAutoDepthStencil ? TRUE : FALSE;
    renderStates_[D3DRS_ZWRITEENABLE] = TRUE;
    renderStates_[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates_[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    renderStates_[D3DRS_SPECULARENABLE] = FALSE;
    renderStates_[D3DRS_LIGHTING] = TRUE;
    renderStates_[D3DRS_AMBIENT] = 0;
    renderStates_[D3DRS_COLORVERTEX] = TRUE;
    renderStates_[D3DRS_LOCALVIEWER] = TRUE;
    // Diffuse and specular start from the two vertex colours, ambient and emissive from the
    // material.
    renderStates_[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    renderStates_[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    renderStates_[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    renderStates_[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    D3DXMatrixIdentity(&world_);
    D3DXMatrixIdentity(&view_);
    D3DXMatrixIdentity(&projection_);
    // The viewport covers the whole back buffer and the full depth range from 0 to 1.
    viewport_ = {0, 0, static_cast<DWORD>(buffer_->width), static_cast<DWORD>(buffer_->height), 0.0f, 1.0f};
    material_ = D3DMATERIAL9{};
    lights_.clear();
    // Gives up the device's own reference to the bound vertex buffer; clearing the pointer keeps
    // the destructor from releasing it again.
    if (stream_) stream_->Release();
    stream_ = nullptr;
    streamOffset_ = streamStride_ = 0;
    fvf_ = 0;
    inScene_ = false;
}

DWORD Device::Release()
{
    const DWORD left = refs_.release();
    if (left == 0) delete this;
    return left;
}

// A lost device keeps answering that it needs a reset until Reset succeeds and clears the flag.
HRESULT Device::TestCooperativeLevel() { return lost_ ? D3DERR_DEVICENOTRESET : D3D_OK; }

// Replaces the back buffer and returns all state to its defaults. The steps that can fail come
// first, so a failed call leaves the device with its old buffer, parameters and lost flag.
HRESULT Device::Reset(D3DPRESENT_PARAMETERS* params)
{
    if (!params || !params->Windowed) return D3DERR_INVALIDCALL;
    UINT width = params->BackBufferWidth, height = params->BackBufferHeight;
    // Each zero side is filled on its own from the window's client area: a width of 0 and a height
    // of 200 in a 640 by 480 window give 640 by 200. An empty client area counts as 1, so the
    // buffer has at least one pixel.
    if (width == 0 || height == 0) {
        int cw = 0, ch = 0;
        windowClientSize(window_, cw, ch);
        if (width == 0) width = cw > 0 ? static_cast<UINT>(cw) : 1;
        if (height == 0) height = ch > 0 ? static_cast<UINT>(ch) : 1;
    }
    // An unknown format keeps the one in use.
    const D3DFORMAT format = params->BackBufferFormat == D3DFMT_UNKNOWN ? buffer_->format : params->BackBufferFormat;
    auto buffer = makeBackBuffer(static_cast<int>(width), static_cast<int>(height), format,
                                 params->EnableAutoDepthStencil != FALSE);
    if (!buffer) return D3DERR_OUTOFVIDEOMEMORY;
    Environment& env = environment();
    // Must come before buffer_ is replaced, because the old size is read from it.
    env.livePixels -= static_cast<std::uint64_t>(buffer_->width) * buffer_->height;
    env.livePixels += static_cast<std::uint64_t>(width) * height;
    // The caller's structure gets the values really used, and params_ is copied from it afterwards
    // so both agree.
    params->BackBufferWidth = width;
    params->BackBufferHeight = height;
    params->BackBufferFormat = format;
    if (!params->hDeviceWindow) params->hDeviceWindow = window_;
    window_ = params->hDeviceWindow;
    params_ = *params;
    buffer_ = std::move(buffer);  // surfaces still held keep the old buffer
    lost_ = false;
    resetStates();
    recordCall("Reset(%ux%u)", width, height);
    return D3D_OK;
}

HRESULT Device::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                   IDirect3DVertexBuffer9** buffer, void** sharedHandle)
{
    // Logged before the checks, so refused calls show up in the log too.
    recordCall("CreateVertexBuffer(%u,%u,0x%X,%u)", length, usage, fvf, static_cast<unsigned>(pool));
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    raster::VertexLayout layout;
    // An fvf of 0 asks for a buffer without a fixed layout, and only its length is checked.
    // Otherwise the buffer must hold at least one vertex: with a 16-byte layout, a length of 12 is
    // refused.
    if (length == 0 || sharedHandle || (fvf != 0 && !raster::vertexLayoutOf(fvf, layout)) ||
        (fvf != 0 && length < layout.size))
        return D3DERR_INVALIDCALL;
    Environment& env = environment();
    // Comes after the argument checks, so an invalid call does not use up an injected failure.
    if (env.vertexBufferFailures > 0) {
        --env.vertexBufferFailures;
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    try {
        *buffer = new VertexBuffer(length, fvf);
    } catch (const std::bad_alloc&) {
        // Callers expect a result code, so the exception must not leave this method.
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    recordCall("SetStreamSource(%u,%s,%u,%u)", stream, buffer ? "vb" : "null", offset, stride);
    // There is a single stream, number 0.
    if (stream != 0) return D3DERR_INVALIDCALL;
    // Every vertex buffer of this device is one of ours.
    auto* vb = static_cast<VertexBuffer*>(buffer);
    // The new buffer is referenced before the old one is released. When both are the same and the
    // device holds the last reference, the other order would destroy it. A null buffer just
    // unbinds.
    if (vb) vb->AddRef();
    if (stream_) stream_->Release();
    stream_ = vb;
    streamOffset_ = offset;
    streamStride_ = stride;
    return D3D_OK;
}

HRESULT Device::SetFVF(DWORD fvf)
{
    recordCall("SetFVF(0x%X)", fvf);
    // The layout is worked out only to check that the format is supported; on failure the previous
    // format stays.
    raster::VertexLayout layout;
    if (!raster::vertexLayoutOf(fvf, layout)) return D3DERR_INVALIDCALL;
    fvf_ = fvf;
    return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    recordCall("SetRenderState(%s,0x%X)", stateName(state), value);
    if (!validState(state)) return D3DERR_INVALIDCALL;
    renderStates_[state] = value;
    return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if (!value || !validState(state)) return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    recordCall("SetTransform(%s)", transformName(state));
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: world_ = *matrix; return D3D_OK;
    case D3DTS_VIEW: view_ = *matrix; return D3D_OK;
    case D3DTS_PROJECTION: projection_ = *matrix; return D3D_OK;
    }
    // A state outside the three cases leaves all the matrices unchanged.
    return D3DERR_INVALIDCALL;
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: *matrix = world_; return D3D_OK;
    case D3DTS_VIEW: *matrix = view_; return D3D_OK;
    case D3DTS_PROJECTION: *matrix = projection_; return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* viewport)
{
    // The viewport must lie inside the back buffer: at 800 wide, X 700 with Width 100 fits and 101
    // does not. The sums are 64-bit so they cannot wrap. The depth test is written as a negated
    // condition so that NaN is refused as well.
    if (!viewport || viewport->Width == 0 || viewport->Height == 0 ||
        static_cast<std::uint64_t>(viewport->X) + viewport->Width > static_cast<std::uint64_t>(buffer_->width) ||
        static_cast<std::uint64_t>(viewport->Y) + viewport->Height > static_cast<std::uint64_t>(buffer_->height) ||
        !(viewport->MinZ >= 0.0f && viewport->MaxZ <= 1.0f && viewport->MinZ <= viewport->MaxZ))
        return D3DERR_INVALIDCALL;
    viewport_ = *viewport;
    return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* viewport)
{
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = viewport_;
    return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* material)
{
    recordCall("SetMaterial()");
    if (!material) return D3DERR_INVALIDCALL;
    material_ = *material;
    return D3D_OK;
}

HRESULT Device::SetLight(DWORD index, const D3DLIGHT9* light)
{
    recordCall("SetLight(%u)", index);
    if (!light || (light->Type != D3DLIGHT_DIRECTIONAL && light->Type != D3DLIGHT_POINT &&
                   light->Type != D3DLIGHT_SPOT))
        return D3DERR_INVALIDCALL;
    // Creates the entry on first use and replaces only the light's values; whether an existing
    // light is on stays as it was.
    lights_[index].light = *light;
    return D3D_OK;
}

HRESULT Device::LightEnable(DWORD index, BOOL enable)
{
    recordCall("LightEnable(%u,%d)", index, enable);
    // Enabling a light never set gives the default light: white, pointing along +z.
    auto [slot, inserted] = lights_.try_emplace(index);
    if (inserted) {
        slot->second.light.Type = D3DLIGHT_DIRECTIONAL;
        slot->second.light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        slot->second.light.Direction = {0.0f, 0.0f, 1.0f};
    }
    // Any nonzero BOOL becomes true.
    slot->second.enabled = enable != FALSE;
    return D3D_OK;
}

}  // namespace tubrix_platform::device3d
