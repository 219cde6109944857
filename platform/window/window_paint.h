// Backing images of windows painted through the layer.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

// Fits the window's backing image to the client size, keeping what it
// showed; a window that has not drawn yet has none until it does.
void resizeBacking(Window& w, int width, int height);
// Gives a window that has none a backing image of the client size, filled
// with its background: made when something first draws on or reads the window.
void ensureBacking(Window& w);
// What a window shows where it has drawn nothing: its class background.
QColor backingColor(const Window& w);
// The window paints only its own ink (a frame's edges, a label's letters):
// its backing keeps an alpha channel and Qt paints what lies beneath it.
void makeSeeThrough(Window& w);
// The colour a class brush (or a system colour index + 1) fills with.
QColor brushColor(HBRUSH brush);

}  // namespace tubrix_platform
