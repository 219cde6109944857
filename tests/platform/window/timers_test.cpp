/*
 * Checks window timers against a virtual clock, so no test waits in real time. The fixture makes
 * one recorded top-level window and clears its log; tests set timers, advance the clock through
 * the harness and count the WM_TIMER messages that arrive.
 */
#include "platform/window/internal_window.h"
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        top = makeTop();
        tubrix_test::pump();
        received().clear();
    }
    // Counts only messages sent to `top`; timers of other windows have to be looked up by their
    // own handle.
    std::size_t timerCount(UINT_PTR id)
    {
        std::size_t n = 0;
        for (auto& r : receivedOf(top, WM_TIMER))
            if (r.wParam == id)
                ++n;
        return n;
    }
    HWND top = nullptr;
};

TEST_F(Timers, FireOnlyWhenTheVirtualClockReachesThem)
{
    SetTimer(top, 1, 450, nullptr);
    tubrix_test::pump();
    tubrix_test::advance(449);
    EXPECT_EQ(timerCount(1), 0u);
    tubrix_test::advance(1);
    EXPECT_EQ(timerCount(1), 1u);
    EXPECT_EQ(receivedOf(top, WM_TIMER)[0].lParam, 0);
}

TEST_F(Timers, SettingAPendingTimerAgainReplacesIt)
{
    // Three changes within 450 ms give one expiry, 450 ms after the last.
    SetTimer(top, 1, 450, nullptr);
    tubrix_test::advance(200);
    SetTimer(top, 1, 450, nullptr);
    tubrix_test::advance(200);
    SetTimer(top, 1, 450, nullptr);
    // The timer was set at 0, 200 and 400 ms, so it is due at 400 + 450 = 850. This step stops at
    // 849 and the next reaches it.
    tubrix_test::advance(449);
    EXPECT_EQ(timerCount(1), 0u);
    tubrix_test::advance(1);
    EXPECT_EQ(timerCount(1), 1u);
    // Timers repeat, so without this call the 5000 ms below would add further expiries.
    KillTimer(top, 1);
    tubrix_test::advance(5000);
    EXPECT_EQ(timerCount(1), 1u);
}

TEST_F(Timers, ATimerLongOverdueIsDeliveredOnce)
{
    SetTimer(top, 2, 10, nullptr);
    // Ten periods pass while nothing runs the loop.
    tubrix_platform::advanceVirtualClock(100);
    tubrix_test::pump();
    EXPECT_EQ(timerCount(2), 1u);
    // The next one is a full period after it was delivered.
    tubrix_test::advance(9);
    EXPECT_EQ(timerCount(2), 1u);
    tubrix_test::advance(1);
    EXPECT_EQ(timerCount(2), 2u);
}

TEST_F(Timers, TimersOfSeveralIdsFireInDueOrderAndDieWithTheirWindow)
{
    HWND child = makeChild(top, 1);
    SetTimer(top, 4, 50, nullptr);
    SetTimer(child, 2, 20, nullptr);
    // The child's timer is due at 20 and 40 ms and the top window's at 50, which gives the three
    // entries expected below.
    tubrix_test::advance(50);
    auto timers = received();
    std::vector<std::pair<HWND, WPARAM>> order;
    for (auto& r : timers)
        if (r.message == WM_TIMER)
            order.emplace_back(r.hwnd, r.wParam);
    EXPECT_EQ(order, (std::vector<std::pair<HWND, WPARAM>>{{child, 2}, {child, 2}, {top, 4}}));
    DestroyWindow(child);
    received().clear();
    // The clock runs from 50 to 150, so the surviving timer fires at 100 and 150, while the
    // child's would have fired several times had it outlived its window.
    tubrix_test::advance(100);
    EXPECT_TRUE(receivedOf(child, WM_TIMER).empty());
    EXPECT_EQ(timerCount(4), 2u);
}

}  // namespace
