// Painting a bitmap into a device context, stretched or centred unscaled.
#pragma once

#include "platform/wintypes.h"

// Stretches the whole bitmap over (left, top)-(right, bottom) of dc. The
// bitmap stays the caller's.
BOOL bitmap_stretch(HDC dc, HBITMAP bitmap, int left, int top, int right, int bottom);
// Copies the bitmap unscaled to the middle of rect (measured from dc's origin).
void bitmap_center(HDC dc, HBITMAP bitmap, const RECT& rect);
// Stretches the program's bitmap resource id over the window's client area.
BOOL bitmap_paintwindow(HWND window, int id);
// Repaints a dialog item with the program's bitmap resource id.
void bitmap_paintitem(HWND dialog, int item, int id);
