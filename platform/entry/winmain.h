#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"

// Defined by the program (app/main/winmain.cpp).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCommand);
