// DragAcceptFiles: Qt drops of local files become WM_DROPFILES, posted to the
// nearest window at or above the drop point that accepts files, as Windows
// does. One application-wide filter sees every drag first, so a control
// that takes text drops of its own (an edit box) does not swallow files
// meant for the frame.
#include "platform/system/internal_shell_drop.h"
#include "platform/window/internal_window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tubrix_platform::shellarea {

namespace {
std::vector<std::string> localFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

// The window that takes files dropped on this widget, or null.
HWND acceptingWindow(const QWidget* widget)
{
    for (HWND hwnd = hwndOfWidget(widget); hwnd; hwnd = GetAncestor(hwnd, GA_PARENT))
        if (acceptsFiles(hwnd) && IsWindowEnabled(hwnd))
            return hwnd;
    return nullptr;
}

class DropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* drag = static_cast<QDropEvent*>(event);
        HWND target = widget ? acceptingWindow(widget) : nullptr;
        std::vector<std::string> paths = localFiles(drag->mimeData());
        if (!target || paths.empty())
            return false;  // not ours: Qt's own handling goes on
        drag->acceptProposedAction();
        if (type != QEvent::Drop)
            return true;
        POINT at{0, 0};
        QPoint global = widget->mapToGlobal(drag->position().toPoint());
        at = POINT{global.x(), global.y()};
        ScreenToClient(target, &at);
        HDROP handle = makeDrop(std::move(paths), at);
        if (!PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0))
            DragFinish(handle);
        return true;
    }
};

void ensureFilter()
{
    static QObject* filter = nullptr;
    if (!filter && qApp) {
        filter = new DropFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
}  // namespace

}  // namespace tubrix_platform::shellarea

using namespace tubrix_platform;

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    Window* w = findWindow(hwnd);
    if (!w || !w->widget)
        return;
    shellarea::setAcceptsFiles(hwnd, accept != FALSE);
    // Qt offers a drag only to widgets that accept drops.
    w->widget->setAcceptDrops(accept != FALSE);
    if (accept)
        shellarea::ensureFilter();
}
