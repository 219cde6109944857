// A message box as the user sees it (no script): its owner, or without one
// the active window, is disabled while it is up, every other window is kept
// from input, it stays in front of its owner, and it is wide enough for its
// caption.
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/gdi/recording_window.h"
#include "platform/window/internal_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace layer_test;

namespace {

constexpr UINT LOOK = WM_USER + 77;

struct Seen {
    bool shown = false;
    bool ownerEnabled = true;
    bool appModal = false;
    QWindow* transientParent = nullptr;
    int width = 0;
    int captionWidth = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class ShownMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        frame = makeTop();
        ShowWindow(frame, SW_SHOW);
        SetActiveWindow(frame);
        tubrix_platform::setModalHook({});  // the box itself, not a script
    }
    void TearDown() override { tubrix_test::installFailingModalHook(); }

    // Shows the box; while its loop runs, a posted message looks at it and
    // presses its first button.
    Seen show(HWND owner, const char* caption, const char* text, UINT flags, int* result)
    {
        Seen seen;
        setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != LOOK)
                return std::nullopt;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return 0;
            seen.shown = true;
            seen.ownerEnabled = IsWindowEnabled(frame) != FALSE;
            seen.appModal = box->windowModality() == Qt::ApplicationModal;
            seen.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            seen.width = box->width();
            seen.captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            seen.icon = box->icon();
            box->buttons().front()->click();
            return 0;
        });
        PostMessageA(frame, LOOK, 0, 0);
        *result = MessageBoxA(owner, text, caption, flags);
        setHandler({});
        return seen;
    }
    QWindow* frameWindowHandle() const { return tubrix_platform::findWindow(frame)->widget->windowHandle(); }

    HWND frame = nullptr;
};

TEST_F(ShownMessageBoxes, TheOwnerIsDisabledWhileTheBoxIsUpAndTheBoxStaysInFrontOfIt)
{
    HWND child = makeChild(frame, 5);
    int result = 0;
    const Seen seen = show(child, "Error", "File open failed", MB_OK | MB_ICONINFORMATION, &result);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.ownerEnabled);  // the child's top-level window
    EXPECT_TRUE(seen.appModal);
    EXPECT_EQ(seen.transientParent, frameWindowHandle());
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(frame));
}

// Each box shows the icon its style asks for, and none without one.
TEST_F(ShownMessageBoxes, TheIconIsTheOneTheStyleAsksFor)
{
    const std::pair<UINT, QMessageBox::Icon> rows[] = {
        {MB_ICONINFORMATION, QMessageBox::Information}, {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONWARNING, QMessageBox::Warning},         {MB_ICONHAND, QMessageBox::Critical},
        {0, QMessageBox::NoIcon},
    };
    for (const auto& [style, icon] : rows) {
        int result = 0;
        const Seen seen = show(frame, "Error", "File open failed", MB_OK | style, &result);
        ASSERT_TRUE(seen.shown) << style;
        EXPECT_EQ(seen.icon, icon) << style;
    }
}

TEST_F(ShownMessageBoxes, ABoxWithoutAnOwnerBelongsToTheActiveWindow)
{
    int result = 0;
    const Seen seen = show(nullptr, "failed", "createChildDlg", MB_OK, &result);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_TRUE(seen.appModal);
    EXPECT_EQ(seen.transientParent, frameWindowHandle());
    EXPECT_TRUE(IsWindowEnabled(frame));
}

TEST_F(ShownMessageBoxes, TheBoxIsWideEnoughForItsCaption)
{
    for (const char* caption : {"failed", "Warning: Settings have changed", "A caption far longer than its text ever is"}) {
        int result = 0;
        const Seen seen = show(frame, caption, "x", MB_OK, &result);
        ASSERT_TRUE(seen.shown) << caption;
        EXPECT_GE(seen.width, seen.captionWidth + 100) << caption;
    }
}

}  // namespace
