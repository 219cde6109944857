// Loading DXF text into a drawing: tables, blocks and entities with their
// values, names turned into handles, and what the reader passes over,
// refuses or drops.
#include "dxf/drawing_load.h"

#include "dxf_pairs.h"
#include "temp_folder.h"
#include "support/thread_cpu_time.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using namespace dxftest;

// Loads DXF text built from group lists and checks the drawing that comes out of it. Each test
// joins code and value pairs into tables, blocks and sections, turns them into text, passes that
// to load and then inspects the drawing's stores directly. Names in the file become handles as
// records are read, so the order of the file matters: a record can refer to what came earlier. The
// return value is 1 for a load that ran to its end, even if single records were dropped, and 0 for
// one that was refused or stopped.
struct DrawingDeleter {
    void operator()(Drawing* d) const { drawing_destroy(d); }
};
using OwnedDrawing = std::unique_ptr<Drawing, DrawingDeleter>;

OwnedDrawing newDrawing() { return OwnedDrawing(drawing_create()); }

// Target 0 puts the entities into the drawing itself, another value into the block with that
// handle. The text goes over with its length, so a zero byte inside it does not cut it short.
int load(Drawing& drawing, const std::string& text, std::uint32_t target = 0, const DxfProgress& progress = {})
{
    return drawing_loadmemory(&drawing, target, text.data(), text.size(), progress);
}

// Most layers below refer to this line type. A layer whose line type is not found stops the load,
// so this table has to come before them.
const Groups continuousLineType{{0, "LTYPE"}, {2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"},
                                {72, "65"},  {73, "0"},          {40, "0.0"}};

Groups tables(const Groups& body) { return section("TABLES", body); }

TEST(DrawingLoad, TableRecordsArriveWithTheirValuesAndReferences)
{
    const Groups file = withEof(
        section("HEADER", {{9, "$ACADVER"}, {1, "AC1009"}}) +
        tables(table("LTYPE", continuousLineType +
                                  Groups{{0, "LTYPE"}, {2, "DASHED"}, {70, "0"}, {3, "__ __"}, {72, "65"},
                                         {73, "2"}, {40, "0.75"}, {49, "0.5"}, {49, "-0.25"}}) +
               table("LAYER", {{0, "LAYER"}, {2, "External"}, {70, "0"}, {62, "-5"}, {6, "DASHED"}}) +
               table("STYLE", {{0, "STYLE"}, {2, "Standard"}, {70, "0"}, {40, "0.0"}, {41, "0.9"}, {50, "15"},
                               {71, "2"}, {42, "2.5"}, {3, "txt"}}) +
               table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "Dim"}, {70, "0"}, {6, "ClosedFilled"}, {7, "Oblique"},
                                  {41, "0.18"}, {42, "0.0625"}, {44, "0.18"}, {46, "0.1"}, {77, "1"},
                                  {140, "0.2"}, {147, "0.09"}, {176, "1"}, {177, "2"}, {178, "3"},
                                  {340, "1F"}})));
    auto drawing = newDrawing();
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);

    ASSERT_EQ(drawing->lineTypes.records.size(), 2u);
    // Records keep the order of the file, so index 1 is DASHED, after CONTINUOUS.
    const DxfLineType& dashed = drawing->lineTypes.records[1];
    EXPECT_EQ(dashed.name, "DASHED");
    EXPECT_EQ(dashed.description, "__ __");
    EXPECT_EQ(dashed.dashCount, 2);
    EXPECT_EQ(dashed.patternLength, 0.75);
    EXPECT_EQ(dashed.dashes[0], 0.5);
    // The sign of a dash element is kept, as it tells a gap from a dash.
    EXPECT_EQ(dashed.dashes[1], -0.25);

    ASSERT_EQ(drawing->layers.records.size(), 1u);
    // The negative number is stored as it stands; in DXF the sign marks a layer that is switched
    // off.
    EXPECT_EQ(drawing->layers.records[0].color, -5);
    // The file gives the name DASHED in group 6; the record holds the handle found for it.
    EXPECT_EQ(drawing->layers.records[0].lineType, dashed.handle);

    ASSERT_EQ(drawing->textStyles.records.size(), 1u);
    const DxfTextStyle& style = drawing->textStyles.records[0];
    EXPECT_EQ(style.fontFile, "txt");
    EXPECT_EQ(style.widthFactor, 0.9);
    EXPECT_EQ(style.lastHeight, 2.5);
    EXPECT_EQ(style.obliqueAngle, 15);
    EXPECT_EQ(style.generationFlags, 2);

    // The dimension style takes the drawing's first text style.
    ASSERT_EQ(drawing->dimStyles.records.size(), 1u);
    const DxfDimStyle& dim = drawing->dimStyles.records[0];
    // Group 340 says 1F, a handle from the file that means nothing among the handles given out
    // here. The stored one is 19: two line types and a layer took 16 to 18 before the text style.
    EXPECT_EQ(dim.dimtxsty, style.handle);
    EXPECT_EQ(dim.dimblk1, "ClosedFilled");
    EXPECT_EQ(dim.dimblk2, "Oblique");
    EXPECT_EQ(dim.dimasz, 0.18);
    EXPECT_EQ(dim.dimexo, 0.0625);
    EXPECT_EQ(dim.dimdle, 0.1);
    EXPECT_EQ(dim.dimtad, 1);
    EXPECT_EQ(dim.dimtxt, 0.2);
    EXPECT_EQ(dim.dimgap, 0.09);
    EXPECT_EQ(dim.dimclrt, 3);
    EXPECT_EQ(drawing->lastHandle, 20u); // five records from 16 on
}

TEST(DrawingLoad, OversizedRecordsAreCutToTheirFields)
{
    // Three limits at once: name and description of 600 characters, and a count of 40 with 35 dash
    // elements following it. The number of elements kept must not follow the count in the file.
    Groups lineType{{0, "LTYPE"}, {2, std::string(600, 'n')}, {3, std::string(600, 'd')}, {73, "40"}, {40, "31"}};
    for (int i = 0; i < 35; ++i)
        lineType.push_back({49, std::to_string(i)});
    const Groups file = withEof(tables(
        table("LTYPE", lineType + Groups{{0, "LTYPE"}, {2, "FEW"}, {73, "5"}, {49, "1"}, {49, "-1"}}) +
        table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "D"}, {6, std::string(20, 'a')}})));
    auto drawing = newDrawing();
    // The file has no STYLE table, and a dimension style without any text style is dropped. One
    // already in the drawing lets the record below through.
    DxfTextStyle style;
    style.name = "S";
    drawing_addtable(drawing.get(), DXF_TABLE_STYLE, style);
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    ASSERT_EQ(drawing->lineTypes.records.size(), 2u);
    const DxfLineType& many = drawing->lineTypes.records[0];
    EXPECT_EQ(many.name, std::string(DXF_NAME_MAX, 'n'));
    EXPECT_EQ(many.description.size(), DXF_DESCRIPTION_MAX);
    EXPECT_EQ(many.dashCount, 30); // the first 30 of 35
    // The elements are numbered from 0, so the thirtieth and last one kept holds 29.
    EXPECT_EQ(many.dashes[29], 29);
    // A count beyond the elements given is held to them.
    EXPECT_EQ(drawing->lineTypes.records[1].dashCount, 2);
    ASSERT_EQ(drawing->dimStyles.records.size(), 1u);
    // The arrow block name of 20 characters is cut to 15 and the record is still stored.
    EXPECT_EQ(drawing->dimStyles.records[0].dimblk1, std::string(15, 'a'));
}

TEST(DrawingLoad, DimensionStyleWithoutAnyTextStyleIsDropped)
{
    const Groups file = withEof(tables(table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "Dim"}, {140, "0.2"}})));
    auto drawing = newDrawing();
    // Losing the record is not a failure of the load, hence the 1 together with an empty table.
    EXPECT_EQ(load(*drawing, dxfText(file)), 1);
    EXPECT_TRUE(drawing->dimStyles.records.empty());
}

TEST(DrawingLoad, LayerOfAnUnknownLineTypeStopsTheLoadAndKeepsWhatCameBefore)
{
    // Names are compared with their case, so "continuous" does not find CONTINUOUS. The layer
    // after it and the LINE are there to show that nothing beyond that point is read.
    const Groups file = withEof(
        tables(table("LTYPE", continuousLineType) +
               table("LAYER", {{0, "LAYER"}, {2, "Good"}, {62, "1"}, {6, "CONTINUOUS"},
                               {0, "LAYER"}, {2, "Bad"}, {62, "2"}, {6, "continuous"},
                               {0, "LAYER"}, {2, "Later"}, {62, "3"}, {6, "CONTINUOUS"}})) +
        section("ENTITIES", {{0, "LINE"}, {8, "Good"}}));
    auto drawing = newDrawing();
    std::vector<int> heard;
    EXPECT_EQ(load(*drawing, dxfText(file), 0, [&](int p) { heard.push_back(p); }), 0);
    // What was stored before the stop is not rolled back, so a caller that gets 0 may hold a
    // partly filled drawing.
    ASSERT_EQ(drawing->layers.records.size(), 1u);
    EXPECT_EQ(drawing->layers.records[0].name, "Good");
    EXPECT_TRUE(drawing->entities.records.empty());
    EXPECT_EQ(heard, std::vector<int>{0}); // no 100 for a load that stopped

    // A layer without a line-type group looks up the empty name.
    auto second = newDrawing();
    EXPECT_EQ(load(*second, dxfText(withEof(tables(table("LTYPE", continuousLineType) +
                                                   table("LAYER", {{0, "LAYER"}, {2, "NoType"}}))))),
              0);
}

TEST(DrawingLoad, RefusedTableRecordsAreDroppedAndTheLoadGoesOn)
{
    // The second "A" is a duplicate and refused, while "a" differs by case and is a layer of its
    // own, which leaves two out of three.
    Groups layers;
    for (const char* name : {"A", "A", "a"})
        layers = layers + Groups{{0, "LAYER"}, {2, name}, {6, "CONTINUOUS"}};
    const Groups file = withEof(tables(table("LTYPE", continuousLineType + continuousLineType) +
                                       table("LAYER", layers)) +
                                section("ENTITIES", {{0, "POINT"}}));
    auto drawing = newDrawing();
    EXPECT_EQ(load(*drawing, dxfText(file)), 1);
    // The same line type appears twice in its table, and the second is refused without disturbing
    // the lookups of the layers that follow.
    EXPECT_EQ(drawing->lineTypes.records.size(), 1u);
    ASSERT_EQ(drawing->layers.records.size(), 2u);
    EXPECT_EQ(drawing->layers.records[1].name, "a");
    // The POINT comes after all the refused records, so its presence shows that the load went on
    // to the end.
    EXPECT_EQ(drawing->entities.count(), 1u);
}

TEST(DrawingLoad, EntitiesCarryTheirGroupsAndNamedReferences)
{
    const Groups file = withEof(
        tables(table("LTYPE", continuousLineType) +
               table("LAYER", {{0, "LAYER"}, {2, "Text"}, {62, "7"}, {6, "CONTINUOUS"}}) +
               table("STYLE", {{0, "STYLE"}, {2, "Standard"}})) +
        section("ENTITIES",
                {{0, "LINE"},     {8, "Text"},  {6, "CONTINUOUS"}, {62, "3"},   {39, "0.5"},  {48, "2"},
                 {10, "1"},       {20, "2"},    {30, "3"},         {11, "4"},   {21, "5"},    {31, "6"},
                 {0, "POINT"},    {8, "Nowhere"}, {10, "7"},       {20, "8"},
                 {0, "CIRCLE"},   {10, "1"},    {20, "1"},         {40, "0.5"},
                 {0, "ARC"},      {10, "2"},    {20, "3"},         {40, "4"},   {50, "10"},   {51, "80"},
                 {0, "ELLIPSE"},  {10, "1"},    {11, "2"},         {21, "0"},   {40, "0.5"},  {41, "0"},
                 {42, "3.14"},
                 {0, "SOLID"},    {10, "0"},    {20, "0"},         {11, "1"},   {21, "0"},    {12, "0"},
                 {22, "1"},       {13, "1"},    {23, "1"},
                 {0, "TEXT"},     {8, "Text"},  {7, "Standard"},   {10, "1"},   {20, "2"},    {40, "0.2"},
                 {41, "0.8"},     {50, "30"},   {51, "5"},         {71, "2"},   {72, "1"},    {73, "2"},
                 {11, "3"},       {21, "4"},    {1, "A\xB0" "b"},
                 {0, "TEXT"},     {7, "Other"}, {1, "no style"},
                 {0, "ENDSEC"}}));
    auto drawing = newDrawing();
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    const auto entities = entitiesOf(*drawing);
    // All eight are kept, including the POINT on an unknown layer and the TEXT with an unknown
    // style: a missing name of that sort costs the reference, not the entity.
    ASSERT_EQ(entities.size(), 8u);
    const std::uint32_t text = drawing->layers.records[0].handle;

    const auto& [lineHeader, linePayload] = entities[0];
    EXPECT_EQ(lineHeader.kind, DXF_LINE);
    EXPECT_EQ(lineHeader.layer, text);
    EXPECT_EQ(lineHeader.lineType, drawing->lineTypes.records[0].handle);
    EXPECT_EQ(lineHeader.color, 3);
    EXPECT_EQ(lineHeader.thickness, 0.5);
    EXPECT_EQ(lineHeader.lineTypeScale, 2);
    // The file gives no extrusion for the line, so the default along the z axis stands.
    EXPECT_EQ(lineHeader.extrusion, (std::array<double, 3>{0, 0, 1}));
    const auto& line = std::get<DxfLine>(linePayload);
    EXPECT_EQ(line.z1, 3);
    EXPECT_EQ(line.x2, 4);
    EXPECT_EQ(line.z2, 6);

    // Defaults for what the file leaves out; an unknown layer is no layer.
    EXPECT_EQ(entities[1].header.layer, 0u);
    // 256 is the DXF colour number for taking the colour of the layer.
    EXPECT_EQ(entities[1].header.color, 256);
    EXPECT_EQ(entities[1].header.lineTypeScale, 1.0);
    EXPECT_EQ(std::get<DxfPoint>(entities[1].payload).y, 8);
    EXPECT_EQ(std::get<DxfCircle>(entities[2].payload).radius, 0.5);
    const auto& arc = std::get<DxfArc>(entities[3].payload);
    EXPECT_EQ(arc.radius, 4);
    EXPECT_EQ(arc.endAngle, 80);
    const auto& ellipse = std::get<DxfEllipse>(entities[4].payload);
    // Groups 11 and 21 hold the end of the major axis for an ellipse, where for a line they hold
    // its second point; the meaning of a code depends on the entity.
    EXPECT_EQ(ellipse.majorX, 2);
    EXPECT_EQ(ellipse.ratio, 0.5);
    EXPECT_EQ(ellipse.endParam, 3.14);
    const auto& solid = std::get<DxfSolid>(entities[5].payload);
    // Corners three and four come from groups 12, 22 and 13, 23, so the last digit of the code is
    // the index into the array.
    EXPECT_EQ(solid.corners[2].y, 1);
    EXPECT_EQ(solid.corners[3].x, 1);

    const auto& label = std::get<DxfText>(entities[6].payload);
    // The single byte B0, the degree sign in the file's code page, is stored as the two bytes of
    // its UTF-8 form. The literal is split because "\xB0b" would take the b as one more hex digit.
    EXPECT_EQ(label.text, "A\xC2\xB0" "b");
    // Two groups are packed into one number: 2 from group 73 in the high byte and 1 from group 72
    // in the low byte, giving 0x0201.
    EXPECT_EQ(label.justification, 0x0201);
    EXPECT_EQ(label.style, drawing->textStyles.records[0].handle);
    EXPECT_EQ(label.height, 0.2);
    EXPECT_EQ(label.widthFactor, 0.8);
    EXPECT_EQ(label.rotation, 30);
    EXPECT_EQ(label.alignX, 3);
    EXPECT_EQ(label.alignY, 4);
    EXPECT_EQ(std::get<DxfText>(entities[7].payload).style, 0u);
}

TEST(DrawingLoad, UnknownEntitiesArePassedOverWithAllTheirGroups)
{
    // The skipped entities carry groups that known ones use as well, such as 10 and 20. If
    // skipping ended too early, these could end up in a neighbouring entity. VERTEX and SEQEND
    // belong to the POLYLINE before them and are not entities of their own.
    const Groups file = withEof(section(
        "ENTITIES", {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
                     {0, "HATCH"},      {2, "SOLID"},
                     {0, "LINE"},       {10, "5"},
                     {0, "POLYLINE"},   {70, "1"},  {66, "1"},  {10, "0.0"}, {20, "0.0"},
                     {0, "VERTEX"},     {8, "0"},   {10, "1"},  {20, "2"},   {42, "0.5"}, {70, "0"},
                     {0, "VERTEX"},     {10, "3"},  {20, "4"},
                     {0, "SEQEND"},     {8, "0"},
                     {0, "MTEXT"},      {1, "skipped"},
                     {0, "POINT"}}));
    auto drawing = newDrawing();
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    const auto entities = entitiesOf(*drawing);
    // The LINE, the POLYLINE and the POINT are left, in the order of the file.
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(std::get<DxfLine>(entities[0].payload).x1, 5);
    const auto& polyline = std::get<DxfPolyline>(entities[1].payload);
    EXPECT_EQ(polyline.flags, 1);
    // Two vertices, not three: the 10 and 20 of the POLYLINE itself do not make a vertex.
    ASSERT_EQ(polyline.vertices.size(), 2u);
    EXPECT_EQ(polyline.vertices[0].bulge, 0.5);
    EXPECT_EQ(polyline.vertices[1].x, 3);
    EXPECT_EQ(polyline.vertices[1].bulge, 0); // not the bulge of the vertex before
    // An entity with no groups at all is stored with the defaults.
    EXPECT_EQ(entities[2].header.kind, DXF_POINT);
    EXPECT_EQ(entities[2].header.color, 256);
}

TEST(DrawingLoad, BlocksHoldTheirEntitiesAndInsertsFindTheirBlocks)
{
    // The order of the blocks is what counts. Mark inserts Later, which is defined after it, and
    // also itself, while the ENTITIES section comes when all three blocks are known.
    const Groups file = withEof(
        tables(table("LTYPE", continuousLineType) + table("LAYER", {{0, "LAYER"}, {2, "Marks"}, {6, "CONTINUOUS"}})) +
        section("BLOCKS",
                Groups{{0, "BLOCK"}, {8, "Marks"}, {2, "Old name"}, {70, "2"}, {10, "1"}, {20, "2"}, {30, "3"},
                       {3, "Mark"}, {0, "CIRCLE"}, {62, "0"}, {40, "1"}, {0, "INSERT"}, {2, "Later"},
                       {0, "INSERT"}, {2, "Mark"}, {0, "ENDBLK"}, {8, "0"}} +
                    Groups{{0, "BLOCK"}, {2, "Empty"}, {0, "ENDBLK"}} +
                    block("Later", {{0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"}, {0, "SEQEND"}})) +
        section("ENTITIES", {{0, "INSERT"}, {8, "Marks"}, {62, "3"}, {2, "Mark"}, {10, "3"}, {20, "4"},
                             {41, "2"}, {50, "30"}, {39, "9"},
                             {0, "INSERT"}, {2, "Nowhere"},
                             {0, "INSERT"}, {2, "Later"}}));
    auto drawing = newDrawing();
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    ASSERT_EQ(drawing->blocks.size(), 3u);
    const DxfBlock& mark = drawing->blocks[0]->record;
    EXPECT_EQ(mark.name, "Mark"); // group 3 came later than 2
    EXPECT_EQ(mark.flags, 2);
    EXPECT_EQ(mark.baseZ, 3);
    // The layer name in the BLOCK's group 8 is turned into a handle in the same way as for an
    // entity.
    EXPECT_EQ(mark.layer, drawing->layers.records[0].handle);
    // The INSERT of a block defined later is dropped; one of its own block is kept.
    const auto inMark = entitiesOf(*drawing, "Mark");
    // The circle and the INSERT of Mark itself. That INSERT can be resolved because the block has
    // its handle before its entities are read.
    ASSERT_EQ(inMark.size(), 2u);
    // Colour 0 is a value given by the file and must not be mistaken for a missing one, which
    // would become 256.
    EXPECT_EQ(inMark[0].header.color, 0);
    EXPECT_EQ(std::get<DxfInsert>(inMark[1].payload).block, mark.handle);
    // A block without entities is still stored, so it can be inserted.
    EXPECT_TRUE(entitiesOf(*drawing, "Empty").empty());
    EXPECT_EQ(entitiesOf(*drawing, "Later").size(), 1u);

    const auto entities = entitiesOf(*drawing);
    // The INSERT of "Nowhere" is dropped entirely, unlike a TEXT with an unknown style, which
    // stays with style 0.
    ASSERT_EQ(entities.size(), 2u);
    const auto& insert = std::get<DxfInsert>(entities[0].payload);
    EXPECT_EQ(insert.block, mark.handle);
    EXPECT_EQ(insert.x, 3);
    EXPECT_EQ(insert.xScale, 2);
    EXPECT_EQ(insert.yScale, 1); // scales the file leaves out are 1
    EXPECT_EQ(insert.zScale, 1);
    EXPECT_EQ(insert.rotation, 30);
    EXPECT_EQ(entities[0].header.thickness, 0); // an INSERT reads no thickness
    EXPECT_EQ(entities[0].header.color, 3);
    // The same name that failed inside Mark is found from here, because Later, the third block,
    // has been read by now.
    EXPECT_EQ(std::get<DxfInsert>(entities[1].payload).block, drawing->blocks[2]->record.handle);
}

TEST(DrawingLoad, EntitiesOfARefusedBlockAreDropped)
{
    // The drawing already owns a block "Taken", so the file's block of that name is refused. Its
    // LINE and CIRCLE then have no home: they must not join the existing block, nor fall through
    // to the drawing.
    auto drawing = newDrawing();
    DxfBlock existing;
    existing.name = "Taken";
    const auto taken = static_cast<std::uint32_t>(drawing_addblock(drawing.get(), existing));
    const Groups file = withEof(section("BLOCKS", block("Taken", {{0, "LINE"}, {0, "CIRCLE"}}) +
                                                      block("Free", {{0, "POINT"}})) +
                                section("ENTITIES", {{0, "ARC"}}));
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    EXPECT_TRUE(entitiesOf(*drawing, "Taken").empty());
    EXPECT_EQ(drawing->blocks[0]->record.handle, taken);
    EXPECT_EQ(entitiesOf(*drawing, "Free").size(), 1u);
    const auto entities = entitiesOf(*drawing);
    // Entities leaking out of the refused block would make this three instead of one.
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].header.kind, DXF_ARC);
}

TEST(DrawingLoad, DimensionsRaiseTheAnonymousBlockNumber)
{
    // The angle appears twice, 15 in group 53 and 99 in group 50, so reading the wrong group would
    // show in the result.
    const Groups dimension{{0, "DIMENSION"}, {8, "0"}, {2, "*D7"}, {3, "Dim"}, {10, "2"}, {20, "1"},
                           {13, "0"},        {23, "0"}, {14, "4"}, {24, "0"},   {53, "15"}, {50, "99"},
                           {1, "4.00"}};
    // Four dimensions: one with its block present, one naming a missing "*D3", and two whose block
    // names do not end in a plain number after "*D".
    const Groups file = withEof(
        tables(table("STYLE", {{0, "STYLE"}, {2, "Standard"}}) +
               table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "Dim"}, {140, "0.18"}, {6, "ClosedFilled"},
                                  {7, "ClosedFilled"}})) +
        section("BLOCKS", block("*D7", {{0, "POINT"}})) +
        section("ENTITIES", dimension + Groups{{0, "DIMENSION"}, {2, "*D3"}, {3, "Dim"}, {14, "1"}} +
                                Groups{{0, "DIMENSION"}, {2, "*D"}} + Groups{{0, "DIMENSION"}, {2, "*Dx9"}}));
    auto drawing = newDrawing();
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    const auto entities = entitiesOf(*drawing);
    // None of the four is dropped, though three of them name blocks the file does not define.
    ASSERT_EQ(entities.size(), 4u);
    const auto& first = std::get<DxfDimension>(entities[0].payload);
    EXPECT_EQ(first.block, drawing->blocks[0]->record.handle);
    EXPECT_EQ(first.dimStyle, drawing->dimStyles.records[0].handle);
    EXPECT_EQ(first.angle, 15); // group 53; group 50 is not read
    EXPECT_EQ(first.dimLineX, 2);
    EXPECT_EQ(first.x2, 4);
    EXPECT_EQ(first.text, "4.00");
    // A dimension whose block is missing gets one built by the store, after "*D7".
    const auto& second = std::get<DxfDimension>(entities[1].payload);
    ASSERT_NE(second.block, 0u);
    // The new number is one above the highest seen, 7 + 1 = 8. The lower "*D3" does not pull it
    // back, and its name is not reused for the block that is built.
    EXPECT_EQ(drawing->blocks.back()->record.name, "*D8");
    // Had the 9 in "*Dx9" been taken as a number, this would be at least 9.
    EXPECT_EQ(drawing->lastAnonBlock, 8u);
    EXPECT_FALSE(entitiesOf(*drawing, "*D8").empty());
    // The third dimension names no dimension style and is stored without a block.
    EXPECT_EQ(std::get<DxfDimension>(entities[2].payload).block, 0u);
}

TEST(DrawingLoad, LoadedAnonymousBlocksAreNotTakenAgainByNewDimensions)
{
    // Of the three names only "*D2" has the form of "*D" followed by digits. "*DIM9" and "X5"
    // would raise the number to 9 or 5 if the check looked merely at the trailing digits.
    const Groups file = withEof(section("BLOCKS", block("*D2", {{0, "POINT"}}) + block("*DIM9", {}) +
                                                      block("X5", {})));
    auto drawing = newDrawing();
    ASSERT_EQ(load(*drawing, dxfText(file)), 1);
    EXPECT_EQ(drawing->lastAnonBlock, 2u);

    // The next dimension drawn gets a block of its own.
    DxfTextStyle text;
    text.name = "Standard";
    DxfDimStyle style;
    style.name = "Dim";
    // The text style is added first because the dimension style needs its handle, and the
    // dimension in turn needs the handle of its style.
    style.dimtxsty = static_cast<std::uint32_t>(drawing_addtable(drawing.get(), DXF_TABLE_STYLE, text));
    DxfDimension dimension;
    dimension.x2 = 4;
    dimension.dimStyle = static_cast<std::uint32_t>(drawing_addtable(drawing.get(), DXF_TABLE_DIMSTYLE, style));
    EntityHeader header;
    header.kind = DXF_DIMENSION;
    ASSERT_NE(drawing_addentity(drawing.get(), 0, header, dimension), 0);
    // Starting again from 1 would sooner or later run into the "*D2" from the file; counting on
    // from 2 gives "*D3".
    EXPECT_EQ(drawing->blocks.back()->record.name, "*D3");
    // The stored dimension has a block although the payload passed in had none: adding it fills in
    // the handle.
    EXPECT_NE(std::get<DxfDimension>(drawing->entities.records[0].payload).block, 0u);
}

TEST(DrawingLoad, TargetBlockReceivesTheEntitiesAndTheFileKeepsItsBlocks)
{
    // Loads a file as the content of one block. The target takes just what the ENTITIES section
    // holds, while blocks defined in the file become blocks of the drawing beside it.
    auto drawing = newDrawing();
    DxfBlock target;
    target.name = "Whole file";
    const auto handle = static_cast<std::uint32_t>(drawing_addblock(drawing.get(), target));
    const Groups file = withEof(section("BLOCKS", block("Inner", {{0, "POINT"}})) +
                                section("ENTITIES", {{0, "LINE"}, {0, "INSERT"}, {2, "Inner"}}));
    ASSERT_EQ(load(*drawing, dxfText(file), handle), 1);
    EXPECT_TRUE(drawing->entities.records.empty());
    // The LINE and the INSERT. The INSERT is kept because "Inner" was found among the drawing's
    // blocks.
    EXPECT_EQ(entitiesOf(*drawing, "Whole file").size(), 2u);
    EXPECT_EQ(entitiesOf(*drawing, "Inner").size(), 1u);

    // A target that is not a block of the drawing reads nothing.
    const auto before = drawing->lastHandle;
    // The target is checked before reading starts, so the unchanged last handle shows that no
    // record was added on the way to the failure.
    EXPECT_EQ(load(*drawing, dxfText(file), 4711), 0);
    EXPECT_EQ(drawing->lastHandle, before);
}

TEST(DrawingLoad, ProgressRisesWithTheFileReadFromZeroToOneHundred)
{
    // 300 points make 600 pairs, enough for the percentage to move in many small steps.
    Groups entities;
    for (int i = 0; i < 300; ++i)
        entities = entities + Groups{{0, "POINT"}, {10, std::to_string(i)}};
    auto drawing = newDrawing();
    std::vector<int> heard;
    ASSERT_EQ(load(*drawing, dxfText(withEof(section("ENTITIES", entities))), 0, [&](int p) { heard.push_back(p); }),
              1);
    ASSERT_GE(heard.size(), 50u);
    EXPECT_EQ(heard.front(), 0);
    EXPECT_EQ(heard.back(), 100);
    // Each report must be larger than the one before, so no value is repeated. The last pair is
    // left out of the comparison: the closing 100 may follow a 100 that was already reported while
    // reading.
    for (std::size_t i = 1; i + 1 < heard.size(); ++i)
        EXPECT_LT(heard[i - 1], heard[i]);

    // An empty input: nothing to divide by, only the first and last word.
    heard.clear();
    // An empty text is a file with nothing in it and not an error, hence the 1.
    EXPECT_EQ(load(*drawing, "", 0, [&](int p) { heard.push_back(p); }), 1);
    EXPECT_EQ(heard, (std::vector<int>{0, 100}));
}

TEST(DrawingLoad, FilesOfEveryLineEndLoadAlike)
{
    const Groups file = withEof(section("HEADER", {}) + section("ENTITIES", {{0, "LINE"}, {11, "2"}, {0, "CIRCLE"}}));
    // A lone carriage return has to end a line too, and the pair of both characters must count as
    // one end; taken as two it would put blank lines between codes and values and shift every
    // pair.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        auto drawing = newDrawing();
        ASSERT_EQ(load(*drawing, dxfText(file, end)), 1);
        const auto entities = entitiesOf(*drawing);
        ASSERT_EQ(entities.size(), 2u);
        // The value is read as the number 2 whichever line end follows it.
        EXPECT_EQ(std::get<DxfLine>(entities[0].payload).x2, 2);
    }
}

TEST(DrawingLoad, WhatCannotBeReadLeavesTheDrawingAlone)
{
    auto drawing = newDrawing();
    // Each of these calls returns 0 for a missing argument or a file that cannot be opened,
    // without touching a drawing.
    EXPECT_EQ(drawing_load(drawing.get(), 0, 0, nullptr), 0);
    EXPECT_EQ(drawing_load(drawing.get(), 0, 0, "/nowhere/in.dxf"), 0);
    EXPECT_EQ(drawing_load(nullptr, 0, 0, "/nowhere/in.dxf"), 0);
    EXPECT_EQ(drawing_loadmemory(nullptr, 0, "", 0), 0);
    // The length 22 is given because the literal holds a zero byte, at which a plain conversion to
    // a string would stop: 18 letters and spaces, then carriage return, line feed, 1A and 0.
    // Readable DXF text follows, so it is the binary mark at the start that causes the refusal.
    const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + dxfText(section("ENTITIES", {{0, "LINE"}}));
    EXPECT_EQ(load(*drawing, binary), 0);
    // 15 is the last handle of a new drawing; the first record added would get 16.
    EXPECT_EQ(drawing->lastHandle, 15u);

    // A file that ends early keeps what was read.
    EXPECT_EQ(load(*drawing, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.5\n20"), 1);
    ASSERT_EQ(drawing->entities.count(), 1u);
    EXPECT_EQ(std::get<DxfLine>(drawing->entities.records[0].payload).x1, 1.5);
}

// Searches for a pair that is not there run to the end of the file once,
// not once for every empty table or section.
TEST(DrawingLoad, ManyEmptyTablesAndSectionsLoadInTimeProportionalToTheFile)
{
    std::string text = "0\nSECTION\n2\nTABLES\n";
    // Together with the sections below these are 60,000 empty parts in about 180,000 pairs. One
    // search to the end for each of them would pass over 90,000 pairs on average, more than five
    // billion in all.
    for (int i = 0; i < 40000; ++i)
        text += "0\nTABLE\n2\nLTYPE\n0\nENDTAB\n";
    text += "0\nENDSEC\n";
    for (int i = 0; i < 20000; ++i)
        text += "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n";
    text += dxfText(section("ENTITIES", {{0, "POINT"}}), "\n");
    auto drawing = newDrawing();
    // Created after the text is built, so that the time covers the load and not the string
    // building. Processor time is compared, as elapsed time would also grow with other work on the
    // machine.
    const tubrix_test::CpuStopwatch cpu;
    EXPECT_EQ(load(*drawing, text), 1);
    EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
    // The point stands behind all the empty parts, so finding it shows that the load was fast
    // because it read well and not because it gave up early.
    EXPECT_EQ(drawing->entities.count(), 1u);
}

TEST(DrawingLoad, ReadsAFileFromDisk)
{
    TempFolder folder;
    const auto path = folder.file("points.dxf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load opens the file. Binary mode keeps the line ends as dxfText wrote them on every
    // platform.
    std::ofstream(path, std::ios::binary) << dxfText(withEof(section("ENTITIES", {{0, "POINT"}, {0, "POINT"}})));
    auto drawing = newDrawing();
    EXPECT_EQ(drawing_load(drawing.get(), 0, 0, path.c_str()), 1);
    EXPECT_EQ(drawing->entities.count(), 2u);
}

} // namespace
