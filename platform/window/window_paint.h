// Backing images of windows painted through the layer.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

// Gives the window a backing image of the client size, keeping what it showed.
void resizeBacking(Window& w, int width, int height);
// The window paints only its own ink (a frame's edges, a label's letters):
// its backing keeps an alpha channel and Qt paints what lies beneath it.
void makeSeeThrough(Window& w);
// The colour a class brush (or a system colour index + 1) fills with.
QColor brushColor(HBRUSH brush);

}  // namespace tubrix_platform
