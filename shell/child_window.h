// The MDI child window of an ordinary joint ("kxChildWindow"): the module
// dialog beside the preview tabs, its scrolling, the close questions and the
// joint's destruction.
#pragma once

#include "platform/wintypes.h"

class JointWindow;

LRESULT childwindow_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Writing a changed joint to path when its window closes: 0 saved, anything
// else the save failed. The joint file writer installs itself here; until it
// has, every save fails.
using JointCloseSaver = int (*)(JointWindow* joint, const char* path);
extern JointCloseSaver jointCloseSaver;

// Layout of the child window (the dialog at (0, 0), the scroll bar, the
// tab control and the graphics window in its display area).
void childwindow_layout(HWND hwnd, JointWindow* joint);
