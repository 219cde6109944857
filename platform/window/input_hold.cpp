// PeekEscapeKey: a long computation on the UI thread asks whether the user
// pressed Esc. Qt is let take in what the window system has, but no input
// reaches a window meanwhile (a Qt control would act on it at once, in the
// middle of the computation): every key, button, move and wheel is held and
// given back, in order, when the message loop runs again. Paints and other
// window-system events go through; they only copy what windows drew before.
#include "platform/win.h"
#include "platform/window/internal_input_hold.h"
#include "platform/window/window_reclaim.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <memory>
#include <vector>

namespace tubrix_platform {

namespace {

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

class InputHold : public QObject {
public:
    bool escapeSeen = false;
    std::vector<HeldEvent> held;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isInputEvent(event->type()))
            return false;
        // The Esc that asks to stop is taken; its release, like all else, waits.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            escapeSeen = true;
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride)
            return true;  // made again when the held key is delivered
        held.push_back(HeldEvent{QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
};

InputHold& hold()
{
    static InputHold* h = new InputHold;  // outlives the application object's shutdown
    return *h;
}

}  // namespace

void releaseHeldInput()
{
    std::vector<HeldEvent> events;
    events.swap(hold().held);
    for (HeldEvent& e : events)
        if (e.receiver)
            QCoreApplication::postEvent(e.receiver, e.event.release());
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

BOOL PeekEscapeKey()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || insideQtProcessing())
        return FALSE;
    InputHold& h = hold();
    h.escapeSeen = false;
    {
        QtProcessingScope scope;
        app->installEventFilter(&h);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        app->removeEventFilter(&h);
    }
    return h.escapeSeen ? TRUE : FALSE;
}
