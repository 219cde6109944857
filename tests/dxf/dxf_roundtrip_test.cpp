// The writer's files read back: every record and value the file holds comes
// back, and from the second save on a save of what was loaded gives the
// same bytes. A file can also be read into a block of another drawing.
#include "dxf/drawing_load.h"
#include "dxf/dxf_drawing.h"

#include "dxf_file_check.h"
#include "dxf_pairs.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using dxftest::entitiesOf;

// Fills a drawing with records and entities whose fields mostly have unusual values, so that a
// lost or swapped field shows up in the comparisons. The tests below count on the order and number
// of what is made here: an entity added in the middle moves the indexes they use. It returns void
// because the ASSERT_ macros leave a function with a plain return.
void buildDrawing(DxfDrawing& dxf)
{
    ASSERT_EQ(dxf.create(), 1);
    DxfLineType continuous;
    continuous.name = "Continuous";
    continuous.description = "Solid line";
    ASSERT_NE(dxf.addLineType(continuous), 0);
    DxfLineType dashed;
    dashed.name = "Dashed";
    dashed.description = "__ . __";
    // The pattern length is the sum of the dash lengths without their signs: 0.5 + 0.25 + 0 =
    // 0.75. The negative entry is a gap and the 0 a dot.
    dashed.dashCount = 3;
    dashed.dashes = {0.5, -0.25, 0};
    dashed.patternLength = 0.75;
    ASSERT_NE(dxf.addLineType(dashed), 0);
    // A search by name takes its key from the record passed in, which must already hold the
    // alternative of the table searched. The layers below need the handles found here, so the line
    // types have to be added first.
    DxfTableRecord found = DxfLineType{};
    std::get<DxfLineType>(found).name = "Continuous";
    const auto solid = static_cast<std::uint32_t>(dxf.findTableRecord(DXF_TABLE_LTYPE, DXF_SEEK_BYNAME, found));
    std::get<DxfLineType>(found).name = "Dashed";
    const auto dash = static_cast<std::uint32_t>(dxf.findTableRecord(DXF_TABLE_LTYPE, DXF_SEEK_BYNAME, found));
    // Only "Guidelines" uses the dashed type, which lets a test tell a restored line type
    // reference from a default one. The colour -2 checks that the sign of a layer colour survives
    // the file.
    const std::tuple<const char*, std::int16_t, std::uint32_t> layers[] = {
        {"0", 7, solid}, {"External", 5, solid}, {"Guidelines", 3, dash}, {"Hidden", -2, solid}, {"Text", 7, solid}};
    for (auto [name, color, lineType] : layers) {
        DxfLayer layer;
        layer.name = name;
        layer.color = color;
        layer.lineType = lineType;
        ASSERT_NE(dxf.addLayer(layer), 0);
    }
    DxfTextStyle style;
    style.name = "Standard";
    style.fontFile = "txt";
    style.widthFactor = 1;
    style.lastHeight = 0.2;
    style.obliqueAngle = 10;
    style.generationFlags = 4;
    ASSERT_NE(dxf.addTextStyle(style), 0);
    DxfDimStyle dim;
    dim.name = "Dim";
    dim.dimasz = 0.18;
    dim.dimblk1 = dim.dimblk2 = "ClosedFilled";
    dim.dimclrd = dim.dimclre = 3;
    dim.dimclrt = 2;
    dim.dimexe = 0.18;
    dim.dimexo = 0.0625;
    dim.dimgap = 0.09;
    dim.dimtxt = 0.18;
    // The dimension style refers to its text style by handle, so the lambda builds that style in
    // place and its new handle goes straight into the field. "DimText" thereby becomes the second
    // text style, after "Standard".
    dim.dimtxsty = static_cast<std::uint32_t>(dxf.addTextStyle([] {
        DxfTextStyle s;
        s.name = "DimText";
        return s;
    }()));
    ASSERT_NE(dxf.addDimStyle(dim), 0);

    DxfBlock mark;
    mark.name = "Mark";
    mark.baseX = 0.5;
    const auto markHandle = static_cast<std::uint32_t>(dxf.addBlock(mark));
    // Entities added from here on go into the active block, until setActiveBlock(0) sends them to
    // the drawing itself again. "Mark" is made before "Twice" because the inserts in "Twice" need
    // its handle.
    dxf.setActiveBlock(markHandle);
    dxf.setCurrentLayer("External");
    dxf.setColor(DXF_COLOR_BYBLOCK);
    dxf.addCircle(0, 0, 1);
    dxf.setColor(1);
    dxf.addLine(-1, 0, 1, 0);
    DxfBlock twice;
    twice.name = "Twice";
    dxf.setActiveBlock(static_cast<std::uint32_t>(dxf.addBlock(twice)));
    dxf.setColor(DXF_COLOR_BYLAYER);
    dxf.addInsert(markHandle, 0, 0, 1, 1, 0);
    dxf.addInsert(markHandle, 3, 0, 0.5, 0.5, 90);
    dxf.setActiveBlock(0);

    dxf.setCurrentLayer("External");
    // The bulges 0.5 and -1 are there to be lost: the file does not carry them, and the loaded
    // vertices are expected to have 0. The last argument of addPolyline comes back as flags 1.
    const DxfVertex outline[] = {{0, 0, 0, 0}, {4, 0, 0, 0.5}, {4, 3, 0, -1}, {0, 3, 0, 0}};
    dxf.addPolyline(outline, 4, 1);
    dxf.setCurrentLayer("Guidelines");
    dxf.setCurrentLineType("Dashed");
    // The scale is meant for this one line and is put back to 1 straight after it. The current
    // line type is not changed back, so "Dashed" stays chosen for the calls that follow.
    dxf.setLineTypeScale(2);
    dxf.addLine(0, 1.5, 4, 1.5);
    dxf.setLineTypeScale(1);
    dxf.setCurrentLayer("Hidden");
    dxf.setColor(4);
    dxf.addArc(2, 1.5, 1, 30, 150);
    // addEntity takes a finished header, so the layer handle, colour, thickness and scale are
    // filled in by hand here instead of coming from the current settings.
    EntityHeader point;
    point.kind = DXF_POINT;
    DxfTableRecord hidden = DxfLayer{};
    std::get<DxfLayer>(hidden).name = "Hidden";
    point.layer = static_cast<std::uint32_t>(dxf.findTableRecord(DXF_TABLE_LAYER, DXF_SEEK_BYNAME, hidden));
    point.color = 4;
    point.thickness = 0.25;
    point.lineTypeScale = 1;
    dxf.addEntity(0, point, DxfPoint{2, 2, 0});
    dxf.setColor(DXF_COLOR_BYLAYER);
    dxf.addSolid({1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0});
    dxf.setCurrentLayer("Text");
    // The literal is split after \xB1 because a hex escape would otherwise swallow the digit 0
    // that follows. The justification packs two numbers: 0x0201 has 1 in the low byte, for group
    // 72, and 2 in the high byte, for group 73.
    dxf.addText("Centre \xC2\xB1" "0.1", 2, -1, 2, -1.2, 0.2, 0x0201, 15, 0.8);
    dxf.addText("Right", 4, -1, 4, -1, 0.2, 0x0302, 0, 0);
    dxf.setCurrentTextStyle("Standard");
    dxf.addSimpleText("Plain 45\xC2\xB0", 0, -2, 0.25, 0, 0);
    dxf.addInsertByName("Twice", 6, 1, 2, 2, 30);
    // The style has to be current before the dimension is added, since addDimension is given only
    // points, an angle and the text. The dimension also creates the block "*D1", which makes three
    // blocks in the drawing.
    dxf.setCurrentDimStyle("Dim");
    dxf.setCurrentLayer("0");
    dxf.addDimension(0, 0, 4, 0, 2, -1, 0, "4.00");
}

// Saves under the given name and answers the raw bytes of the file. A failed save is reported with
// EXPECT_, as ASSERT_ cannot be used in a function that returns a value.
std::string saved(DxfDrawing& dxf, const TempFolder& folder, const std::string& name)
{
    const auto path = folder.file(name);
    EXPECT_EQ(dxf.save(path.c_str()), 1);
    return dxfcheck::readBytes(path);
}

// Everything a drawing holds, with handles replaced by the names they refer to.
std::string describe(const Drawing& drawing)
{
    // The stream prints six significant digits, so reals that differ only beyond those are
    // described alike.
    std::ostringstream out;
    // Looks the handle up in a table and answers "-" when no record has it. Two drawings whose
    // handles were given out differently can therefore still be described by the same text.
    auto nameOf = [](const auto& records, std::uint32_t handle) -> std::string {
        for (const auto& r : records)
            if (r.handle == handle)
                return r.name;
        return "-";
    };
    auto blockName = [&](std::uint32_t handle) -> std::string {
        for (const auto& b : drawing.blocks)
            if (b->record.handle == handle)
                return b->record.name;
        return "-";
    };
    for (const auto& lt : drawing.lineTypes.records) {
        out << "LTYPE " << lt.name << '|' << lt.description << '|' << int(lt.flags) << '|' << lt.patternLength;
        // The loop ends at dashCount, which keeps unused places of the dash array out of the
        // description.
        for (int i = 0; i < lt.dashCount; ++i)
            out << ' ' << lt.dashes[static_cast<std::size_t>(i)];
        out << '\n';
    }
    for (const auto& l : drawing.layers.records)
        out << "LAYER " << l.name << '|' << l.color << '|' << nameOf(drawing.lineTypes.records, l.lineType) << '\n';
    for (const auto& s : drawing.textStyles.records)
        out << "STYLE " << s.name << '|' << s.fontFile << '|' << s.height << '|' << s.widthFactor << '|'
            << s.lastHeight << '|' << s.obliqueAngle << '|' << int(s.flags) << '|' << int(s.generationFlags) << '\n';
    auto entities = [&](const EntityStore& store) {
        for (const auto& [h, p] : store.records) {
            out << "  " << h.kind << " on " << nameOf(drawing.layers.records, h.layer) << " type "
                << nameOf(drawing.lineTypes.records, h.lineType) << " colour " << h.color << " thick "
                << h.thickness << ":";
            // The payload type is chosen at compile time, because a branch compiled for another
            // type would name members that type does not have. A payload without a branch of its
            // own is described by its kind number.
            std::visit(
                [&](const auto& e) {
                    using T = std::decay_t<decltype(e)>;
                    if constexpr (std::is_same_v<T, DxfLine>)
                        out << e.x1 << ',' << e.y1 << ' ' << e.x2 << ',' << e.y2;
                    else if constexpr (std::is_same_v<T, DxfPoint>)
                        out << e.x << ',' << e.y;
                    else if constexpr (std::is_same_v<T, DxfCircle>)
                        out << e.x << ',' << e.y << " r" << e.radius;
                    else if constexpr (std::is_same_v<T, DxfArc>)
                        out << e.x << ',' << e.y << " r" << e.radius << ' ' << e.startAngle << '-' << e.endAngle;
                    else if constexpr (std::is_same_v<T, DxfSolid>)
                        for (const auto& c : e.corners)
                            out << ' ' << c.x << ',' << c.y;
                    else if constexpr (std::is_same_v<T, DxfText>)
                        out << e.text << '|' << e.x << ',' << e.y << '|' << e.alignX << ',' << e.alignY << '|'
                            << e.height << '|' << e.rotation << '|' << e.widthFactor << '|' << e.justification
                            << '|' << nameOf(drawing.textStyles.records, e.style);
                    else if constexpr (std::is_same_v<T, DxfInsert>)
                        out << blockName(e.block) << ' ' << e.x << ',' << e.y << ' ' << e.xScale << ',' << e.yScale
                            << ' ' << e.rotation;
                    else if constexpr (std::is_same_v<T, DxfPolyline>) {
                        out << " flags " << e.flags;
                        for (const auto& v : e.vertices)
                            out << ' ' << v.x << ',' << v.y << '/' << v.bulge;
                    } else
                        out << " kind " << dxf_payload_kind(p);
                },
                p);
            out << '\n';
        }
    };
    // Blocks and entities are listed in stored order, so two drawings with the same contents in
    // another order do not compare equal.
    for (const auto& b : drawing.blocks) {
        out << "BLOCK " << b->record.name << '|' << int(b->record.flags) << '|' << b->record.baseX << ','
            << b->record.baseY << '|' << nameOf(drawing.layers.records, b->record.layer) << '\n';
        entities(b->entities);
    }
    out << "ENTITIES\n";
    entities(drawing.entities);
    return out.str();
}

// The loaded drawings are compared with each other and not with the built one, which still has
// what the file leaves out: the dimension styles, the bulges and the dimension as a single entity.
// Comparing the second and third files shows that saving has settled; comparing the first and
// second is the stricter check, which this particular drawing also meets.
TEST(DxfRoundTrip, SaveLoadSaveGivesTheSameBytesFromTheSecondSaveOn)
{
    TempFolder folder;
    DxfDrawing first;
    buildDrawing(first);
    const std::string bytes1 = saved(first, folder, "1.dxf");

    DxfDrawing second;
    second.create();
    ASSERT_EQ(second.load(folder.file("1.dxf").c_str()), 1);
    const std::string bytes2 = saved(second, folder, "2.dxf");
    DxfDrawing third;
    third.create();
    ASSERT_EQ(third.load(folder.file("2.dxf").c_str()), 1);
    const std::string bytes3 = saved(third, folder, "3.dxf");

    EXPECT_EQ(bytes2, bytes3);
    EXPECT_EQ(describe(*second.handle()), describe(*third.handle()));
    EXPECT_EQ(bytes1, bytes2); // nothing in this drawing depends on handle order
}

TEST(DxfRoundTrip, EveryRecordTheFileHoldsComesBack)
{
    TempFolder folder;
    DxfDrawing original;
    buildDrawing(original);
    const auto path = folder.file("drawing.dxf");
    ASSERT_EQ(original.save(path.c_str()), 1);
    DxfDrawing loaded;
    loaded.create();
    ASSERT_EQ(loaded.load(path.c_str()), 1);
    const Drawing& d = *loaded.handle();

    // The sizes are checked with ASSERT_ because the lines after them index into the vectors.
    // Records keep the order in which buildDrawing added them, so index 1 is "Dashed".
    ASSERT_EQ(d.lineTypes.records.size(), 2u);
    EXPECT_EQ(d.lineTypes.records[1].description, "__ . __");
    EXPECT_EQ(d.lineTypes.records[1].dashCount, 3);
    EXPECT_EQ(d.lineTypes.records[1].dashes[1], -0.25);
    ASSERT_EQ(d.layers.records.size(), 5u);
    EXPECT_EQ(d.layers.records[2].lineType, d.lineTypes.records[1].handle);
    EXPECT_EQ(d.layers.records[3].color, -2);
    ASSERT_EQ(d.textStyles.records.size(), 2u);
    EXPECT_EQ(d.textStyles.records[0].obliqueAngle, 10);
    EXPECT_EQ(d.textStyles.records[0].generationFlags, 4);
    // The writer keeps the dimension styles out of the file.
    EXPECT_TRUE(d.dimStyles.records.empty());

    ASSERT_EQ(d.blocks.size(), 3u);
    EXPECT_EQ(d.blocks[0]->record.baseX, 0.5);
    const auto mark = entitiesOf(d, "Mark");
    ASSERT_EQ(mark.size(), 2u);
    EXPECT_EQ(mark[0].header.color, 256); // the writer writes no colour line for BYBLOCK
    EXPECT_EQ(mark[1].header.color, 1);
    const auto twice = entitiesOf(d, "Twice");
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(std::get<DxfInsert>(twice[1].payload).rotation, 90);
    // The insert has to point at the handle that "Mark" received in the loaded drawing, since
    // handles themselves are not compared with those of the original.
    EXPECT_EQ(std::get<DxfInsert>(twice[1].payload).block, d.blocks[0]->record.handle);
    // The dimension's block: its points, lines, text and arrowheads.
    EXPECT_EQ(d.blocks[2]->record.name, "*D1");
    EXPECT_EQ(d.blocks[2]->record.flags, 1);
    EXPECT_EQ(entitiesOf(d, "*D1").size(), 9u);
    // No dimension was added to this drawing, so the 1 can only stem from the name "*D1" in the
    // file.
    EXPECT_EQ(d.lastAnonBlock, 1u);

    const auto entities = entitiesOf(d);
    // Nine entities of the drawing itself come first, indexes 0 to 8, followed by the nine parts
    // of the dimension, 9 to 17. The indexes below count in this list; the dimension's text, for
    // example, is 13.
    std::vector<std::uint16_t> kinds;
    for (const auto& e : entities)
        kinds.push_back(e.header.kind);
    // The dimension comes back as the parts the writer wrote for it.
    EXPECT_EQ(kinds, (std::vector<std::uint16_t>{DXF_POLYLINE, DXF_LINE, DXF_ARC, DXF_POINT, DXF_SOLID, DXF_TEXT,
                                                 DXF_TEXT, DXF_TEXT, DXF_INSERT, DXF_POINT, DXF_POINT, DXF_LINE,
                                                 DXF_LINE, DXF_TEXT, DXF_SOLID, DXF_SOLID, DXF_LINE, DXF_LINE}));
    const auto& outline = std::get<DxfPolyline>(entities[0].payload);
    EXPECT_EQ(outline.flags, 1);
    // A closed outline keeps its four corners: closing is expressed by the flag, not by repeating
    // the first vertex.
    ASSERT_EQ(outline.vertices.size(), 4u);
    EXPECT_EQ(outline.vertices[2].y, 3);
    EXPECT_EQ(outline.vertices[1].bulge, 0); // the writer writes no bulges
    EXPECT_EQ(entities[1].header.lineType, d.lineTypes.records[1].handle);
    EXPECT_EQ(entities[2].header.color, 4);
    EXPECT_EQ(std::get<DxfArc>(entities[2].payload).startAngle, 30);
    EXPECT_EQ(entities[3].header.thickness, 0.25);
    const auto& centre = std::get<DxfText>(entities[5].payload);
    EXPECT_EQ(centre.text, "Centre \xC2\xB1" "0.1");
    EXPECT_EQ(centre.justification, 0x0201);
    EXPECT_EQ(centre.alignY, -1.2);
    EXPECT_EQ(centre.rotation, 15);
    EXPECT_EQ(centre.widthFactor, 0.8);
    EXPECT_EQ(std::get<DxfText>(entities[6].payload).justification, 0x0302);
    EXPECT_EQ(std::get<DxfText>(entities[7].payload).style, d.textStyles.records[0].handle);
    const auto& insert = std::get<DxfInsert>(entities[8].payload);
    EXPECT_EQ(insert.block, d.blocks[1]->record.handle);
    EXPECT_EQ(insert.xScale, 2);
    EXPECT_EQ(insert.rotation, 30);
    const auto& dimText = std::get<DxfText>(entities[13].payload);
    EXPECT_EQ(dimText.text, "4.00");
    EXPECT_EQ(dimText.style, d.textStyles.records[1].handle);
    // The text part takes its colour from dimclrt, which is 2 in the dimension style.
    EXPECT_EQ(entities[13].header.color, 2);
}

// Reading into a block must leave the entities of the receiving drawing alone, which is why a line
// is added before. The file's ENTITIES end up in "Part", the same 18 as in the test above, while
// the file's own blocks and layers join those of the assembly. The block can then be inserted by
// the handle that addBlock answered.
TEST(DxfRoundTrip, AFileReadIntoABlockBecomesThatBlock)
{
    TempFolder folder;
    DxfDrawing part;
    buildDrawing(part);
    const auto path = folder.file("part.dxf");
    ASSERT_EQ(part.save(path.c_str()), 1);

    DxfDrawing assembly;
    assembly.create();
    assembly.addLine(0, 0, 1, 1);
    DxfBlock whole;
    whole.name = "Part";
    const int handle = assembly.addBlock(whole, path.c_str());
    ASSERT_NE(handle, 0);
    const Drawing& d = *assembly.handle();
    EXPECT_EQ(d.entities.count(), 1u); // the drawing's own line only
    EXPECT_EQ(entitiesOf(d, "Part").size(), 18u);
    EXPECT_EQ(entitiesOf(d, "Mark").size(), 2u);
    EXPECT_EQ(d.layers.records.size(), 5u);
    ASSERT_NE(assembly.addInsert(static_cast<std::uint32_t>(handle), 10, 0, 1, 1, 0), 0);
}

} // namespace
