// A small device for rasterizer tests: a back buffer of a given size with a
// depth buffer, and helpers to draw a list of vertices in one scene.
#pragma once

#include "platform/device3d.h"
#include "platform/testing/device3d_testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace raster_test {

struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    DWORD color;
};
static_assert(sizeof(Vertex) == 28, "the vertex format is 28 bytes");

constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

// Appends triangle a, b, c with the face normal (c - a) x (b - a), normalised.
inline void addTriangle(std::vector<Vertex>& out, D3DXVECTOR3 a, D3DXVECTOR3 b, D3DXVECTOR3 c, DWORD color)
{
    D3DXVECTOR3 ca = c - a, ba = b - a, n;
    D3DXVec3Cross(&n, &ca, &ba);
    D3DXVec3Normalize(&n, &n);
    for (const D3DXVECTOR3& p : {a, b, c}) out.push_back({p.x, p.y, p.z, n.x, n.y, n.z, color});
}

// Quad a b c d (in order around it) as two triangles a b c and a c d.
inline void addQuad(std::vector<Vertex>& out, D3DXVECTOR3 a, D3DXVECTOR3 b, D3DXVECTOR3 c, D3DXVECTOR3 d,
                    DWORD color)
{
    addTriangle(out, a, b, c, color);
    addTriangle(out, a, c, d, color);
}

// A hidden top-level window of a test class, destroyed with the holder.
class TestWindow {
public:
    explicit TestWindow(int width = 200, int height = 100, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr)
    {
        WNDCLASSA wc{};
        if (!GetClassInfoA(nullptr, kClass, &wc)) {
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = kClass;
            RegisterClassA(&wc);
        }
        hwnd = CreateWindowExA(0, kClass, "", style, 0, 0, width, height, parent, nullptr, nullptr, nullptr);
    }
    ~TestWindow() { DestroyWindow(hwnd); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    static constexpr const char* kClass = "device3d_test_window";
    HWND hwnd = nullptr;
};

class Scene {
public:
    explicit Scene(UINT width = 64, UINT height = 64)
    {
        const HWND target = window.hwnd;
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.Windowed = TRUE;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = target;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferWidth = width;
        pp.BackBufferHeight = height;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D16;
        if (d3d)
            d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, target, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                              &pp, &device);
        if (device) {
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            clear(0x000000);
        }
    }
    ~Scene()
    {
        if (device) device->Release();
        if (d3d) d3d->Release();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void clear(DWORD color)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
        device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    }

    // Camera on +z looking at the origin, 90 degree field of view, square aspect:
    // screen right is +x, up is +y.
    void lookFromPlusZ(float distance = 5.0f)
    {
        D3DXMATRIX view, proj;
        const D3DXVECTOR3 eye(0, 0, distance), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtRH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovRH(&proj, 3.14159265f / 2.0f, 1.0f, 1.0f, 100.0f);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
    }

    HRESULT draw(const std::vector<Vertex>& vertices, D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST)
    {
        IDirect3DVertexBuffer9* vb = nullptr;
        const UINT bytes = static_cast<UINT>(vertices.size() * sizeof(Vertex));
        HRESULT hr = device->CreateVertexBuffer(bytes, 0, kFvf, D3DPOOL_MANAGED, &vb, nullptr);
        if (FAILED(hr)) return hr;
        void* data = nullptr;
        vb->Lock(0, 0, &data, 0);
        std::memcpy(data, vertices.data(), bytes);
        vb->Unlock();
        device->BeginScene();
        device->SetFVF(kFvf);
        device->SetStreamSource(0, vb, 0, sizeof(Vertex));
        const UINT per = type == D3DPT_TRIANGLELIST ? 3 : 2;
        hr = device->DrawPrimitive(type, 0, static_cast<UINT>(vertices.size() / per));
        device->EndScene();
        vb->Release();
        return hr;
    }

    DWORD pixel(int x, int y) const { return tubrix_platform::testing::backBufferPixel(device, x, y); }
    int count(DWORD color) const { return tubrix_platform::testing::countBackBufferPixels(device, color); }

    tubrix_platform::testing::Device3DEnvironment env;
    TestWindow window;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
};

inline int red(DWORD c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int green(DWORD c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blue(DWORD c) { return static_cast<int>(c & 0xFF); }

}  // namespace raster_test
