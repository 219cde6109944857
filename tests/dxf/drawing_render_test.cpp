// The paint pass on a recording device context: the black background, the
// colour of each entity, the kinds drawn with GDI shapes, blocks through
// their INSERTs, and every GDI object given back.
#include "dxf/aci_colors.h"
#include "dxf/dxf_drawing.h"

#include "render_fixture.h"

#include <cmath>

namespace {

using Render = RenderFixture;

// The view's drawable flag is checked ahead of the entities. With it at 0 the line in the store
// leaves no record, and the background rectangle is the single operation on the context.
TEST_F(Render, AnUndrawableDrawingPaintsOnlyTheBlackRectangle)
{
    add(DxfLine{1, 1, 0, 5, 5, 0});
    DrawingView view;
    drawing_getview(drawing, view);
    view.drawable = 0;
    drawing_setview(drawing, view);
    paint();
    const auto& records = *tubrix_platform::recordsOf(dc);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].op, DrawOp::Rectangle);
    EXPECT_EQ(records[0].brush.color, RGB(0, 0, 0));
    EXPECT_EQ(records[0].brush.style, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(records[0].device[0].x, 0);
    EXPECT_EQ(records[0].device[1].y, 220);
    EXPECT_EQ(GetPixel(dc, 110, 110), RGB(0, 0, 0));

    // Setting the flag back makes the stored line appear, so the flag held it back and the entity
    // itself was untouched.
    view.drawable = 1;
    drawing_setview(drawing, view);
    paint();
    const auto lines = recorded(DrawOp::SetPixel);
    ASSERT_FALSE(lines.empty());
    // Everything after the background is clipped to the view.
    EXPECT_TRUE(lines[0].clipped);
    EXPECT_EQ(lines[0].clipBox.right, 220);
    // A null context and a null drawing each give 0 instead of being used.
    EXPECT_EQ(drawing_paint(drawing, nullptr), 0);
    EXPECT_EQ(drawing_paint(nullptr, dc), 0);
}

TEST_F(Render, EntitiesTakeTheirOwnColourOrTheirLayersAndAnOffLayerHidesThem)
{
    const auto red = addLayer("Red", 1);
    // A negative layer colour marks the layer as off, as in DXF, so even an entity with a colour
    // of its own on it must vanish.
    const auto off = addLayer("Off", -7);
    struct Case {
        const char* what;
        std::int16_t color;
        std::uint32_t layer;
        std::set<COLORREF> expected;
    };
    const Case cases[] = {
        {"BYLAYER on red", 256, red, {RGB(255, 0, 0)}},
        {"BYBLOCK outside a block on red", 0, red, {RGB(255, 0, 0)}},
        {"own colour on red", 3, red, {RGB(0, 255, 0)}},
        {"any colour on a layer that is off", 3, off, {}},
        {"BYLAYER with no layer", 256, 0, {RGB(255, 255, 255)}},
        {"BYLAYER on a layer that is not there", 256, 4711, {RGB(255, 255, 255)}},
        {"a number beyond the table", 300, red, {RGB(255, 255, 255)}},
        {"a negative number", -5, 0, {RGB(255, 255, 255)}},
        {"entry 101", 101, 0, {RGB(127, 255, 129)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an empty drawing of its own. It is swapped into the fixture's member
        // because add() and paint() work on that one, and after the swap fresh holds the fixture's
        // drawing, from which the tables are copied.
        DrawingHandle fresh = drawing_create();
        drawing_setviewport(fresh, 0, 0, 220, 220);
        std::swap(fresh, drawing);
        drawing->lineTypes = fresh->lineTypes;
        drawing->layers = fresh->layers;
        // The counter goes along with the tables. Without it the new drawing would number from 16
        // again, and the line could get a handle a copied layer already has.
        drawing->lastHandle = fresh->lastHandle;
        add(DxfLine{1, 1, 0, 5, 1, 0}, c.color, c.layer);
        paint();
        EXPECT_EQ(pixelColours(), c.expected);
        // Swap back before destroying, or the fixture's own drawing would be the one destroyed.
        std::swap(fresh, drawing);
        drawing_destroy(fresh);
    }
}

// The index selects the entry directly. Numbers on either side of the table, here -1 and 256, give
// white, the same fallback that entities with colour -5 or 300 get.
TEST_F(Render, TheColourTableFollowsTheColourIndex)
{
    // Named colours, the first hue with its pale twin, and the greys.
    const std::pair<int, DxfRgb> entries[] = {
        {0, {255, 255, 255}}, {1, {255, 0, 0}},     {2, {255, 255, 0}},   {3, {0, 255, 0}},
        {4, {0, 255, 255}},   {5, {0, 0, 255}},     {6, {255, 0, 255}},   {7, {255, 255, 255}},
        {8, {128, 128, 128}}, {9, {192, 192, 192}}, {10, {255, 0, 0}},    {11, {255, 127, 127}},
        {12, {204, 0, 0}},    {19, {76, 38, 38}},   {30, {255, 127, 0}},  {50, {255, 255, 0}},
        {90, {0, 255, 0}},    {100, {0, 255, 63}},  {101, {127, 255, 129}}, {130, {0, 255, 255}},
        {170, {0, 0, 255}},   {210, {255, 0, 255}}, {250, {51, 51, 51}},  {255, {255, 255, 255}},
        {-1, {255, 255, 255}}, {256, {255, 255, 255}},
    };
    for (const auto& [index, rgb] : entries) {
        const DxfRgb got = dxf_aci_color(index);
        // The channels are cast to int so that a failure prints numbers and not characters.
        EXPECT_EQ(got, rgb) << "entry " << index << ": " << int(got.red) << ' ' << int(got.green) << ' '
                            << int(got.blue);
    }
}

TEST_F(Render, BlockEntitiesTakeTheInsertsPlaceScaleTurnAndColour)
{
    const auto mark = addBlock("Mark");
    // The block's entities lie around its own origin; the INSERT scales them, turns them and then
    // moves them to (5, 5). At 20 pixels a unit with y upward, that point is x = 5 * 20 = 100 and
    // y = 220 - 100 = 120.
    add(DxfCircle{0, 0, 0, 1}, DXF_COLOR_BYBLOCK, 0, mark);
    add(DxfLine{0, 0, 0, 2, 0, 0}, 5, 0, mark);
    DxfInsert insert;
    insert.x = insert.y = 5;
    insert.xScale = insert.yScale = 2;
    insert.block = mark;
    add(insert, 3);
    paint();
    const auto circles = recorded(DrawOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].pen.color, RGB(0, 255, 0)); // BYBLOCK: the INSERT's green
    // GDI draws a pen of width 0 one pixel wide whatever the scale, so the INSERT's factor of 2
    // does not thicken the outline.
    EXPECT_EQ(circles[0].pen.width, 0);
    EXPECT_TRUE(circles[0].nullBrush);
    // Radius 2 * 20 * 1 pixels around the insertion point's pixel (100, 120).
    EXPECT_EQ(circles[0].device[0].x, 60);
    EXPECT_EQ(circles[0].device[0].y, 80);
    EXPECT_EQ(circles[0].device[1].x, 140);
    EXPECT_EQ(circles[0].device[1].y, 160);
    // The line keeps its own blue, and runs 4 units to the right.
    EXPECT_EQ(pixelColours(), std::set<COLORREF>{RGB(0, 0, 255)});
    // The line's 2 units times scale 2 times 20 pixels are 80 pixels, so it ends at 100 + 80 =
    // 180, end pixel included.
    EXPECT_TRUE(pixels().count({180, 120}));
    EXPECT_FALSE(pixels().count({181, 120}));

    // Turned a quarter: the line runs upward, the circle stays round.
    DxfInsert turned = insert;
    // Degrees, counter-clockwise: the line's end moves from (180, 120) to (100, 120 - 80) = (100,
    // 40).
    turned.rotation = 90;
    EntityHeader header;
    header.kind = DXF_INSERT;
    // The block's circle and line are kept in the block's own store, so record 0 of the drawing's
    // store is the INSERT.
    header.handle = drawing->entities.records[0].header.handle;
    header.color = 3;
    drawing_replaceentity(drawing, nullptr, header, turned);
    paint();
    EXPECT_TRUE(pixels().count({100, 40}));
    EXPECT_TRUE(pixels().count({100, 119}));
    EXPECT_FALSE(pixels().count({180, 120}));
    const auto round = recorded(DrawOp::Ellipse);
    ASSERT_EQ(round.size(), 1u);
    EXPECT_EQ(round[0].device[1].x - round[0].device[0].x, 80);
    EXPECT_EQ(round[0].device[1].y - round[0].device[0].y, 80);
}

// Blocks may refer to each other in a ring. The pass has to skip an INSERT whose block is already
// being drawn further up, or the recursion would not end. Both the direct ring (Loop in Loop) and
// the one through Other are built here.
TEST_F(Render, ABlockThatInsertsItselfIsDrawnOnce)
{
    const auto loop = addBlock("Loop");
    const auto other = addBlock("Other");
    add(DxfCircle{0, 0, 0, 1}, 1, 0, loop);
    DxfInsert self;
    self.xScale = self.yScale = 1;
    self.block = loop;
    add(self, 1, 0, loop);
    DxfInsert toOther = self;
    toOther.block = other;
    toOther.x = 3;
    add(toOther, 1, 0, loop);
    add(self, 1, 0, other); // Other inserts Loop again
    DxfInsert top = self;
    top.x = top.y = 5;
    add(top);
    paint();
    // Loop's circle at the top INSERT only; through Other, Loop is being drawn already.
    EXPECT_EQ(recorded(DrawOp::Ellipse).size(), 1u);
}

// DXF stores a SOLID's third and fourth corners crosswise, so the outline has to visit 1, 2, 4, 3.
// In stored order the edges from (1, 0) to (0, 1) and from (1, 1) to (0, 0) would cross.
TEST_F(Render, SolidIsFilledAlongFirstSecondFourthThirdCorner)
{
    add(DxfSolid{{DxfPoint3{0, 0, 0}, DxfPoint3{1, 0, 0}, DxfPoint3{0, 1, 0}, DxfPoint3{1, 1, 0}}}, 2);
    paint();
    const auto polygons = recorded(DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<std::pair<int, int>> expected{{0, 220}, {20, 220}, {20, 200}, {0, 200}};
    std::vector<std::pair<int, int>> got;
    for (const auto& p : polygons[0].device)
        got.push_back({p.x, p.y});
    EXPECT_EQ(got, expected);
    EXPECT_EQ(polygons[0].brush.color, RGB(255, 255, 0));
    // The outline has the fill's colour, so no border shows.
    EXPECT_EQ(polygons[0].pen.color, RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 10, 210), RGB(255, 255, 0)); // the whole unit square, not a bow tie
    EXPECT_EQ(GetPixel(dc, 15, 205), RGB(255, 255, 0));
}

TEST_F(Render, ClosedPolylineReturnsToItsFirstVertex)
{
    DxfPolyline triangle;
    triangle.vertices = {{1, 1, 0, 0}, {5, 1, 0, 0}, {3, 4, 0, 0}};
    // Flag 1 closes the polyline: three vertices give three LineTo calls, the last one back to
    // (20, 200).
    triangle.flags = 1;
    add(triangle, 4);
    add(DxfPolyline{}, 4); // no vertices: nothing
    paint();
    const auto moves = recorded(DrawOp::MoveTo);
    // One MoveTo proves that the polyline without vertices left no trace, not even a start point.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].device[0].x, 20);
    EXPECT_EQ(moves[0].device[0].y, 200);
    std::vector<std::pair<int, int>> ends;
    for (const auto& r : recorded(DrawOp::LineTo))
        ends.push_back({r.device[1].x, r.device[1].y});
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{100, 200}, {60, 140}, {20, 200}}));
    EXPECT_EQ(recorded(DrawOp::LineTo)[0].pen.color, RGB(0, 255, 255));
}

// ARC and bulges run counter-clockwise in the drawing (y up), as DXF has them.
TEST_F(Render, ArcsAndBulgesTurnCounterClockwise)
{
    // From 0 to 90 degrees. The arc's middle is at 45 degrees, 40 * 0.707 = 28 pixels right of and
    // above the centre: (128, 92). The other two points are its reflections in the lower right and
    // upper left.
    add(DxfArc{5, 5, 0, 2, 0, 90});
    paint();
    ASSERT_EQ(recorded(DrawOp::Arc).size(), 1u);
    // Centre pixel (100, 120), radius 40: the upper right quarter.
    EXPECT_TRUE(litNear(128, 92));
    EXPECT_FALSE(litNear(128, 148));
    EXPECT_FALSE(litNear(72, 92));

    // Mirrored by its INSERT, the same arc lies in the upper left quarter.
    drawing->entities = EntityStore{};
    const auto block = addBlock("Quarter");
    add(DxfArc{0, 0, 0, 2, 0, 90}, 7, 0, block);
    DxfInsert mirror;
    mirror.x = mirror.y = 5;
    // A negative x scale reverses the sense of turning. If the end points were mirrored but the
    // direction kept, the other three quarters would be drawn, which the two negative checks below
    // would catch.
    mirror.xScale = -1;
    mirror.yScale = 1;
    mirror.block = block;
    add(mirror);
    paint();
    EXPECT_TRUE(litNear(72, 92));
    EXPECT_FALSE(litNear(128, 92));
    EXPECT_FALSE(litNear(72, 148));

    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees, and its sign
    // gives the direction from this vertex to the next.
    for (const double bulge : {1.0, -1.0}) {
        SCOPED_TRACE(bulge);
        drawing->entities = EntityStore{};
        DxfPolyline half;
        half.vertices = {{2, 5, 0, bulge}, {8, 5, 0, 0}};
        add(half);
        paint();
        // A half circle around (5, 5) of radius 3: below the chord for +1, above for -1.
        EXPECT_EQ(litNear(100, 180), bulge > 0);
        EXPECT_EQ(litNear(100, 60), bulge < 0);
        const auto moves = recorded(DrawOp::MoveTo);
        ASSERT_EQ(moves.size(), 2u); // the start, and the pen brought to the arc's end
        // GDI's Arc leaves the current position alone. Without this move to the second vertex, x =
        // 8 * 20 = 160, a following segment would start from the wrong place.
        EXPECT_EQ(moves[1].device[0].x, 160);
    }
}

// Converting 1e300 or NaN to an int is undefined, so coordinates must be limited while still
// floating point. The limit of 2^28 leaves room for differences: from one end to the other is
// 2^29, which fits in 32 bits.
TEST_F(Render, FarAwayCoordinatesAreHeldWithinTheDeviceRange)
{
    add(DxfLine{-1e300, 5, 0, 1e300, 5, 0});
    add(DxfCircle{5, 5, 0, 1e300});
    add(DxfPoint{std::nan(""), 1, 0});
    paint();
    // The line crosses the whole view on its row.
    const auto set = pixels();
    // Limiting the ends must not shorten what is visible: the row is still lit at both edges of
    // the view.
    EXPECT_TRUE(set.count({0, 120}));
    EXPECT_TRUE(set.count({220, 120}));
    const auto circles = recorded(DrawOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].logical[0].x, -(1 << 28));
    EXPECT_EQ(circles[0].logical[1].x, 1 << 28);
}

TEST_F(Render, EveryGdiObjectMadeIsDeleted)
{
    using tubrix_platform::liveObjectsOfType;
    // The drawing mixes kinds that need different GDI objects: pens for outlines, a brush for the
    // SOLID, a font for the text and a region for clipping.
    const auto mark = addBlock("Mark");
    add(DxfCircle{0, 0, 0, 1}, 0, 0, mark);
    DxfInsert insert;
    insert.xScale = insert.yScale = 1;
    insert.block = mark;
    add(insert);
    add(DxfSolid{}, 1);
    DxfText text;
    text.height = 1;
    text.text = "T";
    add(text);
    add(DxfArc{1, 1, 0, 1, 0, 180});
    // Counted before painting and compared afterwards, so objects that existed already do not
    // matter. GDI handles are limited per process, and a leak on each repaint would use them up.
    const std::size_t before[4] = {liveObjectsOfType(OBJ_PEN), liveObjectsOfType(OBJ_BRUSH),
                                   liveObjectsOfType(OBJ_FONT), liveObjectsOfType(OBJ_REGION)};
    paint();
    // Proves the text was drawn; otherwise the font count would match simply because no font was
    // made.
    EXPECT_FALSE(recorded(DrawOp::Text).empty());
    EXPECT_EQ(liveObjectsOfType(OBJ_PEN), before[0]);
    EXPECT_EQ(liveObjectsOfType(OBJ_BRUSH), before[1]);
    EXPECT_EQ(liveObjectsOfType(OBJ_FONT), before[2]);
    EXPECT_EQ(liveObjectsOfType(OBJ_REGION), before[3]);
}

TEST(DxfDrawingPaint, TheWrapperPaintsThroughTheStore)
{
    DxfDrawing dxf;
    ASSERT_EQ(dxf.create(), 1);
    dxf.setViewport(0, 0, 100, 100);
    // Set before addLine, since the line is expected to come out in this colour.
    dxf.setColor(1);
    dxf.addLine(1, 1, 4, 1);
    HDC dc = tubrix_platform::createRecordingDC({100, 100, 96, 96, true});
    EXPECT_EQ(dxf.paint(dc), 1);
    // The line at y = 1 lies on row 100 - 20 = 80 and runs from x = 20 to 80, so x = 50 is well
    // inside it.
    EXPECT_EQ(GetPixel(dc, 50, 80), RGB(255, 0, 0));
    EXPECT_EQ(dxf.paint(nullptr), 0);
    DeleteDC(dc);
}

} // namespace
