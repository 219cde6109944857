// The mouse of the template previews and its measuring tool. Until they are
// built, the drags stay off and nothing is measured.
#include "views/graphics_window.h"

PreviewDragFlags previewDragFlags;

void measure_erase() {}

void measure_cancel() {}

void measure_reset() {}

void graphicswindow_mouse(HWND, JointWindow*, UINT, WPARAM, LPARAM) {}

void graphicswindow_shiftclicked(HWND, JointWindow*) {}
