// The mouse drag in progress in the previews: one record for the whole
// program, shared by every joint's graphics window and 3D view, and the
// "Shift" mode that changes what the mouse buttons do in both.
#pragma once

#include "platform/wintypes.h"

class JointWindow;

struct ViewDrag {
    // Template tabs and 3D view alike.
    int leftDrag = 0;   // left button held: pan a template, spin the 3D view
    int rightDrag = 0;  // right button held: zoom
    POINT cursor{0, 0};      // graphics window, client pixels
    POINT lastCursor{0, 0};
    float zoomCarry = 0;     // part of a zoom step not yet a whole unit
    // 3D view only.
    int panDrag3D = 0;      // left drag in "Shift" mode
    int explodeDrag3D = 0;  // right drag in "Shift" mode
    POINT cursor3D{0, 0};
    POINT lastCursor3D{0, 0};
    float zoomCarry3D = 0;
    float explodeCarry3D = 0;
};

extern ViewDrag viewDrag;

// The mouse left a preview for the frame, the MDI client, a child window or
// a module dialog: the drags end (the carries stay).
void viewdrag_release();

// "Shift" mode: MK_SHIFT in a mouse message's key state, or the joint's
// "Shift" button checked.
bool view_shiftmode(const JointWindow* joint, WPARAM keys);
