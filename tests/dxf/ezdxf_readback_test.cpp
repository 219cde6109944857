// An independent reader opens the written file: Debian's python3-ezdxf reads
// it, audits it and gives back the layers, line types, polylines, texts and
// the dimension's block as written.
#include "dxf/dxf_drawing.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Checks the file named first on its command line; prints every finding and
// exits 1 when there is one.
const char* const readerScript = R"PY(
import sys
import ezdxf

problems = []
def check(ok, what):
    if not ok:
        problems.append(what)
def near(a, b):
    return abs(a - b) < 1e-6

doc = ezdxf.readfile(sys.argv[1])
check(doc.dxfversion == "AC1009", "version %s" % doc.dxfversion)

layers = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
expected = {"External": 5, "Internal": 1, "Guidelines": 3, "Axis": 4, "Ordinates": 6, "Text": 7}
for name, color in expected.items():
    check(layers.get(name) == color, "layer %s colour %s" % (name, layers.get(name)))
check("Alignment" not in layers, "layer Alignment present")
linetypes = {lt.dxf.name for lt in doc.linetypes}
check({"Missing", "Continuous"} <= linetypes, "line types %s" % sorted(linetypes))

msp = doc.modelspace()
polylines = list(msp.query("POLYLINE"))
check(len(polylines) == 2, "%d polylines" % len(polylines))
if len(polylines) == 2:
    first = [tuple(v.dxf.location)[:2] for v in polylines[0].vertices]
    check(polylines[0].dxf.layer == "External", "first polyline on %s" % polylines[0].dxf.layer)
    want = [(0.0, -0.0), (1.25, -2.5), (3.0, -2.5), (4.5, -0.125)]
    check(len(first) == len(want) and all(near(a[0], b[0]) and near(a[1], b[1]) for a, b in zip(first, want)),
          "first polyline vertices %s" % first)
    second = list(polylines[1].vertices)
    check(polylines[1].dxf.layer == "Axis" and len(second) == 1, "second polyline %s %d" %
          (polylines[1].dxf.layer, len(second)))

texts = list(msp.query("TEXT"))
labels = {t.dxf.text: t for t in texts}
for text, halign in (("Left", 0), ("Centre", 1), ("Right", 2)):
    t = labels.get(text)
    check(t is not None, "text %s missing" % text)
    if t is not None:
        check(t.dxf.halign == halign and t.dxf.valign == 3, "%s aligned %d %d" % (text, t.dxf.halign, t.dxf.valign))
        check(near(t.dxf.height, 0.2) and t.dxf.layer == "Text", "%s height %f on %s" %
              (text, t.dxf.height, t.dxf.layer))
        check(near(t.dxf.align_point[1], -2.5), "%s align point %s" % (text, t.dxf.align_point))
joint = labels.get("Miter 90\u00b0  A")
check(joint is not None, "texts %s" % sorted(labels))
if joint is not None:
    check(joint.dxf.style == "Standard", "style %s" % joint.dxf.style)

block = doc.blocks.get("*D1")
check(block is not None, "no block *D1")
if block is not None:
    types = [e.dxftype() for e in block]
    check(types == ["POINT", "POINT", "LINE", "LINE", "TEXT", "SOLID", "SOLID", "LINE", "LINE"], "block %s" % types)
    lines = [e for e in block if e.dxftype() == "LINE"]
    if len(lines) == 4:
        ext = lines[2]
        check(near(ext.dxf.start[0], 0) and near(ext.dxf.start[1], 1.18) and near(ext.dxf.end[1], 0.0625),
              "extension line %s %s" % (ext.dxf.start, ext.dxf.end))
        check(near(lines[0].dxf.end[0], 2 - 0.396), "dimension line ends at %s" % (lines[0].dxf.end,))

kinds = {e.dxftype() for e in msp}
check(kinds <= {"POLYLINE", "TEXT", "POINT", "LINE", "SOLID"}, "modelspace holds %s" % sorted(kinds))

auditor = doc.audit()
check(len(auditor.errors) == 0, "audit errors %s" % [e.message for e in auditor.errors])
print("audit: %d errors, %d fixes" % (len(auditor.errors), len(auditor.fixes)))
for p in problems:
    print("PROBLEM:", p)
sys.exit(1 if problems else 0)
)PY";

// Fills the drawing with what the reader script expects, so names, colours and coordinates here
// and there must change together. Records that others refer to by handle come first: line types
// before layers, the text style before the dimension style. It returns void because the ASSERT
// macros need that.
void buildExportLikeDrawing(DxfDrawing& dxf)
{
    ASSERT_EQ(dxf.create(), 1);
    for (auto [name, description] : {std::pair{"Missing", "No line"}, std::pair{"Continuous", "Solid line"}}) {
        DxfLineType lt;
        lt.name = name;
        lt.description = description;
        ASSERT_NE(dxf.addLineType(lt), 0);
    }
    // The record is only a search key: its type fits the table searched and its name is the one
    // looked for. The answer is the handle that every layer below stores as its line type.
    DxfTableRecord continuous = DxfLineType{};
    std::get<DxfLineType>(continuous).name = "Continuous";
    const auto lineType = static_cast<std::uint32_t>(dxf.findTableRecord(DXF_TABLE_LTYPE, DXF_SEEK_BYNAME, continuous));
    // The same six names and colours stand in the script's "expected" table.
    const std::pair<const char*, std::int16_t> layers[] = {{"External", 5}, {"Internal", 1}, {"Guidelines", 3},
                                                           {"Axis", 4},     {"Ordinates", 6}, {"Text", 7}};
    for (auto [name, color] : layers) {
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
    ASSERT_NE(dxf.addTextStyle(style), 0);

    // addPolyline takes no layer, so the current layer set just before decides where the polyline
    // goes; the reader checks it for both.
    dxf.setCurrentLayer("External");
    // These are the vertices in the script's "want" list, with a negative zero and fractions among
    // them. The reader compares within 1e-6, so -0.0 may come back as 0.
    const DxfVertex outline[] = {{0, -0.0, 0, 0}, {1.25, -2.5, 0, 0}, {3, -2.5, 0, 0}, {4.5, -0.125, 0, 0}};
    ASSERT_NE(dxf.addPolyline(outline, 4, 0), 0);
    dxf.setCurrentLayer("Axis");
    // A polyline of a single vertex must be written too, not dropped: the reader expects two
    // polylines, the second with one vertex on Axis.
    const DxfVertex dot[] = {{2, -1, 0, 0}};
    ASSERT_NE(dxf.addPolyline(dot, 1, 0), 0);

    dxf.setCurrentLayer("Text");
    // The point is passed twice, and the reader checks the y of the alignment point, -2.5. The
    // flags hold the vertical alignment in the high byte and the horizontal one in the low byte:
    // 0x301 is read back as valign 3 and halign 1. The three texts differ in the low byte, 0 to 2.
    ASSERT_NE(dxf.addText("Left", 0, -2.5, 0, -2.5, 0.2, 0x300, 0, 0), 0);
    ASSERT_NE(dxf.addText("Centre", 2, -2.5, 2, -2.5, 0.2, 0x301, 0, 0), 0);
    ASSERT_NE(dxf.addText("Right", 4, -2.5, 4, -2.5, 0.2, 0x302, 0, 0), 0);
    // Must come before addSimpleText, which takes no style; the reader expects this text to have
    // the style Standard.
    dxf.setCurrentTextStyle("Standard");
    // A text entity is a single line, so the carriage return and the line feed each come back as a
    // space: the reader looks for two spaces before the A. The degree sign goes in as UTF-8 and
    // must come back as one character.
    ASSERT_NE(dxf.addSimpleText("Miter 90\xC2\xB0\r\nA", 0, -4, 0.2, 0, 0), 0);

    DxfDimStyle dim;
    dim.name = "Dim";
    dim.dimasz = 0.18;
    dim.dimblk1 = dim.dimblk2 = "ClosedFilled";
    dim.dimclrd = dim.dimclre = dim.dimclrt = 7;
    // These two values place the ends of the extension line that the reader measures. With the
    // dimension line at y = 1 and the measured point at y = 0, it starts at 1 + 0.18 = 1.18 and
    // ends at 0 + 0.0625.
    dim.dimexe = 0.18;
    dim.dimexo = 0.0625;
    dim.dimgap = 0.09;
    dim.dimtxt = 0.18;
    DxfTableRecord standard = DxfTextStyle{};
    std::get<DxfTextStyle>(standard).name = "Standard";
    // The dimension style holds its text style as a handle, so the style must already be in the
    // drawing.
    dim.dimtxsty = static_cast<std::uint32_t>(dxf.findTableRecord(DXF_TABLE_STYLE, DXF_SEEK_BYNAME, standard));
    ASSERT_NE(dxf.addDimStyle(dim), 0);
    // addDimension takes neither style nor layer, so both are set as current beforehand.
    dxf.setCurrentDimStyle("Dim");
    dxf.setCurrentLayer("Ordinates");
    // Measures from (0, 0) to (4, 0) with the dimension line at y = 1. It is the first dimension
    // of the drawing, which is why the reader finds its block as *D1; another one added before it
    // would change that name.
    ASSERT_NE(dxf.addDimension(0, 0, 4, 0, 2, 1, 0, "4.00"), 0);
}

TEST(EzdxfReadback, WrittenFileOpensCleanlyAndReadsBackAsWritten)
{
    TempFolder folder;
    DxfDrawing dxf;
    buildExportLikeDrawing(dxf);
    const auto drawing = folder.file("template.dxf");
    // Fatal, since the reader has nothing to open without the file.
    ASSERT_EQ(dxf.save(drawing.c_str()), 1);

    const auto script = folder.file("check.py");
    // The temporary stream closes with this statement, so the script is complete before it is run.
    std::ofstream(script) << readerScript;
    // The system interpreter: the one that Debian's python3-ezdxf belongs to.
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + drawing.string() + "' 2>&1";
    // popen catches standard output only; the 2>&1 adds the error stream, so a Python traceback
    // shows up in the failure message.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // The pipe is read to its end first, so the script cannot block on a full pipe while pclose
    // waits for it. The script exits with 1 on any finding, and each finding is in the output.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    // Shows that the script got as far as the audit. The text is exact enough that "audit: 10
    // errors" does not match.
    EXPECT_NE(output.find("audit: 0 errors"), std::string::npos) << output;
    // Printed on success as well, because the number of fixes is reported but not checked.
    std::cout << output;
}

} // namespace
