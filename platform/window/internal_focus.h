// Focus and activation bookkeeping shared by the core's files.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

void activationArrivedFromQt(HWND hwnd);
// True while SetFocus activates the new focus window's top-level window.
bool activatingForFocus();
// Forgets a window that is being destroyed as focus or active window.
void windowDying(HWND hwnd);

}  // namespace tubrix_platform
