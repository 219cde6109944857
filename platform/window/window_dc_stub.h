// Device contexts on windows: a minimal stand-in that draws with a QPainter
// on the window's backing image. The drawing area replaces this file's
// implementation with its full device contexts and keeps these entry points.
#pragma once

#include "platform/window/internal_window.h"

class QPainter;

namespace tubrix_platform {

// A context on the window's backing image clipped to clip (client
// coordinates); a null window gives a context on a small scratch image (the
// screen, for measuring). Null when the window is unknown.
HDC acquireWindowDC(HWND hwnd, const QRegion& clip);
void releaseWindowDC(HDC dc);
HWND windowOfDC(HDC dc);
// The painter of a context, begun on first use; null for an unknown context
// or a context whose window has died.
QPainter* painterOfDC(HDC dc);
// Fills with a class brush: a system colour index + 1, or a brush the drawing area knows.
void fillRectWithBrush(HDC dc, const RECT& rect, HBRUSH brush);
// The window's backing image is about to be read, copied or drawn on by
// other means: the painters its contexts keep on it end.
void finishWindowPainting(HWND hwnd);
// The window's backing image is about to be replaced: painters on it end.
void backingImageReplaced(HWND hwnd);
// The window died: its contexts draw nowhere from now on.
void windowDCsInvalidated(HWND hwnd);

}  // namespace tubrix_platform
