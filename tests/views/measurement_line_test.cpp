// The measurement line on a miter's template tab, driven by synthetic mouse
// messages: the pointer's and the measurement's status texts, the XOR line
// drawn once per move and erased exactly, the ways a measurement ends, the
// pan and zoom drags, and the "Shift" toggle's texts.
#include "support/module_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/graphics_window.h"
#include "views/measure_state.h"
#include "views/view_drag.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tubrix_platform::DrawOp;
using tubrix_platform::DrawRecord;

// One recorded line in device pixels, with a where it starts and b where it ends.
struct Line {
    POINT a, b;
};

class MeasurementLine : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        // A fixed frame size leaves room around the template's centre for the pixel offsets the
        // tests use.
        MoveWindow(frameWindow, 0, 0, 1280, 900, TRUE);
        tubrix_test::pump();
    }
    void TearDown() override
    {
        tubrix_platform::setWindowRecording(false);
        ModuleTest::TearDown();
    }
    // A miter showing its template tab.
    JointWindow* miterOnTemplate()
    {
        JointWindow* joint = newJoint(11);
        if (!joint)
            return nullptr;
        // Tab 1 is the first template, while currentView counts templates from 0. The result is
        // null if the tab didn't come up, so callers check it before use.
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 1, 0);
        tubrix_test::pump();
        return joint->currentView() == 0 ? joint : nullptr;
    }
    static std::string status(int part)
    {
        char text[512] = {};
        SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static void send(JointWindow* joint, UINT message, WPARAM keys, POINT p)
    {
        // The casts keep the low 16 bits of each coordinate, the form a real mouse message has.
        // The keys travel in wParam, so a test holds Shift by passing MK_SHIFT.
        SendMessageA(joint->hwndGraphics, message, keys, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    static POINT pixelOf(JointWindow* joint, float x, float y)
    {
        const float world[2] = {x, y};
        POINT p{};
        joint->worldToScreen(world, &p.x, &p.y);
        return p;
    }
    static POINT centreOf(JointWindow* joint)
    {
        // The clip rectangle is kept in a point: x and y are its left and top, z and param its
        // right and bottom. With x 10 and z 410 the centre is at 210.
        const CutPoint& c = joint->viewClip;
        return POINT{static_cast<int>((c.x + c.z) / 2), static_cast<int>((c.y + c.param) / 2)};
    }
    // The XOR lines drawn on the joint's graphics window since recording began.
    static std::vector<Line> xorLines(JointWindow* joint)
    {
        // R2_NOT inverts the pixels, so drawing the same line again removes it. An erasure is
        // therefore one more entry here, and an odd count for a single measurement means its line
        // is showing.
        std::vector<Line> lines;
        if (const auto* records = tubrix_platform::windowRecords(joint->hwndGraphics))
            for (const DrawRecord& r : *records)
                if (r.op == DrawOp::LineTo && r.rop2 == R2_NOT)
                    lines.push_back({r.device[0], r.device[1]});
        return lines;
    }
    static void record()
    {
        tubrix_platform::setWindowRecording(true);
        tubrix_platform::clearWindowRecords();
    }
};

bool same(const Line& a, const Line& b)
{
    // Direction counts. LineTo leaves out the last pixel, so a line drawn back from b to a would
    // not cancel one drawn from a to b.
    return a.a.x == b.a.x && a.a.y == b.a.y && a.b.x == b.b.x && a.b.y == b.b.y;
}

TEST_F(MeasurementLine, PointerAndMeasurementShowTemplateCoordinatesInTheStatusBar)
{
    JointWindow* joint = miterOnTemplate();
    ASSERT_NE(joint, nullptr);
    const POINT c = centreOf(joint);
    send(joint, WM_MOUSEMOVE, 0, c);
    float world[2];
    ASSERT_TRUE(joint->screenToWorld(world, c.x, c.y));
    float w = 0, l = 0;
    // Two values read also proves the format: a measurement's text has an M after "2D" and would
    // give none.
    ASSERT_EQ(std::sscanf(status(1).c_str(), "2D w:%f l:%f", &w, &l), 2) << status(1);
    // The text is rounded to a few digits, so the tolerance grows with the value. The fixed part
    // covers values near zero.
    EXPECT_NEAR(w, world[0], 0.01f * std::fabs(world[0]) + 0.005f);
    EXPECT_NEAR(l, world[1], 0.01f * std::fabs(world[1]) + 0.005f);

    // Shift-drag the legs of a 3-4-5 triangle from a point of the template.
    const float x0 = world[0], y0 = world[1];
    const POINT from = pixelOf(joint, x0, y0);
    const POINT to = pixelOf(joint, x0 + 3, y0 + 4);
    send(joint, WM_LBUTTONDOWN, MK_SHIFT | MK_LBUTTON, from);
    EXPECT_EQ(measureState.active, 1);
    EXPECT_EQ(measureState.joint, joint);
    send(joint, WM_MOUSEMOVE, MK_SHIFT | MK_LBUTTON, to);
    float dx = 0, dy = 0, d = 0;
    ASSERT_EQ(std::sscanf(status(1).c_str(), "2D M w:%f l:%f d:%f", &dx, &dy, &d), 3) << status(1);
    // One window pixel in template units: the tolerance of where a click lands.
    const float pixel = (joint->viewWorld.z - joint->viewWorld.x) / (joint->viewPixel.z - joint->viewPixel.x);
    // Each end of the line can land up to a pixel off, which makes two pixels for a difference and
    // a little more for the distance. The 0.05 covers the rounding of the text.
    EXPECT_NEAR(dx, 3, 2 * pixel + 0.05f);
    EXPECT_NEAR(dy, 4, 2 * pixel + 0.05f);
    EXPECT_NEAR(d, 5, 3 * pixel + 0.05f);
    send(joint, WM_LBUTTONUP, MK_SHIFT, to);
    EXPECT_EQ(measureState.active, 1) << "the measurement outlasts the button";
}

TEST_F(MeasurementLine, TheXorLineIsDrawnOncePerMoveAndErasedExactly)
{
    JointWindow* joint = miterOnTemplate();
    ASSERT_NE(joint, nullptr);
    const POINT c = centreOf(joint);
    const POINT p1{c.x + 40, c.y + 10}, p2{c.x + 80, c.y - 30};
    // Recording starts before the button goes down, so the line drawn at the start is counted too.
    record();
    send(joint, WM_LBUTTONDOWN, MK_SHIFT, c);
    std::vector<Line> lines = xorLines(joint);
    ASSERT_EQ(lines.size(), 1u) << "the start draws the first line";
    send(joint, WM_MOUSEMOVE, MK_SHIFT, p1);
    send(joint, WM_MOUSEMOVE, MK_SHIFT, p2);
    lines = xorLines(joint);
    // One line from the start and two from each move, an erasure and a new line: 1 + 2 + 2 = 5.
    // Entry 1 removes entry 0, entry 3 removes entry 2, and entry 4 is the line left showing.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(same(lines[1], lines[0])) << "each move removes the line before";
    EXPECT_TRUE(same(lines[3], lines[2]));
    EXPECT_EQ(lines[2].b.x, p1.x);
    EXPECT_EQ(lines[4].b.x, p2.x);
    EXPECT_EQ(lines[4].b.y, p2.y);
    // The start may be one pixel off, while the moving end must match the pointer exactly.
    EXPECT_NEAR(lines[4].a.x, c.x, 1);
    EXPECT_NEAR(lines[4].a.y, c.y, 1);
    EXPECT_EQ(measureState.lineDrawn, 1);

    // A repaint wipes the line and the replay after it draws it once again,
    // to where the pointer is.
    POINT screen = p2;
    // SetCursorPos wants screen coordinates. The real cursor has to move because a message sent by
    // the test doesn't move it, and the replay asks where it is.
    ClientToScreen(joint->hwndGraphics, &screen);
    SetCursorPos(screen.x, screen.y);
    tubrix_platform::clearWindowRecords();
    InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    UpdateWindow(joint->hwndGraphics);
    lines = xorLines(joint);
    // Just one line, since the repaint has already wiped the old one. An erasure here would draw
    // it back in.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].b.x, p2.x);

    // A right click without Shift takes it off and ends the measurement.
    tubrix_platform::clearWindowRecords();
    send(joint, WM_RBUTTONDOWN, 0, p2);
    lines = xorLines(joint);
    // The one entry is the erasure, and it ends where the last line ended. No new line follows
    // because the measurement is over.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].b.x, p2.x);
    EXPECT_EQ(lines[0].b.y, p2.y);
    EXPECT_EQ(measureState.active, 0);
    EXPECT_EQ(measureState.lineDrawn, 0);
    EXPECT_EQ(viewDrag.rightDrag, 1);
    // This tests the start of the text. A measurement's text begins "2D M" and would not match, so
    // the plain pointer text is back.
    EXPECT_EQ(status(1).rfind("2D w:", 0), 0u) << status(1);
}

TEST_F(MeasurementLine, ARightClickWithShiftOnlyStartsZooming)
{
    JointWindow* joint = miterOnTemplate();
    ASSERT_NE(joint, nullptr);
    const POINT c = centreOf(joint);
    send(joint, WM_LBUTTONDOWN, MK_SHIFT, c);
    send(joint, WM_MOUSEMOVE, MK_SHIFT, POINT{c.x + 20, c.y});
    send(joint, WM_RBUTTONDOWN, MK_SHIFT, POINT{c.x + 20, c.y});
    // Shift makes the difference from the plain right click, which ends the measurement. Here the
    // zoom drag begins beside it.
    EXPECT_EQ(measureState.active, 1);
    EXPECT_EQ(viewDrag.rightDrag, 1);
    EXPECT_EQ(viewDrag.leftDrag, 0);
}

TEST_F(MeasurementLine, AShiftClickJustOutsideTheTemplatePansAndMeasuresNothing)
{
    JointWindow* joint = miterOnTemplate();
    ASSERT_NE(joint, nullptr);
    const CutPoint& clip = joint->viewClip;
    // The point lies on the clip's left edge, halfway down. The edge itself counts as outside, so
    // the press pans although Shift is held.
    send(joint, WM_LBUTTONDOWN, MK_SHIFT, POINT{static_cast<int>(clip.x), static_cast<int>((clip.y + clip.param) / 2)});
    EXPECT_EQ(measureState.active, 0);
    EXPECT_EQ(viewDrag.leftDrag, 1);
}

TEST_F(MeasurementLine, LeavingTheWindowOrAnotherJointsTemplateOrATabChangeEndsIt)
{
    JointWindow* first = miterOnTemplate();
    ASSERT_NE(first, nullptr);
    JointWindow* second = miterOnTemplate();
    ASSERT_NE(second, nullptr);
    // Side by side, neither joint's window covers the other.
    SendMessageA(clientWindow, WM_MDITILE, MDITILE_VERTICAL, 0);
    tubrix_test::pump();
    // Leaves a measurement active on the first joint with its line showing and the button up. A
    // failed ASSERT in here leaves only the lambda, so the test itself would carry on.
    auto start = [&] {
        const POINT c = centreOf(first);
        send(first, WM_LBUTTONDOWN, MK_SHIFT, c);
        send(first, WM_MOUSEMOVE, MK_SHIFT, POINT{c.x + 30, c.y + 5});
        send(first, WM_LBUTTONUP, MK_SHIFT, POINT{c.x + 30, c.y + 5});
        ASSERT_EQ(measureState.active, 1);
        ASSERT_EQ(measureState.lineDrawn, 1);
    };

    start();
    // Recording begins after the measurement is set up, so the one line found on the first window
    // is the erasure.
    record();
    send(second, WM_MOUSEMOVE, MK_SHIFT, centreOf(second));
    EXPECT_EQ(measureState.active, 0);
    EXPECT_EQ(measureState.joint, nullptr);
    const std::vector<Line> erased = xorLines(first);
    ASSERT_EQ(erased.size(), 1u) << "the line comes off the first joint's window";
    EXPECT_TRUE(xorLines(second).empty());

    start();
    SendMessageA(first->hwndGraphics, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(measureState.active, 0);
    EXPECT_EQ(measureState.joint, nullptr);

    start();
    // Tab 0 is the prompt, which has no template to measure on.
    SendMessageA(first->hwndTabs, TCM_SETCURFOCUS, 0, 0);
    tubrix_test::pump();
    EXPECT_EQ(measureState.active, 0);
}

TEST_F(MeasurementLine, ALeftDragPansAndARightDragZoomsWithTheTrackbar)
{
    JointWindow* joint = miterOnTemplate();
    ASSERT_NE(joint, nullptr);
    RECT client{};
    GetClientRect(joint->hwndGraphics, &client);
    ViewState& view = joint->views[VIEW_RECORD_TEMPLATE0];
    ASSERT_EQ(view.panX, 5000);
    const POINT c = centreOf(joint);
    // The drag covers the whole width, which is worth 10000 pan units. It stays at one height, so
    // panY must not change.
    send(joint, WM_LBUTTONDOWN, 0, POINT{0, c.y});
    send(joint, WM_MOUSEMOVE, MK_LBUTTON, POINT{client.right, c.y});
    EXPECT_EQ(view.panX, 0) << "5000 - 10000, held at 0";
    EXPECT_EQ(view.panY, 5000);
    send(joint, WM_LBUTTONUP, 0, POINT{client.right, c.y});
    EXPECT_EQ(viewDrag.leftDrag, 0);

    const int zoom = view.zoom;
    send(joint, WM_RBUTTONDOWN, 0, POINT{c.x, client.bottom / 2});
    send(joint, WM_MOUSEMOVE, MK_RBUTTON, POINT{c.x, client.bottom / 4});
    EXPECT_LT(view.zoom, zoom) << "dragging up zooms in";
    // A full window height is worth 2000 zoom units, so the quarter dragged here gives 500. The
    // pixel positions are whole numbers, and the tolerance of 2 takes up what the divisions lose.
    EXPECT_NEAR(view.zoom, zoom - 500, 2);
    EXPECT_EQ(SendMessageA(joint->hwndZoom, TBM_GETPOS, 0, 0), view.zoom);
    send(joint, WM_RBUTTONUP, 0, POINT{c.x, client.bottom / 4});
    EXPECT_EQ(viewDrag.rightDrag, 0);
    // The part step left over from the drag is dropped with the button, so the next zoom drag
    // starts from zero.
    EXPECT_EQ(viewDrag.zoomCarry, 0.0f);
}

TEST_F(MeasurementLine, TheShiftToggleSaysWhatTheMouseDoesAndReleasesEveryJoint)
{
    JointWindow* first = miterOnTemplate();
    ASSERT_NE(first, nullptr);
    JointWindow* second = miterOnTemplate();
    ASSERT_NE(second, nullptr);
    // BM_SETCHECK changes the button without sending a command, so the mode is still off. The
    // first joint's button is set by hand to show later that switching off releases it as well.
    SendMessageA(first->hwndShift, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(second->hwndGraphics, WM_COMMAND, GW_SHIFT_ID, 0);
    EXPECT_EQ(status(0), "left mouse click to start measurement and pan, right mosue click to zoom");
    EXPECT_EQ(SendMessageA(second->hwndShift, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    // With the button down a click measures without the key.
    const POINT c = centreOf(second);
    // The keys are 0, so the toggle alone makes this press start a measurement.
    send(second, WM_LBUTTONDOWN, 0, c);
    EXPECT_EQ(measureState.active, 1);
    // The same command sent again switches the mode off, and the running measurement ends with it.
    SendMessageA(second->hwndGraphics, WM_COMMAND, GW_SHIFT_ID, 0);
    EXPECT_EQ(status(0), "measurement mode off");
    EXPECT_EQ(measureState.active, 0);
    for (JointWindow* j : {first, second})
        EXPECT_EQ(SendMessageA(j->hwndShift, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
}

}  // namespace
