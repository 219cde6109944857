// Timers as seen by the message loop.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

// Fills a WM_TIMER for the earliest due timer (of filterWindow and its children,
// or of any window); with remove, the timer's next expiry is one interval on.
bool takeDueTimer(MSG& msg, HWND filterWindow, bool remove);

}  // namespace tubrix_platform
