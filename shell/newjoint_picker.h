// The New Joint picker: a modal dialog built in memory with one row per
// module record (a frame, a button with the module's name, its description
// and its thumbnail), scrolled by rows, that returns the chosen module index.
#pragma once

#include "platform/wintypes.h"

// Builds the picker's template into buffer (null: only measures); the
// template's size in bytes either way.
int newjoint_buildtemplate(void* buffer);
// The chosen module index (0 or more), or a negative number when nothing
// was chosen.
int newjoint_choose();
INT_PTR newjoint_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
