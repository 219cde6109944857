// The 3D view's window and device: creation with its video-memory fallbacks,
// release, and the box that frames the camera.
#include "views/d3d_window.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "platform/device3d.h"
#include "platform/win.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Its address is what counts, not its contents: setBounds compares pointers to recognise a request
// for the default box.
const std::vector<CutPoint> defaultBoundsMarker;
constexpr int TRACKBAR_STRIP = 40;  // the graphics window's controls stay uncovered
constexpr int LARGEST_DIVISOR = 4;
constexpr float EMPTY_BOX = 999999.0f;
constexpr float DEFAULT_BOX = 9.0f;

void set_box(CutPoint& lo, CutPoint& hi, float low, float high)
{
    // Called with low above high, this gives an inverted box that any first point replaces: for x
    // = 3, min(999999, 3) and max(-999999, 3) are both 3.
    lo = CutPoint{};
    hi = CutPoint{};
    lo.x = lo.y = lo.z = lo.param = low;
    hi.x = hi.y = hi.z = hi.param = high;
}

void grow_box(CutPoint& lo, CutPoint& hi, const std::vector<CutPoint>& points)
{
    for (const CutPoint& p : points) {
        // A coordinate that is no number would make the whole box, and with it
        // the camera, undefined.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        lo.z = std::min(lo.z, p.z);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
        hi.z = std::max(hi.z, p.z);
    }
}

}  // namespace

const std::vector<CutPoint>* const D3DWindow::DEFAULT_BOUNDS = &defaultBoundsMarker;

// The constructor makes its device through this pointer, so another function can be put in its
// place. With a null pointer the view is left without a device.
D3DDeviceFactory d3dDeviceFactory = d3dwindow_defaultdevice;

void d3dwindow_defaultdevice(D3DWindow& view, HWND target)
{
    view.makeDevice(target);
}

// The back buffer's width and height are the display's divided by this number. A missing or
// unknown setting gives 2.
int d3dwindow_divisor(const char* resolution)
{
    if (resolution && std::strcmp(resolution, "Best Resolution") == 0)
        return 1;
    if (resolution && std::strcmp(resolution, "Fastest") == 0)
        return 3;
    return 2;
}

void d3dwindow_freehidden(const D3DWindow* keep)
{
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointWindow* other = joints[i];
        // Spared are the view that is asking for memory, joints without a child window, hosted
        // joints and joints now showing their 3D view.
        if (!other->view3d || other->view3d == keep || !other->hwndChild || other->hostJoint ||
            other->currentView() == VIEW_3D)
            continue;
        delete other->view3d;
        // Cleared before invalidate, so that nothing reached from there finds a pointer to the
        // deleted view.
        other->view3d = nullptr;
        other->invalidate(PS_DISP, CV_MODEL3D, -1);
    }
}

D3DMesh::D3DMesh()
{
    D3DXMatrixIdentity(&world);
    // The bounds start inverted, so that the first points given to setBounds define them.
    setBounds(nullptr);
}

D3DMesh::~D3DMesh()
{
    release();
}

void D3DMesh::release()
{
    if (vertexBuffer)
        vertexBuffer->Release();
    vertexBuffer = nullptr;
}

// Null resets the box. A list of points extends it without a reset, so a mesh that is given new
// points has to be reset first.
void D3DMesh::setBounds(const std::vector<CutPoint>* points)
{
    if (!points)
        set_box(boundsMin, boundsMax, EMPTY_BOX, -EMPTY_BOX);
    else
        grow_box(boundsMin, boundsMax, *points);
}

D3DWindow::D3DWindow() = default;

D3DWindow::D3DWindow(JointWindow* owner, HWND parent) : joint(owner)
{
    RECT client{};
    GetClientRect(parent, &client);
    window = CreateWindowExA(0, "kx3DWindow", "D3D window", WS_CHILD | WS_VISIBLE, client.left + TRACKBAR_STRIP,
                             client.top, client.right - client.left - TRACKBAR_STRIP, client.bottom - client.top,
                             parent, nullptr, nullptr, nullptr);
    createDevice(window);
    // makeDevice leaves the window standing when Direct3D itself can't be created, so it is
    // removed here. A view without a device thus ends up without a window too.
    if (!d3d || !device) {
        if (window)
            DestroyWindow(window);
        window = nullptr;
    }
    setBounds(nullptr);
}

D3DWindow::~D3DWindow()
{
    releaseDevice();
}

void D3DWindow::createDevice(HWND target)
{
    if (d3dDeviceFactory)
        d3dDeviceFactory(*this, target);
}

void D3DWindow::makeDevice(HWND target)
{
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d) {
        device = nullptr;
        return;
    }
    D3DPRESENT_PARAMETERS present{};
    present.Windowed = TRUE;
    // Discarding allows multisampling, but it leaves the back buffer undefined after Present; an
    // image therefore has to be read before presenting.
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    D3DDISPLAYMODE mode{};
    if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
        device = nullptr;
        releaseDevice();
        return;
    }
    int divisor = d3dwindow_divisor(settings_text("Resolution"));
    bool mayFree = true;
    HRESULT result = D3D_OK;
    // The first failure frees hidden views and tries the same size again; later ones shrink the
    // buffer. Starting at divisor 2 and running out of memory each time, the attempts are 2, 2, 3
    // and 4, and at 5 the loop gives up. A failure for another reason ends it after one attempt,
    // though hidden views are freed then as well.
    do {
        if (divisor > LARGEST_DIVISOR) {
            result = D3DERR_OUTOFVIDEOMEMORY;
            break;
        }
        present.hDeviceWindow = target;
        present.BackBufferFormat = mode.Format;
        present.BackBufferWidth = mode.Width / static_cast<UINT>(divisor);
        present.BackBufferHeight = mode.Height / static_cast<UINT>(divisor);
        present.EnableAutoDepthStencil = TRUE;
        present.AutoDepthStencilFormat = D3DFMT_D16;
        DWORD levels = 0;
        if (SUCCEEDED(d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, TRUE,
                                                      D3DMULTISAMPLE_NONMASKABLE, &levels))) {
            present.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
            // Quality levels count from 0, so the best of them is levels - 1.
            present.MultiSampleQuality = levels > 0 ? levels - 1 : 0;
        }
        present.FullScreen_RefreshRateInHz = 0;
        present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        device = nullptr;
        result = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, target, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &present, &device);
        if (FAILED(result) && mayFree) {
            d3dwindow_freehidden(this);
            mayFree = false;
        } else {
            ++divisor;
        }
    } while (result == D3DERR_OUTOFVIDEOMEMORY);
    if (FAILED(result) || !device) {
        // This destroys the child window as well, so a failed view covers nothing in the graphics
        // window.
        releaseDevice();
        device = nullptr;
        return;
    }
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
}

void D3DWindow::releaseDevice()
{
    // Vertex buffers belong to the device, so they go before it, and the device goes before the
    // Direct3D object that made it. Each pointer is nulled after its release, so a second call
    // finds nothing to do.
    clearMeshes();
    if (window) {
        DestroyWindow(window);
        window = nullptr;
    }
    if (device) {
        device->Release();
        device = nullptr;
    }
    if (d3d) {
        d3d->Release();
        d3d = nullptr;
    }
}

void D3DWindow::clearMeshes()
{
    while (!meshes.empty())
        meshes.pop_back();
}

// The argument has three meanings: null gives the inverted box to grow from, DEFAULT_BOUNDS the
// cube from -9 to 9, and other points extend the box there is.
void D3DWindow::setBounds(const std::vector<CutPoint>* points)
{
    if (!points)
        set_box(boxMin, boxMax, EMPTY_BOX, -EMPTY_BOX);
    else if (points == DEFAULT_BOUNDS)
        set_box(boxMin, boxMax, -DEFAULT_BOX, DEFAULT_BOX);
    else
        grow_box(boxMin, boxMax, *points);
}

void D3DWindow::place(HWND parent)
{
    if (!window || !parent)
        return;
    RECT client{};
    GetClientRect(parent, &client);
    // A parent narrower than the strip would give a negative width: 30 - 40 = -10 is raised to 0.
    // The back buffer keeps its size, and Present stretches it to fit.
    SetWindowPos(window, nullptr, client.left + TRACKBAR_STRIP, client.top,
                 std::max(0L, static_cast<long>(client.right - client.left - TRACKBAR_STRIP)),
                 client.bottom - client.top, SWP_NOZORDER);
}
