// The mouse of the template tabs: with "Shift" a left click starts a
// measurement whose rubber line (drawn in XOR) follows the pointer while the
// status bar shows the distance; without it the pointer's template
// coordinates are shown. A left drag pans the page view, a right drag zooms.
#include "views/graphics_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "platform/win.h"
#include "views/measure_state.h"
#include "views/measure_text.h"
#include "views/view_drag.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

void statusPart(int part, const char* text)
{
    if (statusBar)
        SendMessageA(statusBar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

// A measurement is on and its window can show it.
bool measuring()
{
    // Callers may use the joint and its window without further null checks once this holds.
    return measureState.active && measureState.joint && measureState.joint->hwndGraphics;
}

// The rubber line on the measuring joint's window: drawing it twice
// restores the screen.
void drawLine(JointWindow* joint)
{
    if (!joint || !joint->hwndGraphics)
        return;
    HWND window = joint->hwndGraphics;
    HDC dc = GetDC(window);
    // The four fields serve as left, top, right and bottom of the page view in pixels; clipping to
    // them keeps the line off the margins and controls.
    const CutPoint& clip = joint->viewClip;
    IntersectClipRect(dc, static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.z),
                      static_cast<int>(clip.param));
    // Inverting pixels is its own undo only if both passes cover the same pixels. The start point,
    // end pixel and view must therefore stay unchanged between drawing and erasing.
    SetROP2(dc, R2_NOT);
    int x = 0, y = 0;
    // The start is kept in template coordinates and converted at each draw, so it stays on the
    // same spot of the template after a pan or zoom.
    joint->worldToScreen(measureState.start, &x, &y);
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, measureState.endPixel.x, measureState.endPixel.y);
    ReleaseDC(window, dc);
}

// Keeps the joint and the drawn flag, unlike measure_reset: callers erase the line before this
// call and drop the joint after their replay.
void clearPoints()
{
    measureState.active = 0;
    measureState.start[0] = measureState.start[1] = 0;
    measureState.endPixel = POINT{0, 0};
}

void replayMouse(HWND window, WPARAM wParam, LPARAM lParam)
{
    // SendMessage returns only after the move was handled, so the flag covers just that one
    // message. Without it mouseMove would ignore a pointer that has not moved.
    measureState.replay = 1;
    SendMessageA(window, WM_MOUSEMOVE, wParam, lParam);
    measureState.replay = 0;
}

POINT pointOf(LPARAM lParam)
{
    // These macros keep the sign, so a position left of or above the client area comes out
    // negative instead of as a large number.
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool strictlyInside(const CutPoint& r, POINT p)
{
    return r.x < p.x && p.x < r.z && r.y < p.y && p.y < r.param;
}

void leftDown(HWND window, JointWindow* joint, WPARAM wParam, LPARAM lParam)
{
    const POINT p = pointOf(lParam);
    // Equal positions make the first step of the drag zero, so the view does not jump from
    // wherever the pointer was last seen.
    viewDrag.cursor = viewDrag.lastCursor = p;
    // Set in both modes, so the page can also be panned while a measurement is running. The latest
    // button pressed takes the drag over from the other.
    viewDrag.leftDrag = 1;
    viewDrag.rightDrag = 0;
    if (!view_shiftmode(joint, wParam)) {
        // A pan: any measurement ends, its line taken off the screen with it.
        if (measureState.active && measureState.lineDrawn)
            drawLine(measureState.joint);
        measureState.lineDrawn = 0;
        // Only after the erase above, which needs the old start and end to hit the same pixels.
        clearPoints();
        // With the measurement off, this puts plain pointer coordinates back into the status bar
        // at once.
        replayMouse(window, wParam, lParam);
        measureState.joint = nullptr;
        return;
    }
    // A further click during a measurement keeps the first start point, and a click on or outside
    // the page edge starts none.
    if (measureState.active || !strictlyInside(joint->viewClip, p))
        return;
    measureState.active = 1;
    joint->screenToWorld(measureState.start, p.x, p.y);
    measureState.endPixel = p;
    // Must be set before the replay: mouseMove resets a measurement whose joint is not the one
    // under the pointer.
    measureState.joint = joint;
    replayMouse(window, wParam, lParam);
    graphicswindow_trackleave(window);
}

void rightDown(HWND window, JointWindow* joint, WPARAM wParam, LPARAM lParam)
{
    viewDrag.cursor = viewDrag.lastCursor = pointOf(lParam);
    viewDrag.rightDrag = 1;
    // Part steps left from an earlier drag must not count toward this one.
    viewDrag.zoomCarry = 0;
    viewDrag.leftDrag = 0;
    // In "Shift" mode a right drag zooms and leaves the measurement running.
    if (view_shiftmode(joint, wParam))
        return;
    if (measureState.active && measureState.lineDrawn) {
        drawLine(measureState.joint);
        measureState.lineDrawn = 0;
    }
    clearPoints();
    replayMouse(window, wParam, lParam);
    measureState.joint = nullptr;
}

std::string statusFor(JointWindow* joint, int t, bool measured, float a, float b)
{
    // A template with a matching message shows the error panel, so there are no coordinates to
    // report.
    if (joint->messages.find(t, -1, 1))
        return "";
    const char* name = joint->componentName(t);
    if (!name || !*name)
        return "";
    return measure_statustext(measured, a, b, std::strcmp(joint->getS("Units"), "mm") == 0);
}

void mouseMove(HWND window, JointWindow* joint, int t, LPARAM lParam)
{
    POINT p = pointOf(lParam);
    // After a repaint the move is sent with an empty lParam, so the real pointer position has to
    // be fetched.
    if (measureState.replay & 2) {
        GetCursorPos(&p);
        ScreenToClient(window, &p);
    }
    viewDrag.cursor = p;
    // Windows also sends moves when the pointer has stayed put; these are dropped unless the
    // program asked for the refresh itself.
    if (p.x == viewDrag.lastCursor.x && p.y == viewDrag.lastCursor.y && !(measureState.replay & 1))
        return;

    float at[2] = {0, 0};
    if (joint->screenToWorld(at, p.x, p.y)) {
        if (measureState.active) {
            // The old line goes while endPixel still holds its old end; the new end is stored only
            // further down.
            if (measureState.lineDrawn)
                drawLine(measureState.joint);
            measureState.lineDrawn = 0;
            // Over another joint's template the measurement ends.
            if (measureState.joint != joint)
                measure_reset();
        }
        float a = at[0], b = at[1];
        // Read after the possible reset, so a pointer over another joint gets coordinates and not
        // a distance.
        const bool measured = measureState.active != 0;
        if (measured) {
            measureState.endPixel = p;
            drawLine(joint);
            measureState.lineDrawn = 1;
            // From here the values are offsets: start (2, 3) and pointer (5, 7) give 3 and 4,
            // shown with a distance of 5.
            a -= measureState.start[0];
            b -= measureState.start[1];
        }
        statusPart(1, statusFor(joint, t, measured, a, b).c_str());
    } else {
        // Off the page only the line disappears. The measurement stays active, and the line
        // returns when the pointer does.
        if (measureState.active && measureState.lineDrawn) {
            drawLine(measureState.joint);
            measureState.lineDrawn = 0;
        }
        statusPart(1, "");
    }

    RECT client{};
    GetClientRect(window, &client);
    ViewState& view = joint->views[t + VIEW_RECORD_TEMPLATE0];
    const int dx = viewDrag.cursor.x - viewDrag.lastCursor.x;
    const int dy = viewDrag.cursor.y - viewDrag.lastCursor.y;
    // The size test avoids a division by zero in a minimised window. The repaint clears the drawn
    // flag and replays the move, which brings a running measurement's line back.
    if (viewDrag.leftDrag && client.right > 0 && client.bottom > 0) {
        view.panX = view_panstep(view.panX, dx, client.right);
        view.panY = view_panstep(view.panY, dy, client.bottom);
        InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
    }
    if (viewDrag.rightDrag && view_zoomstep(&view.zoom, &viewDrag.zoomCarry, dy, client.bottom)) {
        // Keeps the trackbar in step with a zoom made by dragging.
        if (joint->hwndZoom)
            SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, view.zoom);
        InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
    }
    // Last, because the steps above are differences from the previous position.
    viewDrag.lastCursor = viewDrag.cursor;
}

}  // namespace

// Clears the record only and leaves the screen as it is; use measure_erase when a line may still
// be showing.
void measure_reset()
{
    measureState.active = 0;
    measureState.start[0] = measureState.start[1] = 0;
    measureState.endPixel = POINT{0, 0};
    measureState.lineDrawn = 0;
    measureState.replay = 0;
    measureState.joint = nullptr;
}

void measure_erase()
{
    if (measuring() && measureState.lineDrawn)
        drawLine(measureState.joint);
    measure_reset();
}

void measure_cancel()
{
    // Repaints instead of inverting the line again. The drawn flag is left for the template paint,
    // which clears it first thing.
    if (measuring()) {
        measureState.active = 0;
        InvalidateRect(measureState.joint->hwndGraphics, nullptr, FALSE);  // its repaint wipes the line
        measureState.joint = nullptr;
    }
    // Unchecks the button of every open joint that has its windows, not just the measuring one.
    for (JointWindow* j : joints)
        if (j && j->hwndChild && j->hwndShift)
            SendMessageA(j->hwndShift, BM_SETCHECK, BST_UNCHECKED, 0);
}

void graphicswindow_trackleave(HWND window)
{
    // Windows delivers one leave message per request, so each new measurement has to ask again.
    TRACKMOUSEEVENT track{};
    track.cbSize = 16;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
}

void graphicswindow_mouse(HWND window, JointWindow* joint, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!joint)
        return;
    const int t = joint->currentView();
    // The upper bound keeps the later index into the view records within range.
    const bool onTemplate = t >= 0 && t + VIEW_RECORD_TEMPLATE0 <= VIEW_RECORD_LAST;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (onTemplate)
            leftDown(window, joint, wParam, lParam);
        break;
    case WM_RBUTTONDOWN:
        if (onTemplate)
            rightDown(window, joint, wParam, lParam);
        break;
    case WM_LBUTTONUP:
        // Done on any tab, so a drag cannot stay on when the button is released after a tab
        // change.
        viewDrag.leftDrag = 0;
        if (measuring())
            replayMouse(window, wParam, lParam);
        break;
    case WM_RBUTTONUP:
        viewDrag.rightDrag = 0;
        viewDrag.zoomCarry = 0;
        if (measuring())
            replayMouse(window, wParam, lParam);
        break;
    case WM_MOUSEMOVE:
        if (onTemplate)
            mouseMove(window, joint, t, lParam);
        break;
    case WM_MOUSELEAVE:
        // A measurement ends once the pointer leaves the window, and the repaint removes its line.
        if (measuring()) {
            measureState.active = 0;
            InvalidateRect(measureState.joint->hwndGraphics, nullptr, FALSE);
            measureState.joint = nullptr;
        }
        break;
    default:
        break;
    }
}

void graphicswindow_shiftclicked(HWND, JointWindow* joint)
{
    if (!joint || !joint->hwndShift)
        return;
    const bool on3D = joint->currentView() == VIEW_3D;
    // The handler switches the check mark itself: measure_cancel clears it in this branch, the
    // other branch sets it.
    if (SendMessageA(joint->hwndShift, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED)) {
        measure_cancel();
        statusPart(0, on3D ? "left mouse click to spin 3D image" : "measurement mode off");
        // After measure_cancel no measuring joint remains, so this just resets the leftover
        // fields.
        measure_erase();
    } else {
        SendMessageA(joint->hwndShift, BM_SETCHECK, BST_CHECKED, 0);
        statusPart(0, on3D ? "left mouse click to pan 3D image, right mouse click to explode"
                           : "left mouse click to start measurement and pan, right mosue click to zoom");
    }
}
