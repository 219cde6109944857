// Sending, posting, the message loop and modal loops. Posted and input
// messages share one FIFO queue; WM_PAINT is made only when the queue is
// empty and some window has an update region, WM_TIMER only after that.
#include "platform/window/internal_window.h"
#include "platform/window/internal_input_hold.h"
#include "platform/window/internal_timers.h"
#include "platform/window/window_reclaim.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>

namespace tubrix_platform {

namespace {
struct Queue {
    std::deque<MSG> messages;
    bool quit = false;
    int quitCode = 0;
    int depth = 0;  // window procedures on the stack
    DWORD lastMessageTime = 0;
    std::function<void()> idleWait;
};
Queue& queue()
{
    static Queue q;
    return q;
}

// A range of 0 to 0 lets all messages through; otherwise both ends are included.
bool inRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

bool matchesWindow(HWND messageWindow, HWND filter)
{
    if (!filter)
        return true;
    return messageWindow == filter || IsChild(filter, messageWindow);
}

// A message stamped for every post and every paint made: asking the window
// system for the pointer each time would cost a round trip to the X server.
void stamp(MSG& m)
{
    m.time = static_cast<DWORD>(currentTimeMs());
    m.pt = lastCursor();
    queue().lastMessageTime = m.time;
}

// Lets Qt deliver what the window system has for us, without waiting.
void processQtEvents()
{
    if (!QCoreApplication::instance())
        return;
    releaseHeldInput();
    QtProcessingScope scope;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Under the virtual clock this does not sleep: the idle handler runs if there is one, otherwise
// time jumps to the next timer. At 100 ms with a timer due at 350, the clock moves by 250 and the
// timer is ready on the next turn.
void waitForEvents()
{
    if (!QCoreApplication::instance())
        return;
    if (virtualClock()) {
        if (queue().idleWait) {
            queue().idleWait();
            return;
        }
        std::uint64_t due = 0;
        // A timer already due must not reach the subtraction, which is unsigned and would wrap to
        // a huge step.
        if (nextTimerDue(due) && due > currentTimeMs())
            advanceVirtualClock(due - currentTimeMs());
        processQtEvents();
        return;
    }
    // The layer's timers are unknown to Qt, so this one exists only to end the wait in time for
    // the next of them. With no timer pending it is not started.
    QTimer wake;
    std::uint64_t due = 0;
    if (nextTimerDue(due)) {
        std::uint64_t now = currentTimeMs();
        wake.setSingleShot(true);
        // An overdue timer gives a wait of 0, and a very long one is cut to the int range. Waking
        // early does no harm, as the callers' loops check and wait again.
        wake.start(static_cast<int>(due > now ? std::min<std::uint64_t>(due - now, 0x7FFFFFFF) : 0));
    }
    releaseHeldInput();
    QtProcessingScope scope;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
}  // namespace

int dispatchDepth() { return queue().depth; }

// Window procedures are called through here by both SendMessageA and DispatchMessageA, so the
// depth counts nested calls.
LRESULT callProcedure(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    // The depth is restored however the procedure leaves (a computation
    // stopped by the user leaves by an exception).
    struct Depth {
        Queue& q;
        explicit Depth(Queue& queue) : q(queue) { ++q.depth; }
        ~Depth() { --q.depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    LRESULT r = 0;
    {
        Depth depth(queue());
        r = proc(hwnd, message, wParam, lParam);
    }
    // Objects are reclaimed only when no procedure is left on the stack, since an outer one may
    // still be using its window. If a procedure sends a message, the inner call ends at depth 1
    // and reclaims nothing; the outer one ends at 0 and does. The block above must close first so
    // that the count has dropped.
    if (queue().depth == 0)
        reclaimWindowObjects();
    return r;
}

namespace {
bool isInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}
}  // namespace

// Both posted and input messages enter the queue here.
void postInput(const MSG& msg)
{
    MSG m = msg;
    stamp(m);
    // Records the modifiers at the time of posting. takeReadyMessage hands them on when the
    // message is removed, so Ctrl released in the meantime still counts for its key press.
    if (isInput(m.message) && !m.lKeys)
        m.lKeys = modifierKeysNow();
    queue().messages.push_back(m);
}

void clearQueue()
{
    Queue& q = queue();
    q.messages.clear();
    q.quit = false;
    q.quitCode = 0;
}

void setIdleWaitHandler(std::function<void()> handler) { queue().idleWait = std::move(handler); }

// Tries the queue, then quit, then paint, then timers. Queued messages that fail the filter stay
// where they are, in order, and do not hold back the later sources.
bool takeReadyMessage(MSG& msg, HWND filterWindow, UINT filterMin, UINT filterMax, bool remove)
{
    Queue& q = queue();
    for (auto it = q.messages.begin(); it != q.messages.end();) {
        if (it->hwnd && !findWindow(it->hwnd)) {
            it = q.messages.erase(it);  // its window died meanwhile
            continue;
        }
        if (matchesWindow(it->hwnd, filterWindow) && inRange(it->message, filterMin, filterMax)) {
            msg = *it;
            if (remove) {
                // The keys are read from the copy, as the erase ends the life of the queued
                // message.
                q.messages.erase(it);
                enterMessageKeys(msg.lKeys);
            }
            return true;
        }
        ++it;
    }
    // Quit is a flag and not a queue entry, so matching messages already queued come out first.
    // Neither the window nor the range filter applies to it.
    if (q.quit) {
        msg = MSG{};
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(q.quitCode);
        stamp(msg);
        if (remove)
            q.quit = false;
        return true;
    }
    if (inRange(WM_PAINT, filterMin, filterMax)) {
        const HWND h = firstWindowWithPaintDue(
            [filterWindow](Window& w) { return windowNeedsPaint(w) && matchesWindow(w.handle, filterWindow); });
        if (h) {
            msg = MSG{};
            msg.hwnd = h;
            msg.message = WM_PAINT;
            stamp(msg);
            return true;  // stays due until the window validates
        }
    }
    // With remove false the timer stays due and is found again by the next call.
    if (inRange(WM_TIMER, filterMin, filterMax) && takeDueTimer(msg, filterWindow, remove)) {
        stamp(msg);
        return true;
    }
    return false;
}

// Returns true once done() holds and false if WM_QUIT ended the loop. A filter that returns true
// has used up the message, which is then neither translated nor dispatched.
bool runModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& filter)
{
    MSG m{};
    while (!done()) {
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                // The quit was taken off by the peek, so it is raised again for the outer loop,
                // which would otherwise keep running.
                PostQuitMessage(static_cast<int>(m.wParam));
                return false;
            }
            if (filter && filter(m))
                continue;
            TranslateMessage(&m);
            DispatchMessageA(&m);
            continue;
        }
        // Fetching messages also lets Qt deliver events, which may have fulfilled done(). Without
        // this second test the loop could sleep although its work is over.
        if (done())
            break;
        waitForEvents();
    }
    return true;
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

// Calls the procedure at once, ahead of anything queued, and returns its result. A window that no
// longer exists gives 0.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return 0;
    return callProcedure(w->proc, hwnd, message, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !findWindow(hwnd))
        return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    postInput(m);
    return TRUE;
}

// Only raises the flag; a second call before the quit is taken replaces the exit code.
void PostQuitMessage(int exitCode)
{
    queue().quit = true;
    queue().quitCode = exitCode;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    safePoint();
    // Qt's events come first, so that input which has just arrived can be found by this same call.
    processQtEvents();
    return takeReadyMessage(*msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// A null msg gives -1, which a loop testing only for nonzero takes as a message. WM_QUIT gives
// FALSE.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    for (;;) {
        safePoint();
        processQtEvents();
        if (takeReadyMessage(*msg, hwnd, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        waitForEvents();
    }
}

BOOL WaitMessage()
{
    MSG m{};
    // Only looks without removing, so the waiting message is still there for the next GetMessageA.
    if (!takeReadyMessage(m, nullptr, 0, 0, false))
        waitForEvents();
    return TRUE;
}

namespace {
// A character already stored in the message wins over the table below. Otherwise it is worked out
// from the key, and 0 means that the key makes none.
DWORD characterOfKey(const MSG& m)
{
    if (m.lPrivate)
        return m.lPrivate;
    int vk = static_cast<int>(m.wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Control goes before shift: Ctrl+C gives 67 - 65 + 1 = 3 with or without shift. Without
        // control, C gives 99, or 67 with shift.
        if (control)
            return static_cast<DWORD>(vk - 'A' + 1);
        return static_cast<DWORD>(shift ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9' && !control)
        return static_cast<DWORD>(vk);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: return 0;
    }
}
}  // namespace

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    DWORD c = characterOfKey(*msg);
    if (!c)
        return FALSE;
    // Time, position and modifiers are copied from the key press instead of being stamped anew, so
    // the character is taken with the same key state.
    MSG m{};
    m.hwnd = msg->hwnd;
    m.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    m.wParam = c;
    m.lParam = msg->lParam;
    m.time = msg->time;
    m.pt = msg->pt;
    m.lKeys = msg->lKeys;
    // The character comes before any later input, as it belongs to this key press.
    queue().messages.push_front(m);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer with its own callback skips the window procedure, so it also works for timers set
    // without a window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    // The window may have been destroyed since the message was taken from the queue.
    Window* w = findWindow(msg->hwnd);
    if (!w)
        return 0;
    return callProcedure(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return queue().lastMessageTime; }
