// A window class for the layer's tests: it records every message and lets a
// test answer chosen messages itself.
#pragma once

#include "platform/win.h"

#include <functional>
#include <optional>
#include <vector>

namespace layer_test {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages received since the last clear, in order.
std::vector<Received>& received();
// Answers a message instead of the default procedure when it returns a value.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
void setHandler(Handler handler);
// Registers "recorder" (again after every test's reset) and clears the log.
void registerRecorder();
HWND makeTop(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int width = 400, int height = 300);
HWND makeChild(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE, RECT rect = RECT{10, 10, 110, 60},
               const char* className = "recorder", const char* text = "");
// The messages of one kind that a window received.
std::vector<Received> receivedOf(HWND hwnd, UINT message);
std::vector<UINT> messagesOf(HWND hwnd);

}  // namespace layer_test
