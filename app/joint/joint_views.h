// What a joint asks of the preview that shows it: the tab control, the
// graphics window, the 3D view and the measuring tool. The views sit above
// the joint, so they hand these calls in when their window classes are
// registered (views_connect); until then a joint makes no tabs and no
// graphics window, and has no 3D view to refresh or free.
#pragma once

#include "platform/wintypes.h"

class JointWindow;
class D3DWindow;

struct JointViews {
    // Makes or brings up to date the joint's tab control; null when none.
    HWND (*updateTabs)(JointWindow* joint, HWND child) = nullptr;
    // Makes the graphics window and its controls in the child window.
    void (*createGraphics)(JointWindow* joint, HWND child) = nullptr;
    // The 3D view forgets its bounds while the scene is rebuilt.
    void (*forgetBounds)(D3DWindow* view) = nullptr;
    // The 3D view takes the joint's new scene (null: the empty scene at the
    // default bounds).
    void (*showScene)(D3DWindow* view, JointWindow* joint) = nullptr;
    // Frees a joint's 3D view.
    void (*destroy3D)(D3DWindow* view) = nullptr;
    // Ends and erases a measurement in progress.
    void (*cancelMeasure)() = nullptr;
    // A template tab for component t inserted, or t's tab deleted (the tabs
    // after it take the names of the components now in their places).
    int (*insertTab)(JointWindow* joint, int t) = nullptr;
    int (*deleteTab)(JointWindow* joint, int t) = nullptr;
};

extern JointViews jointViews;
