// The virtual page of "IgnorePageSize": its first size, its metrics as a
// printer's, and the search that grows it until the placed template fits.
#include "print/layout_fixture.h"

#include "views/template_virtual_page.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(VirtualPage, FirstSizeFromTheTemplate)
{
    struct Row {
        const char* units;
        CutPoint extents;
        float width, height;
    } rows[] = {
        {"in", box(-50, 0, 50, 5), 120, 13.3333f},   // flatter than 9 : 1
        {"in", box(0, -4, 1, 6), 3.6f, 12},          // narrower than 0.3 : 1
        {"in", box(0, 0, 1, 1), 2.5f, 2.5f},         // the floor
        {"in", box(0, 0, 4, 3), 4.8f, 3.6f},
        {"mm", box(0, 0, 10, 10), 63.5f, 63.5f},     // the floor in millimetres
        {"mm", box(0, 0, 254, 100), 304.8f, 120},
        {"in", box(0, 0, 0, 0), 2.5f, 2.5f},         // nothing to measure
    };
    for (const Row& r : rows) {
        LayoutOn l(pipePart(2), r.units, {});
        l.layout->extents = r.extents;
        const VirtualPageSize s = virtualpage_firstsize(*l.layout);
        EXPECT_NEAR(s.width, r.width, 1e-3) << r.units << " " << r.extents.z;
        EXPECT_NEAR(s.height, r.height, 1e-3) << r.units << " " << r.extents.z;
    }
}

TEST(VirtualPage, MetricsOfOnePageWithoutOverflow)
{
    struct Row {
        const char* units;
        VirtualPageSize size;  // joint units
        int pixels;
    } rows[] = {
        {"in", {120, 13.3333f}, VIRTUAL_PAGE_PIXELS},
        {"in", {2400, 100}, VIRTUAL_PAGE_PIXELS},  // 24 : 1 would overflow an int scaled by the height
        {"in", {10, 250}, VIRTUAL_PAGE_PIXELS},
        {"mm", {254, 63.5f}, VIRTUAL_PAGE_PIXELS},
        {"in", {200, 8}, VIRTUAL_PAGE_PIXELS_OLD},
    };
    for (const Row& r : rows) {
        LayoutOn l(pipePart(2), r.units, {});
        PageMetrics m = print_defaultmetrics();
        const PageMetrics before = m;
        virtualpage_setmetrics(m, *l.layout, r.size, r.pixels);
        const float w = l.layout->fromUnits(r.size.width), h = l.layout->fromUnits(r.size.height);
        EXPECT_EQ(std::max(m.horzRes, m.vertRes), r.pixels) << r.size.width;
        EXPECT_GT(std::min(m.horzRes, m.vertRes), 0);
        EXPECT_FLOAT_EQ(m.dpiX, m.dpiY);
        EXPECT_NEAR(m.tileWidth, w, w * 1e-5) << r.size.width;
        EXPECT_NEAR(m.tileHeight, h, h * 1e-4) << r.size.width;
        EXPECT_EQ(m.areaWidth, m.tileWidth);
        EXPECT_EQ(m.printableHeight, m.tileHeight);
        EXPECT_NEAR(m.tileWidthPx, m.horzRes, 1);
        EXPECT_NEAR(m.tileHeightPx, m.vertRes, 1);
        EXPECT_EQ(m.areaWidthPx, m.tileWidthPx);
        EXPECT_EQ(m.areaHeightPx, m.tileHeightPx);
        // The sheet itself, its strips and margins stay the printer's.
        EXPECT_EQ(m.paperWidth, before.paperWidth);
        EXPECT_EQ(m.margins.left, before.margins.left);
        EXPECT_EQ(m.orientation, before.orientation);
    }
}

TEST(VirtualPage, GrowsUntilThePlacedTemplateFitsOneSheet)
{
    struct Row {
        const char* name;
        CutPoint extents;
        bool grows;
    } rows[] = {
        {"a tall narrow template", box(-1, 0, 1, 20), false},
        {"a small template, raised above its scale line", box(-1, 0, 1, 3), true},
        // Placed on the whole circumference and raised above its scale line,
        // the template outgrows the first page.
        {"nearly a whole turn, low", box(-6.383f, 0, 6.283f, 1), true},
    };
    for (const Row& r : rows) {
        PageScope page(7.5f, 10);
        LayoutOn l(pipePart(2), "in", {{"IgnorePageSize", "1"}});
        l.layout->setup(2, LF_WRAPSEAM, 0, 1, 1000, 5000, 5000);
        l.layout->extents = r.extents;
        const int passes = virtualpage_place(*l.layout);
        EXPECT_GE(passes, 1) << r.name;
        EXPECT_LT(passes, VIRTUAL_PAGE_PASSES) << r.name;
        EXPECT_EQ(passes > 1, r.grows) << r.name;
        const CutPoint& e = l.layout->extents;
        EXPECT_EQ(print_pagecount(e.z - e.x, pageMetrics.tileWidth), 1) << r.name;
        EXPECT_EQ(print_pagecount(e.param - e.y, pageMetrics.tileHeight), 1) << r.name;
        // The placement moved the lower corner out from the template.
        EXPECT_LE(e.x, r.extents.x) << r.name;
        EXPECT_LE(e.y, r.extents.y) << r.name;
    }
}

TEST(VirtualPage, SearchEndsAfterTenPasses)
{
    PageScope page(7.5f, 10);
    LayoutOn l(pipePart(2), "in", {{"IgnorePageSize", "1"}});
    l.layout->setup(2, LF_WRAPSEAM, 0, 1, 1000, 5000, 5000);
    l.layout->extents = box(0, 0, NAN, 1);
    EXPECT_EQ(virtualpage_place(*l.layout), VIRTUAL_PAGE_PASSES);
}

}  // namespace
