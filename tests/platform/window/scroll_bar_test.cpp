/*
 * Exercises scroll bars through the Win32 calls, covering both a window's own vertical bar and a
 * separate scroll bar control. The fixture opens a popup with a bar, pumps the start-up messages
 * and clears the recorder's log, so the log then holds just what a test causes. Tests set bar
 * state, simulate user input through the harness, and compare the logged WM_VSCROLL messages and
 * the state read back.
 */
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        picker = makeTop(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 300, 400);
        tubrix_test::pump();
        received().clear();
    }
    // The lParam of WM_VSCROLL tells the sources apart: it is null for the window's own bar and
    // the control's handle otherwise, so passing nullptr as `from` selects the window's own bar.
    // Each pair is the scroll code and the position from the high word.
    std::vector<std::pair<WORD, WORD>> scrolls(HWND to, HWND from)
    {
        std::vector<std::pair<WORD, WORD>> out;
        for (auto& r : receivedOf(to, WM_VSCROLL))
            if (reinterpret_cast<HWND>(r.lParam) == from)
                out.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
        return out;
    }
    HWND picker = nullptr;
};

// The highest position is nMax - nPage + 1, here 99 - 30 + 1 = 70, so 71 and 500 both end at 70,
// while -5 is raised to the minimum 0.
TEST_F(ScrollBars, APositionIsClampedSoThePageStaysInsideTheRange)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 30, 0, 0};
    SetScrollInfo(picker, SB_VERT, &si, TRUE);
    struct Case {
        int asked, kept;
    } cases[] = {{50, 50}, {70, 70}, {71, 70}, {500, 70}, {-5, 0}};
    for (const Case& c : cases) {
        // With SIF_POS alone the zero range and page in this struct are ignored; the checks on
        // nMax and nPage below prove they survive.
        SCROLLINFO pos{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, c.asked, 0};
        EXPECT_EQ(SetScrollInfo(picker, SB_VERT, &pos, TRUE), c.kept) << c.asked;
        SCROLLINFO back{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(picker, SB_VERT, &back);
        EXPECT_EQ(back.nPos, c.kept);
        EXPECT_EQ(back.nMax, 99);
        EXPECT_EQ(back.nPage, 30u);
    }
    SetScrollRange(picker, SB_VERT, 0, 1000, TRUE);
    EXPECT_EQ(SetScrollPos(picker, SB_VERT, 400, TRUE), 0);  // the previous position
    EXPECT_EQ(GetScrollPos(picker, SB_VERT), 400);
}

TEST_F(ScrollBars, AWindowsOwnBarReportsUserActionsToTheWindowAndDoesNotMoveByItself)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 20, 0};
    SetScrollInfo(picker, SB_VERT, &si, TRUE);
    for (int code : {SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_PAGEUP, SB_TOP, SB_BOTTOM})
        tubrix_test::scrollAction(picker, SB_VERT, code);
    tubrix_test::dragThumb(picker, SB_VERT, 55);
    auto got = scrolls(picker, nullptr);
    // Each step action is followed by SB_ENDSCROLL with position 0. All six steps report 20
    // because nothing here answers them by moving the bar, and the drag carries 55 in both thumb
    // messages before its single end.
    std::vector<std::pair<WORD, WORD>> expected = {
        {SB_LINEDOWN, 20}, {SB_ENDSCROLL, 0}, {SB_LINEUP, 20},        {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 20},
        {SB_ENDSCROLL, 0}, {SB_PAGEUP, 20},   {SB_ENDSCROLL, 0},      {SB_TOP, 20},      {SB_ENDSCROLL, 0},
        {SB_BOTTOM, 20},   {SB_ENDSCROLL, 0}, {SB_THUMBTRACK, 55},    {SB_THUMBPOSITION, 55}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(GetScrollPos(picker, SB_VERT), 20);
    SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(picker, SB_VERT, &track);
    EXPECT_EQ(track.nTrackPos, 55);
}

TEST_F(ScrollBars, AScrollBarControlNotifiesItsParentWithItsHandle)
{
    HWND bar = makeChild(picker, 0, WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{0, 0, 15, 200}, "scrollbar");
    SetScrollRange(bar, SB_CTL, 0, 1000, TRUE);
    SetScrollPos(bar, SB_CTL, 250, TRUE);
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 250);
    // The parent moves the bar when told to.
    setHandler([&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (h == picker && m == WM_VSCROLL && LOWORD(w) == SB_LINEDOWN)
            SetScrollPos(reinterpret_cast<HWND>(l), SB_CTL, GetScrollPos(reinterpret_cast<HWND>(l), SB_CTL) + 10, TRUE);
        return std::nullopt;
    });
    tubrix_test::scrollAction(bar, SB_CTL, SB_LINEDOWN);
    // The message carries the position from before the handler ran, 250; the handler then adds 10,
    // which gives the 260 checked next.
    EXPECT_EQ(scrolls(picker, bar), (std::vector<std::pair<WORD, WORD>>{{SB_LINEDOWN, 250}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(tubrix_test::controlState(bar)["pos"], "260");
}

TEST_F(ScrollBars, ShowingAndHidingTheBarChangesTheClientWidth)
{
    RECT before;
    GetClientRect(picker, &before);
    ShowScrollBar(picker, SB_VERT, FALSE);
    RECT after;
    GetClientRect(picker, &after);
    EXPECT_EQ(after.right, before.right + 17);
    // The low word of WM_SIZE's lParam is the client width, so the last one must agree with
    // GetClientRect after the 17 pixels of the bar are freed.
    auto sizes = receivedOf(picker, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(LOWORD(sizes.back().lParam), after.right);
    ShowScrollBar(picker, SB_VERT, TRUE);
    GetClientRect(picker, &after);
    EXPECT_EQ(after.right, before.right);
}

}  // namespace
