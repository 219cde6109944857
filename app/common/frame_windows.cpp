#include "app/common/frame_windows.h"

HWND frameWindow = nullptr;
HWND clientWindow = nullptr;
HWND statusBar = nullptr;
HWND toolBar = nullptr;
HWND openScreen = nullptr;
