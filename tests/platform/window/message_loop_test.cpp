/*
 * Tests the order and delivery of window messages: posted against sent, paints and timers against
 * the queue, quitting, subclassing and modal loops. Each test starts from a top-level window that
 * has settled, sets up pending work, pumps the queue or runs a loop itself, and then checks what
 * the recorder received. A test can install a handler that answers chosen messages and returns
 * nullopt to leave the rest to normal processing. Since the record is shared, tests that create
 * more windows pump and clear it again before the part they measure.
 */
#include "platform/window/internal_window.h"
#include "platform/window/window_dc_stub.h"

#include <QEvent>
#include <QPainter>
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class MessageLoop : public ::testing::Test {
protected:
    // The pump delivers what creating the window left pending, its first paint included, and the
    // clear forgets it. Without both, the tests that expect exactly one paint would count that
    // first one too.
    void SetUp() override
    {
        registerRecorder();
        top = makeTop();
        tubrix_test::pump();
        received().clear();
    }
    HWND top = nullptr;
};

TEST_F(MessageLoop, PostedMessagesRunInOrderAfterTheSenderReturns)
{
    std::vector<WPARAM> order;
    setHandler([&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_USER)
            return std::nullopt;
        order.push_back(w);
        // Message 1 posts 3 behind the waiting 4, then sends 2, which is handled before the send
        // returns and 10 is noted. The queue goes on with 4 and then 3, giving 1, 2, 10, 4, 3.
        if (w == 1) {
            PostMessageA(top, WM_USER, 3, 0);
            // A sent message runs at once, nested.
            SendMessageA(top, WM_USER, 2, 0);
            order.push_back(10);
        }
        return 0;
    });
    PostMessageA(top, WM_USER, 1, 0);
    PostMessageA(top, WM_USER, 4, 0);
    tubrix_test::pump();
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 10, 4, 3}));
}

TEST_F(MessageLoop, MessagesPostedToAWindowThatDiesMeanwhileAreDropped)
{
    HWND child = makeChild(top, 3);
    PostMessageA(child, WM_USER, 0, 0);
    DestroyWindow(child);
    received().clear();
    tubrix_test::pump();
    EXPECT_TRUE(receivedOf(child, WM_USER).empty());
}

TEST_F(MessageLoop, PaintComesOnlyWhenNothingIsPostedAndTimersAfterPaints)
{
    SetTimer(top, 1, 10, nullptr);
    tubrix_test::advance(0);
    // The paint is requested before the message is posted, and the timer falls due before the
    // queue is emptied, so the expected order comes from priority and not from the order of the
    // calls.
    InvalidateRect(top, nullptr, TRUE);
    PostMessageA(top, WM_USER, 0, 0);
    tubrix_test::advance(10);
    std::vector<UINT> seen;
    for (UINT m : messagesOf(top))
        if (m == WM_USER || m == WM_PAINT || m == WM_TIMER)
            seen.push_back(m);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageLoop, TheDefaultPaintValidatesAndErasesWithTheClassBrush)
{
    InvalidateRect(top, nullptr, TRUE);
    // Invalidating only marks the window; the paint message itself comes with the pump.
    EXPECT_TRUE(tubrix_test::needsPaint(top));
    tubrix_test::pump();
    EXPECT_FALSE(tubrix_test::needsPaint(top));
    EXPECT_EQ(receivedOf(top, WM_PAINT).size(), 1u);
    EXPECT_EQ(receivedOf(top, WM_ERASEBKGND).size(), 1u);
    QImage shown = tubrix_test::pixels(top);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(240, 240, 240));
    // What the window showed already: no image is made for it.
    EXPECT_TRUE(tubrix_test::backing(top).isNull());
}

TEST_F(MessageLoop, UpdateWindowPaintsAtOnceAndHiddenWindowsWait)
{
    HWND hidden = makeChild(top, 1, WS_CHILD);
    InvalidateRect(hidden, nullptr, FALSE);
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    // Checked before pumping: UpdateWindow delivers the paint directly, without going through the
    // queue.
    EXPECT_EQ(receivedOf(top, WM_PAINT).size(), 1u);
    tubrix_test::pump();
    EXPECT_TRUE(receivedOf(hidden, WM_PAINT).empty());
    ShowWindow(hidden, SW_SHOW);
    tubrix_test::pump();
    // The region invalidated while the window was hidden is kept, so showing it yields one paint.
    EXPECT_EQ(receivedOf(hidden, WM_PAINT).size(), 1u);
}

// A shown window inside a hidden one waits too, however often the queue is
// looked at, and paints once its parent shows.
TEST_F(MessageLoop, AWindowInAHiddenParentPaintsOnceTheParentShows)
{
    HWND page = makeChild(top, 1, WS_CHILD);
    HWND inside = makeChild(page, 2, WS_CHILD | WS_VISIBLE);
    InvalidateRect(inside, nullptr, TRUE);
    // Each pump has to return although a paint is still pending that cannot be delivered yet.
    for (int i = 0; i < 3; ++i)
        tubrix_test::pump();
    EXPECT_TRUE(receivedOf(inside, WM_PAINT).empty());
    ShowWindow(page, SW_SHOW);
    tubrix_test::pump();
    EXPECT_EQ(receivedOf(inside, WM_PAINT).size(), 1u);
    EXPECT_EQ(receivedOf(page, WM_PAINT).size(), 1u);
}

TEST_F(MessageLoop, RedrawWindowOfNoWindowRepaintsEveryWindowNow)
{
    HWND other = makeTop();
    HWND child = makeChild(top, 1);
    tubrix_test::pump();
    received().clear();
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    // No pump comes between the call and these checks, so RDW_UPDATENOW alone must have delivered
    // the paints, to the child as well as to both top-level windows.
    for (HWND h : {top, other, child}) {
        EXPECT_EQ(receivedOf(h, WM_PAINT).size(), 1u);
        EXPECT_EQ(receivedOf(h, WM_ERASEBKGND).size(), 1u);
    }
}

TEST_F(MessageLoop, AWindowDrawsOutsidePaintThroughGetDC)
{
    tubrix_test::pump();
    HDC dc = GetDC(top);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), top);
    QPainter* painter = tubrix_platform::painterOfDC(dc);
    ASSERT_NE(painter, nullptr);
    painter->fillRect(QRect(10, 10, 20, 20), Qt::blue);
    ReleaseDC(top, dc);
    EXPECT_FALSE(tubrix_test::needsPaint(top));  // drawn without a paint message
    QImage shown = tubrix_test::pixels(top);
    EXPECT_EQ(shown.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(240, 240, 240));
    // The lookup works only while the DC is held; once released, the handle no longer leads to the
    // window.
    EXPECT_EQ(WindowFromDC(dc), nullptr);
    EXPECT_EQ(WindowFromDC(GetDC(nullptr)), nullptr);
}

TEST_F(MessageLoop, GetMessageEndsOnQuitAfterTheFrameIsClosed)
{
    setHandler([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == top && m == WM_DESTROY) {
            PostQuitMessage(3);
            return 0;
        }
        return std::nullopt;
    });
    // The close goes through default processing, which destroys the window; WM_DESTROY then posts
    // the quit with code 3, and GetMessageA returns 0 for it, ending the loop.
    PostMessageA(top, WM_CLOSE, 0, 0);
    MSG msg;
    int dispatched = 0;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_GE(dispatched, 1);
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(MessageLoop, PeekMessageLooksWithoutWaitingAndLeavesOnRequest)
{
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    PostMessageA(top, WM_USER + 5, 1, 2);
    // PM_NOREMOVE leaves the message queued, so the next peek finds the same one and takes it, and
    // the last finds nothing.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5u);
    EXPECT_EQ(msg.hwnd, top);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoop, SubclassingKeepsThePreviousProcedureCallable)
{
    // Only a lambda without captures converts to a WNDPROC, so its state lives in statics. The
    // counter is reset because a static keeps its value if the test runs again in the same
    // process.
    static WNDPROC saved = nullptr;
    static int subclassCalls = 0;
    subclassCalls = 0;
    auto subclass = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER + 9) {
            ++subclassCalls;
            return 42;
        }
        return CallWindowProcA(saved, h, m, w, l);
    };
    saved = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(static_cast<WNDPROC>(subclass))));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(SendMessageA(top, WM_USER + 9, 0, 0), 42);
    SendMessageA(top, WM_USER + 8, 0, 0);
    EXPECT_EQ(subclassCalls, 1);
    EXPECT_EQ(receivedOf(top, WM_USER + 8).size(), 1u);  // passed on to the saved procedure
    SetWindowLongPtrA(top, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrA(top, GWLP_USERDATA), 1234);
}

}  // namespace

namespace {

TEST_F(MessageLoop, AModalLoopKeepsEveryWindowsMessagesPaintsAndTimersGoing)
{
    HWND other = makeTop();
    tubrix_test::pump();
    received().clear();
    SetTimer(other, 1, 450, nullptr);
    tubrix_platform::advanceVirtualClock(450);
    PostMessageA(top, WM_USER, 0, 0);
    InvalidateRect(other, nullptr, FALSE);
    bool quitSeen = false;
    setHandler([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == other && m == WM_TIMER)
            PostQuitMessage(5);  // a quit inside a modal loop ends it and stays for the outer loop
        return std::nullopt;
    });
    // The condition never becomes true, so only the quit posted by the timer can end the loop, and
    // false reports that. The timer comes after the posted message and the paint, so both are
    // delivered before it.
    bool ended = tubrix_platform::runModalLoop([&] { return quitSeen; });
    EXPECT_FALSE(ended);
    EXPECT_EQ(receivedOf(top, WM_USER).size(), 1u);
    EXPECT_EQ(receivedOf(other, WM_PAINT).size(), 1u);
    EXPECT_EQ(receivedOf(other, WM_TIMER).size(), 1u);
    MSG msg;
    // The quit is still there for the outer loop, with its code 5 intact.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 5u);
}

}  // namespace

namespace {
// Counts the paint events Qt sends to a widget; returning false from the filter lets the widget
// handle them as usual.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
}  // namespace

// A window wholly covered by a sibling is not painted again when the one on
// top repaints (a stack of joint windows repaints only the one in front).
TEST_F(MessageLoop, AWindowCoveredByASiblingIsNotRepaintedWithIt)
{
    HWND first = makeChild(top, 1, WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 160});
    HWND second = makeChild(top, 2, WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 160});
    tubrix_test::pump();
    tubrix_platform::Window* parent = tubrix_platform::findWindow(top);
    ASSERT_TRUE(parent && parent->widget);
    // Whichever the stack has in front covers the other wholly.
    QWidget* front = parent->widget->childAt(100, 80);
    ASSERT_NE(front, nullptr);
    // The point 100, 80 lies inside both children, which share one rectangle, so the widget found
    // there is the one in front and the other is wholly hidden.
    HWND above = tubrix_platform::findWindow(first)->widget == front ? first : second;
    HWND below = above == first ? second : first;
    QWidget* covered = tubrix_platform::findWindow(below)->widget;
    PaintCounter coveredPaints, frontPaints;
    // Installed after the first pump, so the initial paints of both windows are not counted.
    covered->installEventFilter(&coveredPaints);
    front->installEventFilter(&frontPaints);
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(above, nullptr, TRUE);
        UpdateWindow(above);
        parent->widget->grab();  // Qt draws the window and what it holds
    }
    // A lower bound, since Qt may paint the front window more than once a round; the covered one
    // must stay at exactly zero.
    EXPECT_GE(frontPaints.paints, 3);
    EXPECT_EQ(coveredPaints.paints, 0);
    // What the front window shows is its own picture, edge to edge.
    QImage shown = tubrix_test::pixels(above);
    EXPECT_EQ(shown.pixelColor(5, 5), shown.pixelColor(150, 100));
    covered->removeEventFilter(&coveredPaints);
    front->removeEventFilter(&frontPaints);
}
