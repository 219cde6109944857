// A copy of a bitmap with one colour replaced (no command uses it).
#pragma once

#include "platform/win.h"

// A new 32-bit DIB section (bottom-up) copied from bitmap, every pixel equal
// to colour becoming replacement (both COLORREF). When bitmap is selected
// into dc, a 1 x 1 placeholder stands in for it there during the copy. Null
// for a null bitmap or when a memory DC or the section cannot be made.
HBITMAP bitmap_replacecolor(HBITMAP bitmap, COLORREF colour, COLORREF replacement, HDC dc);
