// The common-control classes: each window's Qt control is made by the class's
// makeWidget and kept in an adapter; the class procedure hands the control's
// messages to it and everything else to DefWindowProcA.
#include "platform/window/internal_mdi.h"
#include "platform/window/internal_menu_windows.h"
#include "platform/controls/internal_statusbar_control.h"
#include "platform/controls/internal_tab_control.h"
#include "platform/controls/internal_toolbar_control.h"
#include "platform/controls/internal_trackbar_control.h"
#include "platform/controls/internal_updown_control.h"
#include "platform/window/internal_window.h"
#include "platform/window/predefined_classes.h"
#include "platform/win_commctrl.h"
#include "platform/win_shell.h"

#include <QFont>

namespace tubrix_platform {

namespace {
using namespace shellarea;

// Ties one Qt control to its window. The QPointer turns null once Qt deletes the control, which is
// why controlProc tests it as well as the adapter.
template <class Control>
struct ControlAdapter : WindowAdapter {
    QPointer<Control> control;
    bool takesFocusOnClick() const override { return focusOnClick; }
    QWidget* focusWidget() override { return control; }
    // Also decides whether controlProc replays keys to the control, so focus on a click and
    // keyboard handling are switched on together.
    bool focusOnClick = false;
};

// Sends to the window's parent as it is when the control speaks.
ControlLink linkFor(const Window& w)
{
    ControlLink link;
    link.self = w.handle;
    link.id = static_cast<UINT_PTR>(w.id);
    HWND self = w.handle;
    // Captures the handle rather than the Window reference, since the link is kept after this call
    // returns. A window that is no longer found, or has no parent, makes the send yield 0.
    link.toParent = [self](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        Window* me = findWindow(self);
        return me && me->parent ? SendMessageA(me->parent, message, wParam, lParam) : 0;
    };
    return link;
}

QSize clientSizeOf(HWND hwnd)
{
    // Starts at zero, so a call that does not fill the rectangle gives a size of 0 by 0.
    RECT r{};
    GetClientRect(hwnd, &r);
    return QSize(r.right - r.left, r.bottom - r.top);
}

// Each control type gets its own instance of this procedure. Keys and fonts are dealt with here
// and still go on to DefWindowProcA; other messages are offered to the control and stop here only
// if it claims them. Without an adapter or a live control, everything takes the default route.
template <class Control>
LRESULT controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* adapter = adapterOf<ControlAdapter<Control>>(hwnd);
    if (adapter && adapter->control) {
        // Keys never reach the control's message method. A control that takes no focus on a click
        // gets no replay either.
        if (message == WM_KEYDOWN || message == WM_KEYUP) {
            // Keys come back from the queue to the Qt control that handles them.
            if (adapter->focusOnClick)
                replayKey(adapter->control, static_cast<int>(wParam), 0, message == WM_KEYDOWN);
        } else if (message == WM_SETFONT) {
            QFont font;
            // With no resolver set, or a handle it cannot resolve, the control keeps the font it
            // has.
            if (fontResolver() && fontResolver()(reinterpret_cast<HFONT>(wParam), font))
                adapter->control->setFont(font);
        } else {
            // The control has to set this flag, because the result alone cannot tell an unhandled
            // message from one answered with 0.
            bool handled = false;
            LRESULT result = adapter->control->message(message, wParam, lParam, handled);
            if (handled)
                return result;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Hands the adapter over to the window, where controlProc later finds it, and returns the control
// in its own type so that the makers can still set its callbacks.
template <class Control>
Control* attach(Window& w, Control* control, bool focusOnClick)
{
    auto adapter = std::make_unique<ControlAdapter<Control>>();
    adapter->control = control;
    adapter->focusOnClick = focusOnClick;
    // Set after construction, so a control cannot reach its parent through this link from within
    // its constructor.
    control->link = linkFor(w);
    w.adapter = std::move(adapter);
    return control;
}

QWidget* makeToolbar(Window& w, QWidget* parent)
{
    auto* toolbar = attach(w, new ToolbarControl((w.style & TBSTYLE_TOOLTIPS) != 0, parent), false);
    HWND self = w.handle;
    toolbar->placeSelf = [self](int x, int y, int cx, int cy) { MoveWindow(self, x, y, cx, cy, TRUE); };
    // The parent is asked for on each call, so the size is that of the current parent, not of the
    // one at creation.
    toolbar->parentClientSize = [self] { return clientSizeOf(GetParent(self)); };
    return toolbar;
}

QWidget* makeStatusBar(Window& w, QWidget* parent)
{
    auto* bar = attach(w, new StatusBarControl((w.style & SBARS_SIZEGRIP) != 0, parent), false);
    HWND self = w.handle;
    // Moves by handle through MoveWindow, so the bar changes its place as a window and not just as
    // a Qt widget.
    bar->placeSelf = [self](int x, int y, int cx, int cy) { MoveWindow(self, x, y, cx, cy, TRUE); };
    bar->parentClientSize = [self] { return clientSizeOf(GetParent(self)); };
    return bar;
}

QWidget* makeTab(Window& w, QWidget* parent)
{
    return attach(w, new TabControl((w.style & TCS_BUTTONS) != 0, parent), false);
}

QWidget* makeTrackbar(Window& w, QWidget* parent)
{
    // True here lets a click give the trackbar the focus and makes controlProc replay its keys.
    auto* trackbar = attach(w, new TrackbarControl((w.style & TBS_VERT) != 0, parent), true);
    HWND self = w.handle;
    // The buddy's handle arrives with each call, so nothing is captured and the same function
    // serves whichever window is passed.
    trackbar->placeWindow = [](HWND buddy, int x, int y, int cx, int cy) { MoveWindow(buddy, x, y, cx, cy, TRUE); };
    trackbar->windowSize = [](HWND buddy) {
        RECT r{};
        GetWindowRect(buddy, &r);
        return QSize(r.right - r.left, r.bottom - r.top);
    };
    // Turns the window's stored edges into position and size: left 10 and right 110 give x 10 and
    // width 100. A window that is no longer found gives an empty rectangle.
    trackbar->ownRect = [self] {
        Window* me = findWindow(self);
        return me ? QRect(me->rect.left, me->rect.top, me->rect.right - me->rect.left, me->rect.bottom - me->rect.top)
                  : QRect();
    };
    return trackbar;
}

QWidget* makeUpDown(Window& w, QWidget* parent)
{
    // Passes the whole style on instead of one tested bit. With false for focus, its keys are left
    // to DefWindowProcA.
    return attach(w, new UpDownControl(w.style, parent), false);
}

void registerControl(const char* name, WNDPROC proc, std::function<QWidget*(Window&, QWidget*)> make)
{
    WindowClass cls;
    cls.name = name;
    cls.proc = proc;
    cls.predefined = true;
    // A class background may be a system colour index plus one; the added one keeps index 0
    // distinct from a null brush.
    cls.background = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
    cls.makeWidget = std::move(make);
    registerPredefinedClass(std::move(cls));
}
}  // namespace

void registerShellControlClasses()
{
    // A top-level window created with a menu shows it as its menu bar.
    // WS_EX_ACCEPTFILES is DragAcceptFiles from the start.
    addWindowCreatedHook([](Window& w) {
        // Only a window without a parent qualifies: for a child window the menu argument of
        // creation carries the control id.
        if (!w.parent && w.menu)
            attachWindowMenu(w.handle);
        if (w.exStyle & WS_EX_ACCEPTFILES)
            DragAcceptFiles(w.handle, TRUE);
    });
    // Activating an MDI child (a click, SetActiveWindow, BringWindowToTop)
    // goes through its client, which sends the WM_MDIACTIVATE pair; the core
    // then restacks it as usual.
    childActivationHook() = [](HWND child) {
        // A window with no MDI client is left alone here.
        if (HWND client = mdiClientOfChild(child))
            activateChild(client, child);
        return false;
    };

    // The control type given to controlProc must be the one the maker passes to attach, because
    // the procedure looks up its adapter as ControlAdapter of that type.
    registerControl(TOOLBARCLASSNAMEA, &controlProc<ToolbarControl>, makeToolbar);
    registerControl(STATUSCLASSNAMEA, &controlProc<StatusBarControl>, makeStatusBar);
    registerControl(WC_TABCONTROLA, &controlProc<TabControl>, makeTab);
    registerControl(TRACKBAR_CLASSA, &controlProc<TrackbarControl>, makeTrackbar);
    registerControl(UPDOWN_CLASSA, &controlProc<UpDownControl>, makeUpDown);
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id)
{
    RECT client{};
    GetClientRect(parent, &client);
    int height = shellarea::StatusBarControl::dockedHeight();
    // Sits along the bottom edge at full width: in a client area of 300 by 200, a height of 20
    // gives y 180 and width 300. The id travels in the menu argument, and the style goes through
    // unchanged, so WS_CHILD has to come from the caller.
    HWND bar = CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, static_cast<DWORD>(style), 0, client.bottom - height,
                               client.right, height, parent,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    // The 0 addresses the first part of the bar. A null text sends nothing.
    if (bar && text)
        SendMessageA(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return bar;
}

HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int position)
{
    HWND control = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, style, x, y, cx, cy, parent,
                                   reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), instance, nullptr);
    if (!control)
        return nullptr;
    // The buddy and the range go in before the position, so that the position meets a control that
    // already has its limits.
    SendMessageA(control, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    // The upper limit goes in the low word and the lower limit in the high word, so 100 and 0 pack
    // to 0x00000064. Each value keeps only 16 bits, with -5 travelling as 0xFFFB, so limits and
    // position have to fit a signed 16-bit range.
    SendMessageA(control, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    SendMessageA(control, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(position), 0));
    return control;
}
