// Window rectangles, client areas, coordinate mapping, moving and sizing.
#include "platform/window/internal_window.h"
#include "platform/window/window_paint.h"
#include "platform/window/window_widget.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tubrix_platform {

namespace {
// Turns window rectangles into client areas, screen positions and widget geometry, and moves,
// sizes, restacks and hit-tests windows. A top-level rectangle is in screen coordinates and a
// child's is relative to its parent's client area, so screen positions come from climbing the
// parents. SetWindowPos is the main path: it lets the window alter the request, stores the
// rectangle, restacks, updates the widget, invalidates what changed and then reports WM_MOVE and
// WM_SIZE. In a parent's children list the first entry is the topmost.
int widthOf(const RECT& r) { return r.right - r.left; }
int heightOf(const RECT& r) { return r.bottom - r.top; }
bool isTopLevel(const Window& w) { return !w.parent; }

// Screen position of the window rectangle's top-left corner.
POINT windowOriginOnScreen(const Window& w)
{
    if (isTopLevel(w))
        return POINT{w.rect.left, w.rect.top};
    // With no parent to be found, the child's own coordinates serve as the answer.
    Window* p = findWindow(w.parent);
    if (!p)
        return POINT{w.rect.left, w.rect.top};
    // Calls back into clientToScreen, so the pair climbs one parent at a time. With the parent's
    // client area at (104, 127) on screen, a child at (10, 20) starts at (114, 147).
    POINT o = clientToScreen(*p, POINT{0, 0});
    return POINT{o.x + w.rect.left, o.y + w.rect.top};
}

// A child window shows, and takes the pointer, only inside its parent's
// client area: what runs over the parent's border, caption strip, menu bar
// or scroll bars is masked off.
void clipToParentClient(Window& w)
{
    QWidget* wd = w.widget;
    if (!wd)
        return;
    Window* p = isTopLevel(w) ? nullptr : findWindow(w.parent);
    const QRect whole(0, 0, wd->width(), wd->height());
    QRect inside = whole;
    if (p) {
        const RECT c = clientRectOf(*p);
        // The parent's client area expressed in the child's coordinates. For a child at left -5 in
        // a client area 100 wide it spans 5 to 104, so the child's first five columns are hidden.
        inside &= QRect(-w.rect.left, -w.rect.top, c.right, c.bottom);
    }
    // A window wholly inside needs no mask; one left from an earlier position is dropped.
    if (inside == whole) {
        if (!wd->mask().isEmpty())
            wd->clearMask();
        return;
    }
    // An empty mask would mean no mask at all: a window wholly outside gets
    // one pixel beyond its own corner, so nothing of it shows.
    wd->setMask(inside.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(inside));
}
}  // namespace

QPoint clientOriginInWidget(const Window& w)
{
    // frameInsets are left out because applyGeometry gives a top-level widget the rectangle
    // without them, so they lie outside the widget.
    QMargins in = innerInsets(w);
    return QPoint(in.left(), in.top());
}

// Takes both kinds of inset off the window rectangle and stops at zero. A window 100 wide with a
// frame of 4 on each side and 17 of inner inset on the right has a client width of 75.
RECT clientRectOf(const Window& w)
{
    QMargins f = frameInsets(w);
    QMargins in = innerInsets(w);
    int cw = widthOf(w.rect) - f.left() - f.right() - in.left() - in.right();
    int ch = heightOf(w.rect) - f.top() - f.bottom() - in.top() - in.bottom();
    return RECT{0, 0, std::max(cw, 0), std::max(ch, 0)};
}

POINT clientToScreen(const Window& w, POINT p)
{
    POINT o = windowOriginOnScreen(w);
    QMargins f = frameInsets(w);
    QMargins in = innerInsets(w);
    return POINT{p.x + o.x + f.left() + in.left(), p.y + o.y + f.top() + in.top()};
}

void applyGeometry(Window& w)
{
    QWidget* wd = w.widget;
    if (!wd)
        return;
    // Saved and restored rather than simply cleared, so nested calls leave an outer caller's
    // setting alone.
    bool guard = layerChangingQt();
    layerChangingQt() = true;
    QRect g(w.rect.left, w.rect.top, std::max(widthOf(w.rect), 0), std::max(heightOf(w.rect), 0));
    if (isTopLevel(w)) {
        g = g.marginsRemoved(frameInsets(w));
        // Removing the margins can leave a negative size: 6 wide less 4 on each side is -2, which
        // becomes 0.
        g.setWidth(std::max(g.width(), 0));
        g.setHeight(std::max(g.height(), 0));
    } else if (Window* p = findWindow(w.parent)) {
        // The rectangle counts from the parent's client area but the widget from the parent
        // widget's corner, so the client origin is added.
        g.translate(clientOriginInWidget(*p));
    }
    wd->setGeometry(g);
    if (auto* host = dynamic_cast<HostWidget*>(wd))
        host->layoutNonClient();
    RECT client = clientRectOf(w);
    if (w.paintsThroughLayer)
        resizeBacking(w, client.right, client.bottom);
    if (w.adapter)
        w.adapter->clientResized(client.right, client.bottom);
    // Must follow setGeometry, because the mask is worked out from the widget's current width and
    // height.
    clipToParentClient(w);
    layerChangingQt() = guard;
    // Children sit at their rectangles inside the (possibly moved or resized) client area.
    for (HWND c : w.children)
        if (Window* cw = findWindow(c); cw && cw->widget) {
            // A child's size does not change here, but its mask does depend on this client area
            // and is worked out again.
            cw->widget->move(cw->rect.left + clientOriginInWidget(w).x(), cw->rect.top + clientOriginInWidget(w).y());
            clipToParentClient(*cw);
        }
}

// Starts out empty, so test it before calling: an empty std::function throws.
std::function<bool(HWND)>& childActivationHook()
{
    static std::function<bool(HWND)> hook;
    return hook;
}

namespace {
std::vector<std::function<void(Window&)>>& createdHooks()
{
    static std::vector<std::function<void(Window&)>> hooks;
    return hooks;
}
}  // namespace

void addWindowCreatedHook(std::function<void(Window&)> hook) { createdHooks().push_back(std::move(hook)); }

void runWindowCreatedHooks(Window& w)
{
    // Kept apart from w because a hook may destroy the window; the remaining hooks are then
    // skipped.
    HWND hwnd = w.handle;
    for (auto& hook : createdHooks())
        if (Window* alive = findWindow(hwnd))
            hook(*alive);
}

// Reports the client area's corner, on screen for a top-level window and in the parent's client
// coordinates for a child. After WM_MOVE, w must not be used again, since the handler may have
// destroyed the window; the handle is looked up instead.
void sendMoveAndSize(Window& w, bool moved, bool sized)
{
    HWND hwnd = w.handle;
    if (moved) {
        POINT origin;
        if (isTopLevel(w)) {
            origin = clientToScreen(w, POINT{0, 0});
        } else {
            QPoint in = clientOriginInWidget(w);
            origin = POINT{w.rect.left + in.x(), w.rect.top + in.y()};
        }
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    }
    Window* still = findWindow(hwnd);
    if (sized && still) {
        RECT c = clientRectOf(*still);
        // Minimized wins when both flags are set.
        WPARAM kind = still->minimized ? SIZE_MINIMIZED : still->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    }
}

// Changes the children list and the widget stack together so that painting order and hit testing
// agree.
void restack(Window& w, HWND insertAfter)
{
    Window* p = findWindow(w.parent);
    // A window without a parent has no list to reorder here; it is raised only for HWND_TOP, and
    // only if already visible.
    if (!p) {
        if (w.widget && insertAfter == HWND_TOP && w.widget->isVisible())
            w.widget->raise();
        return;
    }
    auto& c = p->children;
    // Taken out first, so the search below never finds the window itself: asking to go after
    // itself puts it on top.
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
    p->childByIdStale = true;
    if (insertAfter == HWND_BOTTOM) {
        c.push_back(w.handle);
        if (w.widget)
            w.widget->lower();
        return;
    }
    auto it = std::find(c.begin(), c.end(), insertAfter);
    Window* after = findWindow(insertAfter);
    // A handle that is not a sibling is treated like HWND_TOP.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST || it == c.end() ||
        !after) {
        c.insert(c.begin(), w.handle);
        if (w.widget)
            w.widget->raise();
        return;
    }
    // With A, B, C in the list, placing C after A leaves A, C, B, and C's widget goes directly
    // beneath A's.
    c.insert(std::next(it), w.handle);
    if (w.widget && after->widget)
        w.widget->stackUnder(after->widget);
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    // For the parts the caller leaves alone, the message carries the present values instead of the
    // arguments.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = widthOf(w->rect);
        wp.cy = heightOf(w->rect);
    }
    // The window may rewrite the new position and size.
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    w = findWindow(hwnd);
    if (!w)
        return FALSE;
    // The handler may have changed the flags as well, so from here on its version counts.
    flags = wp.flags;
    RECT old = w->rect;
    RECT now = old;
    if (!(flags & SWP_NOMOVE)) {
        now.left = wp.x;
        now.top = wp.y;
    }
    int nw = (flags & SWP_NOSIZE) ? widthOf(old) : std::max(wp.cx, 0);
    int nh = (flags & SWP_NOSIZE) ? heightOf(old) : std::max(wp.cy, 0);
    now.right = now.left + nw;
    now.bottom = now.top + nh;
    // Compares the results, not the flags: a request for the present place and size causes no
    // repaint and no WM_MOVE or WM_SIZE.
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = nw != widthOf(old) || nh != heightOf(old);
    // Has to be read before the new rectangle is stored, since clientRectOf works from w->rect.
    RECT oldClient = clientRectOf(*w);
    w->rect = now;
    if (!(flags & SWP_NOZORDER))
        restack(*w, wp.hwndInsertAfter);
    if (moved || sized)
        applyGeometry(*w);
    if (!(flags & SWP_NOREDRAW) && (moved || sized)) {
        // Either style repaints the whole window, whichever dimension changed.
        if (sized && (w->cls->style & (CS_HREDRAW | CS_VREDRAW))) {
            invalidateWhole(*w, true, false);
        } else if (sized) {
            RECT c = clientRectOf(*w);
            // Growing from 100 by 50 to 120 by 50 exposes only columns 100 to 119; shrinking
            // exposes nothing.
            QRegion exposed = QRegion(0, 0, c.right, c.bottom) - QRegion(0, 0, oldClient.right, oldClient.bottom);
            invalidateWindow(*w, exposed, true);
        }
        // The parent repaints where the window was seen. A hidden window
        // left nothing there (a control sizing itself as it is made, before
        // it is shown, leaves its parent as it was).
        Window* p = findWindow(w->parent);
        if (p && IsWindowVisible(hwnd)) {
            // Child rectangles are already in the parent's client coordinates. A 50 by 50 window
            // moved from x 0 to x 10 uncovers a strip 10 wide on the left.
            QRegion uncovered = QRegion(old.left, old.top, widthOf(old), heightOf(old)) -
                                QRegion(now.left, now.top, nw, nh);
            invalidateWindow(*p, uncovered, true);
        }
    }
    // Showing wins if both flags are set.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOWNA);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    // Showing or hiding may have ended the window, so it is looked up before the last messages.
    if ((w = findWindow(hwnd)))
        sendMoveAndSize(*w, moved, sized);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    // Repainting follows SetWindowPos's rules: what the new size uncovers, or
    // everything for classes with CS_HREDRAW / CS_VREDRAW.
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    Window* w = findWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = clientRectOf(*w);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    Window* w = findWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    POINT o = windowOriginOnScreen(*w);
    *rect = RECT{o.x, o.y, o.x + widthOf(w->rect), o.y + heightOf(w->rect)};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* p)
{
    Window* w = findWindow(hwnd);
    if (!w || !p)
        return FALSE;
    *p = clientToScreen(*w, *p);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* p)
{
    Window* w = findWindow(hwnd);
    if (!w || !p)
        return FALSE;
    POINT o = clientToScreen(*w, POINT{0, 0});
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen, whose origin stays (0, 0). From a client area at (100, 50)
// to one at (30, 20), each point gains (70, 30). The return value packs that shift with x in the
// low word; 0 means failure, or equally no shift.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT a{0, 0};
    POINT b{0, 0};
    if (from && !ClientToScreen(from, &a))
        return 0;
    if (to && !ClientToScreen(to, &b))
        return 0;
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL BringWindowToTop(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    // For a child the hook goes first, and a true answer means no restacking is done here.
    if (w->parent && childActivationHook() && childActivationHook()(hwnd))
        return TRUE;
    restack(*w, HWND_TOP);
    if (!w->parent)
        SetActiveWindow(hwnd);
    return TRUE;
}

namespace {
bool containsClientPoint(const Window& parent, const Window& child, POINT p)
{
    (void)parent;
    // The right and bottom edges are outside, so two windows that touch never both contain a
    // point.
    return p.x >= child.rect.left && p.x < child.rect.right && p.y >= child.rect.top && p.y < child.rect.bottom;
}

bool isGroupBox(const Window& w)
{
    // Only the low four style bits are compared, so other flags do not disturb the test:
    // 0x50000007 still matches.
    return w.cls && w.cls->predefined && w.cls->ordinal == 0x80 && (w.style & 0x0F) == 0x07;
}

// Goes down from one window to the innermost one at a screen point, trying children from the top
// of the Z order.
HWND deepestAt(HWND hwnd, POINT screen)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    POINT c = screen;
    ScreenToClient(hwnd, &c);
    // The border, caption and scroll bars belong to the window itself, even
    // where a child's rectangle runs under them.
    RECT client = clientRectOf(*w);
    if (!PtInRect(&client, c))
        return hwnd;
    for (HWND ch : w->children) {
        Window* cw = findWindow(ch);
        if (!cw || !IsWindowVisible(ch) || !containsClientPoint(*w, *cw, c))
            continue;
        // A child answering HTTRANSPARENT is passed over, and the point falls to the sibling
        // behind it or to this window.
        LRESULT hit = SendMessageA(ch, WM_NCHITTEST, 0,
                                   MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        if (hit == HTTRANSPARENT)
            continue;
        // The first child that accepts the point settles the result; siblings behind it are not
        // tried.
        return deepestAt(ch, screen);
    }
    return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT screen)
{
    auto tops = topLevelWindows();
    // Walked from the end, so where windows overlap the later entry wins.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        RECT r;
        if (IsWindowVisible(*it) && GetWindowRect(*it, &r) && PtInRect(&r, screen))
            return deepestAt(*it, screen);
    }
    return nullptr;
}

// Looks at direct children only and includes hidden ones. A point outside the client area gives
// null, and one that meets no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT p)
{
    Window* w = findWindow(parent);
    if (!w)
        return nullptr;
    RECT client = clientRectOf(*w);
    if (!PtInRect(&client, p))
        return nullptr;
    for (HWND ch : w->children)
        if (Window* cw = findWindow(ch); cw && containsClientPoint(*w, *cw, p))
            return ch;
    return parent;
}

// Passes over hidden children and group boxes, so a control lying inside a group box is found even
// when the box is above it.
HWND RealChildWindowFromPoint(HWND parent, POINT p)
{
    Window* w = findWindow(parent);
    if (!w)
        return nullptr;
    for (HWND ch : w->children) {
        Window* cw = findWindow(ch);
        if (cw && IsWindowVisible(ch) && !isGroupBox(*cw) && containsClientPoint(*w, *cw, p))
            return ch;
    }
    return parent;
}
