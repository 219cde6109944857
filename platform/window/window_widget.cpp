#include "platform/window/window_widget.h"

#include "platform/window/internal_focus.h"
#include "platform/window/internal_input.h"
#include "platform/window/window_dc_stub.h"
#include "platform/window/window_paint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace tubrix_platform {

bool& layerChangingQt()
{
    static bool flag = false;
    return flag;
}

Qt::WindowFlags topLevelFlags(DWORD style, DWORD, bool owned)
{
    Qt::WindowFlags f = owned ? Qt::Dialog : Qt::Window;
    if ((style & WS_CAPTION) != WS_CAPTION)
        f |= Qt::FramelessWindowHint;
    else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((style & WS_MINIMIZEBOX) && !owned)
            f |= Qt::WindowMinimizeButtonHint;
        if ((style & WS_MAXIMIZEBOX) && !owned)
            f |= Qt::WindowMaximizeButtonHint;
    }
    return f;
}

QMargins frameInsets(const Window& w)
{
    if (w.parent || (w.style & WS_CHILD))
        return {};
    int side = 0;
    int caption = 0;
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        side = (w.style & WS_THICKFRAME) ? 4 : 3;
        caption = 23;
    } else if (w.style & WS_THICKFRAME) {
        side = 4;
    } else if (w.style & (WS_BORDER | WS_DLGFRAME)) {
        side = 1;
    }
    return QMargins(side, side + caption, side, side);
}

QMargins innerInsets(const Window& w)
{
    if (!w.paintsThroughLayer)
        return {};
    QMargins m;
    bool child = w.parent || (w.style & WS_CHILD);
    if (child && (w.exStyle & WS_EX_CLIENTEDGE))
        m += QMargins(2, 2, 2, 2);
    else if (child && (w.style & WS_BORDER))
        m += QMargins(1, 1, 1, 1);
    m.setTop(m.top() + w.menuBarHeight);
    if ((w.style & WS_VSCROLL) || w.vscroll.shown)
        m.setRight(m.right() + 17);
    if ((w.style & WS_HSCROLL) || w.hscroll.shown)
        m.setBottom(m.bottom() + 17);
    return m;
}

namespace {

// A window's children sit where the program puts them: nothing lays them
// out. Without a layout, Qt posts a layout request to a shown window each
// time one of its shown children may have changed size, and folds each post
// against every event still queued; with thousands of controls made at once
// (each queues a polish request) that fold grows with the controls. This
// layout holds no items and lets every such change pass, so nothing is
// posted. It answers the sizes a window without a layout answers.
class PlacedChildren final : public QLayout {
public:
    explicit PlacedChildren(QWidget* window) : QLayout(window)
    {
        setSizeConstraint(SetNoConstraint);
        setContentsMargins(0, 0, 0, 0);
    }
    void addItem(QLayoutItem* item) override { delete item; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }
    QSize sizeHint() const override { return {-1, -1}; }
    QSize minimumSize() const override { return {-1, -1}; }
    void invalidate() override {}
};

}  // namespace

HostWidget::HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), hwnd_(hwnd)
{
    new PlacedChildren(this);
    // Every pixel is painted here (the backing image, the margins around it),
    // so Qt draws nothing beneath: windows this one covers are not painted.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void HostWidget::layoutNonClient()
{
    Window* w = findWindow(hwnd_);
    if (!w)
        return;
    QMargins in = innerInsets(*w);
    bool v = (w->style & WS_VSCROLL) || w->vscroll.shown;
    bool h = (w->style & WS_HSCROLL) || w->hscroll.shown;
    int border = in.left();
    if (v) {
        ensureWindowScrollBar(*w, true);
        if (w->vscroll.bar) {
            w->vscroll.bar->setGeometry(width() - border - 17, in.top(), 17,
                                        std::max(0, height() - in.top() - border - (h ? 17 : 0)));
            w->vscroll.bar->show();
        }
    } else if (w->vscroll.bar) {
        w->vscroll.bar->hide();
    }
    if (h) {
        ensureWindowScrollBar(*w, false);
        if (w->hscroll.bar) {
            w->hscroll.bar->setGeometry(border, height() - border - 17,
                                        std::max(0, width() - 2 * border - (v ? 17 : 0)), 17);
            w->hscroll.bar->show();
        }
    } else if (w->hscroll.bar) {
        w->hscroll.bar->hide();
    }
}

void HostWidget::paintEvent(QPaintEvent* event)
{
    Window* w = findWindow(hwnd_);
    if (!w)
        return;
    QPainter p(this);
    QMargins in = innerInsets(*w);
    QRect image;
    if (!w->backing.isNull()) {
        finishWindowPainting(hwnd_);
        // Rectangle by rectangle, each clipped to itself: a rectangular clip
        // lets Qt copy rows where a region of many rectangles (a window with
        // others over parts of it) would have it fill span by span.
        image = QRect(QPoint(in.left(), in.top()), w->backing.size());
        for (const QRect& r : event->region() & image) {
            p.setClipRect(r);
            p.drawImage(r.topLeft(), w->backing, r.translated(-image.topLeft()));
        }
        p.setClipping(false);
    } else if (w->paintsThroughLayer) {
        // Nothing drawn yet: the background its backing image will start with.
        const RECT client = clientRectOf(*w);
        image = QRect(in.left(), in.top(), client.right, client.bottom);
        for (const QRect& r : event->region() & image)
            p.fillRect(r, backingColor(*w));
    }
    // Border, scroll-bar corner, or a window with nothing to show yet: the
    // window background Qt would have put beneath.
    const QRegion rest = event->region() - image;
    for (const QRect& r : rest)
        p.fillRect(r, palette().window());
    bool child = w->parent || (w->style & WS_CHILD);
    if (child && ((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE))) {
        p.setClipping(false);
        p.setPen(QColor(100, 100, 100));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void HostWidget::closeEvent(QCloseEvent* event)
{
    // The window manager's close box: the window decides through WM_CLOSE.
    event->ignore();
    if (findWindow(hwnd_))
        PostMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void HostWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Window* w = findWindow(hwnd_);
    if (w && !layerChangingQt() && !headlessMode() && isWindow() && event->spontaneous())
        syncTopLevelFromQt(*w);
}

void HostWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Window* w = findWindow(hwnd_);
    if (w && !layerChangingQt() && !headlessMode() && isWindow() && event->spontaneous())
        syncTopLevelFromQt(*w);
}

void syncTopLevelFromQt(Window& w)
{
    if (!w.widget)
        return;
    QRect g = w.widget->geometry().marginsAdded(frameInsets(w));
    RECT now{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (EqualRect(&now, &w.rect))
        return;
    bool moved = now.left != w.rect.left || now.top != w.rect.top;
    bool sized = (now.right - now.left) != (w.rect.right - w.rect.left) ||
                 (now.bottom - now.top) != (w.rect.bottom - w.rect.top);
    SetWindowPos(w.handle, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE));
}

QWidget* childContainer(const Window& w) { return w.widget.data(); }

QWidget* createWindowWidget(Window& w)
{
    QWidget* parentWidget = nullptr;
    if (Window* p = findWindow(w.parent))
        parentWidget = childContainer(*p);
    QWidget* widget = nullptr;
    if (w.cls->makeWidget) {
        widget = w.cls->makeWidget(w, parentWidget);
    }
    if (!widget) {
        Qt::WindowFlags flags = parentWidget ? Qt::Widget : topLevelFlags(w.style, w.exStyle, w.owner != nullptr);
        widget = new HostWidget(w.handle, parentWidget, flags);
        w.paintsThroughLayer = true;
    }
    widget->setProperty("tubrixHwnd", QVariant::fromValue(reinterpret_cast<quintptr>(w.handle)));
    installInputFilter(w.handle, widget);
    return widget;
}

void installInputFilter(HWND hwnd, QWidget* widget)
{
    Window* w = findWindowEvenDying(hwnd);
    if (!w || !widget)
        return;
    // One filter per window, owned by the window's widget (or the widget itself while it is being made).
    QObject* owner = w->widget ? static_cast<QObject*>(w->widget.data()) : widget;
    if (!w->inputFilter)
        w->inputFilter = new InputFilter(hwnd, owner);
    widget->installEventFilter(w->inputFilter);
    widget->setMouseTracking(true);
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !findWindow(hwnd_))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Leave:
        return mouseEvent(widget, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return keyEvent(event);
    case QEvent::FocusIn:
        focusArrivedFromQt(hwnd_);
        return false;
    case QEvent::WindowActivate:
        if (widget->isWindow())
            activationArrivedFromQt(hwnd_);
        return false;
    case QEvent::UpdateLater:
        // Qt's own mark of a widget just shown: one out of view would paint
        // nothing (see outOfView), so a tall dialog shown with its controls
        // marks only those in view.
        return outOfView(widget);
    default:
        return false;
    }
}

bool InputFilter::mouseEvent(QWidget* widget, QEvent* event)
{
    Window* w = findWindow(hwnd_);
    bool host = w->paintsThroughLayer && widget == w->widget;
    if (event->type() == QEvent::Leave) {
        mouseLeftWindow(hwnd_);
        return false;
    }
    // A disabled top-level window (the owner of a modal dialog) takes no
    // mouse input, nor does anything inside it.
    if (!IsWindowEnabled(GetAncestor(hwnd_, GA_ROOT)))
        return true;
    if (event->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(event);
        QPoint global = we->globalPosition().toPoint();
        noteCursor(POINT{global.x(), global.y()});
        noteModifiers(we->modifiers());
        int delta = we->angleDelta().y();
        if (delta == 0)
            return true;
        HWND target = GetFocus() ? GetFocus() : hwnd_;
        postMouseMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(mouseKeyState()), static_cast<WORD>(delta)),
                         MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())));
        return true;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    QPoint global = me->globalPosition().toPoint();
    noteCursor(POINT{global.x(), global.y()});
    noteModifiers(me->modifiers());
    noteButtons(me->buttons());
    HWND target = hwnd_;
    QPoint local = me->position().toPoint();
    if (event->type() == QEvent::MouseMove && me->buttons() != Qt::NoButton) {
        // No implicit capture: moves go to the window under the pointer.
        if (HWND under = hwndOfWidget(QApplication::widgetAt(global)); under && under != hwnd_) {
            Window* u = findWindow(under);
            if (u && u->paintsThroughLayer && u->widget) {
                target = under;
                w = u;
                widget = u->widget;
                local = widget->mapFromGlobal(global);
                host = true;
            }
        }
    }
    noteMouseOver(target);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        UINT downMessage = me->button() == Qt::RightButton  ? WM_RBUTTONDOWN
                           : me->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                              : WM_LBUTTONDOWN;
        if (!mouseActivate(target, downMessage))
            return true;  // eaten
        if (!findWindow(target))
            return true;
        if (!host) {
            if (w->adapter && w->adapter->takesFocusOnClick() && IsWindowEnabled(target))
                SetFocus(target);
            return false;
        }
    }
    if (!host) {
        // The pointer over a window's own scroll bar is over its non-client area.
        if (event->type() == QEvent::MouseMove && w->paintsThroughLayer &&
            (widget == w->vscroll.bar || widget == w->hscroll.bar))
            postMouseMessage(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(widget == w->vscroll.bar ? HTVSCROLL : HTHSCROLL),
                             MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())));
        return false;
    }
    QPoint origin = clientOriginInWidget(*w);
    QPoint client = local - origin;
    UINT message = WM_MOUSEMOVE;
    bool dbl = event->type() == QEvent::MouseButtonDblClick && (w->cls->style & CS_DBLCLKS);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        message = me->button() == Qt::RightButton    ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN)
                  : me->button() == Qt::MiddleButton ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN)
                                                     : (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
        break;
    case QEvent::MouseButtonRelease:
        message = me->button() == Qt::RightButton    ? WM_RBUTTONUP
                  : me->button() == Qt::MiddleButton ? WM_MBUTTONUP
                                                     : WM_LBUTTONUP;
        break;
    default:
        break;
    }
    postMouseMessage(target, message, mouseKeyState(),
                     MAKELPARAM(static_cast<WORD>(client.x()), static_cast<WORD>(client.y())));
    return true;
}

bool InputFilter::keyEvent(QEvent* event)
{
    if (replayingInput())
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys reach the program's accelerators through the queue, not Qt's shortcuts;
        // Alt combinations stay with Qt for menu mnemonics.
        if (ke->modifiers() & Qt::AltModifier)
            return false;
        event->accept();
        return true;
    }
    int vk = virtualKeyOfQtKey(ke->key());
    noteModifiers(ke->modifiers());
    DWORD character = 0;
    QString text = ke->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        character = text.toUcs4().value(0);
    if (vk == 0 && character == 0)
        return false;
    bool down = event->type() == QEvent::KeyPress;
    if (vk)
        noteKey(vk, down);
    HWND target = GetFocus() ? GetFocus() : hwnd_;
    postKeyMessage(target, down, vk, character, ke->isAutoRepeat());
    return true;
}

}  // namespace tubrix_platform
