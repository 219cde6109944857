/*
 * Draws the tile boundaries and page numbers of a layout and records where each tile lies in
 * pixels. One template walks the boundaries and is handed either plain or dashed line functions.
 * Lines and numbers are placed in drawing units from layout.extents, while the recorded corners
 * come from the view extents and the frame. Corners are appended to pagePoints, so the list must
 * be emptied before a new picture; print_nearesttile and the page picker rely on its order.
 */
#include "print/page_view_grid.h"

#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "print/dash_pen.h"
#include "print/page_metrics.h"
#include "print/page_placement.h"
#include "print/page_view_frame.h"
#include "print/print_layout.h"

#include <string>

namespace {

// Up to this many pages the boundaries are dashed; beyond, solid lines are
// drawn to keep the paint quick.
constexpr int DASHED_GRID_PAGES = 200;
constexpr float GRID_DASH_PERIOD = 0.9f;      // inches: 0.45 dash, 0.45 gap
constexpr float PAGE_NUMBER_HEIGHT = 2.0f;    // inches of template
const COLORREF PAGE_NUMBER_COLOR = RGB(212, 212, 255);

// Suppresses the page numbers alone; boundaries and recorded corners do not depend on it.
bool ignorePageSize()
{
    return settings_int("IgnorePageSize") != 0;
}

// The boundaries between tiles, in drawing space from the grid's corner.
template <class MoveFn, class LineFn>
void boundaries(const PrintLayout& layout, MoveFn move, LineFn line)
{
    const float minX = layout.extents.x, minY = layout.extents.y;
    const float tileW = pageMetrics.tileWidth, tileH = pageMetrics.tileHeight;
    const int cols = layout.pageCols, rows = layout.pageRows;
    // Inner boundaries only: 3 columns give 2 lines, a single page none. Tile sizes are in inches
    // and pass through toUnits, whereas the extents are added as they are.
    for (int i = 1; i < cols; ++i) {
        const float x = minX + layout.toUnits(i * tileW);
        move(x, minY);
        line(x, minY + layout.toUnits(rows * tileH));
    }
    for (int j = 1; j < rows; ++j) {
        const float y = minY + layout.toUnits(j * tileH);
        move(minX, y);
        line(minX + layout.toUnits(cols * tileW), y);
    }
}

}  // namespace

void print_pageviewgrid(PrintLayout& layout, HDC dc, const PageViewFrame& frame)
{
    const int cols = layout.pageCols, rows = layout.pageRows;
    SelectObject(dc, layout.pens[PEN_PAGEGRID]);
    // 20 by 10 pages are still dashed; one page more switches to solid lines.
    if (cols * rows > DASHED_GRID_PAGES) {
        boundaries(
            layout, [&](float x, float y) { layout.moveToFlat(dc, x, y); },
            [&](float x, float y) { layout.lineToFlat(dc, x, y); });
    } else {
        DashPen pen;
        pen.attachDc(dc, layout.scale);
        pen.setDash(GRID_DASH_PERIOD);
        boundaries(
            layout, [&](float x, float y) { layout.dashMoveToFlat(&pen, x, y); },
            [&](float x, float y) { layout.dashLineToFlat(&pen, x, y); });
    }

    SetTextColor(dc, PAGE_NUMBER_COLOR);
    LOGFONTA lf;
    // The former font is kept so that the new one can be taken out of the context and deleted at
    // the end.
    HFONT previous = layout.selectFont(dc, PAGE_NUMBER_HEIGHT * layout.scale / layout.devScaleY, &lf);
    layout.setTextAlign(dc, TA_RIGHT);
    const bool numbers = !ignorePageSize();
    // Other layouts, and calls without a device context, leave pagePoints alone.
    const bool picker = dc && currentPrintLayout == &layout;
    const float tileW = pageMetrics.tileWidth, tileH = pageMetrics.tileHeight;
    const float minX = layout.extents.x, minY = layout.extents.y;
    const double extX = layout.viewExtX, extY = layout.viewExtY;
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (numbers) {
                // Numbers start at 1: with 4 columns, row 1 and c = 2 give 6, which is entry 5 of
                // pageSelection.
                const std::string text = std::to_string(r * cols + c);
                // c counts from 1, so c * tileW is the tile's right edge. The text is
                // right-aligned there, a fortieth of the tile inside.
                layout.textOutFlat(dc, text.c_str(), minX + layout.toUnits(c * tileW) - layout.toUnits(tileW / 40),
                                   minY + layout.toUnits(r * tileH) + layout.toUnits(tileH / 40));
            }
            if (picker) {
                // Row by row, the same order as pageSelection. With 4 columns, extX 400 and left
                // 10, c = 2 runs from 110 to 210. Multiplying out from the whole extent each time
                // keeps rounding from adding up across tiles.
                layout.pagePoints.push_back(POINT{print_truncint((c - 1.0) / cols * extX + frame.left),
                                                  print_truncint(static_cast<double>(r) / rows * extY + frame.top)});
                layout.pagePoints.push_back(POINT{print_truncint(static_cast<double>(c) / cols * extX + frame.left),
                                                  print_truncint((r + 1.0) / rows * extY + frame.top)});
            }
        }
    }
    if (picker) {
        // This closing pair is what the readers subtract when they work out the tile count, so it
        // must come last and be present even without numbers.
        layout.pagePoints.push_back(POINT{frame.left, frame.top});
        layout.pagePoints.push_back(POINT{frame.right, frame.bottom});
    }
    // SelectObject returns the font being replaced, which is then free to be deleted.
    DeleteObject(SelectObject(dc, previous));
}
