// The page boundaries, page numbers and page rectangles of the page view.
#pragma once

#include "platform/win.h"

class PrintLayout;
struct PageViewFrame;

// Drawn under the template mapping, inside the clip of the visible grid.
// Tiles are numbered row by row from the grid's lower corner; the page
// selection's layout also gets two pixel corners per tile, then the page
// area's two corners.
void print_pageviewgrid(PrintLayout& layout, HDC dc, const PageViewFrame& frame);
