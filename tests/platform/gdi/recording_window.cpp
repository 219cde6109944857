/*
 * Logs every message its window class receives, then lets a test's handler answer before the
 * default procedure does. The log and the handler are shared by all recorder windows, so
 * registerRecorder must run first in a test to empty both and register the class.
 */
#include "recording_window.h"

#include <algorithm>

namespace layer_test {

namespace {
Handler& handler()
{
    // Created on first use, so it is ready whatever the order of static initialisation.
    static Handler h;
    return h;
}

LRESULT recorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logging comes first, so messages the handler answers are recorded too.
    received().push_back(Received{hwnd, message, wParam, lParam});
    if (handler())
        if (auto r = handler()(hwnd, message, wParam, lParam))
            return *r;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
}  // namespace

std::vector<Received>& received()
{
    static std::vector<Received> list;
    return list;
}

void setHandler(Handler h) { handler() = std::move(h); }

void registerRecorder()
{
    received().clear();
    handler() = {};
    WNDCLASSA wc{};
    wc.lpfnWndProc = recorderProc;
    // Win32 takes a system colour as a brush when one is added to its index.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "recorder";
    RegisterClassA(&wc);
}

HWND makeTop(DWORD style, int width, int height)
{
    return CreateWindowExA(0, "recorder", "top", style, 20, 20, width, height, nullptr, nullptr, nullptr, nullptr);
}

HWND makeChild(HWND parent, int id, DWORD style, RECT r, const char* className, const char* text)
{
    // Edges become a size here: 10 to 110 gives a width of 100.
    return CreateWindowExA(0, className, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

std::vector<Received> receivedOf(HWND hwnd, UINT message)
{
    std::vector<Received> out;
    std::copy_if(received().begin(), received().end(), std::back_inserter(out),
                 [&](const Received& r) { return r.hwnd == hwnd && r.message == message; });
    return out;
}

std::vector<UINT> messagesOf(HWND hwnd)
{
    std::vector<UINT> out;
    for (const Received& r : received())
        if (r.hwnd == hwnd)
            out.push_back(r.message);
    return out;
}

}  // namespace layer_test
