/*
 * Saves small drawings and compares the files on disk with the bytes or the code and value pairs
 * they must hold. The fixture gives its tests a drawing with one line type and one layer; saved()
 * writes it, reads it back as pairs and checks the structure, and savedEntities() narrows the
 * result to the ENTITIES section. Tests that need an empty drawing, repeated saves or progress
 * reports call save themselves. The last tests drive the dxffile_ functions directly to see which
 * order of calls they accept, and make saves fail.
 */
#include "dxf/drawing_save.h"
#include "dxf/dxf_drawing.h"
#include "dxf/dxf_record_writer.h"

#include "dxf_file_check.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cmath>
#include <limits>
#include <sys/resource.h>

namespace {

using dxfcheck::Pair;

// Members are constructed before SetUp runs, so lineTypeRecord already holds its name when the
// layer's line type is looked up with it.
class DxfWriter : public ::testing::Test {
protected:
    // The line type is added before the layer, because the layer stores its handle. No layer is
    // made current here: entities are written on layer "0" until a test calls setCurrentLayer.
    void SetUp() override
    {
        ASSERT_EQ(dxf.create(), 1);
        DxfLineType continuous;
        continuous.name = "Continuous";
        continuous.description = "Solid line";
        dxf.addLineType(continuous);
        DxfLayer layer;
        layer.name = "External";
        layer.color = 5;
        layer.lineType = static_cast<std::uint32_t>(dxf.findTableRecord(0, DXF_SEEK_BYNAME, lineTypeRecord));
        dxf.addLayer(layer);
    }

    // Saves and answers the pairs of the ENTITIES section, after checking the
    // whole file's structure.
    std::vector<Pair> savedEntities()
    {
        return dxfcheck::section(saved(), "ENTITIES");
    }

    // Problems are recorded with EXPECT_ and the pairs are returned all the same, since ASSERT_
    // does not work in a function with a return value. Each call writes "out.dxf" anew from the
    // present state of the drawing.
    std::vector<Pair> saved()
    {
        const auto path = folder.file("out.dxf");
        EXPECT_EQ(dxf.save(path.c_str()), 1);
        std::string error;
        auto pairs = dxfcheck::readPairs(path, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(dxfcheck::checkStructure(pairs), "");
        return pairs;
    }

    TempFolder folder;
    DxfDrawing dxf;
    DxfTableRecord lineTypeRecord = [] {
        DxfLineType lt;
        lt.name = "Continuous";
        return DxfTableRecord{lt};
    }();
};

// A drawing of its own is used because the fixture's already has a line type and a layer. The
// comparison is by bytes, so it fixes the CR LF line ends, the order of the sections and the four
// tables, which are written even without records.
TEST_F(DxfWriter, EmptyDrawingGivesExactlyTheSkeleton)
{
    DxfDrawing empty;
    empty.create();
    empty.setHeader("$ACADVER"); // a name without a value is not written
    const auto path = folder.file("empty.dxf");
    ASSERT_EQ(empty.save(path.c_str()), 1);
    const std::string expected =
        "0\r\nSECTION\r\n2\r\nHEADER\r\n0\r\nENDSEC\r\n"
        "0\r\nSECTION\r\n2\r\nTABLES\r\n"
        "0\r\nTABLE\r\n2\r\nLTYPE\r\n0\r\nENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nLAYER\r\n0\r\nENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nSTYLE\r\n0\r\nENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nDIMSTYLE\r\n0\r\nENDTAB\r\n"
        "0\r\nENDSEC\r\n"
        "0\r\nSECTION\r\n2\r\nBLOCKS\r\n0\r\nENDSEC\r\n"
        "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n"
        "0\r\nEOF\r\n";
    EXPECT_EQ(dxfcheck::readBytes(path), expected);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Setting $INSUNITS again replaces 1 by 4 but leaves it ahead of $MEASUREMENT. The expected text
// runs on to the start of the TABLES section, so a variable added by one of the refused calls
// would make the comparison fail.
TEST_F(DxfWriter, HeaderVariablesAreWrittenInTheOrderFirstSet)
{
    DxfDrawing drawing;
    EXPECT_EQ(drawing.setHeaderVariable("$INSUNITS", 1), 0); // no drawing yet
    drawing.create();
    EXPECT_EQ(drawing.setHeaderVariable("$INSUNITS", 1), 1);
    EXPECT_EQ(drawing.setHeaderVariable("$MEASUREMENT", 0), 1);
    EXPECT_EQ(drawing.setHeaderVariable("$INSUNITS", 4), 1); // keeps its place
    EXPECT_EQ(drawing.setHeaderVariable("INSUNITS", 4), 0);  // not a variable name
    EXPECT_EQ(drawing.setHeaderVariable("", 4), 0);
    EXPECT_EQ(drawing.setHeaderVariable(nullptr, 4), 0);
    const auto path = folder.file("units.dxf");
    ASSERT_EQ(drawing.save(path.c_str()), 1);
    const std::string start = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$INSUNITS\r\n70\r\n4\r\n"
                              "9\r\n$MEASUREMENT\r\n70\r\n0\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nTABLES\r\n";
    EXPECT_EQ(dxfcheck::readBytes(path).substr(0, start.size()), start);
}

// Compares complete records, so a group added, dropped or moved makes the test fail. The layer
// "Off" has flags 4 and still gets 0 in group 70, whereas its colour keeps the minus sign.
TEST_F(DxfWriter, TableRecordsHaveTheirFixedLayout)
{
    DxfLayer off;
    off.name = "Off";
    off.flags = 4;
    off.color = -7;
    off.lineType = dxf.findTableRecord(DXF_TABLE_LTYPE, DXF_SEEK_FIRST, lineTypeRecord);
    dxf.addLayer(off);
    DxfTextStyle style;
    style.name = "Standard";
    style.fontFile = "txt";
    style.widthFactor = 1;
    dxf.addTextStyle(style);
    const auto pairs = saved();
    // The table's own name is an earlier pair, 2 and LTYPE, yet the expected record begins with 0
    // and LTYPE: the search goes by records, that is, by group 0.
    const auto ltype = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LTYPE"));
    EXPECT_EQ(ltype, (std::vector<Pair>{{0, "LTYPE"}, {2, "Continuous"}, {70, "0"}, {3, "Solid line"},
                                        {72, "65"}, {73, "0"}, {40, "0.000000"}}));
    const auto layer = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LAYER"));
    EXPECT_EQ(layer, (std::vector<Pair>{{0, "LAYER"}, {2, "External"}, {70, "0"}, {62, "5"}, {6, "Continuous"}}));
    // Starting one pair after the first match leads to the second layer.
    const auto second = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LAYER", dxfcheck::find(pairs, "LAYER") + 1));
    EXPECT_EQ(second, (std::vector<Pair>{{0, "LAYER"}, {2, "Off"}, {70, "0"}, {62, "-7"}, {6, "Continuous"}}));
    const auto st = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "STYLE"));
    EXPECT_EQ(st, (std::vector<Pair>{{0, "STYLE"}, {2, "Standard"}, {3, "txt"}, {70, "0"}, {71, "0"},
                                     {40, "0.000000"}, {41, "1.000000"}, {42, "0.000000"}, {50, "0.000000"}}));
}

TEST_F(DxfWriter, ColourLineOnlyForRealColourNumbers)
{
    struct Case {
        std::int16_t color;
        bool written;
    };
    // 256 and 0 stand for colour by layer and by block, which the writer expresses by leaving
    // group 62 out. Each case has its own drawing, so the line found is the one with that colour.
    for (const Case c : {Case{256, false}, Case{0, false}, Case{7, true}, Case{255, true}}) {
        SCOPED_TRACE(c.color);
        DxfDrawing d;
        d.create();
        d.setColor(c.color);
        d.addLine(0, 0, 1, 1);
        const auto path = folder.file("colour.dxf");
        ASSERT_EQ(d.save(path.c_str()), 1);
        std::string error;
        const auto pairs = dxfcheck::readPairs(path, error);
        const auto line = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LINE"));
        EXPECT_EQ(dxfcheck::hasCode(line, 62), c.written);
        if (c.written) {
            EXPECT_EQ(dxfcheck::valueOf(line, 62), std::to_string(c.color));
        }
    }
}

// The circle's layer handle 999 belongs to no record and its header sets no line type, so both
// names are those written for the line before it, "External" and "Continuous". The order of the
// entities therefore matters here. The very first line has nothing before it and gets layer "0"
// without group 6.
TEST_F(DxfWriter, EntitiesOnAMissingLayerTakeTheNamesOfTheOneBefore)
{
    dxf.addLine(0, 0, 1, 1); // no layer chosen yet: layer "0"
    dxf.setCurrentLayer("External");
    dxf.setCurrentLineType("Continuous");
    dxf.addLine(0, 0, 2, 2);
    EntityHeader h;
    h.kind = DXF_CIRCLE;
    h.layer = 999;
    h.color = 256;
    dxf.addEntity(0, h, DxfCircle{1, 1, 0, 3});
    const auto pairs = savedEntities();
    EXPECT_EQ(dxfcheck::entityAt(pairs, 0),
              (std::vector<Pair>{{0, "LINE"}, {8, "0"}, {10, "0.000000"}, {20, "0.000000"},
                                 {11, "1.000000"}, {21, "1.000000"}}));
    const auto second = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LINE", 1));
    EXPECT_EQ(dxfcheck::valueOf(second, 8), "External");
    EXPECT_EQ(dxfcheck::valueOf(second, 6), "Continuous");
    EXPECT_EQ(dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "CIRCLE")),
              (std::vector<Pair>{{0, "CIRCLE"}, {8, "External"}, {6, "Continuous"}, {10, "1.000000"},
                                 {20, "1.000000"}, {40, "3.000000"}}));
}

// The justification 0x301 is split into group 72 with the low byte, 1, and group 73 with the high
// byte, 3; the second point then follows in groups 11 and 21. With justification 0 these four
// groups are absent. Group 41 is written for "B", which has the width factor 0.8.
TEST_F(DxfWriter, TextAlignmentLinesOnlyWhenJustified)
{
    dxf.setCurrentLayer("External");
    dxf.addSimpleText("A", 1, 2, 0.2, 0, 0);
    dxf.addText("B", 1, -2.5, 3, 4, 0.2, 0x301, 0, 0.8);
    const auto pairs = savedEntities();
    EXPECT_EQ(dxfcheck::entityAt(pairs, 0),
              (std::vector<Pair>{{0, "TEXT"}, {8, "External"}, {10, "1.000000"}, {20, "2.000000"},
                                 {40, "0.200000"}, {50, "0.000000"}, {1, "A"}}));
    EXPECT_EQ(dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "TEXT", 1)),
              (std::vector<Pair>{{0, "TEXT"}, {8, "External"}, {10, "1.000000"}, {20, "-2.500000"},
                                 {72, "1"}, {73, "3"}, {11, "3.000000"}, {21, "4.000000"}, {40, "0.200000"},
                                 {41, "0.800000"}, {50, "0.000000"}, {1, "B"}}));
}

// The style must exist before it is made current by name. Its name then appears in group 7 of the
// text.
TEST_F(DxfWriter, TextNamesItsStyleWhenTheStyleExists)
{
    DxfTextStyle style;
    style.name = "Standard";
    dxf.addTextStyle(style);
    dxf.setCurrentTextStyle("Standard");
    dxf.addSimpleText("styled", 0, 0, 1, 0, 0);
    const auto pairs = savedEntities();
    EXPECT_EQ(dxfcheck::valueOf(dxfcheck::entityAt(pairs, 0), 7), "Standard");
}

// The header's coordinates are the fixed text "0.0" and its group 66 has a leading blank, unlike
// the formatted numbers of the vertices. SEQEND is on layer "0" although the polyline is on
// "External". A negative zero keeps its sign, and the bulge 0.5 of the last vertex leaves no group
// behind.
TEST_F(DxfWriter, PolylineIsVerticesBetweenFixedHeaderAndSeqend)
{
    dxf.setCurrentLayer("External");
    const DxfVertex vertices[] = {{0, 0, 0, 0}, {1.5, -0.0, 0, 0}, {2, -2.5, 0, 0.5}};
    dxf.addPolyline(vertices, 3, 0);
    const auto pairs = savedEntities();
    const std::vector<Pair> expected{
        {0, "POLYLINE"}, {8, "External"}, {70, "0"}, {66, " 1"}, {10, "0.0"}, {20, "0.0"},
        {0, "VERTEX"}, {8, "External"}, {10, "0.000000"}, {20, "0.000000"},
        {0, "VERTEX"}, {8, "External"}, {10, "1.500000"}, {20, "-0.000000"},
        {0, "VERTEX"}, {8, "External"}, {10, "2.000000"}, {20, "-2.500000"},
        {0, "SEQEND"}, {8, "0"}};
    EXPECT_EQ(pairs, expected);
}

// The two kinds treat thickness differently. An arc with -1 gets no group 39 and one with 2 gets
// it ahead of the centre, while a point writes even -1, and after its coordinates.
TEST_F(DxfWriter, ThicknessLinesOfPointAndArc)
{
    dxf.setThickness(-1);
    dxf.addArc(0, 0, 1, 0, 90);
    EntityHeader h;
    h.kind = DXF_POINT;
    h.color = 256;
    h.thickness = -1;
    dxf.addEntity(0, h, DxfPoint{1, 2, 0});
    dxf.setThickness(2);
    dxf.addArc(0, 0, 1, 0, 90);
    const auto pairs = savedEntities();
    EXPECT_FALSE(dxfcheck::hasCode(dxfcheck::entityAt(pairs, 0), 39));
    EXPECT_EQ(dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "POINT")),
              (std::vector<Pair>{{0, "POINT"}, {8, "0"}, {10, "1.000000"}, {20, "2.000000"}, {39, "-1.000000"}}));
    EXPECT_EQ(dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "ARC", 1)),
              (std::vector<Pair>{{0, "ARC"}, {8, "0"}, {39, "2.000000"}, {10, "0.000000"}, {20, "0.000000"},
                                 {40, "1.000000"}, {50, "0.000000"}, {51, "90.000000"}}));
}

// The corners are given at height 5, but groups 30 to 33 are written as 0. The whole file is
// fetched rather than the entities alone, because the block is checked too.
TEST_F(DxfWriter, SolidInsertAndEllipse)
{
    dxf.addSolid({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {1, 1, 5});
    DxfBlock block;
    block.name = "Mark";
    const auto mark = static_cast<std::uint32_t>(dxf.addBlock(block));
    // The circle is added while the block is active and so belongs to "Mark"; switching back to 0
    // puts the inserts into the drawing itself.
    dxf.setActiveBlock(mark);
    dxf.addCircle(0, 0, 1);
    dxf.setActiveBlock(0);
    dxf.addInsertByName("Mark", 3, 4, 2, 2, 30);
    dxf.addInsert(999, 0, 0, 1, 1, 0); // names no block: not written
    EntityHeader h;
    h.kind = DXF_ELLIPSE;
    dxf.addEntity(0, h, DxfEllipse{}); // never written
    const auto pairs = saved();
    const auto entities = dxfcheck::section(pairs, "ENTITIES");
    EXPECT_EQ(dxfcheck::entityAt(entities, 0),
              (std::vector<Pair>{{0, "SOLID"}, {8, "0"},
                                 {10, "0.000000"}, {20, "0.000000"}, {30, "0.000000"},
                                 {11, "1.000000"}, {21, "0.000000"}, {31, "0.000000"},
                                 {12, "0.000000"}, {22, "1.000000"}, {32, "0.000000"},
                                 {13, "1.000000"}, {23, "1.000000"}, {33, "0.000000"}}));
    EXPECT_EQ(dxfcheck::entityAt(entities, dxfcheck::find(entities, "INSERT")),
              (std::vector<Pair>{{0, "INSERT"}, {8, "0"}, {2, "Mark"}, {10, "3.000000"}, {20, "4.000000"},
                                 {41, "2.000000"}, {42, "2.000000"}, {50, "30.000000"}}));
    // A search without a match answers the size of the list. Looking on from behind the first
    // INSERT this way shows that there is no second one.
    EXPECT_EQ(dxfcheck::find(entities, "INSERT", dxfcheck::find(entities, "INSERT") + 1), entities.size());
    EXPECT_EQ(dxfcheck::find(pairs, "ELLIPSE"), pairs.size());
    const auto blockAt = dxfcheck::find(pairs, "BLOCK");
    EXPECT_EQ(dxfcheck::entityAt(pairs, blockAt),
              (std::vector<Pair>{{0, "BLOCK"}, {8, "0"}, {2, "Mark"}, {70, "0"}, {10, "0.000000"},
                                 {20, "0.000000"}, {3, "Mark"}}));
    EXPECT_EQ(pairs[dxfcheck::find(pairs, "CIRCLE")].code, 0);
    // The circle stands before the end of the block, so it was written as part of the block's
    // contents.
    EXPECT_LT(dxfcheck::find(pairs, "CIRCLE"), dxfcheck::find(pairs, "ENDBLK"));
}

// The parts can be traced to the dimension style: lines and text take their colours from its
// fields, and dimexe and dimexo set how far the extension lines reach. The text style is added
// first because the style stores its handle.
TEST_F(DxfWriter, DimensionIsWrittenAsItsPartsAndItsBlock)
{
    DxfTextStyle ts;
    ts.name = "DimText";
    dxf.addTextStyle(ts);
    DxfDimStyle ds;
    ds.name = "Dim";
    ds.dimasz = 0.18;
    ds.dimblk1 = ds.dimblk2 = "ClosedFilled";
    ds.dimclrd = 1;
    ds.dimclrt = 2;
    ds.dimclre = 3;
    ds.dimexe = 0.18;
    ds.dimexo = 0.0625;
    ds.dimgap = 0.09;
    ds.dimtxt = 0.18;
    DxfTableRecord tsRecord = ts;
    ds.dimtxsty = static_cast<std::uint32_t>(dxf.findTableRecord(DXF_TABLE_STYLE, DXF_SEEK_BYNAME, tsRecord));
    dxf.addDimStyle(ds);
    dxf.setCurrentDimStyle("Dim");
    dxf.setCurrentLayer("External");
    ASSERT_NE(dxf.addDimension(0, 0, 4, 0, 2, 1, 0, "4.00"), 0);
    dxf.addSimpleText("after", 0, 0, 1, 0, 0); // no style of its own
    const auto pairs = saved();
    EXPECT_EQ(dxfcheck::find(pairs, "DIMENSION"), pairs.size());
    EXPECT_EQ(dxfcheck::find(pairs, "DIMSTYLE"), pairs.size()); // the styles are not written
    // The block and the ENTITIES section hold the same nine parts.
    const auto block = dxfcheck::find(pairs, "BLOCK");
    EXPECT_EQ(dxfcheck::valueOf(dxfcheck::entityAt(pairs, block), 2), "*D1");
    EXPECT_EQ(dxfcheck::valueOf(dxfcheck::entityAt(pairs, block), 70), "1");
    // Reduces a section to its record names by keeping the values of group 0.
    auto kindsOf = [](const std::vector<Pair>& section) {
        std::vector<std::string> kinds;
        for (const auto& p : section)
            if (p.code == 0)
                kinds.push_back(p.value);
        return kinds;
    };
    const auto entities = dxfcheck::section(pairs, "ENTITIES");
    EXPECT_EQ(kindsOf(entities), (std::vector<std::string>{"POINT", "POINT", "LINE", "LINE", "TEXT", "SOLID",
                                                           "SOLID", "LINE", "LINE", "TEXT"}));
    // The dimension's text style stays in force for a later text without one.
    const auto after = dxfcheck::entityAt(entities, dxfcheck::find(entities, "TEXT", dxfcheck::find(entities, "TEXT") + 1));
    EXPECT_EQ(dxfcheck::valueOf(after, 7), "DimText");
    EXPECT_EQ(dxfcheck::valueOf(after, 1), "after");
    EXPECT_EQ(kindsOf(dxfcheck::section(pairs, "BLOCKS")),
              (std::vector<std::string>{"BLOCK", "POINT", "POINT", "LINE", "LINE", "TEXT", "SOLID", "SOLID",
                                        "LINE", "LINE", "ENDBLK"}));
    // The text lies at the point given for the dimension line, 2 and 1, with the height from
    // dimtxt and the colour 2 from dimclrt.
    const auto text = dxfcheck::entityAt(entities, dxfcheck::find(entities, "TEXT"));
    EXPECT_EQ(text, (std::vector<Pair>{{0, "TEXT"}, {8, "External"}, {62, "2"}, {7, "DimText"}, {10, "2.000000"},
                                       {20, "1.000000"}, {72, "4"}, {73, "0"}, {11, "2.000000"}, {21, "1.000000"},
                                       {40, "0.180000"}, {50, "0.000000"}, {1, "4.00"}}));
    // The last line has seven pairs and ends where the second TEXT begins, so going back seven
    // pairs reaches its start. It is the extension line at x = 4: from 1 + dimexe = 1.18 down to 0
    // + dimexo = 0.0625, in colour 3 from dimclre. A change in the number of its pairs also
    // changes this offset.
    const auto lastLine = dxfcheck::entityAt(entities, dxfcheck::find(entities, "TEXT", dxfcheck::find(entities, "TEXT") + 1) - 7);
    EXPECT_EQ(lastLine, (std::vector<Pair>{{0, "LINE"}, {8, "External"}, {62, "3"}, {10, "4.000000"},
                                           {20, "1.180000"}, {11, "4.000000"}, {21, "0.062500"}}));
}

// Four entities count towards progress: the line in the block, the erased line and the two that
// remain. Each is worth 25 percent, so the reports run 0, 25, 50, 75, 100, and a last 100 ends the
// save.
TEST_F(DxfWriter, ErasedEntitiesAreSkippedButCountedForProgress)
{
    DxfBlock block;
    block.name = "B";
    const auto b = static_cast<std::uint32_t>(dxf.addBlock(block));
    dxf.setActiveBlock(b);
    dxf.addLine(0, 0, 1, 1);
    dxf.setActiveBlock(0);
    const int erased = dxf.addLine(5, 5, 6, 6);
    dxf.addLine(0, 0, 2, 2);
    dxf.addLine(0, 0, 3, 3);
    dxf.eraseEntity(nullptr, static_cast<std::uint32_t>(erased));
    std::vector<int> sent;
    const auto path = folder.file("progress.dxf");
    ASSERT_EQ(dxf.save(path.c_str(), [&](int percent) { sent.push_back(percent); }), 1);
    EXPECT_EQ(sent, (std::vector<int>{0, 25, 50, 75, 100, 100}));
    std::string error;
    const auto pairs = dxfcheck::readPairs(path, error);
    const auto entities = dxfcheck::section(pairs, "ENTITIES");
    // Two lines remain in the ENTITIES section and the block's line makes three in the whole file.
    // The coordinate 5 occurs in the erased line alone, so its absence shows which one was left
    // out.
    EXPECT_EQ(std::count(entities.begin(), entities.end(), Pair{0, "LINE"}), 2);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), Pair{0, "LINE"}), 3);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), Pair{10, "5.000000"}), 0);
}

// A line break inside a value would shift all pairs after it, so CR, LF and tab each become one
// blank: "\r\n" gives two. A character that cannot be converted becomes a single '?', whether it
// is three valid bytes or one stray byte. Reals that are not finite are written as 0.
TEST_F(DxfWriter, ValuesCannotBreakTheLinePairs)
{
    dxf.addSimpleText("Miter\r\nA\tB", 0, 0, 1, 0, 0);
    dxf.addSimpleText("90\xC2\xB0 \xE2\x82\xAC \xE6\x97\xA5 \xFF", 0, 0, 1, 0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    dxf.addLine(nan, std::numeric_limits<double>::infinity(), 1e300, -1e-7);
    const auto pairs = savedEntities();
    EXPECT_EQ(dxfcheck::valueOf(dxfcheck::entityAt(pairs, 0), 1), "Miter  A B");
    // Windows-1252: degree 0xB0, euro 0x80, and '?' for what it cannot hold.
    EXPECT_EQ(dxfcheck::valueOf(dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "TEXT", 1)), 1),
              "90\xB0 \x80 ? ?");
    const auto line = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LINE"));
    EXPECT_EQ(dxfcheck::valueOf(line, 10), "0.000000");
    EXPECT_EQ(dxfcheck::valueOf(line, 20), "0.000000");
    // 1e300 takes 301 digits before the point, then the point and six decimals, 308 characters in
    // all, which the array holds with its closing null.
    char expected[400];
    std::snprintf(expected, sizeof expected, "%f", 1e300); // the C locale's "%f"
    EXPECT_EQ(dxfcheck::valueOf(line, 11), expected);
    // Six decimals leave nothing of -1e-7 but its sign.
    EXPECT_EQ(dxfcheck::valueOf(line, 21), "-0.000000");
}

// Walks through the states of an open file: a section, then a table or block inside it, then the
// records that belong there. A call out of place answers 0 and must leave no trace; the counts at
// the end confirm this with a single LINE and no LAYER record. The calls depend on each other, so
// their order cannot be changed freely.
TEST(DxfFileLayer, RecordsOutsideTheirPlaceWriteNothing)
{
    TempFolder folder;
    const auto path = folder.file("state.dxf");
    DxfFileHandle* file = dxffile_open(path.c_str());
    ASSERT_NE(file, nullptr);
    DxfLayer layer;
    layer.name = "L";
    EXPECT_EQ(dxffile_writeline(file, DxfLine{}), 0);               // no section
    EXPECT_EQ(dxffile_beginsection(file, 2), 0);                     // no such section
    EXPECT_EQ(dxffile_beginsection(file, DXF_SECTION_TABLES), 1);
    EXPECT_EQ(dxffile_beginsection(file, DXF_SECTION_HEADER), 0);   // one at a time
    EXPECT_EQ(dxffile_writelayer(file, layer, "Continuous"), 0);    // no table open
    EXPECT_EQ(dxffile_begintable(file, DXF_TABLE_LTYPE), 1);
    EXPECT_EQ(dxffile_writelayer(file, layer, "Continuous"), 0);    // the wrong table
    DxfLineType loaded;
    loaded.name = "Loaded";
    // The count is cut to 30, both in group 73 and in the number of dash lines that follow, so the
    // two agree.
    loaded.dashCount = 40; // more than the record holds
    EXPECT_EQ(dxffile_writeltype(file, loaded), 1);
    EXPECT_EQ(dxffile_endtable(file), 1);
    EXPECT_EQ(dxffile_begintable(file, DXF_TABLE_LTYPE), 0);        // written already
    // A refused close leaves the handle usable: the section is ended and more is written through
    // it before the close that succeeds.
    EXPECT_EQ(dxffile_close(file), 0);                              // section still open
    EXPECT_EQ(dxffile_endsection(file), 1);
    EXPECT_EQ(dxffile_beginsection(file, DXF_SECTION_TABLES), 0);   // written already
    EXPECT_EQ(dxffile_beginsection(file, DXF_SECTION_BLOCKS), 1);
    EXPECT_EQ(dxffile_writeline(file, DxfLine{}), 0);               // outside a block
    EXPECT_EQ(dxffile_writeendblock(file), 0);
    EXPECT_EQ(dxffile_writeblock(file, "B", "0", 0, 0, 0), 1);
    // The second block is refused because "B" has not been ended yet.
    EXPECT_EQ(dxffile_writeblock(file, "C", "0", 0, 0, 0), 0);
    EXPECT_EQ(dxffile_writeline(file, DxfLine{}), 1);
    EXPECT_EQ(dxffile_writeendblock(file), 1);
    EXPECT_EQ(dxffile_endsection(file), 1);
    EXPECT_EQ(dxffile_close(file), 1);

    std::string error;
    const auto pairs = dxfcheck::readPairs(path, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(dxfcheck::checkStructure(pairs), "");
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), Pair{0, "LINE"}), 1);
    EXPECT_EQ(dxfcheck::find(pairs, "LAYER"), pairs.size());
    const auto ltype = dxfcheck::entityAt(pairs, dxfcheck::find(pairs, "LTYPE", 3));
    EXPECT_EQ(dxfcheck::valueOf(ltype, 73), "30");
    EXPECT_EQ(std::count(ltype.begin(), ltype.end(), Pair{49, "0.000000"}), 30);
}

// A missing folder is not created. A null path or a null drawing is answered with 0 like any other
// failed save.
TEST(DxfSaveFailure, FolderThatDoesNotExistGivesNoFileAndFailure)
{
    TempFolder folder;
    DxfDrawing dxf;
    dxf.create();
    const auto path = folder.file("missing") / "out.dxf";
    EXPECT_EQ(dxf.save(path.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(dxf.save(nullptr), 0);
    EXPECT_EQ(drawing_save(nullptr, folder.file("x.dxf").c_str()), 0);
}

// A file that cannot be written to its end is reported and leaves nothing
// half-written behind; what stood at the path before stays.
TEST(DxfSaveFailure, WriteFailureKeepsTheEarlierFile)
{
    TempFolder folder;
    const auto path = folder.file("out.dxf");
    {
        // The inner scope closes the stream, so its text is in the file before the save begins.
        std::ofstream earlier(path);
        earlier << "earlier";
    }
    DxfDrawing dxf;
    dxf.create();
    // 2000 lines take well over 100,000 bytes, so the limit of 4096 set below is certain to be
    // reached during the save.
    for (int i = 0; i < 2000; ++i)
        dxf.addLine(i, i, i + 1, i + 1);

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and the save can report it.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int answer = dxf.save(path.c_str());
    // The limit and the signal handler belong to the whole process, so they are put back before
    // the checks, ahead of anything else that may write a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(answer, 0);
    EXPECT_EQ(dxfcheck::readBytes(path), "earlier");
    // One entry in the folder means that the failed save left no partial file beside the earlier
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
