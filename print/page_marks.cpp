// Alignment marks at the tile corners shared with neighbouring pages, and
// convenient tick counts for the scales.
#include "print/page_metrics.h"
#include "print/print_layout.h"

#include <cmath>

// Draws a cross reaching a and b to each side of the point, then a rectangle at two thirds of that
// reach.
void print_drawmark(HDC dc, int a, int b, int x, int y)
{
    MoveToEx(dc, x - a, y, nullptr);
    LineTo(dc, x + a, y);
    MoveToEx(dc, x, y - b, nullptr);
    LineTo(dc, x, y + b);
    // Multiplying before dividing keeps the integer result useful: a = 10 gives 6, where 2 / 3
    // alone would be 0.
    const int a2 = (2 * a) / 3;
    const int b2 = (2 * b) / 3;
    MoveToEx(dc, x - a2, y - b2, nullptr);
    LineTo(dc, x + a2, y - b2);
    LineTo(dc, x + a2, y + b2);
    LineTo(dc, x - a2, y + b2);
    LineTo(dc, x - a2, y - b2);
}

void PrintLayout::drawPageMarks(HDC dc, int col, int row, int cols, int rows)
{
    if (!dc)
        return;
    const int a = static_cast<int>(std::ceil(PRINT_GUTTER * pageMetrics.dpiX));
    const int b = static_cast<int>(std::ceil(PRINT_GUTTER * pageMetrics.dpiY));
    const int W = pageMetrics.tileWidthPx;
    const int H = pageMetrics.tileHeightPx;
    // A corner goes unmarked only where it is an outer corner of the whole grid. In a grid of two
    // columns and one row, the first page gets its two right-hand marks; a single page gets none.
    const bool left = col == 0, right = col == cols - 1, top = row == 0, bottom = row == rows - 1;
    if (!(left && top))
        print_drawmark(dc, a, b, 0, 0);
    if (!(left && bottom))
        print_drawmark(dc, a, b, 0, H);
    if (!(right && top))
        print_drawmark(dc, a, b, W, 0);
    if (!(right && bottom))
        print_drawmark(dc, a, b, W, H);
}

// Replaces *count with a nearby handy number and sets *divisions, which is at least 1. A count of
// 17 becomes 20 with 4 divisions.
void print_nicecount(int* count, int* divisions)
{
    int n = *count;
    int tens = 1;
    // Dropped digits are lost, so large counts can go down: 347 is cut to 3 and comes back as 300.
    // 170 is cut to 17, rounded to 20 and comes back as 200.
    while (n >= 30) {
        n /= 10;
        tens *= 10;
    }
    int d = 1;
    // Zero and negative counts also land here and pass through unchanged.
    if (n <= 5) d = 1;
    else if (n == 6) d = 2;
    else if (n <= 8) { n = 8; d = 2; }
    else if (n == 9) d = 3;
    else if (n == 10) d = 2;
    else if (n <= 12) { n = 12; d = 3; }
    else if (n == 13) d = 3;
    else if (n <= 16) { n = 16; d = 4; }
    else if (n <= 20) { n = 20; d = 4; }
    else if (n <= 24) { n = 24; d = 4; }
    else if (n == 25) d = 5;
    else if (n <= 28) { n = 28; d = 7; }
    else { n = 30; d = 5; }
    *count = n * tens;
    *divisions = d;
}
