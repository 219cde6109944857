// Files dropped on a window through Qt's drop events arrive as WM_DROPFILES.
#include "platform/win.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::vector<std::string>> drops;

// Reads a drop the way the frame does: count, then each path, then finish.
LRESULT dropProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPFILES) {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::string> paths;
        UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char path[MAX_PATH];
            DragQueryFileA(drop, i, path, MAX_PATH);
            paths.push_back(path);
        }
        DragFinish(drop);
        drops.push_back(paths);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class DropWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        drops.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = dropProc;
        wc.lpszClassName = "dropframe";
        ASSERT_NE(RegisterClassA(&wc), 0);
        frame = CreateWindowExA(0, "dropframe", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                nullptr);
        ShowWindow(frame, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(frame); }
    HWND frame = nullptr;
};
}  // namespace

TEST_F(DropWindow, SeveralFilesArriveInOrderOnlyWhileAccepted)
{
    const std::vector<std::string> files = {"/home/a/one.kxj", "/home/a/two words.kxj", "/home/a/three.kxj"};
    tubrix_test::dropFiles(frame, files);
    tubrix_test::pump();
    EXPECT_TRUE(drops.empty());  // not accepted yet

    DragAcceptFiles(frame, TRUE);
    tubrix_test::dropFiles(frame, files);
    EXPECT_TRUE(drops.empty());  // posted, not sent
    tubrix_test::pump();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], files);

    // A drop on a child goes to the nearest window above it that accepts files.
    HWND child = CreateWindowExA(0, "dropframe", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame, nullptr, nullptr,
                                 nullptr);
    tubrix_test::dropFiles(child, {"/home/a/four.kxj"});
    tubrix_test::pump();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1], std::vector<std::string>{"/home/a/four.kxj"});

    DragAcceptFiles(frame, FALSE);
    tubrix_test::dropFiles(frame, files);
    tubrix_test::pump();
    EXPECT_EQ(drops.size(), 2u);

    // WS_EX_ACCEPTFILES accepts from creation on.
    HWND accepting = CreateWindowExA(WS_EX_ACCEPTFILES, "dropframe", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                     nullptr, nullptr, nullptr);
    tubrix_test::dropFiles(accepting, {"/home/a/five.kxj"});
    tubrix_test::pump();
    EXPECT_EQ(drops.size(), 3u);
    DestroyWindow(accepting);
}
