// The start screen shown while no joint is open (IDD_OPENSCREEN): the five
// joint types started most, ranked by the usage counters, and the five most
// recent files that still exist. A click starts or opens; moving over a
// place describes it in the status bar.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <vector>

inline constexpr int OPENSCREEN_PLACES = 5;
// Per recent place 1 to 5: the number n of the recent value FILEn it shows,
// 0 when empty. Index 0 is unused.
extern int openscreen_slots[OPENSCREEN_PLACES + 1];

// The ranking entries of the module table, best first: the score as six
// digits, ":", the class key; a missing or zero counter takes the class's
// seed (branch 5, miter 4, bevel 3, node 2, elbowbranch 1, others 0).
std::vector<std::string> openscreen_ranking();
// The label of a recent file: its file name, cut to 17 characters and "..."
// when it has 20 or more, unless it is a project file.
std::string openscreen_label(const char* path, bool project);

INT_PTR openscreen_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
