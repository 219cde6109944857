/*
 * Drives the drawing store through its handle-based functions: adding, finding, replacing and
 * removing table records, blocks and entities. Each fixture test starts with an empty drawing, and
 * the helpers build minimal records and return the new handle, or 0 when the store refuses. Those
 * handles feed later calls, so a line type has to come before its layer and a text style before
 * its dimension style. Searches use the record passed in both as key and as result, and many move
 * a cursor kept in the drawing, so the order of calls within a test matters.
 */
#include "dxf/drawing_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// prefix then the number, appended: GCC 12 at -O3 takes "text" + std::string
// for an overlapping copy (a false -Wrestrict).
std::string numbered(const char* prefix, int n)
{
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

// Makes a search key: the record type picks the alternative of the variant, and name and handle
// are the fields a search may compare.
template <typename Record>
Record named(const std::string& name, std::uint32_t handle = 0)
{
    Record r;
    r.name = name;
    r.handle = handle;
    return r;
}

// Lets unique_ptr release the drawing through the store's own function.
struct DrawingDeleter {
    void operator()(Drawing* d) const { drawing_destroy(d); }
};

class DrawingStore : public ::testing::Test {
protected:
    std::unique_ptr<Drawing, DrawingDeleter> owner{drawing_create()};
    // Borrowed from owner. Members are initialised in the order of declaration, so this has to
    // stay below owner.
    DrawingHandle d = owner.get();

    int addLineType(const std::string& name)
    {
        DxfLineType lt;
        lt.name = name;
        return drawing_addtable(d, DXF_TABLE_LTYPE, lt);
    }
    // The line type is given by handle, and the store checks it: 0 or a handle that is not in the
    // line type table makes the add fail.
    int addLayer(const std::string& name, int lineType)
    {
        DxfLayer layer;
        layer.name = name;
        layer.lineType = static_cast<std::uint32_t>(lineType);
        return drawing_addtable(d, DXF_TABLE_LAYER, layer);
    }
    int addTextStyle(const std::string& name)
    {
        DxfTextStyle st;
        st.name = name;
        return drawing_addtable(d, DXF_TABLE_STYLE, st);
    }
    int addDimStyle(const std::string& name, int textStyle)
    {
        DxfDimStyle ds;
        ds.name = name;
        ds.dimtxsty = static_cast<std::uint32_t>(textStyle);
        ds.dimblk1 = ds.dimblk2 = "ClosedFilled";
        return drawing_addtable(d, DXF_TABLE_DIMSTYLE, ds);
    }
    int addBlock(const std::string& name)
    {
        DxfBlock block;
        block.name = name;
        return drawing_addblock(d, block);
    }
    // Block 0 stands for the drawing's own entities; any other value must be the handle of an
    // existing block.
    int addLine(std::uint32_t block = 0)
    {
        EntityHeader h;
        h.kind = DXF_LINE;
        return drawing_addentity(d, block, h, DxfLine{0, 0, 0, 1, 1, 0});
    }
    // Measures 4 units along x. The style handle may be unknown: the dimension is still stored,
    // but without a block of its own.
    int addDimension(std::uint32_t style)
    {
        EntityHeader h;
        h.kind = DXF_DIMENSION;
        DxfDimension dim;
        dim.x2 = 4;
        dim.dimLineX = 2;
        dim.dimLineY = 1;
        dim.dimStyle = style;
        dim.text = "4.00";
        return drawing_addentity(d, 0, h, dim);
    }
    std::string layerName(int kind, int flags)
    {
        DxfTableRecord rec = DxfLayer{};
        if (!drawing_findtable(d, kind, flags, rec))
            return "<none>";
        return std::visit([](const auto& r) { return r.name; }, rec);
    }
};

TEST_F(DrawingStore, HandlesStartAtSixteenFromOneCounterForAllRecords)
{
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->view.drawable, 1);
    EXPECT_EQ(addLineType("Continuous"), 16);
    EXPECT_EQ(addLayer("External", 16), 17);
    EXPECT_EQ(addBlock("B"), 18);
    EXPECT_EQ(addLine(), 19);
    // 18 is the block's handle from above. Entities inside a block draw on the same counter as
    // everything else.
    EXPECT_EQ(addLine(18), 20);
}

TEST_F(DrawingStore, NamesAreUniqueAndComparedWithCase)
{
    const int lt = addLineType("Continuous");
    EXPECT_NE(addLayer("External", lt), 0);
    // The refused duplicate gives 0 and adds nothing, while "external" counts as a different name;
    // hence two layers at the end.
    EXPECT_EQ(addLayer("External", lt), 0);
    EXPECT_NE(addLayer("external", lt), 0);
    EXPECT_NE(addBlock("B"), 0);
    EXPECT_EQ(addBlock("B"), 0);
    EXPECT_EQ(d->layers.records.size(), 2u);
}

TEST_F(DrawingStore, TablesAndBlockListRefuseTheRecordPastTheirSize)
{
    // The first line type and text style serve as references for the layers and dimension styles
    // below, so the next loop starts at 1 to fill up to 128.
    const int lt = addLineType("L0");
    const int st = addTextStyle("S0");
    for (int i = 1; i < 128; ++i) {
        ASSERT_NE(addLineType(numbered("L", i)), 0);
        ASSERT_NE(addTextStyle(numbered("S", i)), 0);
    }
    for (int i = 0; i < 128; ++i)
        ASSERT_NE(addLayer(numbered("Y", i), lt), 0);
    for (int i = 0; i < 64; ++i)
        ASSERT_NE(addDimStyle(numbered("D", i), st), 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(addBlock(numbered("B", i)), 0);
    // 128 + 128 + 128 + 64 + 256 = 704 records were added from handle 16 on, so this is 719. A
    // refused add must not use up a handle.
    const auto last = d->lastHandle;
    EXPECT_EQ(addLineType("L128"), 0);
    EXPECT_EQ(addTextStyle("S128"), 0);
    EXPECT_EQ(addLayer("Y128", lt), 0);
    EXPECT_EQ(addDimStyle("D64", st), 0);
    EXPECT_EQ(addBlock("B256"), 0);
    EXPECT_EQ(d->lastHandle, last);
}

TEST_F(DrawingStore, ReferencesMustExistBeforeALayerOrDimensionStyle)
{
    EXPECT_EQ(addLayer("External", 0), 0);
    // No record has handle 99; a reference has to resolve at the moment of adding.
    EXPECT_EQ(addLayer("External", 99), 0);
    EXPECT_EQ(addDimStyle("Dim", 0), 0);
    const int lt = addLineType("Continuous");
    EXPECT_EQ(addDimStyle("Dim", lt), 0); // a line type is no text style
    EXPECT_NE(addLayer("External", lt), 0);
    EXPECT_NE(addDimStyle("Dim", addTextStyle("Standard")), 0);
}

TEST_F(DrawingStore, RecordsThatDoNotFitTheirFieldsAreRefused)
{
    // The name field holds 512 bytes with the terminating zero, so 511 characters are the longest
    // name that fits. Longer names are refused, not cut, unlike an entity's text.
    EXPECT_NE(addLineType(std::string(511, 'a')), 0);
    EXPECT_EQ(addLineType(std::string(512, 'b')), 0);
    EXPECT_EQ(addBlock(std::string(512, 'c')), 0);
    DxfLineType dashed;
    dashed.name = "Dashed";
    // The name is fine here, so the dash count alone causes the refusal.
    dashed.dashCount = 31;
    EXPECT_EQ(drawing_addtable(d, DXF_TABLE_LTYPE, dashed), 0);
    // A record whose alternative is not the table named is refused too.
    EXPECT_EQ(drawing_addtable(d, DXF_TABLE_LAYER, DxfTableRecord{DxfLineType{}}), 0);
    EXPECT_EQ(drawing_addtable(d, 64, DxfTableRecord{DxfLineType{}}), 0);
}

TEST_F(DrawingStore, CursorMovesOnlyByFirstLastNextAndPrevious)
{
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_FIRST), "<none>");
    const int lt = addLineType("Continuous");
    addLayer("A", lt);
    addLayer("B", lt);
    addLayer("C", lt);
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_FIRST), "A");
    // A failed PREV leaves the cursor on A, which is why NEXT gives B further down.
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_PREV), "<none>");
    // A search does not move the cursor.
    DxfTableRecord byName = named<DxfLayer>("C");
    // Finds C, yet the following NEXT gives B and not the end of the table.
    EXPECT_NE(drawing_findtable(d, DXF_TABLE_LAYER, DXF_SEEK_BYNAME, byName), 0);
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_NEXT), "B");
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_NEXT), "C");
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_NEXT), "<none>");
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_PREV), "B"); // the failed NEXT stayed on C
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, DXF_SEEK_LAST), "C");
    // Without a seek flag there is nothing to look for.
    EXPECT_EQ(layerName(DXF_TABLE_LAYER, 0), "<none>");
    EXPECT_EQ(layerName(64, DXF_SEEK_FIRST), "<none>");
    // The other tables keep cursors of their own.
    DxfTableRecord lineType = DxfLineType{};
    EXPECT_EQ(drawing_findtable(d, DXF_TABLE_LTYPE, DXF_SEEK_NEXT, lineType), 0);
}

TEST_F(DrawingStore, SearchOfAllTablesStopsAtTheFirstTableWithAMatch)
{
    const int lt = addLineType("Shared");
    const int layer = addLayer("Shared", lt);
    DxfTableRecord rec = named<DxfDimStyle>("Shared");
    // Kind 0 searches all tables. The layer answers although the line type was added first, so the
    // order of the tables decides, not the age of the records. The key's own alternative does not
    // restrict the search either: it goes in as a dimension style and comes back as a layer.
    EXPECT_EQ(drawing_findtable(d, 0, DXF_SEEK_BYNAME, rec), layer);
    EXPECT_TRUE(std::holds_alternative<DxfLayer>(rec));
    // The search before overwrote rec, so the key has to be built again.
    rec = named<DxfLineType>("Shared");
    EXPECT_EQ(drawing_findtable(d, DXF_TABLE_LTYPE, DXF_SEEK_BYNAME, rec), lt);
    // With both keys every record is compared and the last match answers.
    const int second = addLayer("Other", lt);
    // The name fits the first layer and the handle the second. Either key is enough for a match;
    // if both had to fit one record, nothing would be found.
    rec = named<DxfLayer>("Shared", static_cast<std::uint32_t>(second));
    EXPECT_EQ(drawing_findtable(d, DXF_TABLE_LAYER, DXF_SEEK_BYNAME | DXF_SEEK_BYHANDLE, rec), second);
    rec = named<DxfLayer>("Nobody");
    EXPECT_EQ(drawing_findtable(d, 0, DXF_SEEK_BYNAME, rec), 0);
}

TEST_F(DrawingStore, RemovingARecordKeepsTheOrderOfTheOthers)
{
    const int lt = addLineType("Continuous");
    addLayer("A", lt);
    const int b = addLayer("B", lt);
    addLayer("C", lt);
    EXPECT_EQ(drawing_removetable(d, DXF_TABLE_LAYER, 999), 0);
    // The handle exists, but in the layer table; removal looks in the named table alone.
    EXPECT_EQ(drawing_removetable(d, DXF_TABLE_LTYPE, static_cast<std::uint32_t>(b)), 0);
    EXPECT_EQ(drawing_removetable(d, DXF_TABLE_LAYER, static_cast<std::uint32_t>(b)), 1);
    ASSERT_EQ(d->layers.records.size(), 2u);
    // The remaining records close up in the order they were added, so a walk with FIRST and NEXT
    // still makes sense.
    EXPECT_EQ(d->layers.records[0].name, "A");
    EXPECT_EQ(d->layers.records[1].name, "C");
    // The line type stays removable although layers still name it.
    EXPECT_EQ(drawing_removetable(d, DXF_TABLE_LTYPE, static_cast<std::uint32_t>(lt)), 1);
}

TEST_F(DrawingStore, BlockSearchesMoveTheBlockCursor)
{
    DxfBlock block;
    EXPECT_EQ(drawing_findblock(d, DXF_SEEK_FIRST, block), 0);
    addBlock("A");
    const int b = addBlock("B");
    addBlock("C");
    block.name = "B";
    // Unlike a table search, finding a block by name moves the cursor: NEXT continues from B to C,
    // whose handle is b + 1 because the blocks were added one after another.
    EXPECT_EQ(drawing_findblock(d, DXF_SEEK_BYNAME, block), b);
    EXPECT_EQ(drawing_findblock(d, DXF_SEEK_NEXT, block), b + 1);
    EXPECT_EQ(block.name, "C");
    EXPECT_EQ(drawing_findblock(d, DXF_SEEK_NEXT, block), 0);
    EXPECT_EQ(drawing_findblock(d, DXF_SEEK_FIRST | DXF_SEEK_NEXT, block), 0); // one flag only
    EXPECT_EQ(drawing_blockcount(d), 3);
    // -1 keeps a missing drawing apart from one with no blocks, which would count 0.
    EXPECT_EQ(drawing_blockcount(nullptr), -1);
    EXPECT_EQ(drawing_removeblock(d, static_cast<std::uint32_t>(b)), 1);
    EXPECT_EQ(drawing_removeblock(d, static_cast<std::uint32_t>(b)), 0);
    EXPECT_EQ(drawing_blockcount(d), 2);
}

TEST_F(DrawingStore, EntitiesGoOnlyIntoExistingBlocksWithAKnownKind)
{
    const int block = addBlock("B");
    EXPECT_NE(addLine(static_cast<std::uint32_t>(block)), 0);
    // Once the block is gone its handle is no longer a valid target.
    drawing_removeblock(d, static_cast<std::uint32_t>(block));
    EXPECT_EQ(addLine(static_cast<std::uint32_t>(block)), 0);
    EntityHeader h;
    h.kind = 4; // no such kind
    EXPECT_EQ(drawing_addentity(d, 0, h, DxfLine{}), 0);
    h.kind = DXF_CIRCLE; // the payload is of another kind
    EXPECT_EQ(drawing_addentity(d, 0, h, DxfLine{}), 0);
    // The one successful line went into the block's own store, and the refused ones left nothing
    // behind.
    EXPECT_EQ(d->entities.count(), 0u);
}

TEST_F(DrawingStore, EntityStoreReadsForwardOnly)
{
    EntityHeader h;
    DxfPayload p;
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_FIRST), 0);
    // The declarators are evaluated from left to right, so the handles rise in this order.
    const int first = addLine(), second = addLine(), third = addLine();
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_FIRST), first);
    // Stepping back is refused, and the position survives: the next NEXT still gives the second
    // line.
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_PREV), 0);
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_NEXT), second);
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_NEXT | DXF_SEEK_PREV), 0);
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_LAST), third);
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_NEXT), 0);
    h.handle = static_cast<std::uint32_t>(first);
    // A search by handle moves the reading position, even back from the end.
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_BYHANDLE), first);
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_NEXT), second); // just past the one found
    // The offsets are positions in the store: the second line is at 1, so its neighbours are 0 and
    // 2.
    EXPECT_EQ(h.prevOffset, 0u);
    EXPECT_EQ(h.nextOffset, 2u);
    // The second argument names the block to read, null meaning the drawing's own entities; an
    // unknown name finds nothing.
    EXPECT_EQ(drawing_findentity(d, "Nobody", h, p, DXF_SEEK_FIRST), 0);
}

TEST_F(DrawingStore, ErasedEntitiesAreStillFound)
{
    const int line = addLine();
    // Erasing sets a mark in the header and keeps the record with its payload, so readers have to
    // test the mark themselves.
    EXPECT_EQ(drawing_eraseentity(d, nullptr, static_cast<std::uint32_t>(line)), 1);
    EXPECT_EQ(drawing_eraseentity(d, nullptr, 999), 0);
    EntityHeader h;
    h.handle = static_cast<std::uint32_t>(line);
    DxfPayload p;
    EXPECT_EQ(drawing_findentity(d, nullptr, h, p, DXF_SEEK_BYHANDLE), line);
    EXPECT_NE(h.erased, 0u);
    EXPECT_EQ(std::get<DxfLine>(p).x2, 1);
}

TEST_F(DrawingStore, ReplacingKeepsTheKind)
{
    const int line = addLine();
    EntityHeader h;
    h.handle = static_cast<std::uint32_t>(line);
    h.kind = DXF_CIRCLE;
    // Header and payload agree with each other here; it is the stored line that forbids turning
    // into a circle.
    EXPECT_EQ(drawing_replaceentity(d, nullptr, h, DxfCircle{0, 0, 0, 1}), 0);
    h.kind = DXF_LINE;
    h.color = 3;
    EXPECT_EQ(drawing_replaceentity(d, nullptr, h, DxfLine{5, 5, 0, 6, 6, 0}), 1);
    // A fresh header with just the handle, so that colour and offset can come from nowhere but the
    // store.
    EntityHeader out;
    out.handle = h.handle;
    DxfPayload p;
    drawing_findentity(d, nullptr, out, p, DXF_SEEK_BYHANDLE);
    EXPECT_EQ(out.color, 3);
    EXPECT_EQ(out.nextOffset, 1u);
    EXPECT_EQ(std::get<DxfLine>(p).x1, 5);
}

TEST_F(DrawingStore, APolylineKeepsItsOwnCopyOfTheVertices)
{
    EntityHeader h;
    h.kind = DXF_POLYLINE;
    int handle;
    {
        DxfPolyline source;
        // The source goes out of scope before the entity is read back, so shared vertices would
        // dangle.
        source.vertices = {{1, 2, 0, 0}, {3, 4, 0, 0}};
        handle = drawing_addentity(d, 0, h, source);
    }
    EntityHeader out;
    out.handle = static_cast<std::uint32_t>(handle);
    DxfPayload p;
    ASSERT_EQ(drawing_findentity(d, nullptr, out, p, DXF_SEEK_BYHANDLE), handle);
    const auto& vertices = std::get<DxfPolyline>(p).vertices;
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[1].y, 4);
}

TEST_F(DrawingStore, TextsLongerThanTheirFieldsAreCutAtACharacter)
{
    EntityHeader h;
    h.kind = DXF_TEXT;
    DxfText text;
    // The field takes 2047 bytes and a terminating zero. After 2046 letters the two-byte character
    // would end at 2048, and cutting at 2047 would leave half of it, so it is dropped whole. "bc"
    // is a literal of its own because b and c are hex digits and would be read as part of the
    // escape before them.
    text.text = std::string(2046, 'a') + "\xC3\xA9" + "bc"; // 'é' straddles the limit
    const int handle = drawing_addentity(d, 0, h, text);
    DxfPayload p;
    h.handle = static_cast<std::uint32_t>(handle);
    drawing_findentity(d, nullptr, h, p, DXF_SEEK_BYHANDLE);
    EXPECT_EQ(std::get<DxfText>(p).text, std::string(2046, 'a'));
}

TEST_F(DrawingStore, DimensionsWithAStyleBuildNumberedAnonymousBlocks)
{
    const int style = addDimStyle("Dim", addTextStyle("Standard"));
    const int first = addDimension(static_cast<std::uint32_t>(style));
    // No style has handle 999, so this dimension gets no block and uses no number: the next one is
    // *D2, not *D3.
    const int withoutStyle = addDimension(999);
    const int second = addDimension(static_cast<std::uint32_t>(style));
    ASSERT_NE(first, 0);
    ASSERT_NE(withoutStyle, 0);
    ASSERT_EQ(drawing_blockcount(d), 2);
    EXPECT_EQ(d->blocks[0]->record.name, "*D1");
    EXPECT_EQ(d->blocks[1]->record.name, "*D2");
    // Flag 1 marks a block as anonymous in DXF.
    EXPECT_EQ(d->blocks[0]->record.flags, 1);
    EXPECT_EQ(d->lastAnonBlock, 2u);

    EntityHeader h;
    DxfPayload p;
    h.handle = static_cast<std::uint32_t>(withoutStyle);
    drawing_findentity(d, nullptr, h, p, DXF_SEEK_BYHANDLE);
    EXPECT_EQ(std::get<DxfDimension>(p).block, 0u);
    h.handle = static_cast<std::uint32_t>(second);
    drawing_findentity(d, nullptr, h, p, DXF_SEEK_BYHANDLE);
    // The dimension refers to its block by handle, not by name or position.
    EXPECT_EQ(std::get<DxfDimension>(p).block, d->blocks[1]->record.handle);

    // Every handle given out is unique: the dimension's, its block's and
    // those of the entities in the block.
    std::set<std::uint32_t> handles{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second),
                                    static_cast<std::uint32_t>(withoutStyle)};
    for (const auto& block : d->blocks) {
        // insert reports false for a value already in the set, which would mean a handle given out
        // twice.
        EXPECT_TRUE(handles.insert(block->record.handle).second);
        EXPECT_GT(block->entities.count(), 0u);
        for (const auto& e : block->entities.records)
            EXPECT_TRUE(handles.insert(e.header.handle).second);
    }
    // The set is sorted, so its last element is the largest handle; the counter has not run ahead
    // of what was given out.
    EXPECT_EQ(*handles.rbegin(), d->lastHandle);
}

TEST(DrawingStoreNull, NullHandlesAreRefused)
{
    EXPECT_EQ(drawing_destroy(nullptr), 0);
    DxfTableRecord rec = DxfLayer{};
    EXPECT_EQ(drawing_findtable(nullptr, DXF_TABLE_LAYER, DXF_SEEK_FIRST, rec), 0);
    EXPECT_EQ(drawing_addtable(nullptr, DXF_TABLE_LTYPE, DxfTableRecord{DxfLineType{}}), 0);
    EntityHeader h;
    // The kind matches the payload, so the null drawing is the one reason left to refuse.
    h.kind = DXF_LINE;
    EXPECT_EQ(drawing_addentity(nullptr, 0, h, DxfLine{}), 0);
    // Returns nothing to compare; the test passes if the call comes back.
    drawing_setheader(nullptr, "x");
}

} // namespace
