// The 3D service object: display mode, multisample support and device
// creation, with the failures the environment injects.
#include "platform/d3d/internal_device3d_environment.h"
#include "platform/d3d/internal_device3d_objects.h"

#include <new>

namespace tubrix_platform::device3d {

namespace {

// Largest back buffer side the rasterizer accepts.
constexpr UINT kMaxSide = 16384;

// Adds one entry to the list of attempts and to the call log, then hands the result back so that
// CreateDevice can return through it. Calls refused for their arguments return earlier and leave
// no entry.
HRESULT finishAttempt(HWND window, UINT width, UINT height, HRESULT result)
{
    environment().attempts.push_back({window, width, height, result});
    recordCall("CreateDevice(%ux%u)=0x%08X", width, height, static_cast<unsigned>(result));
    return result;
}

// Exactly one of the three kinds must be set. The other behaviour bits are masked off first, so
// they do not matter; no kind, or software and hardware together, fails.
bool validVertexProcessing(DWORD behaviour)
{
    const DWORD kinds = behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                     D3DCREATE_MIXED_VERTEXPROCESSING);
    return kinds == D3DCREATE_SOFTWARE_VERTEXPROCESSING || kinds == D3DCREATE_HARDWARE_VERTEXPROCESSING ||
           kinds == D3DCREATE_MIXED_VERTEXPROCESSING;
}

// The back buffer is stored as 32-bit pixels, and both accepted formats fit that.
bool colourFormat(D3DFORMAT f) { return f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8; }

}  // namespace

// An object holding a RefCount is counted as live for exactly as long as that member exists,
// without any code of its own.
RefCount::RefCount() { ++environment().liveObjects; }
RefCount::~RefCount() { --environment().liveObjects; }

// Returns null when memory runs out, which Reset and CreateDevice turn into a result code. Without
// depth, the depth array stays empty.
std::shared_ptr<BackBuffer> makeBackBuffer(int width, int height, D3DFORMAT format, bool depth)
{
    try {
        auto buffer = std::make_shared<BackBuffer>();
        buffer->width = width;
        buffer->height = height;
        buffer->format = format;
        // Widened before multiplying, so the product is not computed in int.
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // Starts as opaque black, with every depth at 1.0, the far end of the range.
        buffer->color.assign(pixels, 0xFF000000u);
        if (depth) buffer->depth.assign(pixels, 1.0f);
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

DWORD Direct3D::Release()
{
    const DWORD left = refs_.release();
    if (left == 0) delete this;
    return left;
}

HRESULT Direct3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    // Read into a local first, so the caller's structure is untouched on failure.
    D3DDISPLAYMODE read{};
    if (!readDisplayMode(read)) {
        recordCall("GetAdapterDisplayMode()=failed");
        return D3DERR_NOTAVAILABLE;
    }
    *mode = read;
    recordCall("GetAdapterDisplayMode()=%ux%u", read.Width, read.Height);
    return D3D_OK;
}

HRESULT Direct3D::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL,
                                             D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels)
{
    if (adapter != D3DADAPTER_DEFAULT || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF)) return D3DERR_INVALIDCALL;
    if (!colourFormat(format)) return D3DERR_NOTAVAILABLE;
    // One level each: the rasterizer does not antialias.
    if (multiSample != D3DMULTISAMPLE_NONE && multiSample != D3DMULTISAMPLE_NONMASKABLE) {
        // A refused type still sets the level count, so the caller does not read an old value.
        if (qualityLevels) *qualityLevels = 0;
        return D3DERR_NOTAVAILABLE;
    }
    // One level means that 0 is the only valid quality, which matches CreateDevice refusing any
    // MultiSampleQuality above 0.
    if (qualityLevels) *qualityLevels = 1;
    return D3D_OK;
}

// Runs in stages: check the arguments, settle format and size, apply injected failures and the
// memory limit, then build the buffer and device. The out pointer is nulled early and set only at
// the end, and the caller's parameters are changed only on success.
HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device)
{
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!params || adapter != D3DADAPTER_DEFAULT || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF) ||
        !validVertexProcessing(behaviour))
        return D3DERR_INVALIDCALL;
    // The device window wins over the focus window; the one chosen must be alive.
    HWND window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
    if (!isLiveWindow(window)) return D3DERR_INVALIDCALL;
    if (!params->Windowed) return D3DERR_NOTAVAILABLE;  // no full-screen mode

    D3DFORMAT format = params->BackBufferFormat;
    if (format == D3DFMT_UNKNOWN) {
        D3DDISPLAYMODE mode{};
        // An unknown format follows the display, or X8R8G8B8 if the mode cannot be read. Either
        // way it still has to pass the check below.
        format = readDisplayMode(mode) ? mode.Format : D3DFMT_X8R8G8B8;
    }
    if (!colourFormat(format)) return D3DERR_INVALIDCALL;
    const bool multiSampled = params->MultiSampleType != D3DMULTISAMPLE_NONE;
    // Of the multisampled types only the nonmaskable one is accepted, and only at quality 0.
    if ((multiSampled && params->MultiSampleType != D3DMULTISAMPLE_NONMASKABLE) || params->MultiSampleQuality > 0)
        return D3DERR_INVALIDCALL;

    UINT width = params->BackBufferWidth, height = params->BackBufferHeight;
    if (width == 0 || height == 0) {
        int cw = 0, ch = 0;
        windowClientSize(window, cw, ch);
        // A zero side takes the window's client size, at least 1. This happens before the scripted
        // results, so a recorded attempt shows the real size.
        if (width == 0) width = cw > 0 ? static_cast<UINT>(cw) : 1;
        if (height == 0) height = ch > 0 ? static_cast<UINT>(ch) : 1;
    }

    Environment& env = environment();
    // Each attempt that gets this far takes one scripted result off the front. D3D_OK does not
    // force success: it lets the attempt go on to the checks below.
    if (!env.createDeviceScript.empty()) {
        const HRESULT scripted = env.createDeviceScript.front();
        env.createDeviceScript.pop_front();
        if (scripted != D3D_OK) return finishAttempt(window, width, height, scripted);
    }
    // A limit of 0 means no limit. With a limit of 1000000 and a live 640 by 480 buffer (307200),
    // a 1024 by 768 one (786432) makes 1093632 and is refused.
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
    if (width > kMaxSide || height > kMaxSide ||
        (env.videoMemoryPixels != 0 && env.livePixels + pixels > env.videoMemoryPixels))
        return finishAttempt(window, width, height, D3DERR_OUTOFVIDEOMEMORY);

    auto buffer = makeBackBuffer(static_cast<int>(width), static_cast<int>(height), format,
                                 params->EnableAutoDepthStencil != FALSE);
    if (!buffer) return finishAttempt(window, width, height, D3DERR_OUTOFVIDEOMEMORY);

    // Hands the settled values back to the caller; the device is built from the same structure, so
    // both hold the same ones.
    params->BackBufferWidth = width;
    params->BackBufferHeight = height;
    params->BackBufferFormat = format;
    if (params->BackBufferCount == 0) params->BackBufferCount = 1;
    params->hDeviceWindow = window;
    *device = new Device(window, *params, std::move(buffer));
    return finishAttempt(window, width, height, D3D_OK);
}

}  // namespace tubrix_platform::device3d

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    using namespace tubrix_platform::device3d;
    // A wrong SDK version and an injected failure look alike to the caller: null, with a log
    // entry.
    if (sdkVersion != D3D_SDK_VERSION || environment().createFails) {
        recordCall("Direct3DCreate9(%u)=null", sdkVersion);
        return nullptr;
    }
    recordCall("Direct3DCreate9(%u)", sdkVersion);
    return new Direct3D();
}
