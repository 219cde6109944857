// Timers and the clock they run on: real time in the program, a virtual clock
// that only the test moves in tests. WM_TIMER is made when a timer is due and
// the loop has nothing else to do, so it is never queued twice.
#include "platform/window/internal_timers.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace tubrix_platform {

namespace {
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    std::uint64_t due;
    TIMERPROC proc;
};
struct Timers {
    std::vector<Timer> list;
    UINT_PTR nextThreadTimerId = 0x7000;
    bool virtualOn = false;
    std::uint64_t virtualNow = 0;
};
Timers& timers()
{
    static Timers t;
    return t;
}

std::uint64_t realNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return static_cast<std::uint64_t>(clock.elapsed());
}
}  // namespace

std::uint64_t currentTimeMs() { return timers().virtualOn ? timers().virtualNow : realNow(); }
void setVirtualClock(bool on)
{
    timers().virtualOn = on;
    timers().virtualNow = 0;
}
bool virtualClock() { return timers().virtualOn; }
void advanceVirtualClock(std::uint64_t ms) { timers().virtualNow += ms; }

bool nextTimerDue(std::uint64_t& due)
{
    bool any = false;
    for (const Timer& t : timers().list) {
        if (t.hwnd && !findWindow(t.hwnd))
            continue;
        if (!any || t.due < due)
            due = t.due;
        any = true;
    }
    return any;
}

void killTimersOf(HWND hwnd)
{
    auto& l = timers().list;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), l.end());
}

void clearTimers() { timers().list.clear(); }

bool takeDueTimer(MSG& msg, HWND filterWindow, bool remove)
{
    std::uint64_t now = currentTimeMs();
    Timer* best = nullptr;
    for (Timer& t : timers().list) {
        if (t.due > now || (t.hwnd && !findWindow(t.hwnd)))
            continue;
        if (filterWindow && t.hwnd != filterWindow && !IsChild(filterWindow, t.hwnd))
            continue;
        if (!best || t.due < best->due)
            best = &t;
    }
    if (!best)
        return false;
    msg = MSG{};
    msg.hwnd = best->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = best->id;
    msg.lParam = reinterpret_cast<LPARAM>(best->proc);
    if (remove)
        best->due = now + best->interval;
    return true;
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (hwnd && !findWindow(hwnd))
        return 0;
    // A period of 0 would be due at every turn of the loop.
    UINT interval = std::max<UINT>(elapseMs, 1);
    Timers& t = timers();
    if (!hwnd) {
        auto it = std::find_if(t.list.begin(), t.list.end(), [&](const Timer& x) { return !x.hwnd && x.id == id; });
        if (id == 0 || it == t.list.end())
            id = ++t.nextThreadTimerId;
    }
    for (Timer& x : t.list) {
        if (x.hwnd == hwnd && x.id == id) {
            // Setting a pending timer again replaces it: it is due one interval from now.
            x.interval = interval;
            x.due = currentTimeMs() + interval;
            x.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    t.list.push_back(Timer{hwnd, id, interval, currentTimeMs() + interval, proc});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& l = timers().list;
    auto it = std::find_if(l.begin(), l.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == l.end())
        return FALSE;
    l.erase(it);
    return TRUE;
}
