/*
 * Runs one window class through registration, creation, lookup and destruction, checking that a
 * parent takes its child along and that a dead handle answers 0.
 */
#include "platform/internal_window.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> seen;

// Logs each message and leaves its handling to DefWindowProcA, which also stores the title that
// GetWindowTextA reads back.
LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.push_back(message);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(WindowCore, CreateSendDestroy)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = "smoke";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND top = CreateWindowExA(0, "smoke", "title", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(top));
    char buf[16];
    GetWindowTextA(top, buf, sizeof buf);
    EXPECT_STREQ(buf, "title");
    // For a WS_CHILD window the menu argument holds the control id, which is how GetDlgItem finds
    // it by 7.
    HWND child = CreateWindowExA(0, "smoke", "", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, top, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), 0);
    tubrix_platform::unregisterProgramClasses();
}

}  // namespace
