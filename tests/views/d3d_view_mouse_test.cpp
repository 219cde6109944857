// The 3D view's mouse through synthetic messages: spin drags and the angles
// they store, Shift-drags that pan within the model's half size, right drags
// that zoom or explode and move their trackbars, and Shift pressed during a
// drag switching what it does.
#include "view3d_fixture.h"

#include "app/joint/view_state.h"
#include "platform/win.h"
#include "views/view_drag.h"

#include <cmath>
#include <random>

namespace {

// Sends button and move messages straight to the view's window and reads the results from the
// joint's 3D view record, the trackbars and the shared drag flags. SendMessage returns only after
// the window has handled the message, so each check sees the finished step. Points are packed as
// 16-bit halves, which lets a drag run to negative coordinates outside the window. Expected values
// scale with the client size, so the tests hold for different window sizes. One test needs no
// window and checks the spin arithmetic against a plain matrix product.
LPARAM at(int x, int y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Vectors multiply from the left, so the old orientation applies first, then the turn about z from
// dy, then the one about y from dx. A full window length is 3 radians: dx = 300 in a width of 900
// turns by 1.
D3DXMATRIX dragged(const D3DXMATRIX& m, int dx, int dy, int w, int h)
{
    D3DXMATRIX z, y;
    D3DXMatrixRotationZ(&z, 3.0f * static_cast<float>(dy) / static_cast<float>(h));
    D3DXMatrixRotationY(&y, 3.0f * static_cast<float>(dx) / static_cast<float>(w));
    return m * z * y;
}

TEST(View3DSpin, StoredAnglesRebuildTheDraggedOrientation)
{
    // The fixed seed repeats the same trials on each run, so a reported trial number can be
    // reproduced.
    std::mt19937 random(20261227);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_int_distribution<int> step(-400, 400);
    for (int trial = 0; trial < 500; ++trial) {
        float rx = angle(random), ry = angle(random), rz = angle(random);
        const int dx = step(random), dy = step(random);
        // Must come before the spin, which overwrites the three angles in place.
        const D3DXMATRIX wanted = dragged(d3dview_orientation(rx, ry, rz), dx, dy, 900, 500);
        d3dview_spin(rx, ry, rz, dx, dy, 900, 500);
        const D3DXMATRIX got = d3dview_orientation(rx, ry, rz);
        // Matrices are compared rather than angles, because different angle triples can describe
        // the same orientation.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                ASSERT_NEAR(got.m[i][j], wanted.m[i][j], 1e-5) << "trial " << trial << " entry " << i << j;
    }
}

using View3DMouse = View3DSceneTest;

TEST_F(View3DMouse, AHorizontalDragAcrossTheWindowAddsThreeRadiansOfYaw)
{
    RECT r{};
    GetClientRect(view->window, &r);
    const int w = r.right, mid = r.bottom / 2;
    ViewState& record = joint->views[VIEW_RECORD_3D];
    SendMessageA(view->window, WM_LBUTTONDOWN, MK_LBUTTON, at(0, mid));
    // The steps add up to one full width, so rounding in the quarter points does not change the
    // total.
    for (int x : {w / 4, w / 2, 3 * w / 4, w})
        SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON, at(x, mid));
    SendMessageA(view->window, WM_LBUTTONUP, 0, at(w, mid));
    EXPECT_NEAR(record.rotY, 3.0f * 180.0f / 3.14159265f, 1e-3);  // about 171.9 degrees
    EXPECT_NEAR(record.rotX, 0.0f, 1e-4);
    EXPECT_NEAR(record.rotZ, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(record.panX3, 0.0f);
    EXPECT_EQ(record.zoom, 500);
    EXPECT_EQ(viewDrag.leftDrag, 0);
    // The spin drew at once, without waiting for a paint.
    EXPECT_GT(device3d->presentCount(), 0);
}

TEST_F(View3DMouse, ShiftDragsPanAlongTheScreenAndStopAtHalfTheModel)
{
    RECT r{};
    GetClientRect(view->window, &r);
    const int h = r.bottom, w = r.right;
    ViewState& record = joint->views[VIEW_RECORD_3D];
    SendMessageA(view->window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(100, 100));
    EXPECT_EQ(viewDrag.panDrag3D, 1);
    // A quarter of the window left and down gives +0.5 on both axes.
    SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(100 - w / 4, 100 + h / 4));
    // Unturned, screen up is +y and screen right +z (the view looks along +x).
    EXPECT_NEAR(record.panY3, 0.5f, 0.01f);
    EXPECT_NEAR(record.panZ3, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(record.panX3, 0.0f);
    EXPECT_FLOAT_EQ(record.rotY, 0.0f);
    // Three window lengths would pan far past the limit, so both values must stop at exactly 1.
    SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(100 - 3 * w, 100 + 3 * h));
    EXPECT_FLOAT_EQ(record.panY3, 1.0f);
    EXPECT_FLOAT_EQ(record.panZ3, 1.0f);
    SendMessageA(view->window, WM_LBUTTONUP, 0, at(0, 0));

    // Turned a quarter about y, screen right is the model's -x.
    record.panX3 = record.panY3 = record.panZ3 = 0;
    record.rotY = 90;
    SendMessageA(view->window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(100, 100));
    SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(100 + w / 4, 100));
    // Only the size of the pan is checked here, not its sign; a quarter width again gives 0.5.
    EXPECT_NEAR(std::fabs(record.panX3), 0.5f, 0.01f);
    EXPECT_NEAR(record.panZ3, 0.0f, 1e-4);
    SendMessageA(view->window, WM_LBUTTONUP, 0, at(0, 0));
}

TEST_F(View3DMouse, RightDragsZoomOrExplodeAndMoveTheirTrackbars)
{
    RECT r{};
    GetClientRect(view->window, &r);
    const int h = r.bottom;
    ViewState& record = joint->views[VIEW_RECORD_3D];
    SendMessageA(view->window, WM_RBUTTONDOWN, MK_RBUTTON, at(50, 50));
    SendMessageA(view->window, WM_MOUSEMOVE, MK_RBUTTON, at(50, 50 + h / 10));
    // A tenth of the height is 200 steps, taking zoom from 500 to 700. The tolerance of 1 covers
    // the rounding of h / 10.
    EXPECT_NEAR(record.zoom, 700, 1);  // 2000 steps a window height
    EXPECT_EQ(SendMessageA(joint->hwndZoom, TBM_GETPOS, 0, 0), record.zoom);
    // Two more heights would add thousands of steps; zoom is held at its upper end of 1000.
    SendMessageA(view->window, WM_MOUSEMOVE, MK_RBUTTON, at(50, 50 + 2 * h));
    EXPECT_EQ(record.zoom, 1000);
    SendMessageA(view->window, WM_RBUTTONUP, 0, at(0, 0));

    // In "Shift" mode the right drag explodes where the module allows...
    SendMessageA(view->window, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, at(50, 50));
    EXPECT_EQ(viewDrag.explodeDrag3D, 1);
    SendMessageA(view->window, WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, at(50, 50 + h / 20));
    // A twentieth of the height is 100 steps at the same rate, counted from an explode of 0.
    EXPECT_NEAR(record.explode, 100, 1);
    EXPECT_EQ(SendMessageA(joint->hwndExplode, TBM_GETPOS, 0, 0), record.explode);
    EXPECT_EQ(record.zoom, 1000);
    SendMessageA(view->window, WM_RBUTTONUP, 0, at(0, 0));

    // ...and zooms where it does not.
    module.canExplode = 0;
    // Kept from the previous drag, to show that the next one leaves explode alone.
    const int explode = record.explode;
    SendMessageA(view->window, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, at(50, 50));
    SendMessageA(view->window, WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, at(50, 50 - h / 10));
    EXPECT_EQ(record.explode, explode);
    // Dragging up lowers zoom: 200 steps down from 1000 gives 800.
    EXPECT_NEAR(record.zoom, 800, 1);
    SendMessageA(view->window, WM_RBUTTONUP, 0, at(0, 0));
}

TEST_F(View3DMouse, ShiftPressedDuringADragSwitchesItsMeaning)
{
    RECT r{};
    GetClientRect(view->window, &r);
    const int w = r.right, h = r.bottom;
    ViewState& record = joint->views[VIEW_RECORD_3D];
    SendMessageA(view->window, WM_LBUTTONDOWN, MK_LBUTTON, at(0, 100));
    SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON, at(w / 2, 100));
    const float yaw = record.rotY;
    // Half the width is 1.5 radians, about 85.9 degrees. Using w / 2 as an integer keeps the
    // figure exact for odd widths.
    EXPECT_NEAR(yaw, 3.0f * static_cast<float>(w / 2) / static_cast<float>(w) * 180.0f / 3.14159265f, 1e-3);
    // Shift arrives only in the move's key flags, with no new button press, so the view has to
    // switch modes in mid-drag.
    SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(w / 2, 100 + h / 4));
    EXPECT_FLOAT_EQ(record.rotY, yaw);  // now it pans
    // The view is already turned, so the pan is summed over the axes instead of being expected on
    // one.
    EXPECT_GT(std::fabs(record.panX3) + std::fabs(record.panY3) + std::fabs(record.panZ3), 0.4f);
    EXPECT_EQ(viewDrag.panDrag3D, 1);
    EXPECT_EQ(viewDrag.leftDrag, 0);
    // Shift is gone and y is unchanged, so this step is a purely horizontal spin.
    SendMessageA(view->window, WM_MOUSEMOVE, MK_LBUTTON, at(w, 100 + h / 4));
    EXPECT_GT(record.rotY, yaw + 10.0f);  // and spins again
    SendMessageA(view->window, WM_LBUTTONUP, 0, at(0, 0));
    EXPECT_EQ(viewDrag.leftDrag + viewDrag.panDrag3D, 0);
}

}  // namespace
