// The paint of a joint's template tab: the page view of one component's
// template, or the error panel when it cannot be drawn.
#pragma once

#include "platform/wintypes.h"

class JointWindow;

LRESULT graphicswindow_painttemplate(HWND window, JointWindow* joint, int t);

// The layout flags of a template tab: the seam always, the full
// circumference when the setting "FullDiamTemplates" asks for it.
int graphicswindow_templateflags();
