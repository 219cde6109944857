// The 3D view window ("kx3DWindow"). Until the view renders, it paints
// nothing of its own.
#include "views/graphics_window.h"

#include "platform/win.h"

LRESULT d3dwindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}
