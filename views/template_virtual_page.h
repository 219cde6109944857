// The one virtual page that stands in for the printer's page while the
// setting "IgnorePageSize" is on: large enough for the whole template, so a
// template tab shows it on a single sheet.
#pragma once

struct PageMetrics;
class PrintLayout;

// Device pixels of the virtual page's longer side.
inline constexpr int VIRTUAL_PAGE_PIXELS = 200000000;
// The same on the old systems, whose device coordinates are 16-bit.
inline constexpr int VIRTUAL_PAGE_PIXELS_OLD = 16000;
// Placements tried before the page is taken as it is.
inline constexpr int VIRTUAL_PAGE_PASSES = 10;

struct VirtualPageSize {
    float width = 0;   // joint units
    float height = 0;
};

// The first guess from the layout's extents: a fifth more than the template
// each way, no flatter than 9 : 1 nor narrower than 0.3 : 1, and at least
// 2.5 inches each way.
VirtualPageSize virtualpage_firstsize(const PrintLayout& layout);

// One page of size (joint units) as the metrics of a printer; the longer
// side gets `pixels` device pixels.
void virtualpage_setmetrics(PageMetrics& metrics, const PrintLayout& layout, VirtualPageSize size, int pixels);

// Sets pageMetrics to a virtual page and places the layout on it, growing
// the page until the placed template fits on one sheet or the passes run
// out. Returns the passes made.
int virtualpage_place(PrintLayout& layout);
