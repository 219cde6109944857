// A dialog procedure that records what it is sent, for the dialog tests.
#pragma once

#include "platform/testing/harness.h"
#include "platform/win.h"

#include <functional>
#include <vector>

namespace dialog_test {

struct Seen {
    HWND dialog;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One recorder at a time: the procedure is a plain function.
struct Recorder {
    std::vector<Seen> seen;
    INT_PTR initResult = TRUE;
    // Answers a message before the recording default (return true: handled).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, INT_PTR&)> answer;

    static Recorder*& current()
    {
        static Recorder* r = nullptr;
        return r;
    }
    Recorder() { current() = this; }
    ~Recorder() { current() = nullptr; }

    static INT_PTR proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Recorder* r = current();
        if (!r)
            return FALSE;
        r->seen.push_back({dialog, message, wParam, lParam});
        INT_PTR result = FALSE;
        if (r->answer && r->answer(dialog, message, wParam, lParam, result))
            return result;
        return message == WM_INITDIALOG ? r->initResult : FALSE;
    }

    // WM_COMMAND notifications seen, as (id, code) pairs.
    std::vector<std::pair<int, int>> commands() const
    {
        std::vector<std::pair<int, int>> out;
        for (const Seen& s : seen)
            if (s.message == WM_COMMAND)
                out.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
        return out;
    }
    void clear() { seen.clear(); }
};

// Runs what is queued (posted and input messages, paints) until nothing is left.
inline void drainQueue() { tubrix_test::pump(); }

inline RECT rectInParent(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, GetParent(control), corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

inline std::string textOf(HWND window)
{
    char buffer[300];
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

inline std::string classOf(HWND window)
{
    char buffer[64];
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
}

}  // namespace dialog_test
