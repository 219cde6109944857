// DragAcceptFiles: a window's widget takes Qt drops of local files and posts
// WM_DROPFILES to the window.
#include "platform/internal_shell_drop.h"
#include "platform/internal_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tubrix_platform::shellarea {

namespace {
// Turns Qt drag and drop on a window's widget into a posted WM_DROPFILES. DragAcceptFiles records
// whether the window takes files, and the event filter asks for that again at each drag or drop,
// so switching it off works with the filter still installed. Only URLs of local files count; a
// drag holding none is ignored.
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

class DropFilter : public QObject {
public:
    DropFilter(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (acceptsFiles(hwnd_) && !localFiles(drag->mimeData()).empty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::string> paths = localFiles(drop->mimeData());
            if (!acceptsFiles(hwnd_) || paths.empty() || !IsWindow(hwnd_))
                return true;
            drop->acceptProposedAction();
            Window* w = findWindow(hwnd_);
            // Qt reports the position within the widget, but the message needs client coordinates:
            // a drop at (50,80) with the client origin at (0,24) becomes (50,56).
            QPoint origin = w ? clientOriginInWidget(*w) : QPoint();
            QPoint at = drop->position().toPoint() - origin;
            HDROP handle = makeDrop(std::move(paths), POINT{at.x(), at.y()});
            // Once posted, the handle is the receiver's to release; if posting fails nobody else
            // will, so it is released here.
            if (!PostMessageA(hwnd_, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0))
                DragFinish(handle);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Kept as a handle and looked up at each drop, since the window may be gone by then.
    HWND hwnd_;
};
}  // namespace

}  // namespace tubrix_platform::shellarea

using namespace tubrix_platform;

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    Window* w = findWindow(hwnd);
    if (!w || !w->widget)
        return;
    shellarea::setAcceptsFiles(hwnd, accept != FALSE);
    w->widget->setAcceptDrops(accept != FALSE);
    if (accept && !w->widget->findChild<shellarea::DropFilter*>(QString(), Qt::FindDirectChildrenOnly))
        w->widget->installEventFilter(new shellarea::DropFilter(hwnd, w->widget));
}
