// Creating the device, its failures as the 3D view's retry logic sees them,
// the lost device, vertex buffers, call checks and object lifetimes.
#include "raster_test_scene.h"

#include "platform/device3d.h"
#include "platform/testing/device3d_testing.h"

#include <gtest/gtest.h>

using tubrix_platform::testing::Device3DEnvironment;

namespace {

// Returns one window shared by the tests that need no special size. IsWindow detects that a reset
// has destroyed it, and a new one is then built, so callers should ask again rather than keep the
// handle across tests.
HWND window()
{
    // The layer is reset after each test, which destroys the window.
    static raster_test::TestWindow* shared = nullptr;
    if (!shared || !IsWindow(shared->hwnd)) {
        delete shared;
        shared = new raster_test::TestWindow();
    }
    return shared->hwnd;
}

// The presentation parameters the 3D view asks for, with display size / divisor.
D3DPRESENT_PARAMETERS viewParameters(const D3DDISPLAYMODE& mode, UINT divisor)
{
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window();
    pp.BackBufferFormat = mode.Format;
    // Integer division gives the back buffer size: for 1920 x 1080, divisor 3 yields 640 x 360 and
    // divisor 4 yields 480 x 270.
    pp.BackBufferWidth = mode.Width / divisor;
    pp.BackBufferHeight = mode.Height / divisor;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    pp.FullScreen_RefreshRateInHz = 0;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return pp;
}

// The parameters are passed by non-const reference because device creation may write the final
// back buffer size into them. The shared window is always the focus window, while pp.hDeviceWindow
// names the one to present to.
HRESULT create(IDirect3D9* d3d, D3DPRESENT_PARAMETERS& pp, IDirect3DDevice9** device)
{
    return d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window(), D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                             device);
}

TEST(Device3dCreation, DisplayModeMultisampleAndBackBufferSize)
{
    Device3DEnvironment env;
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DDISPLAYMODE mode{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1920u);
    EXPECT_EQ(mode.Height, 1080u);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);

    DWORD levels = 0;
    ASSERT_EQ(d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, TRUE,
                                              D3DMULTISAMPLE_NONMASKABLE, &levels),
              D3D_OK);
    EXPECT_EQ(levels, 1u);

    struct Case {
        UINT divisor, width, height;
    };
    for (const Case& c : {Case{1, 1920, 1080}, Case{2, 960, 540}, Case{3, 640, 360}}) {
        D3DPRESENT_PARAMETERS pp = viewParameters(mode, c.divisor);
        pp.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
        // Quality values run from 0 to levels - 1, so the single level reported above leaves 0 as
        // the only valid choice.
        pp.MultiSampleQuality = levels - 1;
        IDirect3DDevice9* device = nullptr;
        ASSERT_EQ(create(d3d, pp, &device), D3D_OK);
        IDirect3DSurface9* surface = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
        D3DSURFACE_DESC desc{};
        surface->GetDesc(&desc);
        EXPECT_EQ(desc.Width, c.width);
        EXPECT_EQ(desc.Height, c.height);
        surface->Release();
        device->Release();
    }
    // The environment logs one attempt per CreateDevice call, in order, so index 2 is the one with
    // divisor 3.
    ASSERT_EQ(env.attempts().size(), 3u);
    EXPECT_EQ(env.attempts()[2].width, 640u);
    EXPECT_EQ(env.attempts()[2].window, window());
    d3d->Release();
    EXPECT_EQ(env.liveObjects(), 0);
}

TEST(Device3dCreation, NoServiceAndNoDisplayMode)
{
    Device3DEnvironment env;
    EXPECT_EQ(Direct3DCreate9(31), nullptr);  // another SDK version
    env.failCreate();
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);

    Device3DEnvironment fresh;
    // Just the next display mode query is made to fail, which lets the same interface succeed on
    // the second call.
    fresh.failDisplayMode(1);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DDISPLAYMODE mode{};
    EXPECT_TRUE(FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)));
    EXPECT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);  // only once
    EXPECT_EQ(d3d->GetAdapterDisplayMode(1, &mode), D3DERR_INVALIDCALL);
    d3d->Release();
}

// The 3D view's ladder on a "Medium" setting: divisor 2 fails, 2 again after
// other views are freed, then 3 and 4, then it gives up.
TEST(Device3dCreation, ScriptedOutOfVideoMemoryFailsEachAttemptWithItsSize)
{
    Device3DEnvironment env;
    // Each CreateDevice call takes the next result from this list, so four entries cover the four
    // attempts of the loop below.
    env.scriptCreateDevice({D3DERR_OUTOFVIDEOMEMORY, D3DERR_OUTOFVIDEOMEMORY, D3DERR_OUTOFVIDEOMEMORY,
                            D3DERR_OUTOFVIDEOMEMORY});
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DDISPLAYMODE mode{};
    d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    for (UINT divisor : {2u, 2u, 3u, 4u}) {
        D3DPRESENT_PARAMETERS pp = viewParameters(mode, divisor);
        // The pointer starts as a non-null junk value, so the null check after the call proves
        // that a failed creation writes the output. It is never dereferenced.
        IDirect3DDevice9* device = reinterpret_cast<IDirect3DDevice9*>(&pp);  // must be overwritten
        EXPECT_EQ(create(d3d, pp, &device), D3DERR_OUTOFVIDEOMEMORY);
        EXPECT_EQ(device, nullptr);
    }
    ASSERT_EQ(env.attempts().size(), 4u);
    // Expected sizes are 1920 and 1080 divided by 2, 2, 3 and 4. The repeated first size shows
    // that a retry is logged as an attempt of its own.
    const UINT widths[] = {960, 960, 640, 480};
    const UINT heights[] = {540, 540, 360, 270};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(env.attempts()[i].width, widths[i]);
        EXPECT_EQ(env.attempts()[i].height, heights[i]);
        EXPECT_EQ(env.attempts()[i].result, D3DERR_OUTOFVIDEOMEMORY);
    }
    // The script is used up: the next attempt succeeds.
    D3DPRESENT_PARAMETERS pp = viewParameters(mode, 2);
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(create(d3d, pp, &device), D3D_OK);
    device->Release();
    d3d->Release();
}

TEST(Device3dCreation, VideoMemoryIsFreedWithTheDevicesThatHeldIt)
{
    Device3DEnvironment env;
    // The budget is counted in back buffer pixels: 518400 + 230400 = 748800. Two buffers of 960 x
    // 540 would need 1036800 and one of 1920 x 1080 needs 2073600, so both requests fail, while
    // one medium and one small buffer fill the budget exactly.
    env.limitVideoMemory(960 * 540 + 640 * 360);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DDISPLAYMODE mode{};
    d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    D3DPRESENT_PARAMETERS pp = viewParameters(mode, 2);
    IDirect3DDevice9 *first = nullptr, *second = nullptr;
    ASSERT_EQ(create(d3d, pp, &first), D3D_OK);
    // The parameters are rebuilt before each attempt, so nothing a former call wrote into them can
    // affect the next.
    pp = viewParameters(mode, 2);
    EXPECT_EQ(create(d3d, pp, &second), D3DERR_OUTOFVIDEOMEMORY);  // no room for a second 960 x 540
    pp = viewParameters(mode, 3);
    ASSERT_EQ(create(d3d, pp, &second), D3D_OK);                  // but for 640 x 360
    second->Release();
    first->Release();
    pp = viewParameters(mode, 1);
    EXPECT_EQ(create(d3d, pp, &first), D3DERR_OUTOFVIDEOMEMORY);   // the display size never fits
    pp = viewParameters(mode, 2);
    // This succeeds only if releasing both devices returned their share, and if the failed attempt
    // just before took none.
    ASSERT_EQ(create(d3d, pp, &first), D3D_OK);                   // freed again
    first->Release();
    d3d->Release();
}

TEST(Device3dCreation, InvalidRequestsAreRefused)
{
    Device3DEnvironment env;
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DDISPLAYMODE mode{};
    d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    IDirect3DDevice9* device = nullptr;

    D3DPRESENT_PARAMETERS pp = viewParameters(mode, 2);
    // Behaviour flags of 0 name no vertex processing mode, and a device needs one.
    EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window(), 0, &pp, &device), D3DERR_INVALIDCALL);
    // With hDeviceWindow cleared and a null focus window passed as well, the device has no window
    // to present to.
    pp.hDeviceWindow = nullptr;
    EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                &device),
              D3DERR_INVALIDCALL);
    pp = viewParameters(mode, 2);
    pp.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
    pp.MultiSampleQuality = 1;  // only one level exists
    EXPECT_EQ(create(d3d, pp, &device), D3DERR_INVALIDCALL);
    pp = viewParameters(mode, 2);
    pp.Windowed = FALSE;
    EXPECT_TRUE(FAILED(create(d3d, pp, &device)));
    // A null output pointer must be refused with an error, not written through.
    EXPECT_EQ(create(d3d, pp, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device, nullptr);
    d3d->Release();
}

TEST(Device3dLost, PresentReportsTheLostDeviceUntilItIsReset)
{
    raster_test::Scene s(32, 16);
    EXPECT_EQ(s.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(s.env.presentCount(), 1);
    s.env.losePresent();
    EXPECT_EQ(s.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    // The loss lasts: a single losePresent() makes each later Present fail until Reset succeeds.
    // TestCooperativeLevel answers D3DERR_DEVICENOTRESET, which tells the caller that a reset may
    // now be tried. Neither failed call raises the present count.
    EXPECT_EQ(s.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(s.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(s.env.presentCount(), 1);

    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    // The new size differs from the scene's 32 x 16, so the frame checks below show that Reset
    // really replaced the back buffer.
    pp.BackBufferWidth = 20;
    pp.BackBufferHeight = 10;
    pp.EnableAutoDepthStencil = TRUE;
    ASSERT_EQ(s.device->Reset(&pp), D3D_OK);
    EXPECT_EQ(s.device->TestCooperativeLevel(), D3D_OK);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x123456, 1.0f, 0);
    EXPECT_EQ(s.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(s.env.lastFrame().width, 20);
    EXPECT_EQ(s.env.lastFrame().height, 10);
    // Pixel (19, 9) is the last one of a 20 x 10 frame, so the clear must have covered the whole
    // new buffer.
    EXPECT_EQ(tubrix_platform::testing::presentedPixel(19, 9), 0x123456u);
}

TEST(Device3dPresent, BackBufferIsStretchedOntoTheClientArea)
{
    Device3DEnvironment env;
    raster_test::TestWindow parent(400, 300);
    // The 3D view's window: a child covering its parent but the left 40 pixels.
    raster_test::TestWindow view(300, 150, WS_CHILD | WS_VISIBLE, parent.hwnd);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    // The focus window given by create() is a different one, so this field alone directs the
    // picture to the child view.
    pp.hDeviceWindow = view.hwnd;
    pp.BackBufferWidth = 64;  // a different shape than the window: stretched
    pp.BackBufferHeight = 64;
    pp.EnableAutoDepthStencil = TRUE;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(create(d3d, pp, &device), D3D_OK);

    // Left half red, right half blue.
    const D3DRECT left{0, 0, 32, 64}, right{32, 0, 64, 64};
    // The colour edge lies at column 32 of 64, which stretches to column 150 of the 300 pixel wide
    // view. The samples at 140 and 160 lie on either side of it, and (299, 149) is the view's last
    // pixel.
    device->Clear(1, &left, D3DCLEAR_TARGET, 0xFF0000, 1.0f, 0);
    device->Clear(1, &right, D3DCLEAR_TARGET, 0x0000FF, 1.0f, 0);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    using tubrix_platform::testing::windowPixel;
    EXPECT_EQ(windowPixel(view.hwnd, 10, 10), 0xFF0000u);
    EXPECT_EQ(windowPixel(view.hwnd, 140, 140), 0xFF0000u);
    EXPECT_EQ(windowPixel(view.hwnd, 160, 10), 0x0000FFu);
    EXPECT_EQ(windowPixel(view.hwnd, 299, 149), 0x0000FFu);
    EXPECT_EQ(env.lastFrame().window, view.hwnd);
    EXPECT_EQ(env.lastFrame().width, 64);
    // And the window shows it.
    using tubrix_platform::testing::shownPixel;
    EXPECT_EQ(shownPixel(view.hwnd, 10, 75), 0xFF0000u);
    EXPECT_EQ(shownPixel(view.hwnd, 290, 75), 0x0000FFu);

    RECT partial{0, 0, 10, 10};
    // Presenting a part of the back buffer is refused, so callers must pass null rectangles.
    EXPECT_EQ(device->Present(&partial, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    DestroyWindow(view.hwnd);  // a device whose window is gone presents nothing
    EXPECT_TRUE(FAILED(device->Present(nullptr, nullptr, nullptr, nullptr)));
    // Only the first Present counted; the partial one and the one after the window was destroyed
    // left the number at 1.
    EXPECT_EQ(env.presentCount(), 1);
    device->Release();
    d3d->Release();
}

TEST(Device3dPresent, ZeroBackBufferSizeTakesTheWindowsClientSize)
{
    Device3DEnvironment env;
    raster_test::TestWindow parent(400, 300);
    raster_test::TestWindow view(120, 90, WS_CHILD | WS_VISIBLE, parent.hwnd);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.hDeviceWindow = view.hwnd;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(create(d3d, pp, &device), D3D_OK);
    // The zero sizes are replaced by the client size of hDeviceWindow, and the result is written
    // back into the caller's structure.
    EXPECT_EQ(pp.BackBufferWidth, 120u);
    EXPECT_EQ(pp.BackBufferHeight, 90u);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);  // no depth buffer asked
    device->Release();
    d3d->Release();
}

TEST(Device3dCalls, SceneAndDrawRules)
{
    raster_test::Scene s(16, 16);
    IDirect3DDevice9* d = s.device;
    std::vector<raster_test::Vertex> tri;
    raster_test::addTriangle(tri, {-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, 0xFFFFFFFF);
    IDirect3DVertexBuffer9* vb = nullptr;
    // A vertex takes 28 bytes, so the buffer holds exactly one triangle, 84 bytes. The range
    // checks below depend on this tight size.
    ASSERT_EQ(d->CreateVertexBuffer(3 * 28, 0, raster_test::kFvf, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    void* data = nullptr;
    EXPECT_EQ(vb->Lock(0, 3 * 28 + 1, &data, 0), D3DERR_INVALIDCALL);  // past the end
    // A size of 0 locks the whole buffer. Locks and unlocks must pair up, which is why the second
    // Unlock below fails.
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, tri.data(), 3 * 28);
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);

    d->SetFVF(raster_test::kFvf);
    d->SetStreamSource(0, vb, 0, 28);
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // outside a scene
    EXPECT_EQ(d->EndScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(d->BeginScene(), D3D_OK);
    EXPECT_EQ(d->BeginScene(), D3DERR_INVALIDCALL);
    // Two triangles need 6 vertices and the buffer holds 3. The next call asks for only one
    // triangle but starts at vertex 1, so it would read vertex 3, one past the end.
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);  // more than the buffer holds
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);
    // Three vertices would be enough for a strip of one triangle, so the refusal is about the
    // primitive type, not the range.
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(d->DrawPrimitive(D3DPT_LINELIST, 0, 1), D3D_OK);
    EXPECT_EQ(d->EndScene(), D3D_OK);
    EXPECT_EQ(d->SetFVF(0x52 | 0x100), D3DERR_INVALIDCALL);  // a part the rasterizer cannot read
    vb->Release();  // the device still holds it as its stream
    // A depth clear value must lie between 0 and 1.
    EXPECT_EQ(d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(d->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST(Device3dCalls, RecordShowsTheTwoClearsAndTheStates)
{
    raster_test::Scene s(16, 16);
    // Building the scene makes device calls too. They are dropped so that the record can be
    // compared as a whole with the three calls made here.
    s.env.clearCalls();
    s.device->SetRenderState(D3DRS_AMBIENT, 0xFFC8C8C8);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00102030, 1.0f, 0);
    s.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    const std::vector<std::string> expected = {
        "SetRenderState(AMBIENT,0xFFC8C8C8)",
        "Clear(0,null,TARGET,0x00102030,1,0)",
        "Clear(0,null,ZBUFFER,0x00000000,1,0)",
    };
    EXPECT_EQ(s.env.calls(), expected);
    EXPECT_EQ(s.pixel(5, 5), 0x102030u);

    // Rectangles are cut to the viewport; inverted ones clear nothing.
    const D3DRECT rects[] = {{-5, -5, 4, 3}, {12, 12, 40, 40}, {9, 9, 2, 2}};
    ASSERT_EQ(s.device->Clear(3, rects, D3DCLEAR_TARGET, 0xABCDEF, 1.0f, 0), D3D_OK);
    // The first rectangle is cut to columns 0 to 3 and rows 0 to 2, giving 12 pixels. The second
    // is cut to 12 to 15 both ways, giving 16. The inverted third adds nothing, so 28 pixels
    // change.
    EXPECT_EQ(s.count(0xABCDEF), 4 * 3 + 4 * 4);
    EXPECT_EQ(s.pixel(0, 0), 0xABCDEFu);
    EXPECT_EQ(s.pixel(15, 15), 0xABCDEFu);
    EXPECT_EQ(s.pixel(5, 5), 0x102030u);
    // A count of 1 without a rectangle list is an error; a null list goes with a count of 0.
    EXPECT_EQ(s.device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST(Device3dBuffers, FailedBufferOrLockLeavesNothingBehind)
{
    raster_test::Scene s(16, 16);
    // The scene already owns live objects, so the checks below compare with this number instead of
    // zero.
    const int before = s.env.liveObjects();
    s.env.failVertexBuffers(1);
    IDirect3DVertexBuffer9* vb = nullptr;
    EXPECT_TRUE(FAILED(s.device->CreateVertexBuffer(280, 0, raster_test::kFvf, D3DPOOL_MANAGED, &vb, nullptr)));
    EXPECT_EQ(vb, nullptr);
    ASSERT_EQ(s.device->CreateVertexBuffer(280, 0, raster_test::kFvf, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    s.env.failLocks(1);
    // A non-null start value shows that the failed Lock resets the pointer, so a caller cannot go
    // on to write through an old address.
    void* data = reinterpret_cast<void*>(&s);
    EXPECT_TRUE(FAILED(vb->Lock(0, 0, &data, 0)));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    vb->Unlock();
    // One more object than before means that the failed creation left nothing counted and the
    // successful one added just the buffer.
    EXPECT_EQ(s.env.liveObjects(), before + 1);
    vb->Release();
    EXPECT_EQ(s.env.liveObjects(), before);
}

TEST(Device3dBuffers, SurfaceAndFontKeepTheirDeviceAlive)
{
    Device3DEnvironment env;
    // The scene lives on the heap so that it can be deleted in mid-test, while the surface and the
    // font are still held.
    raster_test::Scene* s = new raster_test::Scene(16, 16);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(s->device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    ID3DXFont* font = nullptr;
    ASSERT_EQ(D3DXCreateFontA(s->device, 12, 0, 400, 0, FALSE, 1, 0, 0, 0, "Arial", &font), D3D_OK);
    delete s;  // releases the program's references to device and 3D object
    D3DSURFACE_DESC desc{};
    // The surface must still answer after the scene has given up its references, because it holds
    // one on the device itself. The font is tried in the same way below.
    EXPECT_EQ(surface->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 16u);
    RECT r{0, 0, 16, 16};
    EXPECT_GE(font->DrawTextA(nullptr, "x", -1, &r, 0, 0xFFFFFFFF), 0);
    font->Release();
    surface->Release();
    // Releasing the font and the surface drops the last references to the device, so the device
    // and the objects it kept alive must be gone as well.
    EXPECT_EQ(env.liveObjects(), 0);
}

}  // namespace
