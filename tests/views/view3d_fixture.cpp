/*
 * Builds a small scene in a joint's 3D view and measures the picture drawn from it. Parts go into
 * the joint's scene first, renderScene then uploads and draws them, and the pixel helpers have a
 * picture to read only after that. The sizes come from the back buffer itself, because it is sized
 * from the display mode and not from the window.
 */
#include "view3d_fixture.h"

#include "app/joint/view_state.h"
#include "model3d/scene_model.h"
#include "platform/testing/device3d_testing.h"

void View3DSceneTest::SetUp()
{
    PreviewTest::SetUp();
    joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    show3D(joint);
    view = joint->view3d;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->device, nullptr);
    joint->scene.init();
    ViewState& record = joint->views[VIEW_RECORD_3D];
    record = ViewState{};
    // The eye then stands (50 + 0.01) / 28, about 1.79 box sizes, from the centre.
    record.zoom = 500;
    record.explode = 0;
    background = 0;  // measured from the first render
}

ScenePart* View3DSceneTest::addPart(const std::vector<CutPoint>& points, int flag, const char* units)
{
    const int mesh = static_cast<int>(joint->scene.meshes.size());
    joint->scene.meshAt(mesh) = points;
    return joint->scene.addPart(mesh, units, nullptr, flag);
}

int View3DSceneTest::renderScene()
{
    view->loadScene(joint);
    const int result = view->render(1);
    // The corner stands for the background, which holds while the model leaves pixel (0, 0)
    // uncovered.
    background = pixel(0, 0);
    return result;
}

DWORD View3DSceneTest::pixel(int x, int y) const
{
    return tubrix_platform::testing::backBufferPixel(view->device, x, y);
}

int View3DSceneTest::modelPixels() const
{
    return width() * height() - tubrix_platform::testing::countBackBufferPixels(view->device, pixel(0, 0));
}

int View3DSceneTest::width() const
{
    IDirect3DSurface9* surface = nullptr;
    view->device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    surface->Release();
    return static_cast<int>(desc.Width);
}

int View3DSceneTest::height() const
{
    IDirect3DSurface9* surface = nullptr;
    view->device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    surface->Release();
    return static_cast<int>(desc.Height);
}

CutPoint scene_point(float x, float y, float z, DWORD colour)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.param = scene_colour_param(static_cast<int>(colour));
    return p;
}

std::vector<CutPoint> face_on_square(float h, DWORD colour)
{
    // (C - A) x (B - A) points along -x, towards the eye, for both triangles.
    const CutPoint a = scene_point(0, -h, -h, colour), b = scene_point(0, h, -h, colour);
    const CutPoint c = scene_point(0, -h, h, colour), d = scene_point(0, h, h, colour);
    // The triangles share the diagonal b-c. With h = 1 the first has B - A = (0, 2, 0) and C - A =
    // (0, 0, 2), so the normal's x is 0 * 0 - 2 * 2 = -4.
    return {a, b, c, b, d, c};
}
