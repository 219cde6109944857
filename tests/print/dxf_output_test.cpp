/*
 * Checks how DxfOutput turns pen calls into stored drawing entities. Moves and lines gather in a
 * point buffer, and the run becomes one polyline when a new move, a change of layer or a flush
 * ends it; text skips the buffer and is stored at once. Most tests draw through CapturedDxf, which
 * sets up the layer tables, and read the entities back in stored order.
 */
#include "dxf_capture.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DxfOutput, StartsWithoutDrawingLayerOrPoints)
{
    DxfOutput out(nullptr);
    EXPECT_EQ(out.isOpen(), 0);
    EXPECT_EQ(out.layerIndex, DXF_LAYER_NONE);
    EXPECT_EQ(out.points.count(), 0);
    EXPECT_EQ(out.points.kind, 7);
    EXPECT_EQ(out.moveTo(1, 1), 0); // buffered; nothing to write into
}

TEST(DxfOutput, RunOfMovesAndLinesIsOnePolylineOnTheLayerWithYNegated)
{
    CapturedDxf dxf;
    // setLayer returns the index that was current before the call, so the first call gives
    // DXF_LAYER_NONE.
    EXPECT_EQ(dxf.out.setLayer(LK_AXIS), DXF_LAYER_NONE);
    EXPECT_EQ(dxf.out.moveTo(1, 2.5f), 0);
    EXPECT_EQ(dxf.out.lineTo(2, 0), 0);
    EXPECT_EQ(dxf.out.lineTo(3, -1), 0);
    EXPECT_EQ(dxf.count(), 0u); // nothing is written until the run ends
    // This move ends the run: the three earlier points are written as one polyline and the new
    // point starts the next.
    dxf.out.moveTo(9, 4);

    const auto stored = dxf.entities();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].kind, DXF_POLYLINE);
    EXPECT_EQ(stored[0].layer, "Axis");
    EXPECT_EQ(stored[0].header->color, DXF_COLOR_BYLAYER);
    EXPECT_EQ(stored[0].header->lineType, 0u);
    EXPECT_EQ(stored[0].header->thickness, 0);
    const std::vector<std::pair<double, double>> expected = {{1, -2.5}, {2, 0}, {3, 1}};
    EXPECT_EQ(stored[0].points, expected);
    // y = 0 is negated, not subtracted from zero: it is written as -0.000000.
    EXPECT_TRUE(std::signbit(stored[0].points[1].second));
    const auto& poly = std::get<DxfPolyline>(dxf.out.handle()->entities.records[0].payload);
    EXPECT_EQ(poly.flags, 0);
    EXPECT_EQ(poly.vertices[2].z, 0);

    // The last point waits in the buffer.
    ASSERT_EQ(dxf.out.points.count(), 1);
    EXPECT_FLOAT_EQ(dxf.out.points.at(0)->x, 9);
    // The y value is negated when it enters the buffer, not when the polyline is written: 4 is
    // already held as -4.
    EXPECT_FLOAT_EQ(dxf.out.points.at(0)->y, -4);
}

TEST(DxfOutput, LayerChangeFlushesOnTheOldLayerAndTheSameLayerFlushesNothing)
{
    CapturedDxf dxf;
    dxf.out.setLayer(LK_EXTERNAL);
    dxf.out.moveTo(0, 0);
    dxf.out.lineTo(1, 0);
    // Choosing the current layer again must not split the run, so the two points stay buffered.
    EXPECT_EQ(dxf.out.setLayer(LK_EXTERNAL), LK_EXTERNAL);
    EXPECT_EQ(dxf.count(), 0u);
    // The pending points are written before the layer switches, so they land on "External", where
    // they were drawn.
    EXPECT_EQ(dxf.out.setLayer(LK_AXIS), LK_EXTERNAL);
    ASSERT_EQ(dxf.count(), 1u);
    EXPECT_EQ(dxf.entities()[0].layer, "External");
    EXPECT_EQ(dxf.out.points.count(), 0);

    // "Alignment" is not in the drawing: the current layer stays "Axis".
    dxf.out.moveTo(0, 1);
    dxf.out.lineTo(1, 1);
    // The index becomes 6 although the drawing has no such layer. This call flushes the second
    // run, and the third is still stored on "Axis" because the last layer found stays in effect.
    EXPECT_EQ(dxf.out.setLayer(6), LK_AXIS);
    EXPECT_EQ(dxf.out.layerIndex, 6);
    dxf.out.moveTo(0, 2);
    dxf.out.lineTo(1, 2);
    dxf.out.flush();
    const auto stored = dxf.entities();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].layer, "Axis");
    EXPECT_EQ(stored[2].layer, "Axis");
}

TEST(DxfOutput, EveryLayerIndexNamesItsLayer)
{
    CapturedDxf dxf;
    const char* names[] = {"External", "Internal", "Guidelines", "Axis", "Ordinates", "Text"};
    // Each setLayer flushes the single point of the round before onto its own layer; the flush
    // after the loop writes the sixth.
    for (int i = 0; i < 6; ++i) {
        dxf.out.setLayer(i);
        dxf.out.moveTo(static_cast<float>(i), 0);
    }
    dxf.out.flush();
    const auto stored = dxf.entities();
    ASSERT_EQ(stored.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stored[static_cast<std::size_t>(i)].layer, names[i]) << i;
    EXPECT_EQ(dxfoutput_layername(6), std::string("Alignment"));
    // Layer names exist for indexes 0 to 6; one step outside either end gives null.
    EXPECT_EQ(dxfoutput_layername(-1), nullptr);
    EXPECT_EQ(dxfoutput_layername(7), nullptr);
}

TEST(DxfOutput, MoveAfterMoveGivesOneVertexPolylineAndEmptyFlushWritesNothing)
{
    CapturedDxf dxf;
    dxf.out.setLayer(LK_GUIDELINES);
    dxf.out.flush();
    EXPECT_EQ(dxf.count(), 0u);
    dxf.out.moveTo(1, 2);
    dxf.out.moveTo(3, 4);
    const auto stored = dxf.entities();
    ASSERT_EQ(stored.size(), 1u);
    const std::vector<std::pair<double, double>> expected = {{1, -2}};
    EXPECT_EQ(stored[0].points, expected);
    dxf.out.flush();
    // The first flush writes the waiting point (3, -4) as the second entity and empties the
    // buffer, so this one adds nothing.
    dxf.out.flush();
    EXPECT_EQ(dxf.count(), 2u);
}

TEST(DxfOutput, TextIsStoredAtOnceBeforeThePolylineBegunEarlier)
{
    struct Case {
        const char* units;
        double height;
    };
    // The text height is the same size on paper in either unit: 0.2 in times 25.4 is 5.08 mm.
    for (const Case c : {Case{"in", 0.2}, Case{"mm", 5.08}}) {
        LayoutOn l(pipePart(2), c.units, {});
        CapturedDxf dxf(l.layout.get());
        dxf.out.setLayer(LK_MEASURE);
        dxf.out.moveTo(0, 1);
        dxf.out.lineTo(2, 1);
        // The length passed is 1 for a two-character string, yet the whole "12" is stored.
        dxf.out.text(1.5f, 0.5f, "12", 1, DXF_JUSTIFY_RIGHT);
        // Continues the run begun before the text, so the polyline holds (0, -1), (2, -1) and (3,
        // -1). It is stored second because it is written only at the flush.
        dxf.out.lineTo(3, 1);
        dxf.out.flush();
        const auto stored = dxf.entities();
        ASSERT_EQ(stored.size(), 2u) << c.units;
        ASSERT_EQ(stored[0].kind, DXF_TEXT) << c.units;
        const DxfText& t = *stored[0].text;
        EXPECT_EQ(t.text, "12"); // the length is not used
        EXPECT_EQ(stored[0].layer, "Ordinates");
        EXPECT_DOUBLE_EQ(t.x, 1.5);
        EXPECT_DOUBLE_EQ(t.y, -0.5);
        EXPECT_DOUBLE_EQ(t.alignX, 1.5);
        EXPECT_DOUBLE_EQ(t.alignY, -0.5);
        EXPECT_NEAR(t.height, c.height, 1e-6) << c.units;
        EXPECT_EQ(t.justification, DXF_JUSTIFY_RIGHT);
        EXPECT_EQ(t.rotation, 0);
        EXPECT_EQ(t.widthFactor, 0);
        EXPECT_EQ(t.style, 0u);
        EXPECT_EQ(stored[1].kind, DXF_POLYLINE);
        EXPECT_EQ(stored[1].points.size(), 3u) << "the text does not cut the polyline";
    }
}

// The destructor flushes into the drawing it then destroys, and releases the
// buffer (checked for leaks and freed memory under the sanitizers); after the
// drawing was destroyed, as the export does, the buffered points just go.
TEST(DxfOutput, DestructorFlushesAndReleasesTheBuffer)
{
    {
        // Leaving this scope with two points still buffered makes the destructor do the flush.
        CapturedDxf dxf;
        dxf.out.setLayer(LK_INTERNAL);
        dxf.out.moveTo(0, 0);
        dxf.out.lineTo(1, 1);
    }
    {
        DxfOutput out(nullptr);
        ASSERT_EQ(out.create(), 1);
        out.moveTo(0, 0);
        out.lineTo(1, 1);
        EXPECT_EQ(out.destroy(), 1);
        // destroy() does not flush or empty the buffer, so both points are still there when the
        // destructor runs with no drawing left to write into.
        EXPECT_EQ(out.points.count(), 2);
    }
}

} // namespace
