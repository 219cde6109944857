// Visibility and the enabled state.
#include "platform/window/internal_window.h"
#include "platform/window/window_paint.h"
#include "platform/window/window_widget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

using namespace tubrix_platform;

namespace {
void setQtVisible(Window& w, bool visible)
{
    QWidget* wd = w.widget;
    if (!wd)
        return;
    // The former value is put back at the end rather than false, so a call nested in another
    // change of the layer leaves the outer guard standing.
    bool guard = layerChangingQt();
    layerChangingQt() = true;
    if (visible && !w.parent) {
        // An owned window stays above its owner.
        if (Window* o = findWindow(w.owner); o && o->widget) {
            // Asking for the id makes Qt create the native window; before that windowHandle() may
            // be null and the owner could not be set.
            wd->winId();
            o->widget->winId();
            if (wd->windowHandle() && o->widget->windowHandle())
                wd->windowHandle()->setTransientParent(o->widget->windowHandle());
        }
        wd->setWindowTitle(QString::fromUtf8(w.text.c_str()));
    }
    if (visible && !w.parent && w.minimized && !headlessMode())
        wd->showMinimized();
    else
        wd->setVisible(visible);
    layerChangingQt() = guard;
}
}  // namespace

// Returns whether the window's own WS_VISIBLE was set before the call, whatever its parents'
// state. Messages sent on the way may destroy the window, so it is looked up again after each
// before further use.
BOOL ShowWindow(HWND hwnd, int command)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = command != SW_HIDE;
    bool sizeChange = false;
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        // Minimizing a window that is minimized already sends no second WM_SIZE.
        sizeChange = !w->minimized;
        w->minimized = true;
        w->maximized = false;
        w->style |= WS_MINIMIZE;
        w->style &= ~WS_MAXIMIZE;
        break;
    case SW_SHOWMAXIMIZED:
        // Only a window without a parent is maximized; for a child the command merely shows it.
        if (!w->parent) {
            QRect screen(0, 0, 800, 600);
            if (QScreen* s = QGuiApplication::primaryScreen())
                screen = s->availableGeometry();
            // The state is set before SetWindowPos, so code it runs finds the window maximized
            // already.
            w->minimized = false;
            w->maximized = true;
            w->style |= WS_MAXIMIZE;
            w->style &= ~WS_MINIMIZE;
            SetWindowPos(hwnd, nullptr, screen.left(), screen.top(), screen.width(), screen.height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            if (!(w = findWindow(hwnd)))
                return wasVisible;
        }
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (w->minimized || w->maximized) {
            sizeChange = true;
            w->minimized = false;
            w->maximized = false;
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        }
        break;
    default:
        break;
    }
    if (show != static_cast<bool>(wasVisible)) {
        // Sent before WS_VISIBLE changes, so the handler still finds the former state in the
        // style.
        SendMessageA(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = findWindow(hwnd)))
            return wasVisible;
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        setQtVisible(*w, show);
        // Showing makes the window and its descendants due for paint, which brings back those
        // dropped from the paint list while hidden. Hiding instead makes the parent repaint the
        // area uncovered.
        if (show)
            invalidateWhole(*w, true, true);
        else if (Window* p = findWindow(w->parent))
            invalidateWindow(*p, QRegion(w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                                         w->rect.bottom - w->rect.top),
                             true);
    }
    if (sizeChange && (w = findWindow(hwnd))) {
        RECT c = clientRectOf(*w);
        SendMessageA(hwnd, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    }
    // Hiding, minimizing and the commands not listed here leave activation alone, as does showing
    // a child.
    if (show && (command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED ||
                 command == SW_RESTORE || command == SW_SHOWDEFAULT)) {
        if ((w = findWindow(hwnd)) && !w->parent)
            SetActiveWindow(hwnd);
    }
    return wasVisible;
}

// Walks up the parents: one hidden ancestor makes the window invisible, even with its own
// WS_VISIBLE set.
BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    for (; w; w = findWindow(w->parent))
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && w->maximized ? TRUE : FALSE;
}

// Returns whether the window was disabled before, so TRUE does not mean success. When nothing
// changes, no message is sent and the focus stays.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    bool disable = !enable;
    if (disable == static_cast<bool>(wasDisabled))
        return wasDisabled;
    if (disable)
        w->style |= WS_DISABLED;
    else
        w->style &= ~WS_DISABLED;
    if (w->widget) {
        // Lives only for this block, so the widget's updates are restored before any message below
        // runs program code.
        const MarksHeldOutOfView held(w->widget);
        w->widget->setEnabled(!disable);
    }
    // A disabled window that has the keyboard focus gives it up.
    if (disable && GetFocus() == hwnd)
        SetFocus(nullptr);
    // Giving up the focus may have run handlers that destroyed the window.
    if (findWindow(hwnd))
        SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // Qt redraws its own controls when their enabling changes; a window painted by the layer must
    // be invalidated here.
    if ((w = findWindow(hwnd)) && w->paintsThroughLayer)
        invalidateWhole(*w, true, false);
    return wasDisabled;
}

// Looks at the window's own style only; a disabled parent does not count.
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}
