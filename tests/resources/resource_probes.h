// Small probes the resource tests share: a dialog procedure that handles
// nothing, a control's window class name, controls at their places, and the
// ink counts of a bitmap with the check of a picture drawn in code.
#pragma once

#include "platform/win.h"

#include <string>
#include <vector>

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

// A control a module binds: its window class, the style bits under kindMask,
// and its top-left corner in dialog units.
struct ControlAt {
    int id;
    const char* windowClass;
    DWORD kindMask;
    DWORD kind;
    int x, y;
};
// Each control is in the dialog, of its kind, at its place.
void expectControlsAt(HWND dialog, const std::vector<ControlAt>& controls);

// The bitmap resource id is a line drawing of width x height on paper (more
// than half of it), with more than minDark outline and minBlue cut pixels.
void expectLineDrawing(int id, int width, int height, int minDark, int minBlue);
