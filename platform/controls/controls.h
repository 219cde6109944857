// Registration of the core's standard controls.
#pragma once

#include "platform/window/internal_window.h"

class QLineEdit;

namespace tubrix_platform {

void registerStaticClass();
void registerButtonClass();
void registerEditClass();
void registerScrollBarClass();
// Applies a window's font (WM_SETFONT) to its Qt control.
void applyControlFont(QWidget* widget, HFONT font);
// EM_SETSEL on a single-line edit (an edit control, or a combo box's edit
// part): start -1 takes the selection away; an end of -1 or past the text
// is the text's end, so (0, -1) selects all.
void selectEditRange(QLineEdit* line, WPARAM start, LPARAM end);

}  // namespace tubrix_platform
