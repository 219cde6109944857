// Placeholder until the template tab painting lands.
#include "views/template_tab_paint.h"

#include "platform/win.h"

LRESULT graphicswindow_painttemplate(HWND window, JointWindow*, int)
{
    return DefWindowProcA(window, WM_PAINT, 0, 0);
}
