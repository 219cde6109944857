/*
 * Turns page counts, a window rectangle, zoom and pan into plain numbers, with no state kept
 * between calls. A frame is built in stages: the fitted page area gives the half sizes, and these
 * with the pan give the visible clip. The template mapping follows separately from the grid size,
 * scale, zoom and pan. The limit check and the precision factor stand on their own.
 */
#include "print/page_view_frame.h"

#include "print/page_placement.h"

#include <climits>
#include <cmath>

int print_pageviewlimit(double cols, double rows)
{
    // Tested first, because comparisons with NaN are false and would let it through as drawable.
    if (!std::isfinite(cols) || !std::isfinite(rows) || cols < 0 || rows < 0)
        return 1;
    if (cols > 2000 || rows > 2000 || std::fabs(cols * rows) > 20000)
        return 1;
    // 200 by 10 pages still pass with 2000; 150 by 14 make 2100 and give 2.
    if (cols > 200 || rows > 200 || std::fabs(cols * rows) > 2000)
        return 2;
    return 0;
}

PageViewFrame print_pageviewframe(RECT rect, int cols, int rows, float tileW, float tileH, float scale, int zoom,
                                  int panX, int panY)
{
    PageViewFrame f;
    // Zoom is a divisor below, so 0 must not reach it.
    if (zoom == 0)
        zoom = 1;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    f.gridW = cols * static_cast<double>(tileW);
    f.gridH = rows * static_cast<double>(tileH);
    const double aspect = f.gridW / f.gridH;
    const double z = 1000.0 / zoom;
    const int cx = rect.left + w / 2;
    const int cy = rect.top + h / 2;
    // A window wider than the grid's shape uses its full height, otherwise its full width. At 800
    // by 400 pixels a square grid gets 400 by 400, from 200 to 600 across.
    if (w > print_truncint(aspect * h)) {
        f.left = print_truncint(cx - aspect * h / 2);
        f.right = print_truncint(f.left + aspect * h);
        f.top = rect.top;
        f.bottom = rect.bottom;
        f.halfW = aspect * h * z / 2;
        f.halfH = h * z / 2;
    } else {
        f.top = print_truncint(cy - (w / aspect) / 2);
        f.bottom = print_truncint(f.top + w / aspect);
        f.left = rect.left;
        f.right = rect.right;
        f.halfW = w * z / 2;
        f.halfH = (w / aspect) * z / 2;
    }

    // Pan 5000 puts the grid's centre in the window's centre; 0 moves it right by halfW, so the
    // grid's left edge lies there, and 10000 does the same with the right edge.
    const double x0 = rect.left + w / 2.0 - (panX / 5000.0 - 1) * f.halfW;
    const double y0 = rect.top + h / 2.0 - (panY / 5000.0 - 1) * f.halfH;
    f.visLeft = rect.left > x0 - f.halfW ? rect.left : print_truncint(x0 - f.halfW);
    f.visRight = x0 + f.halfW > rect.right ? rect.right : print_truncint(x0 + f.halfW);
    f.visTop = rect.top > y0 - f.halfH ? rect.top : print_truncint(y0 - f.halfH);
    f.visBottom = y0 + f.halfH > rect.bottom ? rect.bottom : print_truncint(y0 + f.halfH);

    f.gridWs = print_truncint(f.gridW * scale);
    f.gridHs = print_truncint(f.gridH * scale);
    // Computed in double, since gridWs times zoom could exceed int. With gridWs 1000, zoom 500 and
    // panX 5000, extX is 500 and orgX 250.
    f.extX = print_truncint(static_cast<double>(f.gridWs) * zoom / 1000);
    f.extY = print_truncint(static_cast<double>(f.gridHs) * zoom / 1000);
    f.orgX = print_truncint(static_cast<double>(f.gridWs) * panX / 10000 - f.extX / 2);
    f.orgY = print_truncint(static_cast<double>(f.gridHs) * panY / 10000 - f.extY / 2);
    return f;
}

int print_pageviewprecision(double a, double b, int oldSystem)
{
    struct Step {
        double limit;
        int oldFactor;
        int factor;
    };
    static const Step steps[] = {{30, 100, 100000}, {300, 10, 10000}, {3000, 1, 1000}, {30000, 1, 100},
                                 {300000, 1, 10}};
    // Limits ascend, so the first step that holds both sizes gives the largest factor: 250 by 100
    // falls under 300 and yields 10000, or 10 for oldSystem.
    for (const Step& s : steps)
        if (a <= s.limit && b <= s.limit)
            return oldSystem ? s.oldFactor : s.factor;
    return 1;
}
