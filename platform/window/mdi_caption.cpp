// The caption strip of an MDI child: title, minimise, maximise/restore and
// close buttons; a press activates the child, a drag moves it, a double
// click maximises or restores it. It lies in the strip the window reserves
// at its top, outside the client area the program sees.
#include "platform/window/internal_mdi.h"
#include "platform/win_menu.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace tubrix_platform::shellarea {

namespace {
class Caption : public QWidget {
public:
    Caption(HWND child, QWidget* host) : QWidget(host), child_(child)
    {
        setObjectName("tubrixMdiCaption");
        for (auto [button, text] : {std::pair{&minimize_, "_"}, std::pair{&maximize_, "\u25a1"},
                                    std::pair{&close_, "\u00d7"}}) {
            *button = new QToolButton(this);
            (*button)->setText(QString::fromUtf8(text));
            (*button)->setAutoRaise(true);
            (*button)->setFocusPolicy(Qt::NoFocus);
        }
        QObject::connect(minimize_, &QToolButton::clicked, this, [this] { command(SC_MINIMIZE); });
        QObject::connect(maximize_, &QToolButton::clicked, this, [this] {
            command(IsZoomed(child_) || IsIconic(child_) ? SC_RESTORE : SC_MAXIMIZE);
        });
        QObject::connect(close_, &QToolButton::clicked, this, [this] { command(SC_CLOSE); });
        host->installEventFilter(this);
        place();
    }

    void place()
    {
        QWidget* host = parentWidget();
        setGeometry(1, 1, std::max(0, host->width() - 2), mdiCaptionHeight - 1);
        int size = height() - 2;
        close_->setGeometry(width() - size - 1, 1, size, size);
        maximize_->setGeometry(width() - 2 * size - 2, 1, size, size);
        minimize_->setGeometry(width() - 3 * size - 3, 1, size, size);
        raise();
    }

protected:
    // The strip stays above the child's own windows: a window of the child
    // raised, or moved up (a scrolled dialog), slides beneath it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            if (event->type() == QEvent::Resize)
                place();
            if (event->type() == QEvent::ChildAdded) {
                QObject* added = static_cast<QChildEvent*>(event)->child();
                if (added != this && added->isWidgetType()) {
                    added->installEventFilter(this);
                    raise();
                }
            }
        } else if (event->type() == QEvent::ZOrderChange) {
            raise();
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        HWND client = mdiClientOfChild(child_);
        MdiClientState* state = mdiClientOf(client);
        bool active = state && state->active == child_;
        painter.fillRect(rect(), active ? QColor(0, 84, 166) : QColor(128, 128, 128));
        painter.setPen(Qt::white);
        char title[260] = "";
        GetWindowTextA(child_, title, sizeof title);
        painter.drawText(rect().adjusted(4, 0, -3 * height(), 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(title));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (HWND client = mdiClientOfChild(child_))
            SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child_), 0);
        dragFrom_ = event->globalPosition().toPoint();
        dragging_ = !IsZoomed(child_);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!dragging_ || !(event->buttons() & Qt::LeftButton))
            return;
        QPoint now = event->globalPosition().toPoint();
        QPoint delta = now - dragFrom_;
        dragFrom_ = now;
        if (Window* w = findWindow(child_))
            MoveWindow(child_, w->rect.left + delta.x(), w->rect.top + delta.y(), w->rect.right - w->rect.left,
                       w->rect.bottom - w->rect.top, TRUE);
    }

    void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        command(IsZoomed(child_) || IsIconic(child_) ? SC_RESTORE : SC_MAXIMIZE);
    }

private:
    void command(UINT which) { SendMessageA(child_, WM_SYSCOMMAND, which, 0); }

    HWND child_;
    QToolButton* minimize_ = nullptr;
    QToolButton* maximize_ = nullptr;
    QToolButton* close_ = nullptr;
    QPoint dragFrom_;
    bool dragging_ = false;
};
// The caption of a child's widget. Looked up by name: the class has no
// meta-object of its own, so findChild<Caption*> would match any widget.
Caption* captionOf(QWidget* host)
{
    return dynamic_cast<Caption*>(host->findChild<QWidget*>("tubrixMdiCaption", Qt::FindDirectChildrenOnly));
}
}  // namespace

void attachCaption(HWND child)
{
    Window* w = findWindow(child);
    if (!w || !w->widget || captionOf(w->widget))
        return;
    w->menuBarHeight = mdiCaptionHeight;
    new Caption(child, w->widget);
}

void refreshCaptions(HWND client)
{
    MdiClientState* state = mdiClientOf(client);
    if (!state)
        return;
    for (HWND child : state->children)
        if (Window* w = findWindow(child); w && w->widget)
            if (Caption* caption = captionOf(w->widget))
                caption->update();
}

}  // namespace tubrix_platform::shellarea
