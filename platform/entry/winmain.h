#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"

// Defined by the program (shell/main/program_entry.cpp).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCommand);
