// Lines of single pixels clipped by arithmetic, and line-type patterns laid
// centred along LINEs and around CIRCLEs, solid where the pattern would be
// too fine to see or could not move along.
#include "dxf/render_pass.h"

#include "render_fixture.h"
#include "support/thread_cpu_time.h"

#include <cmath>

namespace {

using Pixels = RenderFixture;
using PixelSet = std::set<std::pair<int, int>>;

PixelSet row(int y, int from, int to)
{
    PixelSet out;
    for (int x = from; x <= to; ++x)
        out.insert({x, y});
    return out;
}

TEST_F(Pixels, PixelLineSetsEveryPixelFromEndToEndInsideTheView)
{
    drawing_pixelline(*drawing, dc, RGB(1, 2, 3), 10, 5, 0, 5);
    EXPECT_EQ(pixels(), row(5, 0, 10)); // 11 pixels, whichever end comes first
    EXPECT_EQ(pixelColours(), std::set<COLORREF>{RGB(1, 2, 3)});

    tubrix_platform::clearRecords(dc);
    drawing_pixelline(*drawing, dc, 0, -30, 7, 5, 7);
    EXPECT_EQ(pixels(), row(7, 0, 5)); // only the part inside

    // A steep line: one pixel per row, x by truncation of the slope.
    tubrix_platform::clearRecords(dc);
    drawing_pixelline(*drawing, dc, 0, 0, 0, 3, 9);
    EXPECT_EQ(pixels(), (PixelSet{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}}));

    tubrix_platform::clearRecords(dc);
    drawing_pixelline(*drawing, dc, 0, 4, 4, 4, 4);            // equal ends
    drawing_pixelline(*drawing, dc, 0, 300, 10, 400, 12);      // wholly outside
    drawing_pixelline(*drawing, dc, 0, -5, -100, 250, -90);    // above the view
    EXPECT_TRUE(pixels().empty());
}

TEST_F(Pixels, APatternShowsAtZoomOneAndIsSolidWhenItsPeriodIsUnderFivePixels)
{
    const auto dashed = addLineType("HALF", {0.5, -0.5}, 1);
    add(DxfLine{0, 1, 0, 10, 1, 0}, 7, 0, 0, dashed);
    paint();
    // Period 20 pixels; the pattern starts in the middle of its first dash:
    // dashes at 0-5, 15-25, 35-45, ... and 195-200.
    const PixelSet set = pixels();
    for (const int x : {0, 5, 15, 20, 25, 195, 200})
        EXPECT_TRUE(set.count({x, 200})) << x;
    for (const int x : {6, 10, 14, 26, 34, 194})
        EXPECT_FALSE(set.count({x, 200})) << x;

    setZoom(0.2); // period 4 pixels
    paint();
    EXPECT_EQ(pixels(), row(216, 0, 40));
}

TEST_F(Pixels, PatternIsCentredWithSolidEndPiecesOfTheRest)
{
    const auto dashed = addLineType("HALF", {0.5, -0.5}, 1);
    // Length 10.5: end pieces of 0.25 (5 pixels), then the pattern from the
    // middle of its first dash.
    add(DxfLine{0, 1, 0, 10.5, 1, 0}, 7, 0, 0, dashed);
    paint();
    PixelSet expected = row(200, 0, 10);
    for (int k = 1; k < 10; ++k) {
        const PixelSet dash = row(200, 20 * k, 20 * k + 10);
        expected.insert(dash.begin(), dash.end());
    }
    const PixelSet last = row(200, 200, 210);
    expected.insert(last.begin(), last.end());
    EXPECT_EQ(pixels(), expected);

    // Drawn the other way round it is the same line.
    drawing->entities = EntityStore{};
    add(DxfLine{10.5, 1, 0, 0, 1, 0}, 7, 0, 0, dashed);
    paint();
    EXPECT_EQ(pixels(), expected);

    // Shorter than one period: solid.
    drawing->entities = EntityStore{};
    add(DxfLine{0, 1, 0, 0.9, 1, 0}, 7, 0, 0, dashed);
    paint();
    EXPECT_EQ(pixels(), row(200, 0, 18));
}

TEST_F(Pixels, PatternFollowsTheLineTypeScaleAndASlantedLine)
{
    const auto dashed = addLineType("HALF", {0.5, -0.5}, 1);
    add(DxfLine{0, 1, 0, 10, 1, 0}, 7, 0, 0, dashed, 2); // period 2: 40 pixels
    add(DxfLine{0, 2, 0, 6, 10, 0}, 7, 0, 0, dashed);     // length 10 along (0.6, 0.8)
    paint();
    const PixelSet set = pixels();
    for (const int x : {0, 10, 30, 50})
        EXPECT_TRUE(set.count({x, 200})) << x;
    for (const int x : {11, 29})
        EXPECT_FALSE(set.count({x, 200})) << x;
    // The slanted line: its first dash ends 0.25 along it, at (0.15, 2.2).
    EXPECT_TRUE(set.count({0, 180}));
    EXPECT_TRUE(set.count({3, 176}));
    EXPECT_FALSE(set.count({6, 172}));
}

TEST_F(Pixels, PatternsThatCannotMoveOrAreTooFineAreDrawnSolidAndSoon)
{
    const auto dots = addLineType("ZERO", {0, 0}, 1);
    const auto fine = addLineType("FINE", {1e-9, -1e-9}, 1);
    const auto negative = addLineType("NEG", {0.5, -0.5}, -1);
    add(DxfLine{0, 1, 0, 10, 1, 0}, 7, 0, 0, dots);
    add(DxfLine{0, 2, 0, 10, 2, 0}, 7, 0, 0, fine);
    add(DxfLine{0, 3, 0, 10, 3, 0}, 7, 0, 0, negative);
    const tubrix_test::CpuStopwatch cpu;
    paint();
    EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
    PixelSet expected;
    for (const int y : {200, 180, 160}) {
        const PixelSet line = row(y, 0, 200);
        expected.insert(line.begin(), line.end());
    }
    EXPECT_EQ(pixels(), expected);
}

TEST_F(Pixels, ALineFarLongerThanTheViewWalksOnlyItsPartInTheView)
{
    const auto dashed = addLineType("HALF", {0.5, -0.5}, 1);
    add(DxfLine{-1e9, 0, 0, 1e9, 0, 0}, 7, 0, 0, dashed); // 4e10 pixels long
    DrawingView view;
    drawing_getview(drawing, view);
    view.zoom = 1;
    view.originX = 0.25; // a dash ends at 0.25: pixel 0 is its last
    view.originY = -5.5;
    drawing_setview(drawing, view);
    const tubrix_test::CpuStopwatch cpu;
    paint();
    EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
    // The line's length is a whole number of periods: its pattern starts at
    // -1e9 in the middle of a dash, so the dashes cover k - 0.25 to k + 0.25.
    const PixelSet set = pixels();
    EXPECT_TRUE(set.count({0, 110}));
    EXPECT_FALSE(set.count({5, 110}));
    EXPECT_TRUE(set.count({10, 110}));
    EXPECT_TRUE(set.count({15, 110}));
    EXPECT_FALSE(set.count({25, 110}));
    EXPECT_TRUE(set.count({35, 110}));
    EXPECT_TRUE(set.count({220, 110}));
}

TEST_F(Pixels, PatternedCirclesAreChordsOfAboutFivePixels)
{
    EXPECT_EQ(drawing_circlechords(20, 1 * 6.283185307), 26); // ceil(20 * 2 pi / 5)
    EXPECT_EQ(drawing_circlechords(20, 0.01), 8);
    EXPECT_EQ(drawing_circlechords(20, 1000), 100);
    EXPECT_EQ(drawing_circlechords(std::nan(""), 1), 8);

    const auto dashed = addLineType("HALF", {0.5, -0.5}, 1);
    add(DxfCircle{5, 5, 0, 2}, 7, 0, 0, dashed);
    paint();
    EXPECT_TRUE(recorded(DrawOp::Ellipse).empty());
    const PixelSet set = pixels();
    ASSERT_FALSE(set.empty());
    // Every pixel on the circle of 40 pixels about (100, 120) (within what
    // truncating the chords' pixels gives), and gaps along it.
    for (const auto& [x, y] : set)
        EXPECT_NEAR(std::hypot(x - 100, y - 120), 40, 2) << x << ' ' << y;
    EXPECT_TRUE(set.count({140, 120})); // the pattern starts with a dash at angle 0
    EXPECT_LT(set.size(), 200u);
    EXPECT_GT(set.size(), 80u);

    // A circle too small for its pattern is drawn whole.
    drawing->entities = EntityStore{};
    add(DxfCircle{5, 5, 0, 0.1}, 7, 0, 0, dashed);
    paint();
    EXPECT_EQ(recorded(DrawOp::Ellipse).size(), 1u);
    EXPECT_TRUE(pixels().empty());
}

} // namespace
