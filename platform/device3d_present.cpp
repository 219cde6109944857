// The window system's side of presenting: the back buffer stretched onto a
// window's client area.
#include "platform/internal_device3d_objects.h"

namespace tubrix_platform::device3d {

void presentToWindow(HWND, const BackBuffer&)
{
}

bool windowClientSize(HWND, int& width, int& height)
{
    width = height = 0;
    return false;
}

}  // namespace tubrix_platform::device3d
