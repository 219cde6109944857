// Frame time of the 3D view while the model is spun: a torus of 60,000
// solid triangles in a joint's scene, uploaded by the view and drawn by its
// own render into the back buffer of a 1920 x 1080 display at "Best
// Resolution" (1920 x 1080) and at the usual setting (960 x 540), on every
// core the rasterizer may use and on one core alone.
// Run: build/tests/view3d_benchmark
#include "support/test_joint.h"

#include "app/joint/view_state.h"
#include "geometry/cut_point.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "platform/device3d.h"
#include "platform/testing/device3d_testing.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

CutPoint torus_point(int i, int j, int rings, int sides)
{
    const float pi = std::numbers::pi_v<float>;
    const float u = 2 * pi * static_cast<float>(i) / static_cast<float>(rings);
    const float v = 2 * pi * static_cast<float>(j) / static_cast<float>(sides);
    const float r = 4.0f + 1.5f * std::cos(v);
    CutPoint p;
    p.x = r * std::cos(u);
    p.y = 1.5f * std::sin(v);
    p.z = r * std::sin(u);
    return p;
}

// rings x sides quads, two triangles each.
void build_torus(SceneModel& scene, int rings, int sides)
{
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            const CutPoint a = torus_point(i, j, rings, sides), b = torus_point(i + 1, j, rings, sides);
            const CutPoint c = torus_point(i + 1, j + 1, rings, sides), d = torus_point(i, j + 1, rings, sides);
            scene.addQuad(0, &a, &b, &c, &d, static_cast<int>(0xFFDCDCDCu), 0, nullptr);
        }
    scene.addPart(0, "in", nullptr, PART_SOLID);
}

void BM_ViewRenderWhileSpinning(benchmark::State& state)
{
    const bool best = state.range(0) != 0;
    const int threads = static_cast<int>(state.range(1));
    tubrix_platform::testing::Device3DEnvironment env(1920, 1080);
    env.useRasterThreads(threads);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "view3d_benchmark";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "view3d_benchmark", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 600, nullptr,
                                  nullptr, nullptr, nullptr);

    TestJoint test({ComponentAnswer{}});
    build_torus(test.joint.scene, 200, 150);  // 60,000 triangles
    D3DWindow view;
    view.joint = &test.joint;
    view.window = window;
    // The view's own device creation reads "Resolution"; the two sizes are
    // made directly with the divisors it would choose.
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferWidth = best ? 1920 : 960;
    pp.BackBufferHeight = best ? 1080 : 540;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    if (!d3d || FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &view.device))) {
        state.SkipWithError("no device");
        return;
    }
    view.d3d = d3d;
    view.device->SetRenderState(D3DRS_LIGHTING, TRUE);
    view.device->SetRenderState(D3DRS_ZENABLE, TRUE);
    view.device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    view.loadScene(&test.joint);
    ViewState& record = test.joint.views[VIEW_RECORD_3D];
    record.zoom = 350;
    record.rotX = 35;
    for (auto _ : state) {
        record.rotY += 1.0f;
        view.render(1);  // the picture stays in the back buffer: no window copy timed
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(env.draws().triangles) / static_cast<double>(state.iterations());
    state.SetLabel(std::string(best ? "1920x1080" : "960x540") + (threads == 1 ? " one core" : " all cores"));
    view.window = nullptr;  // not the view's to destroy
    view.releaseDevice();
    DestroyWindow(window);
}
// (best resolution, threads: 0 all the rasterizer may use, 1 one core)
BENCHMARK(BM_ViewRenderWhileSpinning)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
