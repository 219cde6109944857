// Creating and destroying windows.
#include "platform/window/internal_focus.h"
#include "platform/window/internal_icons.h"
#include "platform/window/internal_timers.h"
#include "platform/resource_registry.h"
#include "platform/window/window_dc_stub.h"
#include "platform/window/window_reclaim.h"
#include "platform/window/window_table.h"
#include "platform/window/window_widget.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

using namespace tubrix_platform;

namespace {

// Default placement of top-level windows made with CW_USEDEFAULT: a cascade
// on the primary screen, three quarters of its size.
void defaultTopLevelRect(int& x, int& y, int& cx, int& cy, bool defaultPos, bool defaultSize)
{
    // Shared by all calls and stepped only when a default position is used. Offsets run 24, 48 and
    // so on to 192 for the eighth window, and the ninth starts again at 24.
    static int cascade = 0;
    QRect screen(0, 0, 800, 600);
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->availableGeometry();
    if (defaultPos) {
        x = screen.left() + 24 + 24 * (cascade % 8);
        y = screen.top() + 24 + 24 * (cascade % 8);
        ++cascade;
    }
    // Independent of the position: a window may have a fixed place and a default size, or the
    // reverse.
    if (defaultSize) {
        cx = screen.width() * 3 / 4;
        cy = screen.height() * 3 / 4;
    }
}

// Takes the handle out of both lists that can name it. The parent's childById map may still hold
// it, so the map is marked stale instead of being searched here.
void unlink(Window& w)
{
    if (Window* p = findWindowEvenDying(w.parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
        p->childByIdStale = true;
    }
    if (Window* o = findWindowEvenDying(w.owner)) {
        auto& c = o->owned;
        c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
    }
}

// Sends WM_DESTROY on the way down and WM_NCDESTROY on the way up. For a parent P with a child C
// the order is P destroy, C destroy, C ncdestroy, P ncdestroy.
void sendDestroy(HWND hwnd)
{
    Window* w = findWindowEvenDying(hwnd);
    if (!w)
        return;
    w->destroying = true;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    // The handler just called may have changed the window table, so the record is looked up again.
    w = findWindowEvenDying(hwnd);
    if (!w)
        return;
    // A copy, because handlers run in the loop and may change the list.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        sendDestroy(c);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
}

// The handle dies: no message reaches it any more, its timers stop, and its
// widget goes (children's widgets go with their parent's).
void kill(HWND hwnd, bool retire)
{
    Window* w = findWindowEvenDying(hwnd);
    if (!w)
        return;
    // A copy is needed: each child's kill reaches unlink, which erases that child from this very
    // list.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        kill(c, false);
    killTimersOf(hwnd);
    windowDying(hwnd);
    windowDCsInvalidated(hwnd);
    unlink(*w);
    markWindowDead(*w);
    if (w->widget) {
        // An invalid QVariant removes the property, so the widget no longer names the dead handle.
        w->widget->setProperty("tubrixHwnd", QVariant());
        if (retire)
            retireWidget(w->widget);
    }
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    auto cls = findWindowClass(className);
    if (!cls)
        return nullptr;
    // A child must have a live parent. A top-level window may have none, but a parent that is
    // given and not found still fails the call.
    bool child = (style & WS_CHILD) != 0;
    if (child && !findWindow(parent))
        return nullptr;
    if (!child && parent && !findWindow(parent))
        return nullptr;

    Window& w = allocateWindow();
    HWND hwnd = w.handle;
    w.cls = cls;
    w.proc = cls->proc;
    // WS_VISIBLE is held back here; ShowWindow makes the window visible at the end, once the
    // creation messages have been answered.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.instance = instance;
    if (child) {
        w.parent = parent;
        // For a child the menu argument carries its control id.
        w.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    } else {
        // The owner is the root of the given window, so passing a control makes its top-level
        // window the owner.
        w.owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
        w.menu = menuOrId;
    }
    if (child) {
        // x alone decides for both coordinates, and width alone for both sizes.
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    } else {
        defaultTopLevelRect(x, y, width, height, x == CW_USEDEFAULT, width == CW_USEDEFAULT);
    }
    // A negative size counts as zero: x 10 with width -5 gives left and right both 10.
    w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w.minimized = (style & WS_MINIMIZE) != 0;
    w.maximized = (style & WS_MAXIMIZE) != 0;
    if (Window* p = findWindow(w.parent)) {
        p->children.push_back(hwnd);  // new children go to the bottom of the Z order
        if (!p->childByIdStale)
            p->childById.emplace(w.id, hwnd);  // after every earlier child of its id
    }
    if (Window* o = findWindow(w.owner))
        o->owned.push_back(hwnd);

    QWidget* widget = createWindowWidget(w);
    Window* self = findWindow(hwnd);
    self->widget = widget;
    widget->hide();
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    // Matches the push_back above, so the widget stack and the children list agree on the Z order.
    if (child)
        widget->lower();
    // Has to follow the assignment of the widget, since applyGeometry returns at once without one.
    applyGeometry(*self);
    applyWindowIcon(*self);
    runWindowCreatedHooks(*self);
    if (!findWindow(hwnd))
        return nullptr;

    CREATESTRUCTA cs{param,  instance, menuOrId,   parent,     height, width,
                     y,      x,        static_cast<LONG>(style), windowName, className, exStyle};
    // A zero answer refuses the window. The handler may also have destroyed it already, in which
    // case DestroyWindow finds nothing and returns FALSE.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !findWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Here the refusal is -1; any other answer lets creation go on.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !findWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // A new window hears its first size and position even though nothing has moved or resized it.
    if (Window* made = findWindow(hwnd)) {
        RECT client = clientRectOf(*made);
        QPoint origin = clientOriginInWidget(*made);
        SendMessageA(hwnd, WM_SIZE, made->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
        if (findWindow(hwnd))
            SendMessageA(hwnd, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(made->rect.left + origin.x()),
                                    static_cast<WORD>(made->rect.top + origin.y())));
    }
    if (!findWindow(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return findWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (w->destroying)
        return TRUE;  // already on its way
    // Set before any message goes out, so a nested call for the same handle returns early instead
    // of starting over.
    w->destroying = true;

    // A copy, because each owned window erases itself from this list as it dies. Owned windows are
    // gone before this one gets WM_DESTROY.
    std::vector<HWND> owned = w->owned;
    for (HWND o : owned)
        DestroyWindow(o);

    // The focus leaves the window: to its parent, or to its owner for a top-level window.
    HWND focus = GetFocus();
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
        w = findWindowEvenDying(hwnd);
        HWND to = w ? (w->parent ? w->parent : w->owner) : nullptr;
        // A target that is itself being destroyed is passed over, and the focus is cleared
        // instead.
        Window* target = findWindow(to);
        SetFocus(target && !target->destroying ? to : nullptr);
    }
    if ((w = findWindowEvenDying(hwnd)) && w->widget) {
        // The earlier value is put back afterwards, so an outer caller that had already set the
        // flag keeps it.
        bool guard = layerChangingQt();
        layerChangingQt() = true;
        w->widget->hide();
        layerChangingQt() = guard;
        w->style &= ~WS_VISIBLE;
    }
    // Owner and activation are read now because the record is dead after kill.
    HWND owner = w ? w->owner : nullptr;
    bool wasActive = GetActiveWindow() == hwnd;
    sendDestroy(hwnd);
    kill(hwnd, true);
    // The owner may have been destroyed by a handler in the meantime.
    if (wasActive && findWindow(owner))
        SetActiveWindow(owner);
    reclaimWindowObjects();
    return TRUE;
}
