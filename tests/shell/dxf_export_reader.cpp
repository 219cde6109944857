// The python3-ezdxf reader of a miter's exported DXF file.
#include "dxf_export_reader.h"

#include "print/dxf_layers.h"
#include "support/command_output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

const char* const readerScript = R"PY(
import math
import sys
import ezdxf
from ezdxf import units as ezunits

path, units, R, theta, joint_name = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
# The export's layer table as "name=colour=line type" rows; a row without a
# line type names a layer the export does not make.
table = [row.split("=") for row in sys.argv[6].split(",")]
u = 25.4 if units == "mm" else 1.0
tol = 0.01 / 25.4 * u   # 0.01 mm in joint units

problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

doc = ezdxf.readfile(path)
check(doc.dxfversion == "AC1009", "version %s" % doc.dxfversion)
# The drawing's units, so that a reader draws it at true size.
check(doc.header.get("$INSUNITS") == (4 if units == "mm" else 1), "$INSUNITS %s" % doc.header.get("$INSUNITS"))
check(doc.header.get("$MEASUREMENT") == (1 if units == "mm" else 0),
      "$MEASUREMENT %s" % doc.header.get("$MEASUREMENT"))
check(doc.units == (ezunits.MM if units == "mm" else ezunits.IN), "units %s" % doc.units)
layers = {layer.dxf.name: layer for layer in doc.layers}
check(len(table) == 7, "layer table %s" % table)
for name, color, linetype in table:
    layer = layers.get(name)
    if not linetype:
        check(layer is None, "layer %s present" % name)
        continue
    check(layer is not None and layer.dxf.color == int(color), "layer %s colour %s" %
          (name, layer.dxf.color if layer is not None else None))
    if layer is not None:
        check(layer.dxf.linetype == linetype, "layer %s line type %s" % (name, layer.dxf.linetype))
linetypes = {lt.dxf.name: lt for lt in doc.linetypes}
for name, description in (("Missing", "No line"), ("Continuous", "Solid line")):
    lt = linetypes.get(name)
    check(lt is not None and lt.dxf.description == description, "line type %s" % name)

msp = doc.modelspace()
kinds = {e.dxftype() for e in msp}
check(kinds == {"POLYLINE", "TEXT"}, "modelspace holds %s" % sorted(kinds))

# No entity has a colour, line type or text style of its own (groups 62, 6, 7).
lines = open(path, encoding="cp1252").read().split("\n")
pairs = [(lines[i].strip(), lines[i + 1].rstrip("\r")) for i in range(0, len(lines) - 1, 2)]
in_entities = False
for code, value in pairs:
    if code == "2" and value == "ENTITIES":
        in_entities = True
    elif code == "0" and value == "ENDSEC":
        in_entities = False
    elif in_entities:
        check(code not in ("62", "6", "7"), "entity group %s %s" % (code, value))

cot = math.cos(math.radians(theta) / 2) / math.sin(math.radians(theta) / 2)
circumference = 2 * math.pi * R
external = [p for p in msp.query("POLYLINE") if p.dxf.layer == "External"]
check(len(external) >= 1, "no External polyline")
arcs, axials = [], []
for n, poly in enumerate(external):
    pts = [tuple(v.dxf.location)[:2] for v in poly.vertices]
    check(len(pts) > 10, "External polyline %d has %d vertices: %s" % (n, len(pts), pts[:3]))
    if len(pts) < 2:
        continue
    check(abs(pts[0][0] + math.pi * R) < tol and abs(pts[-1][0] - math.pi * R) < tol,
          "External polyline %d runs from %f to %f" % (n, pts[0][0], pts[-1][0]))
    for a, b in zip(pts, pts[1:]):
        step = b[0] - a[0]
        check(step >= 0, "External polyline %d turns back at %f" % (n, a[0]))
        check(math.hypot(step, b[1] - a[1]) < circumference / 10, "External polyline %d jumps at %f" % (n, a[0]))
    for s, y in pts:
        want = -R * math.cos(s / R) * cot
        check(abs(y - want) < tol, "External point (%f, %f) off the closed form %f" % (s, y, want))
        arcs.append(s)
        axials.append(-y)

texts = list(msp.query("TEXT"))
for t in texts:
    # The footer's and the labels' texts are on Text; the scales' numbers on
    # Axis, the reference marks' letters on Guidelines.
    check(t.dxf.layer in ("Text", "Axis", "Guidelines", "Ordinates"), "text %r on %s" % (t.dxf.text, t.dxf.layer))
    check(abs(t.dxf.height - 0.2 * u) < 1e-6, "text %r height %f" % (t.dxf.text, t.dxf.height))
axis_texts = [t for t in texts if t.dxf.layer == "Axis"]
check(len(axis_texts) > 0, "no scale numbers on Axis")
texts = [t for t in texts if t.dxf.layer == "Text"]
by_text = {t.dxf.text: t for t in texts}

def whole(v):
    return abs(v - round(v)) < 1e-4

# The footer stands outside the template's extents (which hold the outline):
# its left texts at whole inches left of and above it, 0.35 inch apart; the
# joint's name and the label lines right-justified at a whole inch 5 inches
# right of it, the labels 0.35 inch apart from a whole inch down.
if arcs:
    min_arc, max_arc = min(arcs) / u, max(arcs) / u
    min_axial = min(axials) / u
    def at(t):
        return t.dxf.align_point[0] / u, -t.dxf.align_point[1] / u  # inches, page y down
    maker = by_text.get("Tubrix by Quandrel LLC")
    check(maker is not None, "no maker line")
    name = by_text.get(joint_name)
    check(name is not None, "no joint name")
    if maker is not None and name is not None:
        xL, yT = at(maker)
        xR, yN = at(name)
        # Whole inches toward zero from an extent at least as wide as the outline.
        check(whole(xL) and whole(yT) and xL <= min_arc and yT <= min_axial - 2, "maker line at %s" % ((xL, yT),))
        check(maker.dxf.halign == 0, "maker line justified %d" % maker.dxf.halign)
        check(whole(xR) and xR > max_arc + 4 and abs(yN - yT) < 1e-4 and name.dxf.halign == 2,
              "joint name at %s" % ((xR, yN),))
        left = sorted((t for t in texts if t.dxf.halign == 0), key=lambda t: at(t)[1])
        check([t.dxf.text for t in left[:2]] == ["Tubrix by Quandrel LLC", "https://www.tubrix.example"],
              "left texts %s" % [t.dxf.text for t in left])
        for k, t in enumerate(left[:3]):
            check(abs(at(t)[0] - xL) < 1e-4 and abs(at(t)[1] - (yT + 0.35 * k)) < 1e-4,
                  "left line %d %r at %s" % (k + 1, t.dxf.text, at(t)))
        labels = sorted((t for t in texts if t.dxf.halign == 2 and t.dxf.text != joint_name), key=lambda t: at(t)[1])
        check(len(labels) >= 4, "%d label lines" % len(labels))
        if labels:
            base = at(labels[0])[1] - 0.35
            check(whole(base) and base > yT, "labels from %f" % base)
            for k, t in enumerate(labels, start=1):
                check(abs(at(t)[0] - xR) < 1e-4 and abs(at(t)[1] - (base + 0.35 * k)) < 1e-4,
                      "label %d %r at %s" % (k, t.dxf.text, at(t)))
        for start in ("Pipe Bevel: ", "Pipe Diameter: ", "Pipe Wall: ", "Joint Angle: "):
            check(any(t.dxf.text.startswith(start) for t in labels), "no label %r" % start)

auditor = doc.audit()
check(len(auditor.errors) == 0, "audit errors %s" % [e.message for e in auditor.errors])
print("audit: %d errors" % len(auditor.errors))
print("external polylines: %d, texts: %d" % (len(external), len(texts)))
for p in problems[:40]:
    print("PROBLEM:", p)
sys.exit(1 if problems else 0)
)PY";

// Keeps the External layer's entities of a DXF file, prints the copy with
// LibreCAD at the given scale, and measures the ink of the PDF's first page: a coarse
// pass finds it, a fine pass over its box measures it.
const char* const librecadScript = R"PY(
import os
import subprocess
import sys

src, folder, scale = sys.argv[1], sys.argv[2], sys.argv[3]
lines = open(src, encoding="cp1252", newline="").read().split("\r\n")
pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
kept, i, in_entities = [], 0, False
while i < len(pairs):
    code, value = pairs[i]
    if code == "2" and value == "ENTITIES":
        in_entities = True
    if in_entities and code == "0" and value in ("POLYLINE", "TEXT"):
        j = i + 1
        while not (pairs[j][0] == "0" and (value == "TEXT" or pairs[j][1] == "SEQEND")):
            j += 1
        if value == "POLYLINE":
            j += 2  # SEQEND and its layer
        entity = pairs[i:j]
        if next((v for c, v in entity if c == "8"), "") == "External":
            kept += entity
        i = j
        continue
    kept.append((code, value))
    i += 1
copy = os.path.join(folder, "external.dxf")
open(copy, "w", encoding="cp1252", newline="").write("".join("%s\r\n%s\r\n" % p for p in kept))

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
subprocess.run(["/usr/bin/librecad", "dxf2pdf", "-s", scale, "-c", copy], cwd=folder, env=env,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
pdf = os.path.join(folder, "external.pdf")
if not os.path.exists(pdf):
    print("PROBLEM: no PDF")
    sys.exit(1)
info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
size = [l for l in info.splitlines() if l.startswith("Page size:")][0].split()
page_w, page_h = float(size[2]), float(size[4])  # points

def raster(dpi, box=None):
    args = ["pdftoppm", "-f", "1", "-l", "1", "-r", str(dpi), "-gray"]
    if box:
        args += ["-x", str(box[0]), "-y", str(box[1]), "-W", str(box[2]), "-H", str(box[3])]
    data = subprocess.run(args + [pdf], capture_output=True).stdout
    header, rest = data.split(b"\n", 1)
    dims, rest = rest.split(b"\n", 1)
    w, h = map(int, dims.split())
    pixels = rest.split(b"\n", 1)[1]
    xs = [k % w for k, b in enumerate(pixels) if b < 128]
    ys = [k // w for k, b in enumerate(pixels) if b < 128]
    return w, h, (min(xs), max(xs), min(ys), max(ys)) if xs else None

coarse = 2 if page_w > 2000 else 20
w, h, ink = raster(coarse)
if not ink:
    print("PROBLEM: no ink")
    sys.exit(1)
fine = 100 if page_w > 2000 else 300
k = fine / coarse
x0, y0 = max(0, int((ink[0] - 2) * k)), max(0, int((ink[2] - 2) * k))
x1 = min(int(page_w / 72 * fine), int((ink[1] + 3) * k))
y1 = min(int(page_h / 72 * fine), int((ink[3] + 3) * k))
fw, fh, fink = raster(fine, (x0, y0, x1 - x0, y1 - y0))
mm = 25.4 / fine
width, height = (fink[1] - fink[0]) * mm, (fink[3] - fink[2]) * mm
print("size %f %f cut %d %d" % (width, height, ink[0] == 0 or ink[1] >= w - 1, ink[2] == 0 or ink[3] >= h - 1))
)PY";

// The layer table as the script's argument.
std::string layerTable()
{
    std::string rows;
    for (const DxfLayerRow& row : dxfLayers) {
        // The comma goes before every row but the first, since an empty row would not unpack into
        // the script's three fields.
        if (!rows.empty())
            rows += ",";
        // A null line type leaves the last field empty but keeps its equals sign: a row A with
        // colour 3 becomes "A=3=", which still splits into three fields, and the script then
        // requires that layer A is absent. Names must therefore hold neither a comma nor an equals
        // sign.
        rows += std::string(row.name) + "=" + std::to_string(row.colour) + "=" + (row.lineType ? row.lineType : "");
    }
    return rows;
}

}  // namespace

// The script gathers problems instead of stopping at the first, so one run reports faults in
// several areas. Units other than "mm" are taken as inches. The footer check, in inches: with
// radius 2 and a joint angle of 90 degrees the outline spans -6.283 to 6.283 along the arc, so the
// maker line must stand at a whole inch of -7 or less and the joint name at 11 or more, beyond
// 6.283 + 4.
ReaderResult read_miter_export(const MiterExportCheck& check, const std::string& scriptFolder)
{
    const std::string script = scriptFolder + "/read_export.py";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the interpreter opens it.
    std::ofstream(script) << readerScript;
    // The system interpreter: the one that Debian's python3-ezdxf belongs to.
    const std::string command = "/usr/bin/python3 '" + script + "' '" + check.file + "' " + check.units + " " +
                                std::to_string(check.radius) + " " + std::to_string(check.thetaDegrees) + " '" +
                                check.jointName + "' '" + layerTable() + "' 2>&1";
    // Each outline point at arc position s must lie at -R cos(s / R) cot(theta / 2). For R = 2 and
    // theta = 90 the cotangent is 1, so the point at s = 0 belongs at -2 and those at both ends at
    // +2. The tolerance is 0.01 mm, about 0.00039 when the units are inches. Radius and angle
    // arrive with the six decimals of std::to_string.
    const CommandOutput run = run_command(command);
    ReaderResult result;
    result.status = run.status;
    // Holds standard error too, so a Python traceback shows up here. At most 40 problems are
    // printed, while the exit status is 1 for any number of them.
    result.output = run.text;
    return result;
}

// Without LibreCAD the result goes back as constructed, before available is set, so a caller can
// tell a missing program from a failed measurement. The measurements count only when ok is true,
// as a partly read line can already have filled some of them.
PrintedSize librecad_external_size(const std::string& file, double scale, const std::string& scriptFolder)
{
    PrintedSize size;
    // The same path is written into the script, so both have to change together.
    if (!std::filesystem::exists("/usr/bin/librecad"))
        return size;
    size.available = true;
    const std::string script = scriptFolder + "/print_external.py";
    // The script drops the other layers' polylines and texts first, because their ink would widen
    // the measured box. A polyline is copied up to its SEQEND plus two groups, that marker and its
    // layer, so an exporter that writes more groups there would need a change in the script.
    std::ofstream(script) << librecadScript;
    const std::string command = "/usr/bin/python3 '" + script + "' '" + file + "' '" + scriptFolder + "' " + std::to_string(scale) + " 2>&1";
    // The coarse pass runs at 20 dpi and the fine one at 300, or at 2 and 100 for pages wider than
    // 2000 points. Ink in coarse columns 40 to 100 gives a crop from (40 - 2) * 15 = 570 to (100 +
    // 3) * 15 = 1545. If the fine ink then spans 900 pixels, the width is 900 * 25.4 / 300 = 76.2
    // mm. LibreCAD's own output is discarded, so the script judges the printing by whether
    // external.pdf exists.
    const CommandOutput run = run_command(command);
    // A command that did not start leaves available true and the output unfilled.
    if (!run.started)
        return size;
    size.output = run.text;
    const int status = run.status;
    // The script prints its two flags as 0 or 1, which sscanf can read into int but not into bool.
    // Starting at zero keeps both flags false when the line is missing.
    int widthCut = 0, heightCut = 0;
    // Searched for rather than expected at the start, since standard error is merged in and may
    // put other text first.
    const std::size_t at = size.output.find("size ");
    // The order of the tests matters: the offset is added only once the text is known to be there.
    // All four values must be read, so a line cut short does not pass as a measurement.
    size.ok = status == 0 && at != std::string::npos &&
              std::sscanf(size.output.c_str() + at, "size %lf %lf cut %d %d", &size.widthMm, &size.heightMm,
                          &widthCut, &heightCut) == 4;
    // A cut means ink in the outermost column of the coarse picture, at either side; the height
    // uses the outermost rows. The outline may then run off the page, and the measured size would
    // be too small.
    size.widthCut = widthCut != 0;
    size.heightCut = heightCut != 0;
    return size;
}
