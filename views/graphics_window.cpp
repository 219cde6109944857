// Until the previews land, the joint has no graphics window and no tabs:
// every call leaves the screen as it is.
#include "views/graphics_window.h"

#include "platform/win.h"

PreviewDragFlags previewDragFlags;

LRESULT graphicswindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT d3dwindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

void graphicswindow_create(JointWindow*, HWND) {}

HWND graphicswindow_updatetabs(JointWindow*, HWND)
{
    return nullptr;
}

void graphicswindow_drawerrors(HWND, HDC, JointWindow*, int) {}

int graphicswindow_inserttab(JointWindow*, int)
{
    return 0;
}

int graphicswindow_deletetab(JointWindow*, int)
{
    return 0;
}

void measure_erase() {}

void measure_cancel() {}

void measure_reset() {}
