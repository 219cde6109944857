// The frame's windows, made once at start-up and shared by the whole program.
#pragma once

#include "platform/wintypes.h"

// The program's instance, as WinMain received it.
extern HINSTANCE programInstance;

extern HWND frameWindow;
extern HWND clientWindow;   // the frame's MDI client
extern HWND statusBar;      // part 0: the active joint's first message; 1: pointer; 2: page remarks
extern HWND toolBar;
extern HWND openScreen;     // the start screen while no joint is open, or null
