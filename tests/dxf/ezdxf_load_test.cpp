// Files of another producer: Debian's python3-ezdxf writes small R12 files
// (LF line ends, Windows-1252 text) and lists the table records it put in
// them; the reader loads them with those records and the entities' values.
#include "dxf/drawing_load.h"

#include "dxf_pairs.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

using namespace dxftest;

// Writes basic.dxf and dimension.dxf into the folder named first, then reads
// each back with ezdxf and prints "<file> <table> <name>" per table record.
const char* const writerScript = R"PY(
import os, sys
import ezdxf
from ezdxf.enums import TextEntityAlignment

folder = sys.argv[1]

doc = ezdxf.new("R12")
doc.layers.add("Red", color=1)
doc.linetypes.add("DASHED2", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
doc.styles.add("Label", font="txt")
msp = doc.modelspace()
msp.add_line((0, 0), (1, 2), dxfattribs={"layer": "Red", "linetype": "DASHED2", "thickness": 0.5})
msp.add_circle((5, 5), 1, dxfattribs={"color": 5})
msp.add_arc((2, 2), 1.5, 10, 80)
msp.add_text("A\u00b0b", dxfattribs={"height": 0.5, "rotation": 30}).set_placement(
    (1, 1), align=TextEntityAlignment.MIDDLE_CENTER)
msp.add_text("5 \u20ac", dxfattribs={"height": 0.25, "style": "Label"}).set_placement((0, -1))
polyline = msp.add_polyline2d([(0, 0), (1, 0), (1, 1)], close=True)
polyline.vertices[1].dxf.bulge = 0.5
mark = doc.blocks.new("Mark")
mark.add_circle((0, 0), 1, dxfattribs={"color": 0})
mark.add_point((0.5, 0.5))
msp.add_blockref("Mark", (3, 4), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30, "color": 3})
msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
doc.saveas(os.path.join(folder, "basic.dxf"))

doc = ezdxf.new("R12", setup=True)
msp = doc.modelspace()
msp.add_linear_dim(base=(2, 1), p1=(0, 0), p2=(4, 0), angle=0).render()
doc.saveas(os.path.join(folder, "dimension.dxf"))

for name in ("basic", "dimension"):
    doc = ezdxf.readfile(os.path.join(folder, name + ".dxf"))
    for table, records in (("LTYPE", doc.linetypes), ("LAYER", doc.layers), ("STYLE", doc.styles),
                           ("DIMSTYLE", doc.dimstyles)):
        for record in records:
            print(name, table, record.dxf.name)
)PY";

// Lets a unique_ptr release the drawing through drawing_destroy, so it is freed even when a failed
// ASSERT leaves the test early.
struct DrawingDeleter {
    void operator()(Drawing* d) const { drawing_destroy(d); }
};

// The Python run is done once for the suite: the static members keep its folder and its record
// list, and each test loads a drawing of its own from that folder.
class EzdxfLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new TempFolder;
        const auto script = folder->file("write.py");
        // The stream is a temporary, closed at the end of this statement, so the whole script is
        // on disk before the interpreter starts.
        std::ofstream(script) << writerScript;
        // The system interpreter: the one that Debian's python3-ezdxf belongs to.
        const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + folder->path().string() + "'";
        // Only standard output comes through the pipe. The single quotes around both paths keep a
        // path with spaces one argument.
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::istringstream line(buffer);
            std::string file, table, name;
            // The first two words cannot hold spaces, but a record name may, so the name is the
            // rest of the line. "basic LTYPE DASHED2" ends up as "DASHED2" in
            // listed["basic"]["LTYPE"]; getline also drops the line end that fgets keeps.
            line >> file >> table;
            std::getline(line >> std::ws, name);
            listed[file][table].push_back(name);
        }
        // pclose waits for the script and gives its exit status. A Python exception makes it
        // nonzero, which stops the suite here instead of letting the tests run on a partial list.
        ASSERT_EQ(pclose(pipe), 0);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // Loads one of the script's files by its name without the extension. The check is an EXPECT
    // because an ASSERT needs a function returning void; after a failed load the caller still gets
    // the drawing and goes on.
    std::unique_ptr<Drawing, DrawingDeleter> loaded(const std::string& name)
    {
        std::unique_ptr<Drawing, DrawingDeleter> drawing(drawing_create());
        const auto path = folder->file(name + ".dxf");
        EXPECT_EQ(drawing_load(drawing.get(), 0, 0, path.c_str()), 1);
        return drawing;
    }

    // Every record ezdxf lists for the file is in the drawing, and no other.
    template <typename Record>
    void expectListed(const std::string& file, const std::string& table, const DxfTable<Record>& records)
    {
        std::vector<std::string> names;
        for (const auto& r : records.records)
            names.push_back(r.name);
        // This has to be a copy, as the sort below would otherwise reorder the shared list. An
        // unknown file or table name gives an empty list here, not an error.
        auto wanted = listed[file][table];
        // The order of records is not part of the check, so both sides are sorted. A record loaded
        // twice still fails, since the vectors then differ in length.
        std::sort(names.begin(), names.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(names, wanted) << file << ' ' << table;
        // Without this, two empty lists would compare equal and a misspelt table name would pass.
        EXPECT_FALSE(names.empty()) << file << ' ' << table;
    }

    static TempFolder* folder;
    // Record names by file name and then by table name, in the order in which the script printed
    // them.
    static std::map<std::string, std::map<std::string, std::vector<std::string>>> listed;
};

TempFolder* EzdxfLoad::folder = nullptr;
std::map<std::string, std::map<std::string, std::vector<std::string>>> EzdxfLoad::listed;

// Finds the first record with exactly this name, upper and lower case being distinct. A miss is
// reported as a failure but does not end the test: the caller gets a default record, static so
// that the reference stays valid.
template <typename Record>
const Record& named(const DxfTable<Record>& table, const std::string& name)
{
    for (const auto& r : table.records)
        if (r.name == name)
            return r;
    static const Record none{};
    ADD_FAILURE() << "no record " << name;
    return none;
}

TEST_F(EzdxfLoad, BasicFileLoadsWithItsTablesBlocksAndEntities)
{
    auto drawing = loaded("basic");
    expectListed("basic", "LTYPE", drawing->lineTypes);
    expectListed("basic", "LAYER", drawing->layers);
    expectListed("basic", "STYLE", drawing->textStyles);
    expectListed("basic", "DIMSTYLE", drawing->dimStyles);
    // The script's pattern is 0.75, 0.5, -0.25: the total length comes first, then the dashes. So
    // the length is 0.75, two dashes remain, and the gap at index 1 keeps its minus sign.
    const DxfLineType& dashed = named(drawing->lineTypes, "DASHED2");
    EXPECT_EQ(dashed.description, "Dashed __ __");
    EXPECT_EQ(dashed.patternLength, 0.75);
    EXPECT_EQ(dashed.dashCount, 2);
    EXPECT_EQ(dashed.dashes[1], -0.25);
    const DxfLayer& red = named(drawing->layers, "Red");
    EXPECT_EQ(red.color, 1);
    // A layer refers to its line type by handle. The script gives Red none, so ezdxf's default
    // Continuous must be resolved to that record.
    EXPECT_EQ(red.lineType, named(drawing->lineTypes, "Continuous").handle);

    const StoredBlock* mark = blockNamed(*drawing, "Mark");
    ASSERT_NE(mark, nullptr);
    // Fatal, because the next lines index both records.
    ASSERT_EQ(mark->entities.count(), 2u);
    // Colour 0 means "by block" in DXF, so it must stay apart from a missing colour.
    EXPECT_EQ(mark->entities.records[0].header.color, 0);
    EXPECT_EQ(std::get<DxfCircle>(mark->entities.records[0].payload).radius, 1);
    EXPECT_EQ(std::get<DxfPoint>(mark->entities.records[1].payload).x, 0.5);

    const auto entities = entitiesOf(*drawing);
    std::vector<std::uint16_t> kinds;
    for (const auto& e : entities)
        kinds.push_back(e.header.kind);
    // The entities must come in the order in which the script added them, because the checks below
    // go by index. The polyline counts once: its vertices are inside its payload and not entities
    // of their own.
    ASSERT_EQ(kinds, (std::vector<std::uint16_t>{DXF_LINE, DXF_CIRCLE, DXF_ARC, DXF_TEXT, DXF_TEXT, DXF_POLYLINE,
                                                 DXF_INSERT, DXF_SOLID}));
    EXPECT_EQ(entities[0].header.layer, red.handle);
    EXPECT_EQ(entities[0].header.lineType, dashed.handle);
    EXPECT_EQ(entities[0].header.thickness, 0.5);
    EXPECT_EQ(std::get<DxfLine>(entities[0].payload).y2, 2);
    EXPECT_EQ(entities[1].header.color, 5);
    // The circle was given no layer, so it belongs to layer 0, again stored as a handle.
    EXPECT_EQ(entities[1].header.layer, named(drawing->layers, "0").handle);
    // std::get throws when the payload is of another type, so a mismatch between kind and payload
    // fails the test too.
    const auto& arc = std::get<DxfArc>(entities[2].payload);
    EXPECT_EQ(arc.radius, 1.5);
    EXPECT_EQ(arc.startAngle, 10);
    EXPECT_EQ(arc.endAngle, 80);

    // The degree sign is one byte in the file and UTF-8 in the drawing.
    const auto& degrees = std::get<DxfText>(entities[3].payload);
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one.
    EXPECT_EQ(degrees.text, "A\xC2\xB0" "b");
    // The high byte is the vertical alignment and the low byte the horizontal one: middle is 2 and
    // centre is 1, hence 0x0201.
    EXPECT_EQ(degrees.justification, 0x0201);
    EXPECT_EQ(degrees.alignX, 1);
    EXPECT_EQ(degrees.height, 0.5);
    EXPECT_EQ(degrees.rotation, 30);
    const auto& euro = std::get<DxfText>(entities[4].payload);
    // The euro sign is the single byte 0x80 in Windows-1252 and three bytes in UTF-8, so copying
    // the byte or reading it as Latin-1 would fail here.
    EXPECT_EQ(euro.text, "5 \xE2\x82\xAC");
    EXPECT_EQ(euro.style, named(drawing->textStyles, "Label").handle);
    EXPECT_EQ(euro.y, -1);

    const auto& polyline = std::get<DxfPolyline>(entities[5].payload);
    // Bit 1 marks a closed polyline; the mask leaves the other flags out of the check.
    EXPECT_EQ(polyline.flags & 1, 1);
    ASSERT_EQ(polyline.vertices.size(), 3u);
    EXPECT_EQ(polyline.vertices[1].bulge, 0.5);
    EXPECT_EQ(polyline.vertices[2].y, 1);

    const auto& insert = std::get<DxfInsert>(entities[6].payload);
    // The insert names its block in the file but holds the block's handle in the drawing.
    EXPECT_EQ(insert.block, mark->record.handle);
    EXPECT_EQ(insert.x, 3);
    EXPECT_EQ(insert.y, 4);
    EXPECT_EQ(insert.xScale, 2);
    EXPECT_EQ(insert.yScale, 2);
    EXPECT_EQ(insert.rotation, 30);
    EXPECT_EQ(entities[6].header.color, 3);
    EXPECT_EQ(std::get<DxfSolid>(entities[7].payload).corners[3].y, 1);
}

TEST_F(EzdxfLoad, DimensionFileFindsItsBlockAndStyle)
{
    auto drawing = loaded("dimension");
    expectListed("dimension", "LTYPE", drawing->lineTypes);
    expectListed("dimension", "LAYER", drawing->layers);
    expectListed("dimension", "STYLE", drawing->textStyles);
    expectListed("dimension", "DIMSTYLE", drawing->dimStyles);
    // The expected handle is that of the first text style, whatever its name, and it holds for
    // every dimension style in the file.
    for (const auto& style : drawing->dimStyles.records)
        EXPECT_EQ(style.dimtxsty, drawing->textStyles.records.front().handle);

    const auto entities = entitiesOf(*drawing);
    // The dimension is the only entity in model space; the lines and text that show it are in its
    // block *D1.
    ASSERT_EQ(entities.size(), 1u);
    const auto& dimension = std::get<DxfDimension>(entities[0].payload);
    const StoredBlock* block = blockNamed(*drawing, "*D1");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(dimension.block, block->record.handle);
    EXPECT_FALSE(block->entities.records.empty());
    // The script names no style, and ezdxf then uses the EZDXF style that setup=True creates.
    EXPECT_EQ(dimension.dimStyle, named(drawing->dimStyles, "EZDXF").handle);
    // The measured points are (0, 0) and (4, 0), and the base point (2, 1) puts the dimension line
    // at y = 1.
    EXPECT_EQ(dimension.x1, 0);
    EXPECT_EQ(dimension.x2, 4);
    EXPECT_EQ(dimension.dimLineY, 1);
    // The counter of anonymous blocks has to follow the number in the name *D1.
    EXPECT_EQ(drawing->lastAnonBlock, 1u);
}

} // namespace
