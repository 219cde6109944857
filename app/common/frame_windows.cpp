/*
 * Storage for the program-wide handles, each null until it is assigned.
 */
#include "app/common/frame_windows.h"

HINSTANCE programInstance = nullptr;

HWND frameWindow = nullptr;
HWND clientWindow = nullptr;
HWND statusBar = nullptr;
HWND toolBar = nullptr;
HWND openScreen = nullptr;
