// The rasterizer spread over threads draws the very picture one thread draws:
// a lit sphere of overlapping, clipped and culled triangles with lines
// through it, compared bit for bit at several thread counts, and the pool
// runs every task of a job once.
#include "raster_test_scene.h"

#include "platform/d3d/raster_threads.h"

#include <atomic>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

using raster_test::Scene;
using raster_test::Vertex;

// A sphere of rings x segments quads around the origin, outward faces front.
std::vector<Vertex> sphere(int rings, int segments, float radius)
{
    std::vector<Vertex> out;
    const float pi = std::numbers::pi_v<float>;
    auto point = [&](int r, int s) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
        return D3DXVECTOR3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                           radius * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const DWORD colour = 0xFF000000u | static_cast<DWORD>((r * 37 + s * 11) & 0xFF) << 8 | 0xC0;
            raster_test::addQuad(out, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s), colour);
        }
    return out;
}

// Draws the scene: two spheres, one reaching behind the near plane, and a
// fan of lines; returns the back buffer's pixels.
std::vector<DWORD> draw(Scene& scene, int threads)
{
    scene.env.useRasterThreads(threads);
    IDirect3DDevice9* device = scene.device;
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {0.8f, 0.8f, 0.8f, 1};
    light.Specular = {0.3f, 0.3f, 0.3f, 1};
    light.Direction = {1, -1.3f, -1.4f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    D3DMATERIAL9 material{{0.6f, 0.6f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 0}, 12};
    device->SetMaterial(&material);
    scene.lookFromPlusZ(4.0f);
    scene.clear(0x203040);

    std::vector<Vertex> lines;
    for (int i = 0; i < 200; ++i) {
        const float a = static_cast<float>(i) * 0.0314f;
        lines.push_back({-3, -2, 0, 0, 0, 1, 0xFFFF8000});
        lines.push_back({3 * std::cos(a), 3 * std::sin(a) - 1, 1.5f, 0, 0, 1, 0xFF00FF80});
    }
    D3DXMATRIX world;
    D3DXMatrixRotationYawPitchRoll(&world, 0.4f, 0.3f, 0.1f);
    device->SetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(scene.draw(sphere(60, 90, 1.6f)), D3D_OK);  // 10,800 triangles, several chunks
    D3DXMatrixTranslation(&world, 0.8f, 0.2f, 2.2f);      // reaches past the near plane
    device->SetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(scene.draw(sphere(20, 30, 1.5f)), D3D_OK);
    D3DXMatrixIdentity(&world);
    device->SetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(scene.draw(lines, D3DPT_LINELIST), D3D_OK);

    std::vector<DWORD> pixels;
    IDirect3DSurface9* surface = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    D3DLOCKED_RECT locked{};
    surface->LockRect(&locked, nullptr, 0);
    for (UINT y = 0; y < desc.Height; ++y) {
        const auto* row = reinterpret_cast<const DWORD*>(static_cast<const char*>(locked.pBits) + y * locked.Pitch);
        pixels.insert(pixels.end(), row, row + desc.Width);
    }
    surface->UnlockRect();
    surface->Release();
    return pixels;
}

TEST(RasterThreads, EveryThreadCountDrawsTheOneThreadPictureBitForBit)
{
    Scene scene(397, 311);  // rows that no band count divides evenly
    ASSERT_NE(scene.device, nullptr);
    const std::vector<DWORD> alone = draw(scene, 1);
    const auto drawnAlone = scene.env.draws();
    int background = 0;
    for (DWORD p : alone)
        if ((p & 0xFFFFFF) == 0x203040)
            ++background;
    // The picture is mostly model: the comparison is over drawn pixels.
    ASSERT_LT(background, static_cast<int>(alone.size()) / 2);
    for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(threads);
        const std::vector<DWORD> shared = draw(scene, threads);
        ASSERT_EQ(shared.size(), alone.size());
        EXPECT_EQ(std::memcmp(shared.data(), alone.data(), alone.size() * sizeof(DWORD)), 0);
    }
    // The counts add up alike: three more draws each time, same pixels written.
    const auto all = scene.env.draws();
    EXPECT_EQ(all.pixelsWritten, drawnAlone.pixelsWritten * 4);
    EXPECT_EQ(all.trianglesCulled, drawnAlone.trianglesCulled * 4);
}

TEST(RasterThreads, APoolJobRunsEachTaskOnce)
{
    tubrix_platform::raster::setRasterThreadCount(4);
    for (int count : {0, 1, 3, 1000}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        tubrix_platform::raster::parallelTasks(count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
        for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
    }
    tubrix_platform::raster::setRasterThreadCount(0);
    EXPECT_GE(tubrix_platform::raster::rasterThreadCount(), 1);
}

}  // namespace
