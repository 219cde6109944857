// The joint's preview: the graphics window ("kxGraphicsWindow") with its
// trackbars and tab control, and the 3D view window ("kx3DWindow").
#pragma once

#include "platform/wintypes.h"

class JointWindow;

LRESULT graphicswindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT d3dwindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the graphics window in the joint's child window, with the zoom and
// explode trackbars, their labels and the hidden "Shift" button, and stores
// their handles in the joint.
void graphicswindow_create(JointWindow* joint, HWND child);
// Makes the joint's tab control when missing and gives it the module's view
// tabs ("prompt", one per visible component, "3D"); null when the module has
// no view tabs.
HWND graphicswindow_updatetabs(JointWindow* joint, HWND child);

// The error panel of a template tab (row its component) or of the 3D tab (-1).
void graphicswindow_drawerrors(HWND window, HDC dc, JointWindow* joint, int row);
int graphicswindow_inserttab(JointWindow* joint, int t);
int graphicswindow_deletetab(JointWindow* joint, int t);

// The mouse drag in progress in a preview.
struct PreviewDragFlags {
    unsigned char spin = 0;     // left drag
    unsigned char pan = 0;      // Shift and left drag
    unsigned char zoom = 0;     // right drag
    unsigned char explode = 0;  // Shift and right drag
};
extern PreviewDragFlags previewDragFlags;

// The measuring tool of the template previews.
void measure_erase();
void measure_cancel();
void measure_reset();
