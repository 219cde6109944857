// Update regions, WM_PAINT and WM_ERASEBKGND, device contexts of windows.
#include "platform/window/window_paint.h"

#include "platform/window/window_dc_stub.h"
#include "platform/window/window_widget.h"

#include <QPainter>

#include <set>

namespace tubrix_platform {

QColor brushColor(HBRUSH brush)
{
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    DWORD c = GetSysColor(COLOR_BTNFACE);
    if (value >= 1 && value <= 31)
        c = GetSysColor(static_cast<int>(value - 1));
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QColor backingColor(const Window& w)
{
    return brushColor(w.cls->background ? w.cls->background : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

namespace {
// A new backing image of the client size, in the window's background,
// showing what the old one held.
void replaceBacking(Window& w, int width, int height)
{
    backingImageReplaced(w.handle);
    // Opaque: shown by a plain copy, not blended pixel by pixel (unless the
    // window lets what lies beneath show through).
    QImage next(width, height, w.seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (next.isNull()) {
        w.backing = QImage();  // too large to hold: the window draws nowhere
        return;
    }
    next.fill(backingColor(w));
    if (!w.backing.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, w.backing);
    }
    w.backing = std::move(next);
}
}  // namespace

void resizeBacking(Window& w, int width, int height)
{
    if (width <= 0 || height <= 0) {
        if (!w.backing.isNull()) {
            backingImageReplaced(w.handle);
            w.backing = QImage();
        }
        return;
    }
    // Nothing drawn yet, nothing to keep: a window laid out again and again
    // before it first draws gets its image once, when it does.
    if (w.backing.isNull() || (w.backing.width() == width && w.backing.height() == height))
        return;
    replaceBacking(w, width, height);
}

void ensureBacking(Window& w)
{
    const RECT client = clientRectOf(w);
    if (w.backing.isNull() && client.right > 0 && client.bottom > 0)
        replaceBacking(w, client.right, client.bottom);
}

void makeSeeThrough(Window& w)
{
    w.seeThrough = true;
    if (w.widget)
        w.widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (!w.backing.isNull() && w.backing.format() != QImage::Format_ARGB32_Premultiplied) {
        backingImageReplaced(w.handle);
        w.backing = w.backing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

namespace {
std::set<std::uintptr_t>& paintDue()
{
    static std::set<std::uintptr_t> windows;
    return windows;
}
}  // namespace

HWND firstWindowWithPaintDue(const std::function<bool(Window&)>& wanted)
{
    // Stops at the first: a dialog of many controls paints them one message
    // each, and each look would otherwise pass every one still due.
    auto& due = paintDue();
    for (auto it = due.begin(); it != due.end();) {
        // A hidden window leaves the list with its update region kept: shown,
        // or given a shown parent, it is invalidated again with its children
        // and comes back. Kept, every hidden window would be looked at again
        // for every message taken.
        Window* w = findWindow(reinterpret_cast<HWND>(*it));
        if (!w || !windowNeedsPaint(*w)) {
            it = due.erase(it);
            continue;
        }
        if (wanted(*w))
            return w->handle;
        ++it;
    }
    return nullptr;
}

void invalidateWindow(Window& w, const QRegion& region, bool erase)
{
    if (!w.paintsThroughLayer) {
        // Qt paints the control itself; out of view it would paint nothing.
        if (w.widget && !outOfView(w.widget))
            w.widget->update();
        return;
    }
    RECT c = clientRectOf(w);
    QRegion r = region & QRegion(0, 0, c.right, c.bottom);
    if (r.isEmpty())
        return;
    w.update += r;
    paintDue().insert(reinterpret_cast<std::uintptr_t>(w.handle));
    if (erase)
        w.erasePending = true;
}

void invalidateWhole(Window& w, bool erase, bool children)
{
    RECT c = clientRectOf(w);
    invalidateWindow(w, QRegion(0, 0, c.right, c.bottom), erase);
    if (!children)
        return;
    std::vector<HWND> list = w.children;
    for (HWND h : list)
        if (Window* cw = findWindow(h))
            invalidateWhole(*cw, erase, true);
}

bool windowNeedsPaint(const Window& w)
{
    return w.paintsThroughLayer && !w.update.isEmpty() && !w.destroying && IsWindowVisible(w.handle);
}

bool outOfView(const QWidget* widget)
{
    QRect r = widget->rect();
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        r = r.translated(w->pos()) & w->parentWidget()->rect();
        if (r.isEmpty())
            return true;
    }
    return false;
}

MarksHeldOutOfView::MarksHeldOutOfView(QWidget* widget)
{
    if (widget && widget->isVisible() && widget->updatesEnabled() && outOfView(widget)) {
        widget->setAttribute(Qt::WA_UpdatesDisabled, true);
        held_ = widget;
    }
}

MarksHeldOutOfView::~MarksHeldOutOfView()
{
    if (held_)
        held_->setAttribute(Qt::WA_UpdatesDisabled, false);
}

namespace {
QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The painted image goes on screen. A widget out of view is not marked for
// Qt: each mark costs Qt a walk over the widget's siblings, and a dialog of
// many controls would pay it once per control; scrolled into view, the
// widget shows its image, which is painted already.
void showClientArea(Window& w, const QRect& clientArea)
{
    if (w.widget && !outOfView(w.widget))
        w.widget->update(clientArea.translated(clientOriginInWidget(w)));
}

void paintNow(HWND hwnd, bool children)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return;
    if (windowNeedsPaint(*w))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    if (!children || !(w = findWindow(hwnd)))
        return;
    std::vector<HWND> list = w->children;
    for (HWND c : list)
        paintNow(c, true);
}
}  // namespace

}  // namespace tubrix_platform

using namespace tubrix_platform;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        for (HWND h : allWindows())
            if (Window* w = findWindow(h))
                invalidateWhole(*w, erase, false);
        return TRUE;
    }
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        invalidateWindow(*w, QRegion(toQRect(*rect)), erase);
    else
        invalidateWhole(*w, erase, false);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        w->update -= QRegion(toQRect(*rect));
    else
        w->update = QRegion();
    if (w->update.isEmpty())
        w->erasePending = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    QRect b = w->update.boundingRect();
    if (rect)
        *rect = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return w->update.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (windowNeedsPaint(*w))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = findWindow(hwnd);
    if (!w || !ps)
        return nullptr;
    QRegion region = w->update;
    bool erase = w->erasePending;
    w->update = QRegion();
    w->erasePending = false;
    HDC dc = acquireWindowDC(hwnd, region);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    QRect b = region.boundingRect();
    ps->rcPaint = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    if (erase) {
        LRESULT erased = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    }
    if ((w = findWindow(hwnd)))
        w->inPaint = true;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    releaseWindowDC(ps->hdc);
    Window* w = findWindow(hwnd);
    if (!w)
        return TRUE;
    w->inPaint = false;
    showClientArea(*w, toQRect(ps->rcPaint));
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd)
        return acquireWindowDC(nullptr, QRegion());
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    RECT c = clientRectOf(*w);
    return acquireWindowDC(hwnd, QRegion(0, 0, c.right, c.bottom));
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    if (!windowOfDC(dc) && hwnd)
        return 0;
    releaseWindowDC(dc);
    if (Window* w = findWindow(hwnd)) {
        RECT c = clientRectOf(*w);
        showClientArea(*w, toQRect(c));
    }
    return 1;
}

HWND WindowFromDC(HDC dc) { return windowOfDC(dc); }

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    std::vector<HWND> targets;
    if (hwnd) {
        if (!findWindow(hwnd))
            return FALSE;
        targets.push_back(hwnd);
    } else {
        targets = topLevelWindows();
    }
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    for (HWND h : targets) {
        Window* w = findWindow(h);
        if (!w)
            continue;
        if (flags & RDW_INVALIDATE) {
            if (rect && hwnd)
                invalidateWindow(*w, QRegion(toQRect(*rect)), (flags & RDW_ERASE) != 0);
            else
                invalidateWhole(*w, (flags & RDW_ERASE) != 0, false);
            if (children) {
                std::vector<HWND> list = w->children;
                for (HWND c : list)
                    if (Window* cw = findWindow(c))
                        invalidateWhole(*cw, (flags & RDW_ERASE) != 0, true);
            }
        }
        if (flags & RDW_VALIDATE)
            ValidateRect(h, rect);
        if ((flags & RDW_FRAME) && w->widget)
            w->widget->update();
    }
    if (flags & RDW_UPDATENOW)
        for (HWND h : targets)
            paintNow(h, children);
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    RECT c = clientRectOf(*w);
    QRect area = scrollRect ? toQRect(*scrollRect) : toQRect(c);
    QRect clip = clipRect ? toQRect(*clipRect) : toQRect(c);
    if (!w->backing.isNull()) {
        finishWindowPainting(hwnd);
        QImage copy = w->backing.copy(area);
        QPainter p(&w->backing);
        p.setClipRect(clip.intersected(area));
        p.drawImage(area.topLeft() + QPoint(dx, dy), copy);
    }
    // What was pending moves with the content; the strip scrolled in is due.
    w->update.translate(dx, dy);
    QRegion exposed = QRegion(area) - QRegion(area.translated(dx, dy));
    invalidateWindow(*w, exposed & QRegion(clip), true);
    if (!scrollRect) {
        std::vector<HWND> list = w->children;
        for (HWND ch : list) {
            Window* cw = findWindow(ch);
            if (!cw)
                continue;
            OffsetRect(&cw->rect, dx, dy);
            applyGeometry(*cw);
            QPoint in = clientOriginInWidget(*cw);
            SendMessageA(ch, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(cw->rect.left + in.x()), static_cast<WORD>(cw->rect.top + in.y())));
        }
    }
    if ((w = findWindow(hwnd)) && w->widget)
        w->widget->update();
    return TRUE;
}
