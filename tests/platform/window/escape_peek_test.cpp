// A long computation's look for Esc: the Esc is seen, nothing reaches a
// window meanwhile, and the input that came with it waits for the message
// loop and arrives in order; a procedure left by an exception (a stopped
// computation) leaves the layer's dispatch depth whole.
#include "platform/window/internal_window.h"

#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class EscapePeek : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        top = makeTop();
        edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, top, nullptr,
                               nullptr, nullptr);
        tubrix_test::focus(edit);
        received().clear();
    }
    HWND top = nullptr;
    HWND edit = nullptr;
};

TEST_F(EscapePeek, EscIsSeenWhileTheInputAroundItWaitsForTheLoopInOrder)
{
    EXPECT_FALSE(PeekEscapeKey()) << "nothing pressed";
    tubrix_test::windowSystemKey(edit, 'A');
    // A click activates its window at once when Qt delivers it.
    tubrix_test::windowSystemClick(top, 300, 200);
    tubrix_test::windowSystemKey(top, VK_ESCAPE);
    tubrix_test::windowSystemKey(edit, 'B');
    EXPECT_TRUE(PeekEscapeKey());
    EXPECT_EQ(tubrix_test::text(edit), "") << "a key reached the edit during the computation";
    EXPECT_TRUE(received().empty()) << "a message reached a window during the computation";
    EXPECT_FALSE(PeekEscapeKey()) << "the same Esc seen twice";

    tubrix_test::pump();
    EXPECT_EQ(tubrix_test::text(edit), "ab");
    EXPECT_EQ(receivedOf(top, WM_MOUSEACTIVATE).size(), 1u);
    EXPECT_EQ(receivedOf(top, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(receivedOf(top, WM_KEYDOWN).empty()) << "the Esc that stopped the work is taken";
}

TEST_F(EscapePeek, AProcedureLeftByAnExceptionLeavesTheDispatchDepthWhole)
{
    struct Stop {};
    setHandler([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            throw Stop{};
        return std::nullopt;
    });
    HWND child = makeChild(top, 7);
    EXPECT_THROW(SendMessageA(top, WM_USER, 0, 0), Stop);
    setHandler(nullptr);
    EXPECT_EQ(tubrix_platform::dispatchDepth(), 0);
    // Windows destroyed afterwards are reclaimed as usual.
    DestroyWindow(child);
    tubrix_test::pump();
    EXPECT_FALSE(IsWindow(child));
}

}  // namespace
