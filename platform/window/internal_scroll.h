// Scroll bar state shared by a window's own scroll bars and the scroll bar control.
#pragma once

#include "platform/window/internal_window.h"

class QScrollBar;

namespace tubrix_platform {

// The state behind (hwnd, SB_HORZ / SB_VERT / SB_CTL); null when there is none.
ScrollState* scrollStateOf(HWND hwnd, int bar);
// Keeps the position inside the range; the highest position is max - page + 1.
void clampScroll(ScrollState& s);
// Shows the state on its Qt bar without notifying anyone.
void showScrollState(const ScrollState& s);
// Turns the user's actions on a Qt bar into WM_VSCROLL / WM_HSCROLL. The bar
// does not move by itself: the program sets the position it wants.
void wireScrollBar(QScrollBar* bar, HWND owner, int which);

}  // namespace tubrix_platform
