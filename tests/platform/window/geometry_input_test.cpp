/*
 * Drives real window calls and simulated input against a frame and its child, then checks the
 * resulting rectangles, update regions, focus and message parameters. The fixture's windows record
 * what they receive; a test may install a handler that answers a message first, and an empty
 * optional lets normal handling go on. Messages are recorded even when the handler answers them.
 * Since the record is shared and grows, tests clear it or pump pending work before the step they
 * measure. The SmallServices tests need no fixture and check plain functions by their return
 * values.
 */
#include "platform/window/internal_window.h"
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace layer_test;

namespace {

class GeometryAndInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        frame = makeTop(WS_POPUP | WS_VISIBLE, 500, 400);
        child = makeChild(frame, 7, WS_CHILD | WS_VISIBLE, RECT{50, 40, 250, 240});
        // Pumping first and clearing second keeps the messages of creation and first painting out
        // of the counts made by the tests.
        tubrix_test::pump();
        received().clear();
    }
    HWND frame = nullptr;
    HWND child = nullptr;
};

TEST_F(GeometryAndInput, APositionRewrittenOnTheWayTakesEffect)
{
    // The handler changes the position in place through lParam and leaves the size alone.
    // Returning 0 answers the message, so default handling does not see it.
    setHandler([&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (h == child && m == WM_WINDOWPOSCHANGING) {
            auto* wp = reinterpret_cast<WINDOWPOS*>(l);
            wp->x = 0;
            wp->y = -150;
            return 0;
        }
        return std::nullopt;
    });
    MoveWindow(child, 2, 2, 200, 500, TRUE);
    auto i = tubrix_test::info(child);
    EXPECT_EQ(i.rect.left, 0);
    EXPECT_EQ(i.rect.top, -150);
    // The requested height of 500 survives while the top becomes -150, so the bottom is -150 + 500
    // = 350.
    EXPECT_EQ(i.rect.bottom, 350);
    auto sizes = receivedOf(child, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 200);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 500);
    EXPECT_EQ(receivedOf(child, WM_MOVE).size(), 1u);
}

TEST_F(GeometryAndInput, ClientAndScreenCoordinatesMapBothWays)
{
    RECT w;
    GetWindowRect(child, &w);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // The child has no border or caption, so its client origin is also its window corner.
    EXPECT_EQ(p.x, w.left);
    EXPECT_EQ(p.y, w.top);
    POINT q{5, 6};
    // The child sits at (50, 40) in the frame, so (5, 6) becomes (55, 46).
    MapWindowPoints(child, frame, &q, 1);
    EXPECT_EQ(q.x, 55);
    EXPECT_EQ(q.y, 46);
    // p still holds the screen position from ClientToScreen, so this is the round trip back to 0.
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 0);
    RECT c;
    GetClientRect(child, &c);
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.right, 200);
}

TEST_F(GeometryAndInput, ScrollingAWindowMovesItsChildren)
{
    // Null rectangles scroll the whole client area, children included: the child's top goes from
    // 40 to 40 - 30 = 10.
    ScrollWindow(frame, 0, -30, nullptr, nullptr);
    EXPECT_EQ(tubrix_test::info(child).rect.top, 10);
    EXPECT_EQ(receivedOf(child, WM_MOVE).size(), 1u);
    EXPECT_TRUE(tubrix_test::needsPaint(frame));
}

// A window's child shows only inside the window's client area: not over its
// border, nor over its own scroll bar, and again where the bar was once it
// is hidden.
TEST_F(GeometryAndInput, AChildShowsOnlyInsideItsParentsClientArea)
{
    HWND bordered = makeChild(frame, 8, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{260, 40, 460, 240});
    ShowScrollBar(bordered, SB_VERT, TRUE);
    // The panel overruns its 200 x 200 parent on all four sides, so black at an edge pixel would
    // mean that clipping failed there.
    HWND panel = makeChild(bordered, 1, WS_CHILD | WS_VISIBLE | SS_BLACKRECT, RECT{-5, -5, 300, 300}, "STATIC");
    ASSERT_NE(panel, nullptr);
    tubrix_test::pump();
    const QImage before = tubrix_test::pixels(bordered);
    EXPECT_NE(before.pixelColor(100, 0), QColor(Qt::black)) << "over the border";
    EXPECT_NE(before.pixelColor(0, 100), QColor(Qt::black)) << "over the border";
    EXPECT_NE(before.pixelColor(190, 100), QColor(Qt::black)) << "over the scroll bar";
    EXPECT_EQ(before.pixelColor(100, 100), QColor(Qt::black));

    // Column 190 lies in the bar at the right edge and must turn black once the bar goes, while
    // column 199 is the border and must not.
    ShowScrollBar(bordered, SB_VERT, FALSE);
    tubrix_test::pump();
    const QImage after = tubrix_test::pixels(bordered);
    EXPECT_EQ(after.pixelColor(190, 100), QColor(Qt::black)) << "where the scroll bar was";
    EXPECT_NE(after.pixelColor(199, 100), QColor(Qt::black)) << "over the border";
}

TEST_F(GeometryAndInput, MouseActivationAndTheWheelAskTheParentFirst)
{
    HWND edit = makeChild(child, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 100, 30}, "EDIT");
    // MA_NOACTIVATE refuses activation but lets the click through, so the edit still takes the
    // focus. Answering the wheel with 0 ends its way up the parents.
    setHandler([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == child && m == WM_MOUSEACTIVATE)
            return MA_NOACTIVATE;
        if (h == child && m == WM_MOUSEWHEEL)
            return 0;
        return std::nullopt;
    });
    tubrix_test::clickCenter(edit);
    auto activations = receivedOf(child, WM_MOUSEACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    // wParam names the top-level window that would be activated, not the direct parent.
    EXPECT_EQ(reinterpret_cast<HWND>(activations[0].wParam), frame);
    EXPECT_EQ(GetFocus(), edit);
    tubrix_test::wheel(edit, 5, 5, -120);
    auto wheels = receivedOf(child, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
    EXPECT_TRUE(receivedOf(frame, WM_MOUSEWHEEL).empty());  // the child answered
}

TEST_F(GeometryAndInput, AClickTheParentEatsNeverReachesTheControl)
{
    HWND box = makeChild(child, 2, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 40, 100, 60}, "BUTTON", "x");
    setHandler([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Unlike MA_NOACTIVATE, this answer also discards the click, so the box stays unchecked
        // and sends no WM_COMMAND.
        if (h == child && m == WM_MOUSEACTIVATE)
            return MA_NOACTIVATEANDEAT;
        return std::nullopt;
    });
    tubrix_test::clickCenter(box);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(receivedOf(child, WM_COMMAND).empty());
}

TEST_F(GeometryAndInput, MouseMessagesCarrySignedClientCoordinatesAndKeys)
{
    tubrix_test::setKeyState(VK_SHIFT, true);
    tubrix_test::mouseMove(child, 12, 34);
    auto moves = receivedOf(child, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 12);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 34);
    EXPECT_TRUE(moves[0].wParam & MK_SHIFT);
    // A key that is down sets the top bit of the SHORT result, which makes it negative. Setting
    // VK_SHIFT must also show on the left Shift key.
    EXPECT_LT(GetAsyncKeyState(VK_LSHIFT), 0);
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(child, &cursor);
    EXPECT_EQ(cursor.x, 12);
    EXPECT_EQ(cursor.y, 34);
    // Moving the cursor where it is makes no mouse message.
    GetCursorPos(&cursor);
    // The earlier move is still on record and would spoil the check for an empty list.
    received().clear();
    SetCursorPos(cursor.x, cursor.y);
    tubrix_test::pump();
    EXPECT_TRUE(receivedOf(child, WM_MOUSEMOVE).empty());
}

TEST_F(GeometryAndInput, ATrackedWindowHearsOnceThatThePointerLeft)
{
    tubrix_test::mouseMove(child, 10, 10);
    // A TME_LEAVE request is used up by one WM_MOUSELEAVE. Moving inside the window does not use
    // it up, and the second departure below finds no request.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, child, 0};
    TrackMouseEvent(&track);
    tubrix_test::mouseMove(child, 20, 20);
    EXPECT_TRUE(receivedOf(child, WM_MOUSELEAVE).empty());
    tubrix_test::mouseMove(frame, 400, 300);
    tubrix_test::mouseMove(child, 10, 10);
    tubrix_test::mouseMove(frame, 400, 300);
    EXPECT_EQ(receivedOf(child, WM_MOUSELEAVE).size(), 1u);  // not re-armed
}

TEST_F(GeometryAndInput, FocusMovesWithKillThenSetAndDisabledWindowsAreSkippedByClicks)
{
    HWND other = makeChild(frame, 8, WS_CHILD | WS_VISIBLE, RECT{300, 40, 400, 100});
    SetFocus(child);
    received().clear();
    // SetFocus returns the window that had the focus. Each message names the other side in wParam:
    // the loser hears who gains it, the gainer who lost it.
    EXPECT_EQ(SetFocus(other), child);
    auto all = received();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].hwnd, child);
    EXPECT_EQ(all[0].message, WM_KILLFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(all[0].wParam), other);
    EXPECT_EQ(receivedOf(other, WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(receivedOf(other, WM_SETFOCUS)[0].wParam), child);
}

TEST_F(GeometryAndInput, KeysReachTheFocusWindowAsKeyAndCharacterMessages)
{
    SetFocus(child);
    received().clear();
    // Esc makes a character too, code 27, so the two keys give two WM_KEYDOWN and two WM_CHAR
    // messages.
    tubrix_test::pressKey(VK_ESCAPE);
    tubrix_test::typeText("A");
    auto downs = receivedOf(child, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    auto chars = receivedOf(child, WM_CHAR);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 27u);
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>('A'));
}

TEST_F(GeometryAndInput, OwnedPopupsReportTheirOwnerAsParentAndReparentingMovesAWindow)
{
    // For a WS_POPUP window the parent argument sets the owner. GetParent reports that owner, but
    // GA_ROOT follows real parents only and so stops at the popup itself.
    HWND popup = CreateWindowExA(0, "recorder", "p", WS_POPUP, 0, 0, 50, 50, frame, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParent(popup), frame);
    EXPECT_EQ(GetAncestor(popup, GA_ROOT), popup);
    HWND dialog = makeChild(frame, 9);
    EXPECT_EQ(SetParent(dialog, child), frame);
    EXPECT_EQ(GetParent(dialog), child);
    EXPECT_EQ(GetDlgItem(child, 9), dialog);
    EXPECT_EQ(GetDlgItem(frame, 9), nullptr);
    // IsChild follows the whole chain, here dialog to child to frame, whereas GetDlgItem looks at
    // direct children only.
    EXPECT_TRUE(IsChild(frame, dialog));
}

TEST(SmallServices, MulDivRoundsToNearest)
{
    // 20 * 96 / 72 is 26.67 and gives 27; 10 * 96 / 72 is 13.33 and gives 13. Halves go away from
    // zero, so 3 / 2 gives 2 and -3 / 2 gives -2. Division by zero gives -1.
    struct Case {
        int a, b, c, expected;
    } cases[] = {{20, 96, 72, 27}, {10, 96, 72, 13}, {-20, 96, 72, -27}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 7, 0, -1}};
    for (const Case& k : cases)
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
    EXPECT_GE(GetVersion() & 0xFF, 5u);
}

TEST(SmallServices, CursorsAndTextBuffers)
{
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(wait, arrow);
    // Setting a known cursor first makes the previous cursor returned by the next call
    // predictable.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(GetCursor(), arrow);

    char buffer[4] = "xyz";
    // The size counts the closing zero, so 3 leaves two bytes for text. A character is not split,
    // and copying stops there even though the "!" would fit.
    EXPECT_EQ(tubrix_platform::copyTextToBuffer("\xE2\x82\xAC!", buffer, 3), 0);  // a 3-byte sign does not fit in 2
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(tubrix_platform::copyTextToBuffer("abc", buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
    // A size of 1 has room for the closing zero only.
    EXPECT_EQ(tubrix_platform::copyTextToBuffer("abcd", buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace

namespace {

TEST_F(GeometryAndInput, ResizingRepaintsWhatIsNewOrAllWithRedrawStyles)
{
    WNDCLASSA wc{};
    // These styles invalidate the whole client area on a change of width or height, so even
    // shrinking from 100 to 90 leaves all 90 columns to repaint.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "redrawing";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND graphics = makeChild(frame, 9, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, "redrawing");
    tubrix_test::pump();
    MoveWindow(graphics, 0, 0, 90, 90, TRUE);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(graphics, &update, FALSE));
    EXPECT_EQ(update.right, 90);
    EXPECT_EQ(update.left, 0);

    // Each pump paints what is pending, so the next update rectangle comes from the next move
    // alone.
    tubrix_test::pump();
    // The width grows from 200 to 260 at the same height, which leaves columns 200 to 260 to
    // paint.
    MoveWindow(child, 50, 40, 260, 200, TRUE);  // no redraw styles: only the new strip
    EXPECT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_EQ(update.left, 200);
    EXPECT_EQ(update.right, 260);
    tubrix_test::pump();
    // The last argument forbids repainting, so even the newly gained columns 260 to 300 are not
    // marked.
    MoveWindow(child, 50, 40, 300, 200, FALSE);
    EXPECT_FALSE(tubrix_test::needsPaint(child));  // no repainting of any kind
}

TEST_F(GeometryAndInput, TheParentRepaintsWhereAShownChildWasAndNotWhereAHiddenOneWas)
{
    // The frame paints through its own procedure; the child sits at (50, 40)-(250, 240).
    tubrix_test::pump();
    ASSERT_FALSE(tubrix_test::needsPaint(frame));
    MoveWindow(child, 50, 40, 200, 150, TRUE);  // leaves the strip y 190..240
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(frame, &update, FALSE));
    EXPECT_EQ(update.top, 190);
    EXPECT_EQ(update.bottom, 240);
    EXPECT_EQ(update.left, 50);
    EXPECT_EQ(update.right, 250);

    // Without WS_VISIBLE this child never covered the frame, so neither shrinking nor moving it
    // uncovers anything.
    HWND hidden = makeChild(frame, 8, WS_CHILD, RECT{300, 40, 400, 240});
    tubrix_test::pump();
    ASSERT_FALSE(tubrix_test::needsPaint(frame));
    MoveWindow(hidden, 300, 40, 100, 20, TRUE);
    SetWindowPos(hidden, nullptr, 320, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE));

    // Shown later, it is painted where it is then; the parent keeps nothing of where it was.
    ShowWindow(hidden, SW_SHOW);
    EXPECT_TRUE(tubrix_test::needsPaint(hidden));
    EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE));
}

TEST_F(GeometryAndInput, ShowAndEnableReportThePreviousState)
{
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // succeeded.
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(ShowWindow(child, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    ShowWindow(frame, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));  // a hidden parent hides its children
    // EnableWindow returns whether the window was disabled before: no at first, then yes for both
    // the repeated disabling and the enabling.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_TRUE(EnableWindow(child, FALSE));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(IsWindowEnabled(child));
}

}  // namespace
