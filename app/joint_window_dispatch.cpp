#include "app/joint_window.h"

// Until the module table exists no module can be reached, so every call
// gives the fallback of a module whose library cannot be loaded.
int JointWindow::proc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

int JointWindow::mapPoint(const CutPoint*, CutPoint*, int)
{
    return 0;
}
