// The 3D view's mouse: a left drag spins the model (pans it in "Shift"
// mode), a right drag zooms (explodes it in "Shift" mode where the module
// allows); Shift pressed or let go during a drag switches its meaning.
#include "views/d3d_window.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/view_state.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "platform/win.h"
#include "views/graphics_window.h"
#include "views/view_drag.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DRAG_TURN = 3.0f;     // radians for a drag across the whole window
// Dragging over half the window's height covers the whole 0 to 1000 range of a trackbar.
constexpr float STEPS_PER_HEIGHT = 2000.0f;

float angle_of(float x, float y)
{
    float angle = 0.0f;
    to_polar(nullptr, &angle, x, y);
    return angle;
}

bool can_explode(JointWindow* joint)
{
    // A module that does not write to the answer counts as not allowing the explode drag.
    int answer = 0;
    joint->proc(joint->hwndDialog, WM_USER_CANEXPLODE, 0, reinterpret_cast<LPARAM>(&answer));
    return answer != 0;
}

void window_size(HWND window, int& w, int& h)
{
    RECT r{};
    GetWindowRect(window, &r);
    // At least 1 each way, because the callers divide by these sizes and a collapsed window would
    // give zero.
    w = std::max(1, static_cast<int>(r.right - r.left));
    h = std::max(1, static_cast<int>(r.bottom - r.top));
}

// Steps a trackbar value by the whole part of carry; true when it moved on.
bool carry_step(float& carry, int& value)
{
    if (std::fabs(carry) < 1.0f)
        return false;
    // The cast cuts towards zero, so both directions keep their remainder: a carry of 2.6 moves
    // 500 to 502 and leaves 0.6, and -2.6 moves it to 498 and leaves -0.6. Without the remainder a
    // slow drag in a tall window would lose its fractions and lag behind the hand. At the ends of
    // the range the steps are used up although the value stays put.
    const int n = static_cast<int>(carry);
    value = std::clamp(value + n, 0, 1000);
    carry -= static_cast<float>(n);
    return true;
}

// Spinning and panning draw at once, for immediate feedback.
void render_now(JointWindow* joint)
{
    D3DWindow* view = joint->view3d;
    // While validation reports an error nothing is drawn, but the status below is still brought up
    // to date.
    if (view && view->device && !(joint->validate(0) & static_cast<int>(ML_ERROR))) {
        if (view->render(0) == 5) {
            d3dwindow_devicelost(joint);
            return;
        }
    }
    joint->showStatus(ROW_WHOLE_JOINT);
}

}  // namespace

// Turns the current orientation about the screen's axes and converts the result back to the three
// stored angles. The new turns are multiplied after the old orientation, so a drag follows the
// hand however the model already stands. Adding to the angles directly would turn it about axes
// that have themselves moved.
void d3dview_spin(float& rotX, float& rotY, float& rotZ, int dx, int dy, int w, int h)
{
    const D3DXMATRIX m = d3dview_orientation(rotX, rotY, rotZ);
    D3DXMATRIX turnZ, turnY;
    D3DXMatrixRotationZ(&turnZ, DRAG_TURN * static_cast<float>(dy) / static_cast<float>(std::max(h, 1)));
    // From zero angles, a drag across a quarter of the width turns by 0.75 radians, so rotY
    // becomes about 43 degrees.
    D3DXMatrixRotationY(&turnY, DRAG_TURN * static_cast<float>(dx) / static_cast<float>(std::max(w, 1)));
    const D3DXMATRIX t = m * turnZ * turnY;
    // For turns in the order Z, X, Y the matrix's middle column is sin(roll) * cos(pitch),
    // cos(roll) * cos(pitch), -sin(pitch). The first two give the roll, which then yields
    // cos(pitch) for the pitch.
    const float roll = angle_of(t.m[1][1], t.m[0][1]);
    const float sr = std::sin(roll), cr = std::cos(roll);
    const float pitch = -angle_of(sr * t.m[0][1] + cr * t.m[1][1], t.m[2][1]);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    // Taking the roll and pitch back out of the first column leaves the cosine and sine of the
    // yaw.
    const float yaw = angle_of(cr * t.m[0][0] - sr * t.m[1][0], (sr * t.m[0][0] + cr * t.m[1][0]) * sp + t.m[2][0] * cp);
    const float toDeg = 180.0f / GEOM_PI;
    rotX = pitch * toDeg;
    rotY = yaw * toDeg;
    rotZ = roll * toDeg;
}

// Column 1 of the orientation says how far each model axis points up on the screen, and column 2
// how far to the right. The drag is spread over the three axes by these shares, so the model
// follows the cursor at any orientation.
void d3dview_pan(float pan[3], float rotX, float rotY, float rotZ, int dx, int dy, int w, int h)
{
    const D3DXMATRIX m = d3dview_orientation(rotX, rotY, rotZ);
    // render multiplies pan by minus half the size, hence the signs here. Dragging down a quarter
    // of the height without rotation adds 0.5 to pan[1], which lowers the model by a quarter of
    // the box size.
    const float up = 2.0f * static_cast<float>(dy) / static_cast<float>(std::max(h, 1));
    const float right = 2.0f * static_cast<float>(dx) / static_cast<float>(std::max(w, 1));
    for (int i = 0; i < 3; ++i)
        pan[i] = std::clamp(pan[i] + up * m.m[i][1] - right * m.m[i][2], -1.0f, 1.0f);
}

void d3dwindow_mouse(HWND window, JointWindow* joint, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!joint)
        return;
    // The halves are signed: a cursor dragged left of the window may arrive as 0xFFFB, which has
    // to read as -5 and not 65531.
    const int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
    const bool front = joint->currentView() == VIEW_3D;
    const bool shift = view_shiftmode(joint, wParam);
    ViewDrag& drag = viewDrag;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!front)
            return;
        // Both points start at the press, so the first move is measured from there and not from
        // the end of an earlier drag.
        drag.cursor3D = drag.lastCursor3D = POINT{x, y};
        drag.panDrag3D = shift ? 1 : 0;
        drag.leftDrag = shift ? 0 : 1;
        drag.rightDrag = 0;
        drag.explodeDrag3D = 0;
        return;
    case WM_RBUTTONDOWN: {
        if (!front)
            return;
        drag.cursor3D = drag.lastCursor3D = POINT{x, y};
        // The module is asked only while Shift is held. If it refuses, the drag zooms as it would
        // without Shift.
        const bool explodes = shift && can_explode(joint);
        drag.explodeDrag3D = explodes ? 1 : 0;
        drag.rightDrag = explodes ? 0 : 1;
        drag.explodeCarry3D = 0;
        drag.zoomCarry3D = 0;
        drag.panDrag3D = 0;
        drag.leftDrag = 0;
        return;
    }
    // Releases are handled even when the 3D view is not in front, since a drag left on would
    // resume at the next move over it.
    case WM_LBUTTONUP:
        drag.leftDrag = 0;
        drag.panDrag3D = 0;
        return;
    case WM_RBUTTONUP:
        drag.rightDrag = 0;
        drag.explodeDrag3D = 0;
        drag.explodeCarry3D = 0;
        drag.zoomCarry3D = 0;
        return;
    case WM_MOUSEMOVE:
        break;
    default:
        return;
    }

    // One of the two flags marks a left drag in progress, and Shift decides afresh at each move
    // which one that is. Exactly one stays set, so the drag goes on with its new meaning.
    if (drag.leftDrag || drag.panDrag3D) {
        drag.panDrag3D = shift ? 1 : 0;
        drag.leftDrag = shift ? 0 : 1;
    }
    if (drag.rightDrag || drag.explodeDrag3D) {
        const bool explodes = shift && can_explode(joint);
        drag.explodeDrag3D = explodes ? 1 : 0;
        drag.rightDrag = explodes ? 0 : 1;
    }
    if (!front)
        return;
    drag.cursor3D = POINT{x, y};
    const int dx = x - drag.lastCursor3D.x, dy = y - drag.lastCursor3D.y;
    int w = 1, h = 1;
    window_size(window, w, h);
    ViewState& record = joint->views[VIEW_RECORD_3D];
    if (drag.rightDrag) {
        // In a window 800 high one pixel down is 2.5 steps: the zoom goes up by 2 at once and the
        // half waits for the next move.
        drag.zoomCarry3D += STEPS_PER_HEIGHT * static_cast<float>(dy) / static_cast<float>(h);
        if (carry_step(drag.zoomCarry3D, record.zoom)) {
            // Setting the trackbar's position does not redraw the model, so the graphics window is
            // invalidated separately.
            if (joint->hwndZoom)
                SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, record.zoom);
            InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
        }
    }
    if (drag.leftDrag) {
        d3dview_spin(record.rotX, record.rotY, record.rotZ, dx, dy, w, h);
        render_now(joint);
    }
    if (drag.panDrag3D) {
        float pan[3] = {record.panX3, record.panY3, record.panZ3};
        d3dview_pan(pan, record.rotX, record.rotY, record.rotZ, dx, dy, w, h);
        record.panX3 = pan[0];
        record.panY3 = pan[1];
        record.panZ3 = pan[2];
        render_now(joint);
    }
    if (drag.explodeDrag3D) {
        drag.explodeCarry3D += STEPS_PER_HEIGHT * static_cast<float>(dy) / static_cast<float>(h);
        if (carry_step(drag.explodeCarry3D, record.explode)) {
            if (joint->hwndExplode)
                SendMessageA(joint->hwndExplode, TBM_SETPOS, TRUE, record.explode);
            InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
        }
    }
    // Moved on last, so the next message measures just the distance from this one.
    drag.lastCursor3D = drag.cursor3D;
}
