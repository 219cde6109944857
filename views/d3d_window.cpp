#include "views/d3d_window.h"

#include "platform/device3d.h"
#include "platform/win.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
const std::vector<CutPoint> defaultBoundsMarker;
constexpr int TRACKBAR_STRIP = 40;  // the graphics window's controls stay uncovered
}

const std::vector<CutPoint>* const D3DWindow::DEFAULT_BOUNDS = &defaultBoundsMarker;

D3DDeviceFactory d3dDeviceFactory = d3dwindow_defaultdevice;

void d3dwindow_defaultdevice(D3DWindow& view, HWND target)
{
    view.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!view.d3d) {
        view.device = nullptr;
        return;
    }
    D3DDISPLAYMODE mode{};
    if (FAILED(view.d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
        view.releaseDevice();
        return;
    }
    D3DPRESENT_PARAMETERS present{};
    present.Windowed = TRUE;
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.hDeviceWindow = target;
    present.BackBufferFormat = mode.Format;
    // Half the display in each direction, whatever the window's shape.
    present.BackBufferWidth = mode.Width / 2;
    present.BackBufferHeight = mode.Height / 2;
    present.EnableAutoDepthStencil = TRUE;
    present.AutoDepthStencilFormat = D3DFMT_D16;
    present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (FAILED(view.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, target,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &view.device))) {
        view.device = nullptr;
        view.releaseDevice();
        return;
    }
    view.device->SetRenderState(D3DRS_LIGHTING, TRUE);
    view.device->SetRenderState(D3DRS_ZENABLE, TRUE);
    view.device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
}

D3DWindow::D3DWindow(JointWindow* owner, HWND parent) : joint(owner)
{
    RECT client{};
    GetClientRect(parent, &client);
    window = CreateWindowExA(0, "kx3DWindow", "D3D window", WS_CHILD | WS_VISIBLE, client.left + TRACKBAR_STRIP,
                             client.top, client.right - client.left - TRACKBAR_STRIP, client.bottom - client.top,
                             parent, nullptr, nullptr, nullptr);
    createDevice(window);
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

void D3DWindow::releaseDevice()
{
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

void D3DWindow::setBounds(const std::vector<CutPoint>* points)
{
    if (!points) {
        boundsEmpty = true;
        return;
    }
    if (points == DEFAULT_BOUNDS) {
        boundsEmpty = false;
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = -9.0f;
            boundsMax[i] = 9.0f;
        }
        return;
    }
    for (const CutPoint& p : *points) {
        const float v[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = boundsEmpty ? v[i] : std::min(boundsMin[i], v[i]);
            boundsMax[i] = boundsEmpty ? v[i] : std::max(boundsMax[i], v[i]);
        }
        boundsEmpty = false;
    }
}

// No device exists until the 3D view lands: there is nothing to load.
void D3DWindow::loadScene(JointWindow*) {}

int D3DWindow::saveImage(const char*)
{
    return -1;  // no device, nothing rendered
}
