/*
 * Runs DxfDrawing through its public calls and checks what ends up in the drawing or its view. The
 * fixture opens a drawing with two line types and two layers. Most tests then set current values,
 * add entities or records, and read the result back through last(), the find calls or getView.
 * Much of what is checked is refusal: a call that fails answers 0 and must leave the current
 * layer, line type or block as it was. The last test works on a bare object, without the fixture,
 * to cover the time before create and after destroy.
 */
#include "dxf/dxf_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives the tests a look at the current values the class keeps.
class InspectedDrawing : public DxfDrawing {
public:
    // These read the inherited members directly, so a test can see a current value without adding
    // an entity to carry it.
    std::uint32_t layer() const { return currentLayer; }
    std::uint32_t lineType() const { return currentLineType; }
    const EntityHeader& entityTemplate() const { return header; }
};

// GoogleTest builds a new fixture for each test, so current values, handles and the view never
// carry over from one test to another.
class DxfDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // drawing that was not created.
        ASSERT_EQ(dxf.create(), 1);
        DxfLineType lt;
        lt.name = "Continuous";
        continuous = static_cast<std::uint32_t>(dxf.addLineType(lt));
        lt.name = "Missing";
        missing = static_cast<std::uint32_t>(dxf.addLineType(lt));
        for (const char* name : {"External", "Text"}) {
            DxfLayer layer;
            layer.name = name;
            // Both layers get a line type of their own, which lets the layer test tell a cleared
            // current line type from one copied from the layer.
            layer.lineType = continuous;
            ASSERT_NE(dxf.addLayer(layer), 0);
        }
    }

    // The last entity stored in the ENTITIES section (or the named block).
    std::pair<EntityHeader, DxfPayload> last(const char* block = nullptr)
    {
        EntityHeader h;
        DxfPayload p;
        // The result of the search is dropped. A caller that expects an empty section looks for
        // kind 0 in the header instead.
        dxf.findEntity(DXF_SEEK_LAST, h, p, block);
        return {h, p};
    }

    InspectedDrawing dxf;
    std::uint32_t continuous = 0, missing = 0;
};

TEST_F(DxfDrawingTest, CreateStartsFromTheDefaultsAndOnlyOnce)
{
    // Taken before the second create, so that a refusal can be told from a drawing that was
    // quietly replaced.
    const DrawingHandle first = dxf.handle();
    EXPECT_EQ(dxf.create(), 0);
    EXPECT_EQ(dxf.handle(), first);
    EXPECT_EQ(dxf.isOpen(), 1);
    ASSERT_NE(dxf.addLine(0, 0, 1, 1), 0);
    const auto [h, p] = last();
    EXPECT_EQ(h.kind, DXF_LINE);
    EXPECT_EQ(h.layer, 0u); // written on layer "0"
    EXPECT_EQ(h.lineType, 0u);
    EXPECT_EQ(h.color, 256);
    EXPECT_EQ(h.thickness, 0);
    EXPECT_EQ(h.lineTypeScale, 1.0);
    // std::get throws when the payload holds another type, so this also checks that a line was
    // stored.
    EXPECT_EQ(std::get<DxfLine>(p).x2, 1);
}

TEST_F(DxfDrawingTest, ChoosingALayerClearsTheLineType)
{
    // A line type other than 0 has to be current first, or the clearing below would not show.
    ASSERT_EQ(dxf.setCurrentLineType("Missing"), 1);
    EXPECT_EQ(dxf.lineType(), missing);
    ASSERT_EQ(dxf.setCurrentLayer("Text"), 1);
    // The layer "Text" was given "Continuous", yet the current line type becomes 0 and not that
    // handle.
    EXPECT_EQ(dxf.lineType(), 0u);
    // The current line type is held twice, by itself and in the header, and both must change
    // together.
    EXPECT_EQ(dxf.entityTemplate().lineType, 0u);

    const auto text = dxf.layer();
    // Sets a known line type again, so that a refused call that still cleared it would be noticed.
    dxf.setCurrentLineType("Continuous");
    EXPECT_EQ(dxf.setCurrentLayer("Nowhere"), 0);
    EXPECT_EQ(dxf.setCurrentLineType("Nowhere"), 0);
    EXPECT_EQ(dxf.setCurrentLayer(nullptr), 0);
    EXPECT_EQ(dxf.layer(), text);
    EXPECT_EQ(dxf.lineType(), continuous);
    // Null is refused for a layer but accepted for a line type, where it means going back to 0.
    EXPECT_EQ(dxf.setCurrentLineType(nullptr), 1);
    EXPECT_EQ(dxf.lineType(), 0u);
}

TEST_F(DxfDrawingTest, EntitiesTakeTheValuesCurrentWhenAdded)
{
    dxf.setCurrentLayer("External");
    dxf.setColor(3);
    dxf.setThickness(0.5);
    // The setter answers the previous scale: 1.0 from the defaults here, then 2.0 on the next
    // call.
    EXPECT_EQ(dxf.setLineTypeScale(2.0), 1.0);
    EXPECT_EQ(dxf.setLineTypeScale(3.0), 2.0);
    dxf.addCircle(1, 2, 3);
    const auto [h, p] = last();
    EXPECT_EQ(h.layer, dxf.layer());
    EXPECT_EQ(h.color, 3);
    EXPECT_EQ(h.thickness, 0.5);
    EXPECT_EQ(h.lineTypeScale, 3.0);
    EXPECT_EQ(std::get<DxfCircle>(p).radius, 3);
}

TEST_F(DxfDrawingTest, SimpleTextIsAlignedAtItsPosition)
{
    DxfTextStyle style;
    style.name = "Standard";
    const auto styleHandle = static_cast<std::uint32_t>(dxf.addTextStyle(style));
    EXPECT_EQ(dxf.setCurrentTextStyle("Nowhere"), 0);
    ASSERT_EQ(dxf.setCurrentTextStyle("Standard"), 1);
    dxf.addSimpleText("A", 1, 2, 0.2, 0, 0);
    // Taken by value, because last() returns a temporary and a reference into it would dangle.
    const auto text = std::get<DxfText>(last().second);
    // The call is given one point only, so the alignment point is filled from it: (1, 2).
    EXPECT_EQ(text.alignX, 1);
    EXPECT_EQ(text.alignY, 2);
    EXPECT_EQ(text.justification, 0);
    EXPECT_EQ(text.style, styleHandle);
    EXPECT_EQ(text.text, "A");
}

TEST_F(DxfDrawingTest, PolylineKeepsItsVerticesAfterTheSourceIsGone)
{
    {
        // The array is freed at the end of this scope, before the polyline is read back, so the
        // drawing must hold a copy and not the pointer.
        auto vertices = std::make_unique<DxfVertex[]>(3);
        for (int i = 0; i < 3; ++i)
            vertices[static_cast<std::size_t>(i)] = {double(i), double(-i), 0, 0};
        ASSERT_NE(dxf.addPolyline(vertices.get(), 3, 1), 0);
    }
    const auto polyline = std::get<DxfPolyline>(last().second);
    ASSERT_EQ(polyline.vertices.size(), 3u);
    EXPECT_EQ(polyline.vertices[2].y, -2);
    EXPECT_EQ(polyline.flags, 1);
    // A null source is refused when vertices are announced, but a count of 0 needs no source and
    // stores an empty polyline.
    EXPECT_EQ(dxf.addPolyline(nullptr, 2, 0), 0);
    EXPECT_NE(dxf.addPolyline(nullptr, 0, 0), 0);
}

TEST_F(DxfDrawingTest, ActiveBlockReceivesTheEntities)
{
    // Handle 0 stands for the ENTITIES section, so it is accepted although no block has been
    // added.
    EXPECT_EQ(dxf.setActiveBlock(0), 1);
    EXPECT_EQ(dxf.setActiveBlock(4711), 0);
    EXPECT_EQ(dxf.activeBlock(), 0u);
    DxfBlock block;
    block.name = "Mark";
    const auto mark = static_cast<std::uint32_t>(dxf.addBlock(block, "/nowhere/mark.dxf"));
    ASSERT_NE(mark, 0u);
    EXPECT_EQ(dxf.setActiveBlockByName("Nowhere"), 0);
    ASSERT_EQ(dxf.setActiveBlockByName("Mark"), 1);
    EXPECT_EQ(dxf.activeBlock(), mark);
    dxf.addLine(0, 0, 1, 0);
    EXPECT_EQ(last("Mark").first.kind, DXF_LINE);
    EXPECT_EQ(last().first.kind, 0); // nothing in ENTITIES
    // A refused handle leaves the block active; it does not fall back to ENTITIES.
    EXPECT_EQ(dxf.setActiveBlock(4711), 0);
    EXPECT_EQ(dxf.activeBlock(), mark);

    // A block removed while active takes no more entities.
    ASSERT_EQ(dxf.removeBlock(mark), 1);
    // Adding fails here instead of going to ENTITIES. The caller has to choose a new target first,
    // as the null name does next.
    EXPECT_EQ(dxf.addLine(0, 0, 1, 0), 0);
    EXPECT_EQ(dxf.setActiveBlockByName(nullptr), 1);
    EXPECT_NE(dxf.addLine(0, 0, 1, 0), 0);
}

TEST_F(DxfDrawingTest, InsertsAndDimensionsReferToTheirRecords)
{
    DxfBlock block;
    block.name = "Mark";
    const auto mark = static_cast<std::uint32_t>(dxf.addBlock(block));
    EXPECT_EQ(dxf.addInsertByName("Nowhere", 0, 0, 1, 1, 0), 0);
    ASSERT_NE(dxf.addInsertByName("Mark", 1, 2, 3, 4, 45), 0);
    const auto insert = std::get<DxfInsert>(last().second);
    EXPECT_EQ(insert.block, mark);
    EXPECT_EQ(insert.yScale, 4);
    // Only the x and y scales, 3 and 4, are passed in; the z scale stays 0.
    EXPECT_EQ(insert.zScale, 0);

    DxfTextStyle ts;
    ts.name = "Standard";
    DxfDimStyle ds;
    ds.name = "Dim";
    // The dimension style refers to its text style by handle, so the text style is added first.
    ds.dimtxsty = static_cast<std::uint32_t>(dxf.addTextStyle(ts));
    const auto dimStyle = static_cast<std::uint32_t>(dxf.addDimStyle(ds));
    ASSERT_EQ(dxf.setCurrentDimStyle("Dim"), 1);
    ASSERT_NE(dxf.addDimension(0, 0, 4, 0, 2, 1, 0, "4"), 0);
    const auto dim = std::get<DxfDimension>(last().second);
    EXPECT_EQ(dim.dimStyle, dimStyle);
    EXPECT_EQ(dim.dimLineY, 1);
    DxfBlock anonymous;
    anonymous.name = "*D1";
    // The dimension comes with a block of its own, "*D1" for the first one, and its record must
    // hold the handle found under that name.
    EXPECT_EQ(dxf.findBlock(DXF_SEEK_BYNAME, anonymous), static_cast<int>(dim.block));
}

TEST_F(DxfDrawingTest, TableRecordsAreAddedFoundAndRemovedByKind)
{
    DxfTableRecord record = DxfLayer{};
    std::get<DxfLayer>(record).name = "Text";
    const int text = dxf.findTableRecord(DXF_TABLE_LAYER, DXF_SEEK_BYNAME, record);
    ASSERT_NE(text, 0);
    // The handle belongs to a layer, so removing it as a line type must fail. The next call
    // succeeds only if this one left the layer alone.
    EXPECT_EQ(dxf.removeLineType(static_cast<std::uint32_t>(text)), 0);
    EXPECT_EQ(dxf.removeLayer(static_cast<std::uint32_t>(text)), 1);
    EXPECT_EQ(dxf.findTableRecord(DXF_TABLE_LAYER, DXF_SEEK_BYNAME, record), 0);
    EXPECT_EQ(dxf.setCurrentLayer("Text"), 0);
}

TEST_F(DxfDrawingTest, LoadOfAFileThatIsNotThereChangesNothing)
{
    // The handle counter would move if the failed load had created records.
    const auto handles = dxf.handle()->lastHandle;
    EXPECT_EQ(dxf.load("/nowhere/in.dxf"), 0);
    EXPECT_EQ(dxf.handle()->lastHandle, handles);
}

// The zoom keeps the drawing point at the centre of the rectangle in place:
// a 201 x 101 pixel view has the half sizes 100 and 50 (cut to whole pixels).
TEST_F(DxfDrawingTest, ZoomStepsKeepTheCentreOfTheView)
{
    ASSERT_EQ(dxf.setViewport(0, 0, 201, 101), 1);
    DrawingView view;
    ASSERT_EQ(dxf.getView(view), 1);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.right, 201);
    EXPECT_EQ(view.bottom, 101);
    // At zoom 1 a unit is 20 pixels, so the pixel scale at any zoom is 20 times the zoom: 80 at
    // zoom 4 and 10 at zoom 0.5.
    EXPECT_EQ(view.scale, 20.0);
    EXPECT_EQ(dxf.getZoom(), 1.0);
    // Centre (0 + 100 / 20, 0 + 50 / 20) = (5, 2.5).
    ASSERT_EQ(dxf.setZoom(4), 1);
    dxf.getView(view);
    EXPECT_DOUBLE_EQ(view.originX, 5 - 100.0 / 80);  // 3.75
    EXPECT_DOUBLE_EQ(view.originY, 2.5 - 50.0 / 80); // 1.875
    // The edges use the full 201 and 101 pixels, not the cut halves: 3.75 + 2.5125 = 6.2625 on the
    // right.
    EXPECT_DOUBLE_EQ(view.viewRight, 3.75 + 201.0 / 4 / 20);
    EXPECT_DOUBLE_EQ(view.viewTop, 1.875 + 101.0 / 4 / 20);
    EXPECT_EQ(dxf.getZoom(), 4.0);
    // Back out to 0.5 about the same centre.
    ASSERT_EQ(dxf.setZoom(0.5), 1);
    dxf.getView(view);
    // 100 pixels are now 10 units, so the origin is 5 - 10 = -5 across and 2.5 - 5 = -2.5 up.
    EXPECT_DOUBLE_EQ(view.originX, 5 - 100.0 / 10);
    EXPECT_DOUBLE_EQ(view.originY, 2.5 - 50.0 / 10);
    EXPECT_DOUBLE_EQ(view.viewTop, -2.5 + 101.0 / 0.5 / 20);

    // A moved rectangle: the origin stays the drawing point at its left and bottom edges.
    dxf.setViewport(30, 40, 100, 60);
    dxf.getView(view);
    EXPECT_EQ(view.right, 130);
    EXPECT_EQ(view.bottom, 100);
    // The origin was (-5, -2.5) and the zoom 0.5 before, so setting the viewport starts the view
    // afresh.
    EXPECT_EQ(view.originX, 0);
    EXPECT_EQ(view.zoom, 1.0);
}

TEST_F(DxfDrawingTest, ZoomToExtentsFillsTheViewWithTheDrawing)
{
    dxf.setViewport(0, 0, 220, 220);
    dxf.addCircle(5, 5, 1);
    DrawingBox box;
    ASSERT_EQ(dxf.getExtents(box), 1);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.bottom, 4);
    EXPECT_EQ(box.right, 6);
    ASSERT_EQ(dxf.zoomExtents(), 1);
    // 20 of the 220 pixels stay free, 10 on a side. The other 200 hold a box 2 units wide, which
    // takes 40 pixels at zoom 1.
    EXPECT_DOUBLE_EQ(dxf.getZoom(), 5.0); // (220 - 20) / (2 * 20)
    DrawingView view;
    dxf.getView(view);
    // Centred: 220 pixels are 2.2 units, 0.1 on either side of the circle.
    EXPECT_DOUBLE_EQ(view.originX, 3.9);
    EXPECT_DOUBLE_EQ(view.originY, 3.9);
    EXPECT_DOUBLE_EQ(view.viewTop, 6.1);
    EXPECT_DOUBLE_EQ(view.viewRight, 6.1);

    // A view set whole keeps what it is given and works out its edges.
    view.zoom = 2;
    view.originX = 1;
    ASSERT_EQ(dxf.setView(view), 1);
    DrawingView back;
    dxf.getView(back);
    EXPECT_EQ(back.zoom, 2);
    // The view passed in still carried the old right edge, 6.1; the new one is 1 + 5.5 = 6.5.
    EXPECT_DOUBLE_EQ(back.viewRight, 1 + 220.0 / 2 / 20);
}

TEST(DxfDrawingClosed, EveryCallIsRefusedWithoutADrawing)
{
    DxfDrawing dxf;
    EXPECT_EQ(dxf.isOpen(), 0);
    EXPECT_EQ(dxf.addLine(0, 0, 1, 1), 0);
    EXPECT_EQ(dxf.setColor(3), 0);
    // Handle 0 is accepted on an open drawing, so the refusal here comes from the missing drawing
    // alone.
    EXPECT_EQ(dxf.setActiveBlock(0), 0);
    EXPECT_EQ(dxf.addLayer(DxfLayer{}), 0);
    EXPECT_EQ(dxf.save("/tmp/never.dxf"), 0);
    EXPECT_EQ(dxf.load("/tmp/never.dxf"), 0);
    DrawingView view;
    DrawingBox box;
    EXPECT_EQ(dxf.setViewport(0, 0, 100, 100), 0);
    EXPECT_EQ(dxf.getView(view), 0);
    EXPECT_EQ(dxf.setView(view), 0);
    EXPECT_EQ(dxf.getExtents(box), 0);
    EXPECT_EQ(dxf.zoomExtents(), 0);
    // 0 is the failure answer here; a new drawing starts at zoom 1.0.
    EXPECT_EQ(dxf.getZoom(), 0);
    EXPECT_EQ(dxf.setZoom(2), 0);
    ASSERT_EQ(dxf.create(), 1);
    EXPECT_EQ(dxf.destroy(), 1);
    EXPECT_EQ(dxf.isOpen(), 0);
    EXPECT_EQ(dxf.destroy(), 0);
    EXPECT_EQ(dxf.addLine(0, 0, 1, 1), 0);
    EXPECT_EQ(dxf.create(), 1); // a destroyed drawing can be made anew
}

} // namespace
