// Frame rate of the 3D device: a lit sphere of about 50,000 triangles drawn
// into an 800 x 600 back buffer (and 60,000 into 960 x 540, the back buffer of
// a 1920 x 1080 display at the usual setting), cleared each frame, as the 3D
// view does while the model is spun. Run: build/platform/raster_benchmark
#include "platform/device3d.h"
#include "platform/win.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Times how fast the device draws a lit, turning sphere held in one vertex buffer. sphere makes a
// plain triangle list, BM_SpinningSphere uploads it once, sets lights and camera, and then times
// only the clear and draw of each frame; nothing is presented. The vertex layout, the format code
// 0x52 given to both CreateVertexBuffer and SetFVF, and the stride must agree, so a change to the
// fields touches all of them. main sets up Qt before any benchmark makes a window.
struct Vertex {
    float x, y, z, nx, ny, nz;
    DWORD color;
};

// Latitude-longitude sphere, outward faces wound clockwise as seen from outside,
// each triangle with its face normal as the 3D view uploads them.
std::vector<Vertex> sphere(int rings, int segments)
{
    std::vector<Vertex> out;
    const float pi = std::numbers::pi_v<float>;
    // r runs from the pole at y = 1 down to the one at y = -1, and s goes round the y axis. On a
    // unit sphere the position doubles as the normal, but the face normals below replace it.
    auto point = [&](int r, int s) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
        const float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
        return Vertex{x, y, z, x, y, z, 0xFFDCDCDC};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // In the first ring a and b are both the pole, so triangle a, b, c has no area. It
            // still counts: every cell gives six vertices.
            const Vertex a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            for (const Vertex& v : {a, b, c, a, c, d}) out.push_back(v);
            // Goes over the two triangles just added. The references into out hold because nothing
            // is pushed while they are in use; the inner r hides the ring index.
            for (std::size_t t = out.size() - 6; t < out.size(); t += 3) {
                Vertex& p = out[t];
                Vertex& q = out[t + 1];
                Vertex& r = out[t + 2];
                const D3DXVECTOR3 ca(r.x - p.x, r.y - p.y, r.z - p.z), ba(q.x - p.x, q.y - p.y, q.z - p.z);
                D3DXVECTOR3 n;
                // The order of the operands decides which side of the face the normal points to.
                D3DXVec3Cross(&n, &ca, &ba);
                D3DXVec3Normalize(&n, &n);
                // One normal for all three corners shades the face flat, which is why neighbouring
                // triangles can't share vertices.
                for (Vertex* v : {&p, &q, &r}) {
                    v->nx = n.x;
                    v->ny = n.y;
                    v->nz = n.z;
                }
            }
        }
    return out;
}

void BM_SpinningSphere(benchmark::State& state)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "raster_benchmark";
    // The library may call this function several times per argument set, so from the second call
    // on the class name is already registered.
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "raster_benchmark", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    // The back buffer takes its size from the benchmark's arguments, independent of the 800 x 600
    // window.
    const UINT width = static_cast<UINT>(state.range(0)), height = static_cast<UINT>(state.range(1));
    pp.BackBufferWidth = width;
    pp.BackBufferHeight = height;
    // With an automatic depth buffer Direct3D 9 starts with depth testing on, so no render state
    // is set for it.
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    IDirect3DDevice9* device = nullptr;
    if (!d3d || FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, pp.hDeviceWindow,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device))) {
        state.SkipWithError("no device");
        return;
    }
    // rings x segments x 2 triangles, with 8 segments for every 5 rings
    const int rings = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(2)) / 3.2)));
    // For 50,000 triangles: 50,000 / 3.2 = 15,625, whose root is 125 rings, with 200 segments,
    // exactly 50,000. For 60,000 rounding gives 137 rings and 219 segments, 60,006 triangles.
    const std::vector<Vertex> mesh = sphere(rings, rings * 8 / 5);
    const UINT bytes = static_cast<UINT>(mesh.size() * sizeof(Vertex));
    IDirect3DVertexBuffer9* vb = nullptr;
    device->CreateVertexBuffer(bytes, 0, 0x52, D3DPOOL_MANAGED, &vb, nullptr);
    void* data = nullptr;
    vb->Lock(0, 0, &data, 0);
    std::memcpy(data, mesh.data(), bytes);
    vb->Unlock();

    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFFC8C8C8);
    // In D3DMATERIAL9's order: diffuse, ambient, specular, emissive, then the specular power.
    D3DMATERIAL9 material{{0.4f, 0.4f, 0.4f, 1}, {0.54f, 0.54f, 0.54f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 0}, 12};
    const float diffuse[3] = {0.45f, 0.28f, 0.21f};
    // The way the light travels, not yet of unit length. All three have positive x, as does the
    // view from the eye at x = -2.6, so they light the side facing the viewer.
    const D3DVECTOR directions[3] = {{1, -1.3f, 1.4f}, {1, -1.3f, -1.2f}, {1, 1.3f, 1.5f}};
    for (DWORD i = 0; i < 3; ++i) {
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {diffuse[i], diffuse[i], diffuse[i], 1};
        // Only the first light makes a highlight.
        light.Specular = i == 0 ? D3DCOLORVALUE{0.09f, 0.09f, 0.09f, 1} : D3DCOLORVALUE{0, 0, 0, 0};
        D3DXVECTOR3 d(directions[i]);
        D3DXVec3Normalize(&d, &d);
        light.Direction = d;
        light.Range = 1e6f;
        device->SetLight(i, &light);
        device->LightEnable(i, TRUE);
    }
    D3DXMATRIX view, proj;
    // Seen from 2.6 away the unit sphere spans 2 asin(1 / 2.6), about 45.2 degrees, against a view
    // angle of 45, so it fills the frame's height.
    const D3DXVECTOR3 eye(-2.6f, 0, 0), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovRH(&proj, std::numbers::pi_v<float> / 4,
                               static_cast<float>(width) / static_cast<float>(height), 0.04f, 1e7f);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &proj);

    float angle = 0;
    for (auto _ : state) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00303030, 1.0f, 0);
        // Without this the depths of the previous frame would hide parts of the new one.
        device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        device->BeginScene();
        device->SetFVF(0x52);
        D3DXMATRIX world;
        D3DXMatrixRotationYawPitchRoll(&world, angle, 0.3f, 0.1f);
        angle += 0.01f;
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetMaterial(&material);
        device->SetStreamSource(0, vb, 0, sizeof(Vertex));
        // Takes triangles, not vertices: 150,000 / 3 = 50,000.
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(mesh.size() / 3));
        device->EndScene();
        benchmark::ClobberMemory();
    }
    // kIsRate divides the frame count by the measured time: 500 frames in 2 seconds show as 250.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The buffer goes before the device that made it, and the window last, since the device draws
    // for it.
    vb->Release();
    device->Release();
    d3d->Release();
    DestroyWindow(window);
}
BENCHMARK(BM_SpinningSphere)->Args({800, 600, 50000})->Args({960, 540, 60000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. The final 0 keeps
    // a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
