/*
 * Finds by trial one page that holds a whole template. A first size is guessed from the layout's
 * extents and written to the shared pageMetrics, then the layout is placed and its sheets are
 * counted. While either direction needs more than one sheet, the page grows and the placement is
 * repeated, up to a fixed number of passes.
 */
#include "views/template_virtual_page.h"

#include "print/page_metrics.h"
#include "print/page_placement.h"
#include "print/print_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MARGIN_FACTOR = 1.2f;
constexpr float FLATTEST = 9.0f;       // width : height
constexpr float NARROWEST = 0.3f;
constexpr float LEAST_SIDE = 2.5f;     // inches
constexpr float HEIGHT_STEP = 0.5f;    // inches added per pass
constexpr float WIDTH_GROWTH = 1.1f;

void placeOnce(PrintLayout& layout)
{
    float x = 0, y = 0;
    layout.placeOnPages(&x, &y);
}

}  // namespace

VirtualPageSize virtualpage_firstsize(const PrintLayout& layout)
{
    // z and param hold the far edges opposite x and y.
    const float w = layout.extents.z - layout.extents.x;
    const float h = layout.extents.param - layout.extents.y;
    VirtualPageSize size{MARGIN_FACTOR * w, MARGIN_FACTOR * h};
    // In inches, a 40 by 2 template has ratio 20, so the page becomes 48 wide and 48 / 9 = 5.33
    // high.
    if (w / h > FLATTEST)
        size.height = MARGIN_FACTOR * w / FLATTEST;
    else if (w / h < NARROWEST)
        size.width = NARROWEST * MARGIN_FACTOR * h;
    const float least = layout.toUnits(LEAST_SIDE);
    size.width = std::fmax(size.width, least);
    size.height = std::fmax(size.height, least);
    return size;
}

void virtualpage_setmetrics(PageMetrics& m, const PrintLayout& layout, VirtualPageSize size, int pixels)
{
    // The longer side gets the pixels: the shorter one then always fits an int.
    if (size.width >= size.height) {
        m.horzRes = pixels;
        // Double keeps the pixel product exact enough; float has only about seven digits.
        m.vertRes = static_cast<int>(static_cast<double>(size.height) / size.width * pixels);
    } else {
        m.vertRes = pixels;
        m.horzRes = static_cast<int>(static_cast<double>(size.width) / size.height * pixels);
    }
    // One dpi serves both axes, so the template keeps its proportions.
    const float dpi = static_cast<float>(m.horzRes) / layout.fromUnits(size.width);
    m.dpiX = m.dpiY = dpi;
    m.printableWidth = static_cast<float>(m.horzRes) / dpi;
    m.printableHeight = static_cast<float>(m.vertRes) / dpi;
    m.tileWidth = m.areaWidth = m.printableWidth;
    m.tileHeight = m.areaHeight = m.printableHeight;
    m.tileWidthPx = m.areaWidthPx = static_cast<int>(std::floor(m.printableWidth * dpi));
    m.tileHeightPx = m.areaHeightPx = static_cast<int>(std::floor(dpi * m.printableHeight));
}

int virtualpage_place(PrintLayout& layout)
{
    const int pixels = oldWindowsVersion ? VIRTUAL_PAGE_PIXELS_OLD : VIRTUAL_PAGE_PIXELS;
    VirtualPageSize size = virtualpage_firstsize(layout);
    // Placing can change the extents, so each pass restores these and measures from the same
    // start.
    const CutPoint kept = layout.extents;
    int pass = 1;
    for (;; ++pass) {
        virtualpage_setmetrics(pageMetrics, layout, size, pixels);
        placeOnce(layout);
        const double cols = print_pagecount(layout.fromUnits(layout.extents.z - layout.extents.x),
                                            pageMetrics.tileWidth);
        const double rows = print_pagecount(layout.fromUnits(layout.extents.param - layout.extents.y),
                                            pageMetrics.tileHeight);
        layout.extents = kept;
        // Restoring the extents undid the trial placement, so the size that fitted is placed once
        // more.
        if (cols <= 1 && rows <= 1 && pass < VIRTUAL_PAGE_PASSES) {
            virtualpage_setmetrics(pageMetrics, layout, size, pixels);
            placeOnce(layout);
            break;
        }
        // Only the direction that overflowed grows.
        if (rows > 1)
            size.height += layout.toUnits(HEIGHT_STEP);
        if (cols > 1)
            size.width *= WIDTH_GROWTH;
        if (pass >= VIRTUAL_PAGE_PASSES)
            break;
    }
    return pass;
}
