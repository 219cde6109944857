// The one measurement on a template preview (only one can exist at a time),
// shared by every joint's graphics window.
#pragma once

#include "platform/wintypes.h"

class JointWindow;

struct MeasureState {
    // Bits set while the program sends a graphics window a WM_MOUSEMOVE of
    // its own: 1 act although the mouse has not moved; 2 read the position
    // from the cursor instead of lParam.
    int replay = 0;
    JointWindow* joint = nullptr;  // whose graphics window shows the measurement
    int active = 0;                // a start point is set
    float start[2] = {0, 0};       // template coordinates
    POINT endPixel{0, 0};          // where the line on the screen ends
    int lineDrawn = 0;             // the XOR line is on the screen
};

extern MeasureState measureState;
