#pragma once

#include "platform/wintypes.h"

// Defined by the program (app/main/winmain.cpp).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCommand);
