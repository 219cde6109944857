// Allocation and release of window objects (the handle table's internals).
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

Window& allocateWindow();
void eraseWindow(HWND hwnd);
std::vector<Window*> deadWindows();

}  // namespace tubrix_platform
