// Controls of a tall panel changed or shown while out of view: once brought
// into view, the window shows them as it would had they been in view all
// along (Qt is not asked to paint what lies out of view).
#include "platform/gdi/recording_window.h"
#include "platform/testing/harness.h"
#include "platform/win_combo.h"
#include "platform/win_controls.h"
#include "platform/window/internal_window.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

constexpr int kPanelHeight = 2000;
constexpr int kInView = 40;      // where the controls show
constexpr int kOutOfView = 1540;  // far below the window's 200 pixels

struct Panel {
    HWND top = nullptr, panel = nullptr;
    HWND edit = nullptr, check = nullptr, combo = nullptr, button = nullptr, label = nullptr;
};

// A window of 300 x 200 whose panel, 2000 tall, holds one control of each
// kind at y; the panel is shown at once or left hidden.
Panel makePanel(int y, bool panelShown)
{
    Panel p;
    p.top = makeTop(WS_POPUP | WS_VISIBLE, 300, 200);
    p.panel = makeChild(p.top, 1, WS_CHILD | (panelShown ? WS_VISIBLE : 0), RECT{0, 0, 300, kPanelHeight});
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    p.edit = makeChild(p.panel, 10, shown | WS_BORDER, RECT{10, y, 130, y + 22}, "edit", "before");
    p.check = makeChild(p.panel, 11, shown | BS_AUTOCHECKBOX, RECT{140, y, 280, y + 22}, "button", "reverse");
    p.combo = makeChild(p.panel, 12, shown | CBS_DROPDOWNLIST, RECT{10, y + 30, 130, y + 130}, "combobox");
    p.button = makeChild(p.panel, 13, shown | BS_PUSHBUTTON, RECT{140, y + 30, 280, y + 55}, "button", "Add");
    p.label = makeChild(p.panel, 14, shown | SS_LEFT, RECT{10, y + 70, 280, y + 90}, "static", "before");
    return p;
}

// What the fill of a dialog does to its controls.
void change(const Panel& p)
{
    SetWindowTextA(p.edit, "-4.75");
    SendMessageA(p.check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(p.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("header"));
    SendMessageA(p.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("branch"));
    SendMessageA(p.combo, CB_SETCURSEL, 1, 0);
    EnableWindow(p.button, FALSE);
    SetWindowTextA(p.label, "Rotation");
}

// The top-level window as Qt has painted it for the screen.
QImage onScreen(HWND top)
{
    QWidget* widget = tubrix_platform::findWindow(top)->widget;
    return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

enum class Way { MovedIntoView, ScrolledIntoView, ShownOutOfViewThenScrolled, ChangedInView };

TEST(OutOfViewMarks, ControlsShowAsIfTheyHadBeenInViewAllAlong)
{
    registerRecorder();
    // The reference: the controls in view from the start, changed before the first paint.
    Panel reference = makePanel(kInView, true);
    change(reference);
    tubrix_test::pump();
    const QImage expected = onScreen(reference.top);
    ASSERT_FALSE(expected.isNull());

    struct Case {
        Way way;
        const char* name;
    } cases[] = {{Way::MovedIntoView, "changed out of view, then the panel moved up"},
                 {Way::ScrolledIntoView, "changed out of view, then the panel's children scrolled up"},
                 {Way::ShownOutOfViewThenScrolled, "shown and changed out of view, then scrolled up"},
                 {Way::ChangedInView, "changed in view"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool inView = c.way == Way::ChangedInView;
        Panel p = makePanel(inView ? kInView : kOutOfView, c.way != Way::ShownOutOfViewThenScrolled);
        tubrix_test::pump();  // painted as it stands: the controls with their old content
        if (inView) {
            EXPECT_GT(differingPixels(onScreen(p.top), expected), 0) << "the change shows on screen";
        }
        if (c.way == Way::ShownOutOfViewThenScrolled) {
            ShowWindow(p.panel, SW_SHOW);
            tubrix_test::pump();
        }
        change(p);
        tubrix_test::pump();
        const int up = kInView - kOutOfView;
        if (c.way == Way::MovedIntoView)
            SetWindowPos(p.panel, nullptr, 0, up, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else if (!inView)
            ScrollWindow(p.panel, 0, up, nullptr, nullptr);
        tubrix_test::pump();
        EXPECT_EQ(differingPixels(onScreen(p.top), expected), 0);
        DestroyWindow(p.top);
        tubrix_test::pump();
    }
}

}  // namespace
