// A template tab that draws: the page view in the graphics window, the page
// count in the status bar, the buttons, the measurement drawn again, and the
// printer's page metrics as they were before the paint.
#include "tab_paint_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/message_list.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "views/measure_state.h"
#include "views/graphics_window.h"
#include "views/template_tab_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using tubrix_platform::DrawOp;
using tubrix_platform::DrawRecord;
using tubrix_platform::setWindowRecording;
using tubrix_platform::windowRecords;

const COLORREF RED = RGB(255, 0, 0);
const COLORREF GRID_BLUE = RGB(212, 212, 255);

// An end cut 30 degrees from square on the pipe of radius 2 in.
float planeCut(float angle) { return 3.0f + 2.0f * std::tan(0.5235988f) * std::sin(angle); }
// A cut line 3000 inches long along the axis.
float endlessCut(float angle) { return 1500.0f * std::sin(angle); }

bool samePage(const PageMetrics& a, const PageMetrics& b)
{
    return a.tileWidth == b.tileWidth && a.tileHeight == b.tileHeight && a.horzRes == b.horzRes &&
           a.vertRes == b.vertRes && a.dpiX == b.dpiX && a.printableWidth == b.printableWidth &&
           a.areaHeightPx == b.areaHeightPx && a.tileWidthPx == b.tileWidthPx;
}

class TemplateDrawn : public TabPaintTest {
protected:
    void SetUp() override
    {
        TabPaintTest::SetUp();
        savedMetrics = pageMetrics;
        // A Letter sheet: tiles of 7.8 by 10.3 inches.
        pageMetrics = print_defaultmetrics();
        setSetting("LineColorExternal", "FF0000");
        setSetting("LineStyleMeasure", "NONE");
        setSetting("MeasureFrom", "none");
    }
    void TearDown() override
    {
        pageMetrics = savedMetrics;
        TabPaintTest::TearDown();
    }
    std::vector<DrawRecord> drawn(COLORREF pen) const
    {
        std::vector<DrawRecord> out;
        if (const auto* all = windowRecords(graphics))
            for (const DrawRecord& r : *all)
                if ((r.op == DrawOp::LineTo || r.op == DrawOp::MoveTo) && r.pen.color == pen)
                    out.push_back(r);
        return out;
    }
    int bluePageNumbers() const
    {
        int n = 0;
        if (const auto* all = windowRecords(graphics))
            for (const DrawRecord& r : *all)
                n += r.op == DrawOp::Text && r.textColor == GRID_BLUE;
        return n;
    }
    // The cut drawn with "IgnorePageSize": one page, the printer's metrics back.
    void checkOneVirtualPage(float (*cut)(float))
    {
        cutAxial = cut;
        makeJoint();
        setSetting("IgnorePageSize", "1");
        const PageMetrics before = pageMetrics;
        setWindowRecording(true);
        EXPECT_EQ(paint(0), 0);
        setWindowRecording(false);
        EXPECT_TRUE(joint->messages.messages.empty());
        EXPECT_EQ(statusText(2), "No Page Size");
        EXPECT_TRUE(buttonEnabled(GW_CMD_PRINT));
        EXPECT_TRUE(samePage(pageMetrics, before));
        // One page: no boundaries; no page numbers without a page size.
        EXPECT_TRUE(drawn(GRID_BLUE).empty());
        EXPECT_EQ(bluePageNumbers(), 0);
        EXPECT_FALSE(drawn(RED).empty());
    }
    PageMetrics savedMetrics;
};

TEST_F(TemplateDrawn, TheTemplateOnItsPagesWithThePageCount)
{
    cutAxial = planeCut;
    makeJoint();
    const PageMetrics before = pageMetrics;
    measureState.active = 1;
    measureState.joint = joint;
    setWindowRecording(true);
    EXPECT_EQ(paint(0), 0);
    setWindowRecording(false);
    EXPECT_TRUE(joint->messages.messages.empty());

    // 12.57 inches of circumference on 7.8-inch tiles: two pages.
    EXPECT_EQ(statusText(2), " 2 pages");
    EXPECT_EQ(statusText(0), "");
    EXPECT_TRUE(buttonEnabled(GW_CMD_PRINT));
    EXPECT_TRUE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_TRUE(visible(joint->hwndZoom));
    EXPECT_TRUE(visible(joint->hwndShift));
    EXPECT_TRUE(samePage(pageMetrics, before));
    // The measurement is drawn again once, from the cursor.
    EXPECT_EQ(moveReplays, std::vector<int>{3});
    EXPECT_EQ(measureState.replay, 0);

    // The whole grid shows at zoom 1000.
    const CutPoint& world = joint->viewWorld;
    EXPECT_NEAR(world.z - world.x, 2 * 7.8f, 0.01f);
    EXPECT_NEAR(world.param - world.y, 10.3f, 0.01f);

    // The cut line lies inside the visible grid and is one circumference
    // wide at full scale; its axial spread is that of the plane cut.
    const auto line = drawn(RED);
    ASSERT_GT(line.size(), 20u);
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const DrawRecord& r : line) {
        const POINT p = r.device.back();
        EXPECT_GE(p.x, joint->viewClip.x);
        EXPECT_LE(p.x, joint->viewClip.z);
        EXPECT_GE(p.y, joint->viewClip.y);
        EXPECT_LE(p.y, joint->viewClip.param);
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    const float perPixelX = (world.z - world.x) / (joint->viewPixel.z - joint->viewPixel.x);
    const float perPixelY = (world.param - world.y) / (joint->viewPixel.param - joint->viewPixel.y);
    EXPECT_NEAR((maxX - minX) * perPixelX, 2 * 3.1415927f * 2, 2 * perPixelX);
    EXPECT_NEAR((maxY - minY) * perPixelY, 4 * std::tan(0.5235988f), 2 * perPixelY);
    // One boundary between the two pages, and their numbers.
    EXPECT_FALSE(drawn(GRID_BLUE).empty());
    EXPECT_EQ(bluePageNumbers(), 2);
}

TEST_F(TemplateDrawn, WithoutPageSizeOneVirtualPageAndThePrintersMetricsBack)
{
    checkOneVirtualPage(planeCut);
}

TEST_F(TemplateDrawn, WithoutPageSizeAVeryLongLineFitsOnePageToo)
{
    checkOneVirtualPage(endlessCut);
}

TEST_F(TemplateDrawn, TooManyPagesShowThePanelOverTheView)
{
    cutAxial = endlessCut;
    makeJoint();
    measureState.active = 1;
    measureState.joint = joint;
    EXPECT_EQ(paint(0), 0);
    ASSERT_EQ(joint->messages.messages.size(), 1u);
    EXPECT_EQ(joint->messages.messages[0].code, static_cast<int>(1 | ML_ERROR));
    EXPECT_NE(joint->messages.messages[0].text.find("nd possibly view this template."), std::string::npos);
    EXPECT_EQ(statusText(0), "Invalid Setting: " + joint->messages.messages[0].text);
    EXPECT_EQ(statusText(2), "");
    EXPECT_FALSE(buttonEnabled(GW_CMD_PRINT));
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_FALSE(visible(joint->hwndZoom));
    EXPECT_FALSE(visible(joint->hwndShift));
    EXPECT_TRUE(moveReplays.empty());
}

TEST_F(TemplateDrawn, ARefusedVirtualPageStillGivesThePrintersMetricsBack)
{
    // 40000 inches along the axis: too large to draw even on one page.
    cutAxial = [](float angle) { return 20000.0f * std::sin(angle); };
    makeJoint();
    setSetting("IgnorePageSize", "1");
    const PageMetrics before = pageMetrics;
    EXPECT_EQ(paint(0), 0);
    ASSERT_EQ(joint->messages.messages.size(), 1u);
    EXPECT_EQ(joint->messages.messages[0].text,
              "error: Joint is too large to accurately draw. Try entering feet or meters instead of inches or mm.");
    EXPECT_TRUE(samePage(pageMetrics, before));
    EXPECT_FALSE(buttonEnabled(GW_CMD_PRINT));
}

}  // namespace
