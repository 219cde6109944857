// Allocation and release of window objects (the handle table's internals).
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

Window& allocateWindow();
void eraseWindow(HWND hwnd);
// Ends a window's life (it stays in the table until it is reclaimed).
void markWindowDead(Window& w);
// The windows marked dead and not yet erased, in creation order; found from
// their own list, so asking costs nothing when no window has died.
std::vector<Window*> deadWindows();

}  // namespace tubrix_platform
