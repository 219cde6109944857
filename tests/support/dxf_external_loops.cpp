// The python3-ezdxf chaining of an exported file's External polylines.
#include "support/dxf_external_loops.h"
#include "support/command_output.h"

#include <cstdio>
#include <fstream>

namespace {

const char* const loopScript = R"PY(
import math
import sys
import ezdxf

path, tol = sys.argv[1], float(sys.argv[2])
doc = ezdxf.readfile(path)
lines = []
for poly in doc.modelspace().query("POLYLINE"):
    if poly.dxf.layer != "External":
        continue
    pts = [tuple(v.dxf.location)[:2] for v in poly.vertices]
    if len(pts) >= 2:
        lines.append(pts)

def near(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= tol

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
print("polylines %d loops %d open %d" % (len(lines), loops, len(open_ends)))
for p in open_ends[:8]:
    print("open end at (%f, %f)" % p)
)PY";

}  // namespace

ExternalLoops dxf_external_loops(const std::string& file, double tolerance, const std::string& scriptFolder)
{
    ExternalLoops result;
    const std::string script = scriptFolder + "/external_loops.py";
    std::ofstream(script) << loopScript;
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + file + "' " + std::to_string(tolerance) + " 2>&1";
    const CommandOutput run = run_command(command);
    if (!run.started)
        return result;
    result.output = run.text;
    const int status = run.status;
    const std::size_t at = result.output.find("polylines ");
    result.read = status == 0 && at != std::string::npos &&
                  std::sscanf(result.output.c_str() + at, "polylines %d loops %d open %d", &result.polylines,
                              &result.loops, &result.openEnds) == 3;
    return result;
}
