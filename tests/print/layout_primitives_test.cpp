/*
 * Checks the layout's low-level output: wrapping coordinates for material thickness, turning joint
 * units into device or DXF coordinates, dashes, fonts, number text, page marks and rounded counts.
 * A typical test builds a LayoutOn with chosen settings, calls setup with the radius and flags,
 * then sets origin, scale or DXF output by hand before drawing. Device output goes to a recording
 * context and is read back as a list of draw records; DXF output is captured and read back as
 * entities. Page metrics and fake font metrics are global, so a test that changes them puts them
 * back.
 */
#include "layout_fixture.h"

#include "dxf_capture.h"

#include "geometry/shape_params.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "print/dash_pen.h"
#include "print/page_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tubrix_platform::createRecordingDC;
using tubrix_platform::DrawOp;
using tubrix_platform::DrawRecord;
using tubrix_platform::recordsOf;

// The thickness is always given in inches, also for joints measured in millimetres, so the layout
// has to convert it before combining it with the radius.
std::map<std::string, std::string> thickness(const char* t)
{
    return {{"TemplateThickness", t}, {"TemplateThicknessUnits", "in"}};
}

// Owns its recording context and deletes it at scope end, so the reference from records() must not
// outlive it. last() gives the final point of the newest record and needs at least one record that
// has points.
struct RecordingDc {
    HDC dc = createRecordingDC({2000, 2000, 600, 600, false});
    ~RecordingDc() { DeleteDC(dc); }
    const std::vector<DrawRecord>& records() const { return *recordsOf(dc); }
    POINT last() const { return records().back().logical.back(); }
};

TEST(LayoutWrap, PipePlateAndBareCone)
{
    // A pipe's arc grows with the radius at half the material thickness: 10 x (2 + 0.02 / 2) / 2 =
    // 10.05. The axial position is unaffected.
    LayoutOn pipe(pipePart(2), "in", thickness("0.02"));
    pipe.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    float arc = 10, axial = 3;
    pipe.layout->wrapXY(&arc, &axial);
    EXPECT_NEAR(arc, 10.05f, 1e-5);
    EXPECT_FLOAT_EQ(axial, 3);

    // Same thickness as the pipe, but LF_PLATE turns wrapping off: a flat plate has no
    // circumference to grow.
    LayoutOn plate(platePart(2), "in", thickness("0.02"));
    plate.layout->setup(2, LF_WRAPSEAM | LF_PLATE, 0, 0, 1000, 5000, 5000);
    arc = 10, axial = 3;
    plate.layout->wrapXY(&arc, &axial);
    EXPECT_FLOAT_EQ(arc, 10);
    EXPECT_FLOAT_EQ(axial, 3);

    // With zero thickness the material surface is the cone itself, so both coordinates must come
    // back unchanged.
    LayoutOn cone(conePart(2, 1, 4), "in", thickness("0"));
    cone.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    arc = 1.5f, axial = 0.7f;
    cone.layout->wrapXY(&arc, &axial);
    EXPECT_FLOAT_EQ(arc, 1.5f);
    EXPECT_FLOAT_EQ(axial, 0.7f);
}

// The rim of the development grows with the material surface: its arc
// scales by the ratio of the two rim radii, and the rim stays within the
// material's thickness of where it was.
TEST(LayoutWrap, ConeRimArcScalesWithTheMaterialSurface)
{
    LayoutOn l(conePart(2, 1, 4), "in", thickness("0.1"));
    l.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    const ShapeParams* S = l.layout->partParams();
    const ConeParams& O = l.layout->offsetCone;
    // Guards the ratio below: if the offset cone were no larger than the part, the ratio would be
    // 1 or less and an arc left unwrapped could pass.
    ASSERT_GT(O.radius1, S->radius1);
    const double ratio = static_cast<double>(O.radius1) / S->radius1;
    // Small arcs on both sides of zero check that the scaling keeps the sign. Zero itself is
    // tested after the loop, because arc / arc0 would divide by zero.
    for (float arc0 : {-0.02f, -0.005f, 0.005f, 0.02f}) {
        float arc = arc0, axial = 0;
        l.layout->wrapXY(&arc, &axial);
        EXPECT_NEAR(arc / arc0, ratio, 1e-3) << arc0;
        EXPECT_LE(std::fabs(axial), 0.1f) << arc0;
    }
    float arc = 0, axial = 0;
    l.layout->wrapXY(&arc, &axial);
    EXPECT_NEAR(arc, 0, 1e-5);
}

TEST(LayoutDrawing, DeviceCoordinatesFromOriginInchesAndScale)
{
    LayoutOn l(platePart(50), "mm", {});
    l.layout->setup(50, LF_WRAPSEAM | LF_PLATE, 0, 0, 1000, 5000, 5000);
    l.layout->originX = 10;
    l.layout->originY = -20;
    l.layout->scale = 600;
    RecordingDc r;
    // x: (35.4 - 10) / 25.4 = 1 in, times 600 gives 600. y: (30.8 + 20) / 25.4 = 2 in, giving
    // 1200. The tolerance of 1 allows for float error when rounding to whole device units.
    l.layout->moveTo(r.dc, 10 + 25.4f, -20 + 50.8f);  // 1 in, 2 in from the origin
    EXPECT_NEAR(r.last().x, 600, 1);
    EXPECT_NEAR(r.last().y, 1200, 1);
    l.layout->lineTo(r.dc, 10 + 127, -20);  // 5 in
    EXPECT_EQ(r.records().back().op, DrawOp::LineTo);
    EXPECT_NEAR(r.last().x, 3000, 1);
    EXPECT_EQ(r.last().y, 0);
    l.layout->textOut(r.dc, "A1", 10, -20 + 25.4f);
    EXPECT_EQ(r.records().back().op, DrawOp::Text);
    EXPECT_EQ(r.records().back().text, "A1");
}

TEST(LayoutDrawing, PipeDrawnWrappedOnTheDeviceAndFlatVariantsUnwrapped)
{
    // The wrapped and flat calls get the same point, so the 10 unit difference in x comes from the
    // thickness alone.
    LayoutOn l(pipePart(2), "in", thickness("0.02"));
    l.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    RecordingDc r;
    l.layout->moveTo(r.dc, 2, 1);
    EXPECT_EQ(r.last().x, 2010);  // 2 in x 1.005 at 1000 per inch
    l.layout->moveToFlat(r.dc, 2, 1);
    EXPECT_EQ(r.last().x, 2000);
}

TEST(LayoutDrawing, DxfGetsWrappedJointUnitsWithoutOriginOrScale)
{
    // 50.8 mm is 2 in, so the 0.02 in thickness gives the same factor of 1.005 as on the inch
    // pipe. A thickness used without conversion would give a much smaller factor.
    LayoutOn l(pipePart(50.8f), "mm", thickness("0.02"));
    l.layout->setup(50.8f, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    CapturedDxf dxf(l.layout.get());
    l.layout->dxfOut = &dxf.out;
    // A nonzero origin shows that DXF output ignores it: the axial 3 must arrive as -3, negated
    // but not shifted.
    l.layout->originX = 100;
    l.layout->originY = 100;
    dxf.out.setLayer(LK_AXIS);
    l.layout->moveTo(nullptr, 10, 3);
    // Same coordinates as the move before it, so the stored polyline runs from the wrapped arc
    // 10.05 to the flat arc 10.
    l.layout->lineToFlat(nullptr, 10, 3);
    dxf.out.setLayer(5);
    l.layout->setTextAlign(nullptr, TA_CENTER);
    l.layout->textOut(nullptr, "B", 0, 7);
    dxf.out.setLayer(LK_MEASURE);
    // Page space: the page origin is ignored, inches become millimetres.
    l.layout->pageMoveTo(nullptr, 1, 2, 5, 5);
    l.layout->pageLineToFlat(nullptr, 1, 2, 5, 5);
    dxf.out.flush();
    const auto stored = dxf.entities();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].kind, DXF_POLYLINE);
    EXPECT_EQ(stored[0].layer, "Axis");
    ASSERT_EQ(stored[0].points.size(), 2u);
    EXPECT_NEAR(stored[0].points[0].first, 10.05f, 1e-4);
    EXPECT_FLOAT_EQ(stored[0].points[0].second, -3);
    EXPECT_FLOAT_EQ(stored[0].points[1].first, 10);
    EXPECT_EQ(stored[1].kind, DXF_TEXT);
    EXPECT_EQ(stored[1].layer, "Text");
    ASSERT_NE(stored[1].text, nullptr);
    EXPECT_EQ(stored[1].text->text, "B");
    EXPECT_EQ(stored[1].text->justification, DXF_JUSTIFY_CENTER);
    EXPECT_FLOAT_EQ(stored[1].text->y, -7);
    EXPECT_EQ(stored[2].layer, "Ordinates");
    ASSERT_EQ(stored[2].points.size(), 2u);
    // Page x of 1 in becomes 25.4 mm and is wrapped to 25.527; y of 2 in becomes -50.8. The flat
    // end point stays at 25.4, and the page origin of 5, 5 shifts neither.
    EXPECT_NEAR(stored[2].points[0].first, 25.4f * 1.005f, 1e-3);
    EXPECT_NEAR(stored[2].points[0].second, -50.8f, 1e-4);
    EXPECT_NEAR(stored[2].points[1].first, 25.4f, 1e-4);
}

TEST(LayoutDrawing, NothingToDrawOnIsHarmless)
{
    // Neither a device context nor a DXF output is set, so each call must return without drawing.
    // Reaching SUCCEED is the whole check.
    LayoutOn l(pipePart(2), "in", {});
    l.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    l.layout->moveTo(nullptr, 1, 1);
    l.layout->lineTo(nullptr, 2, 2);
    l.layout->textOut(nullptr, "x", 1, 1);
    l.layout->pageLineTo(nullptr, 1, 1, 0, 0);
    l.layout->pageTextOutFlat(nullptr, "x", 1, 1, 0, 0);
    l.layout->drawPageMarks(nullptr, 0, 0, 2, 2);
    print_numbertext(nullptr, "%g", 1, 0, 0, 0);
    SUCCEED();
}

TEST(LayoutDrawing, PageSpaceUsesDeviceScaleFromPageOrigin)
{
    LayoutOn l(platePart(2), "in", {});
    l.layout->setup(2, LF_PLATE, 0, 0, 1000, 5000, 5000);
    // Different scales per axis reveal a mix-up of x and y: (3 - 1) x 600 = 1200 and (4 - 0.5) x
    // 300 = 1050.
    l.layout->devScaleX = 600;
    l.layout->devScaleY = 300;
    RecordingDc r;
    l.layout->pageLineTo(r.dc, 3, 4, 1, 0.5f);
    EXPECT_EQ(r.last().x, 1200);
    EXPECT_EQ(r.last().y, 1050);
}

TEST(LayoutDrawing, DashedLineGetsInchesFromTheOrigin)
{
    LayoutOn l(platePart(50), "mm", {});
    l.layout->setup(50, LF_PLATE, 0, 0, 1000, 5000, 5000);
    l.layout->originX = 25.4f;
    RecordingDc r;
    DashPen pen;
    pen.attachDc(r.dc, 600);
    pen.setDashGap(0.5f, 0.5f);
    l.layout->dashMoveTo(&pen, 25.4f, 0);
    l.layout->dashLineTo(&pen, 25.4f + 50.8f, 0);  // 2 in: dash, gap, dash, gap
    // Each dash ends in a LineTo. From 0, dashes of 300 units cover 0 to 300 and 600 to 900, with
    // gaps after each, so only 300 and 900 are expected.
    std::vector<LONG> drawnTo;
    for (const auto& rec : r.records())
        if (rec.op == DrawOp::LineTo)
            drawnTo.push_back(rec.logical.back().x);
    ASSERT_EQ(drawnTo.size(), 2u);
    EXPECT_NEAR(drawnTo[0], 300, 1);
    EXPECT_NEAR(drawnTo[1], 900, 1);
}

TEST(LayoutText, FontSizeFromDeviceScaleAndAlignmentJustifies)
{
    LayoutOn l(pipePart(2), "in", {});
    l.layout->devScaleY = 600;
    LOGFONTA lf;
    // Without a device context no font is selected and null is returned, but lf is still filled
    // in. Height is 0.5 x 600 = 300.
    EXPECT_EQ(l.layout->selectFont(nullptr, 0.5f, &lf), nullptr);
    EXPECT_EQ(lf.lfHeight, 300);
    EXPECT_EQ(lf.lfWidth, 111);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x20);
    // Width is not a fixed share of the height: 111 / 300 is about 0.37, while 24000 / 3.1 is
    // about 0.32.
    l.layout->selectFont(nullptr, 40, &lf);  // 24000 device units
    EXPECT_EQ(lf.lfWidth, static_cast<LONG>(24000 / 3.1));

    RecordingDc r;
    HFONT previous = l.layout->selectFont(r.dc, 0.25f, &lf);
    EXPECT_NE(previous, nullptr);
    // SelectObject puts the old font back and returns the one selectFont made. This order matters,
    // as GDI must not delete an object that is still selected.
    DeleteObject(SelectObject(r.dc, previous));

    const std::pair<int, int> aligns[] = {{TA_RIGHT, DXF_JUSTIFY_RIGHT}, {TA_CENTER, DXF_JUSTIFY_CENTER}, {0, DXF_JUSTIFY_LEFT}};
    for (auto [align, justify] : aligns) {
        l.layout->setTextAlign(nullptr, align);
        EXPECT_EQ(l.layout->dxfJustify, justify);
    }
}

TEST(LayoutText, NumberTextEndsAtRightAndLongTextIsCut)
{
    tubrix_platform::setFakeFontMetrics(true);
    RecordingDc r;
    print_numbertext(r.dc, "%.1f/%d", 2.5f, 7, 1000, 40);
    const DrawRecord& t = r.records().back();
    EXPECT_EQ(t.text, "2.5/7");
    SIZE size;
    GetTextExtentPoint32A(r.dc, "2.5/7", 5, &size);
    // x is the right edge of the text, so drawing starts one measured text width to its left.
    EXPECT_EQ(t.logical.back().x, 1000 - size.cx);
    EXPECT_EQ(t.logical.back().y, 40);

    // The formatted text would be 402 characters, 400 plus "1" and "2"; it must be cut to 255.
    const std::string longFormat = std::string(400, 'x') + "%g%d";
    print_numbertext(r.dc, longFormat.c_str(), 1, 2, 1000, 0);
    EXPECT_EQ(r.records().back().text.size(), 255u);
    tubrix_platform::setFakeFontMetrics(false);
}

class PageMarks : public ::testing::Test {
protected:
    PageMarks() : l(pipePart(2), "in", {})
    {
        // Saved before any change and restored in the destructor, which also runs when an ASSERT
        // leaves a test early.
        saved = pageMetrics;
        pageMetrics.dpiX = 600;
        pageMetrics.dpiY = 300;
        pageMetrics.tileWidthPx = 4680;
        pageMetrics.tileHeightPx = 3090;
    }
    ~PageMarks() override { pageMetrics = saved; }

    // Mark centres: each mark starts with a move to (x - a, y).
    std::vector<POINT> centres(int col, int row, int cols, int rows)
    {
        RecordingDc r;
        l.layout->drawPageMarks(r.dc, col, row, cols, rows);
        std::vector<POINT> out;
        const auto& recs = r.records();
        // The stroke is 120 long because the mark's half width is 60. The box around the cross has
        // sides of only 80, so it is not mistaken for a second mark. Writing i + 1 < size also
        // keeps an empty list from underflowing.
        for (size_t i = 0; i + 1 < recs.size(); ++i) {
            // The cross's horizontal stroke: a move then a line 2a to its right.
            if (recs[i].op == DrawOp::MoveTo && recs[i + 1].op == DrawOp::LineTo &&
                recs[i + 1].logical.back().y == recs[i].logical.back().y &&
                recs[i + 1].logical.back().x - recs[i].logical.back().x == 120)
                out.push_back(POINT{recs[i].logical.back().x + 60, recs[i].logical.back().y});
        }
        return out;
    }

    LayoutOn l;
    PageMetrics saved;
};

TEST_F(PageMarks, OnlyInnerCornersOfTheGridAreMarked)
{
    // A single tile has no neighbour to be joined to, so it gets no marks.
    EXPECT_TRUE(centres(0, 0, 1, 1).empty());
    auto left = centres(0, 0, 2, 1);
    ASSERT_EQ(left.size(), 2u);
    // The left tile marks both ends of its right edge, and the right tile the same two places at
    // its x = 0, so the marks coincide when the sheets are joined.
    EXPECT_EQ(left[0].x, 4680);
    EXPECT_EQ(left[0].y, 0);
    EXPECT_EQ(left[1].x, 4680);
    EXPECT_EQ(left[1].y, 3090);
    auto right = centres(1, 0, 2, 1);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0].x, 0);
    EXPECT_EQ(right[0].y, 0);
    EXPECT_EQ(right[1].y, 3090);
    EXPECT_EQ(centres(1, 1, 3, 3).size(), 4u);  // a middle tile
}

TEST(PageMark, CrossAndBoxOfTheGivenHalfSizes)
{
    RecordingDc r;
    print_drawmark(r.dc, 60, 30, 500, 400);
    const auto& recs = r.records();
    // Nine records: move and line for each of the two strokes, then a move and four lines for the
    // box, which closes on its starting corner.
    ASSERT_EQ(recs.size(), 9u);
    EXPECT_EQ(recs[1].logical.back().x, 560);
    EXPECT_EQ(recs[2].logical.back().y, 370);
    EXPECT_EQ(recs[3].logical.back().y, 430);
    // Box corners at two thirds: 40 and 20.
    EXPECT_EQ(recs[4].logical.back().x, 460);
    EXPECT_EQ(recs[4].logical.back().y, 380);
    EXPECT_EQ(recs[6].logical.back().x, 540);
    EXPECT_EQ(recs[6].logical.back().y, 420);
    EXPECT_EQ(recs[8].logical.back().x, 460);
    EXPECT_EQ(recs[8].logical.back().y, 380);
}

TEST(NiceCount, TableOfCounts)
{
    // Columns are the requested count, the adjusted count and its divisions. The count can go down
    // as well as up: 47 becomes 40, 27 becomes 28. In each row the divisions divide the adjusted
    // count evenly, as in 28 / 7 = 4.
    const int table[][3] = {{3, 3, 1},   {6, 6, 2},   {7, 8, 2},   {9, 9, 3},    {11, 12, 3},  {15, 16, 4},
                            {18, 20, 4}, {22, 24, 4}, {25, 25, 5}, {27, 28, 7},  {29, 30, 5},  {47, 40, 1},
                            {75, 80, 2}, {290, 300, 5}, {120, 120, 3}};
    for (const auto& row : table) {
        int count = row[0], divisions = 0;
        print_nicecount(&count, &divisions);
        EXPECT_EQ(count, row[1]) << row[0];
        EXPECT_EQ(divisions, row[2]) << row[0];
    }
}

}  // namespace
