// Reclaiming destroyed windows: the window object once no procedure is on the
// stack, its Qt widget once no Qt event handler can be on the stack either.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

// Marks the span of a Qt event processing call of the layer.
class QtProcessingScope {
public:
    QtProcessingScope();
    ~QtProcessingScope();
    QtProcessingScope(const QtProcessingScope&) = delete;
    QtProcessingScope& operator=(const QtProcessingScope&) = delete;
};
// Whether a Qt event processing call of the layer is on the stack.
bool insideQtProcessing();

// Queues the widget of a destroyed window for deletion.
void retireWidget(QWidget* widget);
// Erases dead window objects (called when the outermost procedure returns).
void reclaimWindowObjects();
// Deletes retired widgets when neither procedures nor Qt handlers are on the stack.
void safePoint();

}  // namespace tubrix_platform
