// The node's branch table, the joint-wide values kept beside it, and the
// placement of each component in the joint frame.
#include <cmath>
#include <cstring>

#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_point_call.h"

namespace {

// Beside the table, in the second work path: one point per pipe with its
// branch angle and rotation in degrees as typed, then one point of the
// joint-wide values.
constexpr int TABLE_PATH = 0;
constexpr int EXTRA_PATH = 1;

int keywordRow(const std::string& keyword)
{
    for (int i = 0; i < NODE_KEYWORD_COUNT; ++i)
        if (keyword == NODE_KEYWORDS[i])
            return i;
    return -1;
}

constexpr int ROW_SURFACE = 0;
constexpr int ROW_ALIGNED = 6;

// Moves whenever node_branchtable finds a table empty (and reads it again):
// a kept geometry read from an earlier table is stale from then on, even
// for a joint made again at the same address.
unsigned long long tableFills = 0;

struct KeptGeometry {
    bool known = false;
    const JointWindow* joint = nullptr;
    unsigned long long revision = 0, fill = 0;
    NodeKeptGeometry geometry;
};
// The point callbacks run on one thread at a time. Made before any code
// runs (no guard on each use).
KeptGeometry kept;

CutPath& tableOf(JointWindow* joint)
{
    return joint->workPaths[PS_DISP][TABLE_PATH];
}

// The geometry and frames read again from the filled table: apart from the
// test at every point, so that the test alone stays short.
[[gnu::noinline]] const NodeKeptGeometry& readKept(JointWindow* joint, unsigned long long revision)
{
    NodeKeptGeometry& k = kept.geometry;
    k.g = node_geometry(joint);
    k.toJoint.clear();
    k.toOwn.clear();
    if (k.g.valid)
        for (int c = 0; c < k.g.components; ++c) {
            k.toJoint.push_back(node_joint_frame(k.g, c));
            k.toOwn.push_back(node_own_frame(k.g, c));
        }
    kept.known = true;
    kept.joint = joint;
    kept.revision = revision;
    kept.fill = tableFills;
    return k;
}

}  // namespace

CutPath* node_table(JointWindow* joint)
{
    return &tableOf(joint);
}

void node_branchtable(JointWindow* joint)
{
    CutPath* table = node_table(joint);
    if (table->count() > 0)
        return;
    ++tableFills;
    table->clear();
    CutPath* extra = &joint->workPaths[PS_DISP][EXTRA_PATH];
    extra->clear();
    const NodeParams& p = node_params(joint);
    if (p.jointCount < 1)
        return;
    const int n = static_cast<int>(p.pipes.size());
    for (int i = 0; i < n; ++i) {
        const NodePipe& pipe = p.pipes[static_cast<size_t>(i)];
        const float rotation = i == 0 ? 0.0f : pipe.rotation * NODE_PI / 180.0f;
        table->pushXYZ(pipe.od, pipe.wall, pipe.angle * NODE_PI / 180.0f, pipe.offset, rotation, pipe.displacement, 0);
        const float theta = table->points.back()->z;
        extra->pushXYZ(pipe.angle, i == 0 ? 0.0f : pipe.rotation, std::cos(theta), std::sin(theta),
                       std::cos(rotation), std::sin(rotation), 0);
    }
    const float mu = p.miterAngle * NODE_PI / 180.0f;
    const float theta0 = table->points[0]->z;
    const float second = NODE_PI - mu - theta0, back = 2.0f * NODE_PI - mu - theta0;
    extra->pushXYZ(std::cos(second), std::sin(second), std::cos(back), std::sin(back), std::cos(NODE_PI),
                   std::sin(NODE_PI), 0);
    extra->pushXYZ(p.miterAngle, static_cast<float>(keywordRow(p.throughSurface)),
                   static_cast<float>(keywordRow(p.primaryBevel)), static_cast<float>(keywordRow(p.secondaryBevel)),
                   static_cast<float>(p.jointCount), p.mitered ? 1.0f : 0.0f, 0);
    node_fill_reach(joint);
}

NodeGeometry node_geometry(JointWindow* joint)
{
    NodeGeometry g;
    const CutPath* table = node_table(joint);
    const CutPath* extra = &joint->workPaths[PS_DISP][EXTRA_PATH];
    g.table = table;
    g.degrees = extra;
    g.pipes = table->count();
    if (g.pipes < 1 || extra->count() != g.pipes + 2)
        return g;
    const CutPoint& w = *extra->points.back();
    const int jointCount = static_cast<int>(w.radius);
    g.mitered = w.angle != 0.0f;
    g.muDegrees = w.x;
    g.mu = w.x * NODE_PI / 180.0f;
    g.through = static_cast<int>(w.y);
    g.primary = static_cast<int>(w.z);
    g.secondary = static_cast<int>(w.param);
    g.theta0 = table->points[0]->z;
    g.components = node_component_count(g.mitered, jointCount);
    // Files can carry a count the families do not fill: that is a setup
    // error, never a read past the table.
    g.valid = jointCount >= 1 && g.pipes >= jointCount;
    return g;
}

const NodeKeptGeometry& node_kept_geometry(JointWindow* joint)
{
    // node_branchtable's own test, here without a call at every point.
    if (tableOf(joint).count() == 0)
        node_branchtable(joint);
    const unsigned long long revision = param_revision();
    if (kept.known && kept.joint == joint && kept.revision == revision && kept.fill == tableFills)
        return kept.geometry;
    return readKept(joint, revision);
}

bool NodeGeometry::aligned() const
{
    return through == ROW_ALIGNED;
}

bool NodeGeometry::surface() const
{
    return through == ROW_SURFACE;
}

// The turns of node_to_joint with the cosine and sine of each angle worked
// out once, when the table was filled.
NodeJointFrame node_joint_frame(const NodeGeometry& g, int component)
{
    NodeJointFrame f;
    if (component == 0) {
        const CutPoint& header = *g.degrees->points[0];
        f.kind = NodeJointFrame::Header;
        f.cx = header.z;
        f.sx = -header.param;
    } else if (g.mitered && component == 1) {
        const CutPoint& turns = g.turns();
        f.kind = NodeJointFrame::Piece;
        f.cy = turns.radius;
        f.sy = turns.angle;
        f.cx = turns.x;
        f.sx = turns.y;
    } else {
        const int pipe = g.pipeOf(component);
        const CutPoint& b = g.pipe(pipe);
        const CutPoint& t = *g.degrees->points[static_cast<size_t>(pipe)];
        f.kind = NodeJointFrame::Branch;
        f.cx = t.z;
        f.sx = -t.param;
        f.dx = b.param;
        f.dz = b.angle;
        f.cz = t.radius;
        f.sz = -t.angle;
    }
    return f;
}

void node_to_joint(const NodeGeometry& g, int component, CutPoint* p, bool vector)
{
    node_joint_frame(g, component).apply(p, vector);
}

NodeOwnFrame node_own_frame(const NodeGeometry& g, int component)
{
    NodeOwnFrame f;
    if (component == 0) {
        const CutPoint& header = *g.degrees->points[0];
        f.kind = NodeOwnFrame::Header;
        f.cx = header.z;
        f.sx = header.param;
    } else if (g.mitered && component == 1) {
        // The inverse of the half turn about y and the turn about x.
        const CutPoint& turns = g.turns();
        f.kind = NodeOwnFrame::Piece;
        f.cz = turns.radius;
        f.sz = turns.angle;
        f.cx = turns.z;
        f.sx = turns.param;
    } else {
        const int pipe = g.pipeOf(component);
        const CutPoint& b = g.pipe(pipe);
        const CutPoint& t = *g.degrees->points[static_cast<size_t>(pipe)];
        f.kind = NodeOwnFrame::Branch;
        f.cz = t.radius;
        f.sz = t.angle;
        f.dx = b.param;
        f.dz = b.angle;
        f.cx = t.z;
        f.sx = t.param;
    }
    return f;
}

void node_to_own(const NodeGeometry& g, int component, CutPoint* p, bool vector)
{
    node_own_frame(g, component).apply(p, vector);
}

const CutPoint& NodeGeometry::turns() const
{
    return *degrees->points[static_cast<size_t>(pipes)];
}

float node_grid(float a)
{
    return static_cast<float>(static_cast<int>(a * 10000.0f)) / 10000.0f;
}
