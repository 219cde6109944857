// "move" and "Rst": the 3D view of the base joint's second copy moved from
// the base joint's view towards the first copy's, with its trackbars.
#include "debug_fixture.h"

#include <string>

#include "app/joint/view_state.h"
#include "modules/assembly/debug.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

// Runs the dialog's view animation on a base miter joint and its two copies by advancing the test
// clock, one tick per 50 ms. Each tick adds 1/steps to viewFraction and, while the sum is not
// above 1, writes the blend of the base's and the first copy's 3D views into the second copy.
// SetUp fixes both end views; the tests read the second copy's view and trackbars.
class DebugView : public DebugTest {
protected:
    void SetUp() override
    {
        DebugTest::SetUp();
        // Creation order matters: the first miter keeps the plain name, and the next two get the
        // [1] and [2] suffixes asserted below.
        base = newMiter();
        first = newMiter();
        second = newMiter();
        ASSERT_TRUE(base && first && second);
        ASSERT_STREQ(first->getS("JointName"), "Miter Joint [1]");
        ASSERT_STREQ(second->getS("JointName"), "Miter Joint [2]");
        debug = newDebug();
        ASSERT_NE(debug, nullptr);
        tubrix_test::pump();
        chooseBase(debug, "Miter Joint");
        ASSERT_STREQ(debug->getS("Joint_0"), "Miter Joint");

        // Every field differs between the two end views, and some rise while others fall, so a
        // field left out or blended backwards shows up.
        ViewState& from = base->views[VIEW_RECORD_3D];
        from.zoom = 500;
        from.explode = 0;
        from.rotX = 10.0f;
        from.rotY = -30.0f;
        from.rotZ = 20.0f;
        ViewState& to = first->views[VIEW_RECORD_3D];
        to.zoom = 0;
        to.explode = 333;
        to.rotX = 40.0f;
        to.rotY = 60.0f;
        to.rotZ = -70.0f;
    }

    void steps(const char* count) { type(debug, DEBUG_IDC_STEPS, count); }
    const ViewState& moved() const { return second->views[VIEW_RECORD_3D]; }
    // Reads the position from the control itself, so a view changed without its trackbar fails the
    // test.
    int trackbar(HWND bar) const { return static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0)); }

    JointWindow* base = nullptr;
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    JointWindow* debug = nullptr;
};

}  // namespace

TEST_F(DebugView, TenStepsMoveTheSecondCopyNineTimes)
{
    steps("10");
    click(debug, DEBUG_IDC_MOVE);
    // The click only starts the run at fraction 0; the first move comes with the first tick.
    EXPECT_EQ(viewFraction, 0.0f);

    // The single-precision fraction 0.1 lies just above 0.1: 500 - 500 t is
    // just below 450.
    tubrix_test::advance(50);
    EXPECT_EQ(moved().zoom, 449);
    // 333 * 0.1 = 33.3, cut to 33.
    EXPECT_EQ(moved().explode, 33);
    EXPECT_FLOAT_EQ(moved().rotX, 13.0f);
    EXPECT_FLOAT_EQ(moved().rotY, -21.0f);
    EXPECT_FLOAT_EQ(moved().rotZ, 11.0f);
    EXPECT_EQ(trackbar(second->hwndZoom), 449);
    EXPECT_EQ(trackbar(second->hwndExplode), 33);

    int last = moved().zoom;
    for (int tick = 2; tick <= 9; ++tick) {
        tubrix_test::advance(50);
        EXPECT_LT(moved().zoom, last) << tick;
        last = moved().zoom;
    }
    // At about 0.9 the zoom is just under 500 - 450 = 50, cut to 49; explode is 299.7, cut to 299.
    EXPECT_EQ(moved().zoom, 49);
    EXPECT_EQ(moved().explode, 299);
    // The tenth sum passes 1: the run ends without a move.
    second->views[VIEW_RECORD_3D].zoom = 777;
    tubrix_test::advance(50);
    EXPECT_GT(viewFraction, 1.0f);
    tubrix_test::advance(500);
    EXPECT_EQ(moved().zoom, 777);
    // The base and the first copy keep their views.
    EXPECT_EQ(base->views[VIEW_RECORD_3D].zoom, 500);
    EXPECT_EQ(first->views[VIEW_RECORD_3D].zoom, 0);
}

TEST_F(DebugView, FourStepsEndExactlyOnTheFirstCopysView)
{
    steps("4");
    click(debug, DEBUG_IDC_MOVE);
    // Four ticks of 0.25, which a float holds exactly, sum to exactly 1. That is not above 1, so
    // the fourth tick still moves the view, and the angles can be compared exactly.
    tubrix_test::advance(200);
    EXPECT_EQ(moved().zoom, 0);
    EXPECT_EQ(moved().explode, 333);
    EXPECT_EQ(moved().rotX, 40.0f);
    EXPECT_EQ(moved().rotY, 60.0f);
    EXPECT_EQ(moved().rotZ, -70.0f);
    EXPECT_EQ(trackbar(second->hwndExplode), 333);
    // A value no blend left here: a fifth move would overwrite it.
    second->views[VIEW_RECORD_3D].explode = 5;
    tubrix_test::advance(500);
    EXPECT_EQ(moved().explode, 5);
}

TEST_F(DebugView, ResetGivesTheSecondCopyTheBaseJointsViewAndStopsTheRun)
{
    steps("10");
    click(debug, DEBUG_IDC_MOVE);
    // Three ticks, so the view has left the base's before the reset.
    tubrix_test::advance(150);
    ASSERT_LT(moved().zoom, 500);
    click(debug, DEBUG_IDC_RESET);
    EXPECT_EQ(viewFraction, 0.0f);
    EXPECT_EQ(moved().zoom, 500);
    EXPECT_EQ(moved().explode, 0);
    EXPECT_EQ(moved().rotX, 10.0f);
    EXPECT_EQ(moved().rotY, -30.0f);
    EXPECT_EQ(moved().rotZ, 20.0f);
    EXPECT_EQ(trackbar(second->hwndZoom), 500);
    tubrix_test::advance(500);
    EXPECT_EQ(moved().zoom, 500);
}

TEST_F(DebugView, AStepCountBelowOneMovesNothing)
{
    for (const char* count : {"0", "-2"}) {
        SCOPED_TRACE(count);
        debug->paramS("StepMax", count, 0);
        click(debug, DEBUG_IDC_MOVE);
        tubrix_test::advance(500);
        EXPECT_EQ(moved().zoom, 500);  // a new 3D tab's zoom
    }
    // A running animation whose count falls below 1 stops.
    debug->paramS("StepMax", "10", 0);
    click(debug, DEBUG_IDC_MOVE);
    tubrix_test::advance(50);
    ASSERT_EQ(moved().zoom, 449);
    // The count is changed in mid-run, without another click.
    debug->paramS("StepMax", "-1", 0);
    tubrix_test::advance(500);
    EXPECT_EQ(moved().zoom, 449);
    // A valid count alone does not resume the run.
    debug->paramS("StepMax", "10", 0);
    tubrix_test::advance(500);
    EXPECT_EQ(moved().zoom, 449);
}

TEST_F(DebugView, WithoutItsCopiesTheAnimationStillEnds)
{
    // A base whose copies are not open: the fraction runs out, no view moves.
    JointWindow* lone = newMiter();
    ASSERT_NE(lone, nullptr);
    lone->setName("Lone", 0);
    tubrix_test::focus(debug->hwndDialog);  // the list is filled again
    chooseBase(debug, "Lone");
    steps("4");
    click(debug, DEBUG_IDC_MOVE);
    // Five ticks: 0.25 up to 1.25, the first sum above 1.
    tubrix_test::advance(250);
    EXPECT_GT(viewFraction, 1.0f);
    // The second copy belongs to the other base, so it keeps its starting zoom.
    EXPECT_EQ(moved().zoom, 500);
}
