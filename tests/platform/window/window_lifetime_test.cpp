/*
 * Checks how windows are created, destroyed and looked up, and what a handle does once its window
 * is gone. The recorder class logs the messages its windows receive, and setHandler lets a test
 * answer them first, for instance to destroy a window from within its own procedure or to refuse
 * creation. Tests then compare return values, the log and the list of dead windows awaiting
 * reclamation.
 */
#include "platform/window/window_table.h"
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

constexpr UINT WM_DESTROY_ME = WM_USER + 1;

class WindowLifetime : public ::testing::Test {
protected:
    void SetUp() override { registerRecorder(); }
};

TEST_F(WindowLifetime, DestroyedInsideItsOwnProcedureDiesAtOnceAndIsReclaimedAfterTheOutermostCall)
{
    HWND top = makeTop();
    HWND dialog = makeChild(top, 5);
    bool deadInside = false;
    std::size_t objectsLeftInside = 0;
    // The destroying message arrives nested inside another message of the same window.
    setHandler([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h != dialog)
            return std::nullopt;
        // The outer message sends the destroying one, so two calls into this window's procedure
        // are active when DestroyWindow runs.
        if (m == WM_USER + 3)
            return SendMessageA(h, WM_DESTROY_ME, 0, 0);
        if (m == WM_DESTROY_ME) {
            DestroyWindow(h);
            // The handle must stop working at once, even though the procedure is still running:
            // the send returns 0, and the log check at the end confirms that WM_USER + 2 was not
            // delivered.
            deadInside = !IsWindow(h) && SendMessageA(h, WM_USER + 2, 0, 0) == 0;
            objectsLeftInside = tubrix_platform::deadWindows().size();
            // The result has to travel back through both nested calls although the window is
            // already dead; the outer SendMessageA returns this 7.
            return 7;
        }
        return std::nullopt;
    });
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 3, 0, 0), 7);
    EXPECT_TRUE(deadInside);
    EXPECT_EQ(objectsLeftInside, 1u);  // still there while its procedure runs
    // The object is reclaimed by the time the outermost send has returned, not when the inner one
    // does.
    EXPECT_TRUE(tubrix_platform::deadWindows().empty());
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetDlgItem(top, 5), nullptr);
    EXPECT_TRUE(receivedOf(dialog, WM_USER + 2).empty());
    EXPECT_EQ(receivedOf(dialog, WM_DESTROY).size(), 1u);
}

TEST_F(WindowLifetime, StaleHandlesAreHarmlessAndNeverReachANewerWindow)
{
    HWND first = makeTop();
    ASSERT_TRUE(DestroyWindow(first));
    // Creating a window right after destroying another is when a handle value could be reused; the
    // old handle must differ, or the calls below would act on the new window.
    HWND second = makeTop();
    ASSERT_NE(first, second);
    received().clear();
    EXPECT_EQ(SendMessageA(first, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessageA(first, WM_USER, 1, 2));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_EQ(SetTimer(first, 1, 10, nullptr), 0u);
    RECT r{};
    EXPECT_FALSE(GetClientRect(first, &r));
    EXPECT_EQ(SendMessageA(nullptr, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetDlgItem(nullptr, 3), nullptr);
    // Delivers whatever might have been queued, so a misdirected post would show up in the log of
    // `second`.
    tubrix_test::pump();
    EXPECT_TRUE(receivedOf(second, WM_USER).empty());
}

TEST_F(WindowLifetime, DestructionReachesChildrenOwnedWindowsAndTimers)
{
    HWND top = makeTop();
    HWND child = makeChild(top, 1);
    HWND grandChild = makeChild(child, 2);
    HWND owned = CreateWindowExA(0, "recorder", "owned", WS_POPUP, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParent(owned), top);  // owned by the top-level window of the window named
    SetTimer(grandChild, 4, 10, nullptr);
    SetFocus(grandChild);
    received().clear();
    DestroyWindow(top);
    for (HWND h : {top, child, grandChild, owned}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(receivedOf(h, WM_DESTROY).size(), 1u);
    }
    // WM_DESTROY goes to the parent before its children.
    auto order = received();
    // Gives the place in the log of a window's WM_DESTROY. The size checks above establish that
    // each window has exactly one, so the iterators compared below do not point at the end.
    auto at = [&](HWND h) {
        return std::find_if(order.begin(), order.end(), [&](auto& r) { return r.hwnd == h && r.message == WM_DESTROY; });
    };
    EXPECT_LT(at(top), at(child));
    EXPECT_LT(at(child), at(grandChild));
    EXPECT_EQ(GetFocus(), nullptr);
    received().clear();
    // The grandchild's 10 ms timer would fire during these 100 ms if it had outlived its window.
    tubrix_test::advance(100);
    EXPECT_TRUE(received().empty());
}

TEST_F(WindowLifetime, CreateFailsWhenTheWindowRefusesAndForUnknownClasses)
{
    // Answering WM_CREATE with -1 makes CreateWindowExA destroy the new window and return null, so
    // no top-level window may remain.
    setHandler([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE)
            return -1;
        return std::nullopt;
    });
    EXPECT_EQ(makeTop(), nullptr);
    EXPECT_TRUE(tubrix_test::topLevels().empty());
    EXPECT_EQ(CreateWindowExA(0, "no such class", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    // The class exists, but a WS_CHILD window cannot be created without a parent.
    EXPECT_EQ(CreateWindowExA(0, "recorder", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowLifetime, ClassesAreFoundByNameInAnyCaseAndPredefinedOnesByOrdinal)
{
    HWND top = makeTop();
    EXPECT_NE(makeChild(top, 1, WS_CHILD, RECT{0, 0, 5, 5}, "RECORDER"), nullptr);
    EXPECT_NE(makeChild(top, 2, WS_CHILD, RECT{0, 0, 5, 5}, "BUTTON"), nullptr);
    EXPECT_NE(makeChild(top, 3, WS_CHILD, RECT{0, 0, 5, 5}, "static"), nullptr);
    // An ordinal in place of a name selects a predefined class; 0x81 is the edit control, whose
    // registered name is read back below.
    HWND byOrdinal = makeChild(top, 4, WS_CHILD, RECT{0, 0, 5, 5}, MAKEINTRESOURCE(0x81));
    char name[16];
    GetClassNameA(byOrdinal, name, sizeof name);
    EXPECT_STREQ(name, "Edit");
    // Differs from the fixture's "recorder" only in case, so it counts as the same class and
    // registration returns 0.
    WNDCLASSA again{};
    again.lpfnWndProc = DefWindowProcA;
    again.lpszClassName = "Recorder";
    EXPECT_EQ(RegisterClassA(&again), 0);  // already registered
}

}  // namespace
