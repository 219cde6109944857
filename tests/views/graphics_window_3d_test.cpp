#include "preview_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"

#include <string>

namespace {

const std::string NO_DIRECT3D =
    "Invalid Setting: Could not initialize Direct3D window. DirectX 9 or above may not be properly installed on "
    "this PC. Run dxdiag from the command prompt to check.";
const std::string NO_VIDEO_MEMORY =
    "Invalid Setting: Could not initialize Direct3D window. Possibly ran out of video memory. Try closing another "
    "joint's 3D preview window.";
const std::string JOINT_HEADING = "This joint could not be drawn for the following reasons:";

// The text drawn on a window since recording was cleared, its lines joined
// by blanks (the panel breaks its text at blanks).
std::string drawn_text(HWND window)
{
    // A window without records gives an empty string, the same as a window on which no text was
    // drawn. Records with empty text are skipped, otherwise they would leave double blanks and the
    // comparisons with heading + " " + message would fail.
    std::string shown;
    if (const auto* records = tubrix_platform::windowRecords(window))
        for (const auto& r : *records)
            if (r.op == tubrix_platform::DrawOp::Text && !r.text.empty())
                shown += (shown.empty() ? "" : " ") + r.text;
    return shown;
}

// Counts the paints of a 3D view window.
int viewPaints = 0;
// The procedure the view had before count_paints replaced it; counting_view needs it to pass
// messages on.
WNDPROC viewProc = nullptr;

// Every message still goes to the view's own procedure. If WM_PAINT stopped here, the window would
// never be validated and Windows would keep sending the message.
LRESULT counting_view(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++viewPaints;
    return CallWindowProcA(viewProc, hwnd, message, wParam, lParam);
}

// Call this once per window: a second call on the same view would store counting_view as its own
// predecessor, and the next message would recurse without end.
void count_paints(HWND view)
{
    viewPaints = 0;
    viewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&counting_view)));
}

class View3DTest : public PreviewTest {
protected:
    // Recording starts once the base fixture is up. TearDown undoes this in reverse, dropping the
    // records before the base fixture is torn down.
    void SetUp() override
    {
        PreviewTest::SetUp();
        tubrix_platform::setWindowRecording(true);
    }
    void TearDown() override
    {
        tubrix_platform::setWindowRecording(false);
        tubrix_platform::clearWindowRecords();
        PreviewTest::TearDown();
    }
    // Paints the joint's 3D tab afresh and returns what its panel says.
    std::string paint3D(JointWindow* joint)
    {
        // Clearing first keeps the text of an earlier paint out of the result, so one test can
        // call this several times.
        tubrix_platform::clearWindowRecords();
        show3D(joint);
        return drawn_text(joint->hwndGraphics);
    }
};

TEST_F(View3DTest, WorkingViewShowsAndRendersOnce50msAfterEachPaint)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // Both status parts are filled beforehand, so finding them empty after the paint shows that
    // the 3D tab cleared them.
    SendMessageA(statusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("x 1.0 y 2.0"));
    SendMessageA(statusBar, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>(" 3 pages"));
    EXPECT_EQ(paint3D(joint), "");
    D3DWindow* view = joint->view3d;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->d3d && view->device && view->window);
    EXPECT_EQ(view->joint, joint);
    const tubrix_test::WindowInfo shown = tubrix_test::info(view->window);
    EXPECT_EQ(shown.className, "kx3DWindow");
    EXPECT_EQ(shown.text, "D3D window");
    EXPECT_EQ(shown.parent, joint->hwndGraphics);
    EXPECT_TRUE(shown.visible);
    RECT client{};
    GetClientRect(joint->hwndGraphics, &client);
    // The view leaves a strip of 40 pixels at the left, where the trackbars and the Shift button
    // stand, and fills the rest of the client area.
    EXPECT_EQ(shown.rect.left, 40);
    EXPECT_EQ(shown.rect.right, client.right);
    EXPECT_EQ(shown.rect.bottom, client.bottom);
    EXPECT_TRUE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_FALSE(buttonEnabled(GW_CMD_PRINT));
    EXPECT_EQ(statusPart(1), "");
    EXPECT_EQ(statusPart(2), "");

    // The next paint keeps the same view; 50 ms later the view repaints once.
    tubrix_test::advance(100);
    // The 100 ms before this let the repaint due from the first paint pass, so the counter sees
    // only what the next invalidation causes.
    count_paints(view->window);
    InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
    tubrix_test::pump();
    EXPECT_EQ(joint->view3d, view);
    // The delay is pinned from both sides: no paint after 49 ms, one after 50 ms. The further 500
    // ms show that the timer fires once and does not repeat.
    tubrix_test::advance(49);
    EXPECT_EQ(viewPaints, 0);
    tubrix_test::advance(1);
    EXPECT_EQ(viewPaints, 1);
    tubrix_test::advance(500);
    EXPECT_EQ(viewPaints, 1);

    // The prompt tab hides the view and its controls.
    showTab(joint, 0);
    // The view is read through the old pointer, which holds only because leaving the 3D tab hides
    // the view and does not delete it.
    EXPECT_FALSE(IsWindowVisible(view->window));
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_FALSE(IsWindowVisible(joint->hwndZoom));
}

TEST_F(View3DTest, NoDeviceAnywhereShowsTheDirectXPanelAndTriesAgainNextTime)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // With -1 each attempt fails, here both the first and the second try.
    deviceFailures = -1;
    EXPECT_EQ(paint3D(joint), JOINT_HEADING + " " + NO_DIRECT3D);
    EXPECT_EQ(joint->view3d, nullptr);
    EXPECT_EQ(deviceCalls, 2);  // once more after freeing the other joints' views
    EXPECT_TRUE(joint->messages.messages.empty());  // dropped with the joint's validity
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    // The controls of the tab still show.
    EXPECT_TRUE(IsWindowVisible(joint->hwndZoom));
    EXPECT_TRUE(IsWindowVisible(joint->hwndShift));

    // The joint stays open and only the failure is lifted: a failed view must not be remembered,
    // so the next paint has to try again from the start.
    deviceFailures = 0;
    EXPECT_EQ(paint3D(joint), "");
    ASSERT_NE(joint->view3d, nullptr);
    EXPECT_TRUE(joint->view3d->device);
}

TEST_F(View3DTest, NoDirect3DServiceGivesTheSameMessage)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // Here the Direct3D object itself cannot be made, one step before any device. The count of
    // live objects must end at 0, so the failed start leaves nothing behind.
    device3d->failCreate();
    EXPECT_EQ(paint3D(joint), JOINT_HEADING + " " + NO_DIRECT3D);
    EXPECT_EQ(joint->view3d, nullptr);
    EXPECT_EQ(device3d->liveObjects(), 0);
}

TEST_F(View3DTest, AnotherJointsShownViewMeansVideoMemoryRanOut)
{
    JointWindow* holder = openJoint("B");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(paint3D(holder), "");
    ASSERT_NE(holder->view3d, nullptr);
    D3DWindow* kept = holder->view3d;

    // B keeps its 3D tab in front, so its view is not hidden and cannot be freed for the second
    // try. That remaining view is what turns the DirectX message into the one about video memory.
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    deviceFailures = -1;
    EXPECT_EQ(paint3D(joint), JOINT_HEADING + " " + NO_VIDEO_MEMORY);
    EXPECT_EQ(holder->view3d, kept);  // its 3D tab is in front: it stays
    EXPECT_EQ(joint->view3d, nullptr);
}

TEST_F(View3DTest, HiddenViewsOfOtherJointsAreFreedForASecondTry)
{
    JointWindow* hidden = openJoint("B");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(paint3D(hidden), "");
    ASSERT_NE(hidden->view3d, nullptr);
    showTab(hidden, 1);  // a template in front: the view is kept, hidden
    ASSERT_NE(hidden->view3d, nullptr);

    // Counted while only B's view exists. The same count after A's view is made means B's objects
    // were released and not just its pointer cleared.
    const int oneView = device3d->liveObjects();
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // B's own view has already used the device, so the counter restarts here. One failure then
    // gives two calls: the first fails, B's hidden view is freed, and the second succeeds.
    deviceCalls = 0;
    deviceFailures = 1;
    EXPECT_EQ(paint3D(joint), "");
    EXPECT_EQ(deviceCalls, 2);
    EXPECT_EQ(hidden->view3d, nullptr);
    ASSERT_NE(joint->view3d, nullptr);
    EXPECT_TRUE(joint->view3d->device);
    EXPECT_EQ(device3d->liveObjects(), oneView);  // the freed view let go of its device
}

TEST_F(View3DTest, ErrorsShowThePanelInPlaceOfTheView)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(paint3D(joint), "");
    ASSERT_NE(joint->view3d, nullptr);
    HWND view = joint->view3d->window;

    // The code names component 1, not the first one. The 3D tab draws the whole joint, so its
    // panel lists messages of every component.
    joint->addMessage(static_cast<int>(ML_ERROR) | 2, "Branch too big");
    joint->addMessage(static_cast<int>(ML_WARNING | (1u << 16)), "Thin wall");
    EXPECT_EQ(paint3D(joint), JOINT_HEADING + " Invalid Setting: Branch too big Warning: Thin wall");
    EXPECT_FALSE(IsWindowVisible(view));
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));

    // A failed validation of the first component, with nothing listed.
    joint->invalidate(PS_DISP, CV_ALL, -1);
    // Invalidating drops the listed messages and makes the next paint validate again. The error
    // code alone is then enough to block the view, and the panel has a heading with no lines under
    // it.
    module.validateCode = static_cast<int>(ML_ERROR) | 1;
    EXPECT_EQ(paint3D(joint), JOINT_HEADING);
    EXPECT_FALSE(IsWindowVisible(view));

    joint->invalidate(PS_DISP, CV_ALL, -1);
    module.validateCode = 0;
    EXPECT_EQ(paint3D(joint), "");
    // The same window handle is visible again, so the errors only hid the view and it was not
    // rebuilt.
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_TRUE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
}

TEST_F(View3DTest, NothingPaintsWhilePrinting)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    showTab(joint, 0);
    tubrix_platform::clearWindowRecords();
    const int count = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    // The 3D tab is the last one: with the prompt at 0, three templates and 3D at 4, the count is
    // 5 and the index 4.
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(count - 1), 0);
    // The setting must be on before the pump, since the paint caused by the tab change is handled
    // there.
    settings.get("DOINGPRINTNOW")->set("1", 0);
    tubrix_test::pump();
    EXPECT_EQ(joint->view3d, nullptr);
    EXPECT_EQ(deviceCalls, 0);
    EXPECT_EQ(drawn_text(joint->hwndGraphics), "");
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_FALSE(IsWindowVisible(joint->hwndZoom));
    // Switched back so that nothing after this point runs as if a print were under way.
    settings.get("DOINGPRINTNOW")->set("0", 0);
}

}  // namespace
