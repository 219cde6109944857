// Registration of the core's standard controls.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

void registerStaticClass();
void registerButtonClass();
void registerEditClass();
void registerScrollBarClass();
// Applies a window's font (WM_SETFONT) to its Qt control.
void applyControlFont(QWidget* widget, HFONT font);

}  // namespace tubrix_platform
