#include "print/dash_pen.h"

#include "dxf_capture.h"

#include "platform/gdi/internal_gdi_recording.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The dashes stored from entity `from` on: x of their first and last vertex.
void expectDashes(CapturedDxf& dxf, const std::vector<std::pair<float, float>>& spansX,
                  std::size_t from = 0)
{
    const auto lines = dxf.drawnSince(from);
    ASSERT_EQ(lines.size(), spansX.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].front().first, spansX[i].first, 1e-5) << "dash " << i;
        EXPECT_NEAR(lines[i].back().first, spansX[i].second, 1e-5) << "dash " << i;
    }
}

TEST(DashPen, DefaultPatternOnUnitSegmentAndPhaseCarriedToNext)
{
    CapturedDxf dxf;
    DashPen pen;
    pen.attachDxf(&dxf.out, 1);
    pen.moveTo(0, 0);
    pen.lineTo(1, 0);
    expectDashes(dxf, {{0, 0.2f}, {0.4f, 0.6f}, {0.8f, 1.0f}});
    EXPECT_NEAR(pen.phase, 0.2f, 1e-5);

    // The next segment starts in a gap: pen up for 0.2, then a dash.
    const std::size_t mark = dxf.count();
    pen.lineTo(2, 0);
    expectDashes(dxf, {{1.2f, 1.4f}, {1.6f, 1.8f}}, mark);
    EXPECT_NEAR(dxf.entities()[mark].points.front().first, 1.2f, 1e-5);
}

TEST(DashPen, SegmentEndingInGapLeavesPenMovedAndGapContinues)
{
    CapturedDxf dxf;
    DashPen pen;
    pen.attachDxf(&dxf.out, 1);
    pen.moveTo(0, 0);
    pen.lineTo(0.3f, 0);  // dash 0-0.2, then gap to 0.3
    expectDashes(dxf, {{0, 0.2f}});
    // It ends with a move: the output holds a polyline of that one point.
    const auto stored = dxf.entities();
    ASSERT_FALSE(stored.empty());
    ASSERT_EQ(stored.back().points.size(), 1u);
    EXPECT_NEAR(stored.back().points.front().first, 0.3f, 1e-6);
    const std::size_t mark = dxf.count();
    pen.lineTo(0.7f, 0);  // gap to 0.4, dash 0.4-0.6, gap
    expectDashes(dxf, {{0.4f, 0.6f}}, mark);
}

TEST(DashPen, DashTurnsCornerAsOnePolylineWithTheVertex)
{
    CapturedDxf dxf;
    DashPen pen;
    pen.attachDxf(&dxf.out, 1);
    pen.setDashGap(0.5f, 0.5f);
    pen.moveTo(0, 0);
    pen.lineTo(0.3f, 0);
    pen.lineTo(0.3f, 1.0f);
    auto lines = dxf.drawnSince();
    ASSERT_EQ(lines.size(), 2u);
    // First dash: 0..0.3 along x, then 0.2 down the page (up in the file):
    // the vertex is inside.
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_NEAR(lines[0][1].first, 0.3f, 1e-6);
    EXPECT_NEAR(lines[0][1].second, 0.0f, 1e-6);
    EXPECT_NEAR(lines[0][2].second, -0.2f, 1e-5);
    // Second dash after the gap 0.2..0.7 of the vertical leg.
    EXPECT_NEAR(lines[1].front().second, -0.7f, 1e-5);
    EXPECT_NEAR(lines[1].back().second, -1.0f, 1e-5);
}

TEST(DashPen, ZeroGapDrawsSolidOneLineToPerCall)
{
    HDC dc = tubrix_platform::createRecordingDC();
    DashPen pen;
    pen.attachDc(dc, 100);
    pen.setDashGap(0.3f, 0);
    pen.moveTo(0.5f, 0.25f);
    pen.lineTo(2.0f, 0.25f);
    pen.lineTo(2.0f, 3.019f);
    EXPECT_FLOAT_EQ(pen.lastX, 0.5f);  // solid mode keeps the moveTo position
    EXPECT_FLOAT_EQ(pen.phase, 0);
    const auto* rec = tubrix_platform::recordsOf(dc);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->size(), 3u);
    EXPECT_EQ((*rec)[0].op, tubrix_platform::DrawOp::MoveTo);
    EXPECT_EQ((*rec)[0].logical.back().x, 50);
    EXPECT_EQ((*rec)[0].logical.back().y, 25);
    EXPECT_EQ((*rec)[1].op, tubrix_platform::DrawOp::LineTo);
    EXPECT_EQ((*rec)[1].logical.back().x, 200);
    EXPECT_EQ((*rec)[2].logical.back().y, 301);  // 301.9 truncated
    DeleteDC(dc);
}

TEST(DashPen, DeviceContextGetsScaledTruncatedDashEnds)
{
    HDC dc = tubrix_platform::createRecordingDC();
    DashPen pen;
    pen.attachDc(dc, 600);  // inches at 600 dpi
    pen.moveTo(0, 1);
    pen.lineTo(1, 1);
    const auto* rec = tubrix_platform::recordsOf(dc);
    ASSERT_NE(rec, nullptr);
    std::vector<int> lineEnds;
    for (const auto& r : *rec)
        if (r.op == tubrix_platform::DrawOp::LineTo)
            lineEnds.push_back(r.logical.back().x);
    ASSERT_EQ(lineEnds.size(), 3u);
    // 0.2, 0.6, 1.0 in at 600 dpi (float rounding may land one dot short).
    EXPECT_NEAR(lineEnds[0], 120, 1);
    EXPECT_NEAR(lineEnds[1], 360, 1);
    EXPECT_EQ(lineEnds[2], 600);
    DeleteDC(dc);
}

TEST(DashPen, VertexOnBoundaryAndZeroLengthSegmentEmitNothingExtra)
{
    CapturedDxf dxf;
    DashPen pen;
    pen.attachDxf(&dxf.out, 1);
    pen.moveTo(0, 0);
    pen.lineTo(0.2f, 0);  // ends exactly on the dash end
    pen.lineTo(0.2f, 0);  // zero length
    EXPECT_NEAR(pen.phase, 0.2f, 1e-6);
    pen.lineTo(0.6f, 0);
    // Only real dashes: no zero-length pieces at the boundary vertex.
    for (const auto& l : dxf.drawnSince()) {
        EXPECT_GT(l.back().first - l.front().first, 0.1f);
    }
    expectDashes(dxf, {{0, 0.2f}, {0.4f, 0.6f}});
}

TEST(DashPen, PatternTakesLengthsUpToFirstZeroAndAtMostTen)
{
    DashPen pen;
    const float three[] = {0.1f, 0.2f, 0.3f, 0, 5};
    pen.setPattern(three);
    EXPECT_EQ(pen.count, 3);
    EXPECT_FLOAT_EQ(pen.boundaries[1], 0.3f);
    EXPECT_FLOAT_EQ(pen.period, 0.6f);
    EXPECT_FLOAT_EQ(pen.boundaries[3], 0);

    float eleven[11];
    for (float& v : eleven)
        v = 1;
    pen.setPattern(eleven);
    EXPECT_EQ(pen.count, 10);
    EXPECT_FLOAT_EQ(pen.period, 10);
    EXPECT_FLOAT_EQ(pen.boundaries[10], 0);

    pen.setDash(1.0f);
    pen.scalePattern(3);
    EXPECT_FLOAT_EQ(pen.boundaries[0], 1.5f);
    EXPECT_FLOAT_EQ(pen.period, 3);
}

TEST(DashPen, NextEdgeSkipsBoundaryJustAheadAndWrapsPeriods)
{
    DashPen pen;
    pen.setDashGap(0.2f, 0.2f);
    int drawn = -1;
    EXPECT_NEAR(pen.nextEdge(&drawn, 0.0f), 0.2f, 1e-6);
    EXPECT_EQ(drawn, 1);
    EXPECT_NEAR(pen.nextEdge(&drawn, 0.1995f), 0.4f, 1e-6);  // 0.2 is within 0.001
    EXPECT_EQ(drawn, 0);
    EXPECT_NEAR(pen.nextEdge(&drawn, 1.3f), 1.4f, 1e-5);  // inside the fourth dash
    EXPECT_EQ(drawn, 1);
    EXPECT_NEAR(pen.nextEdge(&drawn, 0.3995f), 0.6f, 1e-5);  // last 0.001 of the period
    EXPECT_EQ(drawn, 1);
}

// A pattern stretched to nothing would divide by zero and never end: solid.
TEST(DashPen, ZeroOrNonFinitePeriodDrawsSolid)
{
    for (float factor : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        CapturedDxf dxf;
        DashPen pen;
        pen.attachDxf(&dxf.out, 1);
        pen.scalePattern(factor);
        pen.moveTo(0, 0);
        pen.lineTo(5, 0);
        dxf.out.flush();
        const auto stored = dxf.entities();
        ASSERT_EQ(stored.size(), 1u) << factor;
        ASSERT_EQ(stored[0].points.size(), 2u) << factor;
        EXPECT_FLOAT_EQ(stored[0].points[1].first, 5);
    }
}

TEST(DashPen, WithNothingAttachedDrawsNothing)
{
    DashPen pen;
    pen.attachDc(nullptr, 1);
    pen.moveTo(0, 0);
    pen.lineTo(1, 0);  // no crash
    EXPECT_NEAR(pen.phase, 0.2f, 1e-5);
}

}  // namespace
