/*
 * Destroyed windows go in two stages: their widgets are hidden and queued, the dead window objects
 * are erased once no dispatch is running, and the queued widgets are deleted only when the count
 * of Qt processing scopes is zero too.
 */
#include "platform/window/window_reclaim.h"

#include "platform/window/window_table.h"

#include <QPointer>

#include <vector>

namespace tubrix_platform {

namespace {
int& qtDepth()
{
    static int depth = 0;
    return depth;
}
std::vector<QPointer<QWidget>>& retired()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}
}  // namespace

QtProcessingScope::QtProcessingScope() { ++qtDepth(); }
QtProcessingScope::~QtProcessingScope() { --qtDepth(); }
bool insideQtProcessing() { return qtDepth() > 0; }

void retireWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    retired().emplace_back(widget);
}

void reclaimWindowObjects()
{
    if (dispatchDepth() > 0)
        return;
    for (Window* w : deadWindows())
        eraseWindow(w->handle);
}

void safePoint()
{
    if (dispatchDepth() > 0 || qtDepth() > 0)
        return;
    reclaimWindowObjects();
    // Moved out first, so a widget retired by a destructor below joins the fresh list instead of
    // the one being walked.
    auto list = std::move(retired());
    retired().clear();
    for (auto& w : list)
        delete w.data();
}

}  // namespace tubrix_platform
