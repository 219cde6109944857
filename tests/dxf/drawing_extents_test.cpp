// Extents of each kind of entity and of a drawing, and zooming to them,
// including the drawings with nothing to fit.
#include "dxf/drawing_extents.h"
#include "dxf/drawing_viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace {

// Checks the measuring of entities and the fitting of a view to them, on a drawing built through
// the same calls a program would use. The fixture gives each test its own drawing with a 220 by
// 220 viewport, fills it through add and addBlock, and measures loose payloads through boxOf
// without storing them. Boxes run with y upwards, so top is the larger y, and expectBox takes top,
// left, bottom, right in that order. The zoom tests store entities first, then fit, then read the
// view back, and a refused fit must leave that view untouched.
struct DrawingDeleter {
    void operator()(Drawing* d) const { drawing_destroy(d); }
};

class Extents : public ::testing::Test {
protected:
    // With the ten-pixel margin on each side, 220 pixels leave 200 to fit into, which keeps the
    // expected zooms round.
    void SetUp() override { drawing_setviewport(drawing.get(), 0, 0, 220, 220); }

    // Block 0 stands for the drawing itself; another value is the handle of the block that
    // receives the entity. The header's kind is derived from the payload, so the two cannot
    // disagree.
    std::uint32_t add(const DxfPayload& payload, std::uint32_t block = 0)
    {
        EntityHeader header;
        header.kind = dxf_payload_kind(payload);
        return static_cast<std::uint32_t>(drawing_addentity(drawing.get(), block, header, payload));
    }

    std::uint32_t addBlock(const char* name)
    {
        DxfBlock block;
        block.name = name;
        return static_cast<std::uint32_t>(drawing_addblock(drawing.get(), block));
    }

    // The box of one entity, or nothing for a kind without extents.
    std::optional<DrawingBox> boxOf(const DxfPayload& payload)
    {
        EntityHeader header;
        header.kind = dxf_payload_kind(payload);
        DrawingBox box;
        // False means the kind has no extents, which differs from true with an empty box, as an
        // INSERT of a missing block gives.
        if (!drawing_entityextents(*drawing, header, payload, box))
            return std::nullopt;
        return box;
    }

    std::unique_ptr<Drawing, DrawingDeleter> drawing{drawing_create()};
};

void expectBox(const std::optional<DrawingBox>& box, double top, double left, double bottom, double right)
{
    // A failed ASSERT leaves this helper alone, not the calling test, but it does keep the lines
    // below from reading an empty optional.
    ASSERT_TRUE(box.has_value());
    EXPECT_DOUBLE_EQ(box->top, top);
    EXPECT_DOUBLE_EQ(box->left, left);
    EXPECT_DOUBLE_EQ(box->bottom, bottom);
    EXPECT_DOUBLE_EQ(box->right, right);
}

TEST_F(Extents, EachKindHasTheBoxOfItsPoints)
{
    // The ends are (3, -1) and (-2, 4), so each side comes from sorting the coordinates and not
    // from the order of the points.
    expectBox(boxOf(DxfLine{3, -1, 0, -2, 4, 0}), 4, -2, -1, 3);
    expectBox(boxOf(DxfPoint{1, 2, 0}), 2, 1, 2, 1);
    expectBox(boxOf(DxfCircle{5, 5, 0, 1}), 6, 4, 4, 6);
    // A negative radius must count by its size; used as it is, it would swap left with right and
    // top with bottom.
    expectBox(boxOf(DxfCircle{5, 5, 0, -1}), 6, 4, 4, 6);
    // The fourth corner, (-1, 1), is the sole source of the left side, so all four corners have to
    // be read.
    expectBox(boxOf(DxfSolid{{DxfPoint3{0, 0, 0}, DxfPoint3{2, 0, 0}, DxfPoint3{0, 3, 0}, DxfPoint3{-1, 1, 0}}}), 3,
              -1, 0, 2);
    DxfPolyline polyline;
    polyline.vertices = {{0, 0, 0, 1}, {4, 1, 0, 0}}; // the bulge's arc is not measured
    expectBox(boxOf(polyline), 1, 0, 0, 4);
    EXPECT_FALSE(boxOf(DxfPolyline{}));
    EXPECT_FALSE(boxOf(DxfText{}));
    EXPECT_FALSE(boxOf(DxfArc{0, 0, 0, 1, 0, 90}));
    EXPECT_FALSE(boxOf(DxfEllipse{}));

    // A dimension: its three points, grown by its style's text height and gap.
    DxfDimension dimension;
    dimension.x2 = 4;
    dimension.dimLineX = 2;
    dimension.dimLineY = 1;
    // No style is set yet, so the box is that of the bare points (0, 0), (4, 0) and (2, 1).
    expectBox(boxOf(dimension), 1, 0, 0, 4);
    DxfTextStyle text;
    text.name = "T";
    DxfDimStyle style;
    style.name = "D";
    style.dimtxt = 0.18;
    style.dimgap = 0.07;
    style.dimtxsty = static_cast<std::uint32_t>(drawing_addtable(drawing.get(), DXF_TABLE_STYLE, text));
    dimension.dimStyle = static_cast<std::uint32_t>(drawing_addtable(drawing.get(), DXF_TABLE_DIMSTYLE, style));
    // Text height and gap make 0.18 + 0.07 = 0.25, added on all four sides: the top goes from 1 to
    // 1.25 and the left from 0 to -0.25.
    expectBox(boxOf(dimension), 1.25, -0.25, -0.25, 4.25);
}

TEST_F(Extents, InsertsPlaceTheBoxOfTheirBlock)
{
    const auto mark = addBlock("Mark");
    add(DxfCircle{0, 0, 0, 1}, mark);
    add(DxfLine{0, 0, 0, 3, 0, 0}, mark);
    DxfInsert insert;
    insert.x = 10;
    insert.y = 20;
    insert.xScale = 2;
    insert.yScale = 3;
    insert.block = mark;
    // The block's box is x -1 to 3 and y -1 to 1. Scaled by 2 and 3 it is -2 to 6 and -3 to 3, and
    // moved to (10, 20) it is 8 to 16 and 17 to 23.
    expectBox(boxOf(insert), 23, 8, 17, 16);
    // Turned a quarter the block's box turns with it.
    insert.xScale = insert.yScale = 1;
    insert.rotation = 90;
    // A quarter turn takes (x, y) to (-y, x), so x runs from -1 to 1 and y from -1 to 3 before the
    // move. The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance
    // below.
    const auto turned = boxOf(insert);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->top, 23, 1e-9);
    EXPECT_NEAR(turned->left, 9, 1e-9);
    EXPECT_NEAR(turned->bottom, 19, 1e-9);
    EXPECT_NEAR(turned->right, 11, 1e-9);
    // A block that is not there, or is empty, adds nothing.
    insert.block = 4711;
    const auto none = boxOf(insert);
    ASSERT_TRUE(none);
    EXPECT_TRUE(drawing_boxisempty(*none));
}

TEST_F(Extents, ABlockThatInsertsItselfIsMeasuredOnce)
{
    const auto loop = addBlock("Loop");
    add(DxfCircle{0, 0, 0, 1}, loop);
    DxfInsert self;
    self.x = 100;
    self.xScale = self.yScale = 1;
    self.block = loop;
    // The block now holds an INSERT of itself at x = 100. Following it even one level would push
    // the right side to 101, and following it without end would never return.
    add(self, loop);
    self.x = 0;
    expectBox(boxOf(self), 1, -1, -1, 1);

    // Blocks inserted many times over are measured once each: 30 levels of
    // two INSERTs each would be 2^30 circles otherwise.
    std::uint32_t inner = loop;
    for (int level = 0; level < 30; ++level) {
        std::string name(1, 'L');  // appended: "L" + std::string trips GCC 12's -Wrestrict at -O3
        name += std::to_string(level);
        const auto outer = addBlock(name.c_str());
        DxfInsert twice;
        twice.xScale = twice.yScale = 1;
        twice.block = inner;
        // One copy sits at 0 and the other at 1, so each level moves the right side out by one
        // unit: from 1 for the circle to 31 after 30 levels.
        add(twice, outer);
        twice.x = 1;
        add(twice, outer);
        inner = outer;
    }
    DxfInsert top;
    top.xScale = top.yScale = 1;
    top.block = inner;
    add(top);
    DrawingBox box;
    ASSERT_EQ(drawing_extents(drawing.get(), box), 1);
    EXPECT_DOUBLE_EQ(box.right, 31);
}

TEST_F(Extents, DrawingExtentsMergeEveryEntityAndTextAloneHasNone)
{
    DrawingBox box;
    // An empty drawing is still a success; the caller has to ask drawing_boxisempty whether there
    // is something to use.
    ASSERT_EQ(drawing_extents(drawing.get(), box), 1);
    EXPECT_TRUE(drawing_boxisempty(box));
    // The empty box is inside out, top far below and left far to the right, so the first real box
    // merged into it replaces every side.
    EXPECT_EQ(box.top, -1.79769e108);
    EXPECT_EQ(box.left, 1.79769e108);
    DxfText text;
    text.height = 1;
    text.text = "only text";
    add(text);
    drawing_extents(drawing.get(), box);
    EXPECT_TRUE(drawing_boxisempty(box));

    add(DxfCircle{5, 5, 0, 1});
    add(DxfLine{-3, 0, 0, 0, 2, 0});
    drawing_extents(drawing.get(), box);
    // The circle spans 4 to 6 both ways and the line x -3 to 0, y 0 to 2, so each of them supplies
    // two sides.
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.left, -3);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(drawing_extents(nullptr, box), 0);
}

TEST_F(Extents, ZoomToExtentsCentresTheDrawingWithATenPixelMargin)
{
    add(DxfCircle{5, 5, 0, 1});
    ASSERT_EQ(drawing_zoomextents(drawing.get()), 1);
    DrawingView view;
    drawing_getview(drawing.get(), view);
    EXPECT_DOUBLE_EQ(view.zoom, 5.0); // (220 - 20) / (2 * 20)

    // A wide drawing in a tall view: the width decides, the height is centred.
    drawing_setviewport(drawing.get(), 0, 0, 220, 420);
    // Together with the circle the box is 10 wide and 2 high. The height alone would allow a zoom
    // of 400 / (2 * 20) = 10, the width 1, and the smaller one is taken.
    add(DxfLine{0, 4, 0, 10, 6, 0});
    ASSERT_EQ(drawing_zoomextents(drawing.get()), 1);
    drawing_getview(drawing.get(), view);
    EXPECT_DOUBLE_EQ(view.zoom, 1.0);                      // 200 / (10 * 20)
    EXPECT_DOUBLE_EQ(view.originX, -0.5);                  // 11 units shown for 10
    EXPECT_DOUBLE_EQ(view.originY, 4 - (21.0 - 2) / 2);    // 21 units shown for 2
    EXPECT_DOUBLE_EQ(view.viewTop, view.originY + 21);
}

TEST_F(Extents, NothingToFitLeavesTheViewAsItWas)
{
    drawing_setviewport(drawing.get(), 0, 0, 220, 220);
    DrawingView before;
    drawing_getview(drawing.get(), before);
    // Captures by reference, so reading the view into before again moves the state that later
    // calls compare with.
    auto unchanged = [&] {
        DrawingView after;
        drawing_getview(drawing.get(), after);
        EXPECT_EQ(after.zoom, before.zoom);
        EXPECT_EQ(after.originX, before.originX);
        EXPECT_EQ(after.originY, before.originY);
    };
    EXPECT_EQ(drawing_zoomextents(drawing.get()), 0); // empty
    unchanged();
    add(DxfPoint{3, 3, 0});
    EXPECT_EQ(drawing_zoomextents(drawing.get()), 0); // a single point
    unchanged();
    // Two margins of ten pixels exceed the 15 available. The view is read again because setting
    // the viewport may change it, and that change is not the fit's doing.
    drawing_setviewport(drawing.get(), 0, 0, 15, 15);
    drawing_getview(drawing.get(), before);
    add(DxfLine{0, 0, 0, 1, 1, 0});
    EXPECT_EQ(drawing_zoomextents(drawing.get()), 0); // no room inside the margins
    unchanged();
    EXPECT_EQ(drawing_zoomextents(nullptr), 0);

    // A horizontal line is fitted along its length.
    drawing_setviewport(drawing.get(), 0, 0, 220, 220);
    // A fresh store removes the earlier point and line, which would otherwise widen the box.
    drawing->entities = EntityStore{};
    add(DxfLine{0, 2, 0, 10, 2, 0});
    ASSERT_EQ(drawing_zoomextents(drawing.get()), 1);
    DrawingView view;
    drawing_getview(drawing.get(), view);
    // The box has no height, so dividing by it must be avoided; the length of 10 alone gives 200 /
    // (10 * 20) = 1.
    EXPECT_DOUBLE_EQ(view.zoom, 1.0);
    EXPECT_DOUBLE_EQ(view.originY, 2 - 11.0 / 2);

    // Extents too wide for any zoom.
    drawing->entities = EntityStore{};
    // The width of 2e308 is beyond the range of a double and becomes infinite, so no usable zoom
    // follows from it.
    add(DxfLine{-1e308, 0, 0, 1e308, 1, 0});
    drawing_getview(drawing.get(), before);
    EXPECT_EQ(drawing_zoomextents(drawing.get()), 0);
    unchanged();
}

TEST_F(Extents, RectangleIsVisibleWhenACornerLiesInTheView)
{
    drawing_setviewport(drawing.get(), 10, 20, 100, 50); // (10, 20) to (110, 70)
    const DrawingView& view = drawing->view;
    // The corner (10, 20) lies exactly on the view's edge, and edges count as inside.
    EXPECT_EQ(drawing_rectvisible(view, 10, 20, 500, 500), 1);
    EXPECT_EQ(drawing_rectvisible(view, 0, 0, 110, 70), 1);
    // One unit further right than the case before, the corner that touched (110, 70) is outside,
    // and so are the other three.
    EXPECT_EQ(drawing_rectvisible(view, 0, 0, 111, 70), 0);
    EXPECT_EQ(drawing_rectvisible(view, 0, 0, 500, 500), 0); // around it, no corner inside
    EXPECT_EQ(drawing_rectvisible(view, 50, 30, 60, 40), 1);
}

} // namespace
