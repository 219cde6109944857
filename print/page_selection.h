// The pages chosen for printing and the page-selection dialog that chooses
// them: the dialog names the printer, asks for copies and shows the
// template on its page grid, where clicks pick the tiles to print.
#pragma once

#include "platform/win.h"

#include <string>
#include <vector>

// One entry per page tile of currentPrintLayout, row-major: 0 not chosen,
// anything else chosen (-1 new or all selected, 1 by a click).
extern std::vector<int> pageSelection;
// The tile last clicked, where a Shift-click range starts; -1 for none.
extern int pageSelectAnchor;

inline constexpr int IDC_SELECT_SETUP = 1003;
inline constexpr int IDC_SELECT_PICTURE = 1004;
inline constexpr int IDC_SELECT_ALL = 1005;
inline constexpr int IDC_SELECT_NONE = 1006;
inline constexpr int IDC_SELECT_COUNT = 1008;
inline constexpr int IDC_SELECT_UPDOWN = 1009;
inline constexpr int IDC_SELECT_CANCEL = 1050;
inline constexpr int IDC_SELECT_PRINT = 1108;

// The tile whose centre lies nearest to pt among the tiles recorded in
// points (two corners each, then the grid's two corners), the first of
// equally near ones; 0 when none is recorded.
int print_nearesttile(const std::vector<POINT>& points, POINT pt);
// A click on tile: alone it flips; with shift and an anchor it sets the
// rectangle of tiles between the anchor and tile (cols columns) to the
// opposite of tile's state. The anchor moves to tile.
void print_pageclick(std::vector<int>& selection, int* anchor, int tile, bool shift, int cols);
// "selected of total", total the tiles recorded in points.
std::string print_pagecounttext(const std::vector<POINT>& points, int selected);

INT_PTR print_selectdlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Paints the page picture into control pictureId; the chosen tiles, 0 when
// nothing can be shown.
int print_drawpagepicker(HWND dialog, int pictureId);
// The count text, and Print enabled while a page is chosen.
void print_showpagecount(HWND dialog, int selected);
