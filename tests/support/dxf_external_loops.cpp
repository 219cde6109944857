// The python3-ezdxf chaining of an exported file's External polylines.
#include "support/dxf_external_loops.h"
#include "support/command_output.h"

#include "app/files/app_temp_folder.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "print/dxf_export.h"

#include <cstdio>
#include <fstream>

namespace {

// A component is exported to DXF, a Python script chains the External polylines, and its one-line
// count is parsed into an ExternalLoops. dxf_exported_loops prepares the print paths, saves the
// file and picks the tolerance; dxf_external_loops writes the script, runs it and reads the
// answer. The script pairs each line end with at most one other, the first it finds near enough,
// and then walks from partner to partner. The wording of its "polylines" line is shared with the
// sscanf below, so the two must change together.
const char* const loopScript = R"PY(
import math
import sys
import ezdxf

path, tol, seam = sys.argv[1], float(sys.argv[2]), sys.argv[3] == "seam"
doc = ezdxf.readfile(path)
lines = []
crumbs = []
for poly in doc.modelspace().query("POLYLINE"):
    if poly.dxf.layer not in ("External", "Internal"):
        continue
    pts = [tuple(v.dxf.location)[:2] for v in poly.vertices]
    if len(pts) < 2:
        continue
    if sum(math.dist(pts[k], pts[k + 1]) for k in range(len(pts) - 1)) < tol:
        crumbs.append((poly.dxf.layer, pts))
    if poly.dxf.layer == "External":
        lines.append(pts)

# Across the seam of a wrap-around template, the template's two edges (its
# least and greatest x) are one place on the part.
width = 0.0
if seam and lines:
    xs = [p[0] for pts in lines for p in pts]
    width = max(xs) - min(xs)

def near(a, b):
    if math.hypot(a[0] - b[0], a[1] - b[1]) <= tol:
        return True
    return seam and abs(abs(a[0] - b[0]) - width) <= tol and abs(a[1] - b[1]) <= tol

# Each end is (line, 0 for its first point or 1 for its last).
ends = [(i, e) for i in range(len(lines)) for e in (0, 1)]
def point(end):
    return lines[end[0]][0 if end[1] == 0 else -1]
partner = {}
for a in ends:
    for b in ends:
        if a != b and a not in partner and b not in partner and near(point(a), point(b)):
            partner[a] = b
            partner[b] = a
open_ends = [point(e) for e in ends if e not in partner]

# Walk the chains: from one end of a line to its other end, then across to
# the end that meets it. A walk that comes back to its start is a loop.
seen, loops = set(), 0
for i in range(len(lines)):
    if i in seen:
        continue
    line, end, closed = i, 0, False
    while True:
        seen.add(line)
        other = (line, 1 - end)
        if other not in partner:
            break
        line, end = partner[other]
        if line == i:
            closed = True
            break
        if line in seen:
            break
    loops += closed
print("polylines %d loops %d open %d crumbs %d" % (len(lines), loops, len(open_ends), len(crumbs)))
for p in open_ends[:8]:
    print("open end at (%f, %f)" % p)
for layer, pts in crumbs[:8]:
    print("crumb on %s: %s" % (layer, pts))
)PY";

}  // namespace

ExternalLoops dxf_external_loops(const std::string& file, double tolerance, const std::string& scriptFolder,
                                 bool acrossSeam)
{
    ExternalLoops result;
    const std::string script = scriptFolder + "/external_loops.py";
    // The unnamed stream closes here, so the script is complete before Python opens it.
    std::ofstream(script) << loopScript;
    // Quotes keep a path with spaces in one piece. to_string gives six decimals, so the inch
    // tolerance of about 0.00003937 arrives as 0.000039. Joining standard error puts a Python
    // traceback into the output for the failure message.
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + file + "' " + std::to_string(tolerance) + (acrossSeam ? " seam" : " flat") + " 2>&1";
    const CommandOutput run = run_command(command);
    if (!run.started)
        return result;
    result.output = run.text;
    const int status = run.status;
    // The line is searched for because warnings may be printed ahead of it.
    const std::size_t at = result.output.find("polylines ");
    // The order matters: the position is used only once it is known to be valid. All four numbers
    // must be read, as in "polylines 4 loops 1 open 0 crumbs 0".
    result.read = status == 0 && at != std::string::npos &&
                  std::sscanf(result.output.c_str() + at, "polylines %d loops %d open %d crumbs %d", &result.polylines,
                              &result.loops, &result.openEnds, &result.crumbs) == 4;
    return result;
}

ExternalLoops dxf_exported_loops(JointWindow* joint, int component, const std::string& name, bool acrossSeam)
{
    // Holds both the DXF file and the script, so it has to live until the reader has finished.
    AppTempFolder folder;
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->pathsFor(component, PS_PRINT);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(component), PS_PRINT);
    const std::string file = folder / (name + ".dxf");
    // A failed export returns the default result, whose read is false.
    if (dxfexport_savefile(joint, component, file.c_str()) != DXF_EXPORT_WRITTEN)
        return {};
    // Units other than "mm" are taken as inches, where a thousandth of a millimetre is about
    // 0.0000394.
    const double tolerance = std::string(joint->getS("Units")) == "mm" ? 0.001 : 0.001 / 25.4;
    return dxf_external_loops(file, tolerance, folder.path(), acrossSeam);
}
