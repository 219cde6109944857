// Small probes the resource tests share: a dialog procedure that handles
// nothing, a control's window class name, and the ink counts of a bitmap.
#pragma once

#include "platform/win.h"

#include <string>

// A dialog procedure for dialogs created only to be looked at.
INT_PTR quietProc(HWND, UINT, WPARAM, LPARAM);
// The control's window class name ("Edit", "ComboBox" ...).
std::string className(HWND control);

// A bitmap's size and its pixels of paper (near white), dark outline ink
// and blue cut-line ink.
struct Inks {
    int width = 0, height = 0, paper = 0, dark = 0, blue = 0;
};
Inks inksOf(HBITMAP bitmap);
