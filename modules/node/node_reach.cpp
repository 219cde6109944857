// Which partners a generating pipe's surface lines cannot reach: per pair of
// components, the distance between their axes, the cosine between them and
// how far their frames are moved, worked out once when the branch table is
// filled. A surface line of radius r lies within r of its pipe's axis, so
// it passes a partner's axis no nearer than the axes' distance less r; with
// the axes well apart and far from parallel the partner test's answer is a
// plain miss, and the point function need not work it out.
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/node/node_point_call.h"

namespace {

constexpr int REACH_PATH = 2;

// Beyond these the float errors of the partner test could reach the
// decisions the miss rests on: a cosine near the nearly-parallel bound
// (0.9988), or coordinates so large that rounding is no longer small
// against the margin.
constexpr double MAX_COSINE = 0.99;
constexpr double MAX_EXTENT = 1e4;

struct Axis {
    double o[3];
    double d[3];
    double moved;  // how far the frame's origin is from the joint's
};

Axis axisOf(const NodeGeometry& g, int c)
{
    CutPoint o, d;
    d.z = 1.0f;
    node_to_joint(g, c, &o);
    node_to_joint(g, c, &d, true);
    Axis a{{o.x, o.y, o.z}, {d.x, d.y, d.z}, 0.0};
    const double n = std::sqrt(a.d[0] * a.d[0] + a.d[1] * a.d[1] + a.d[2] * a.d[2]);
    for (double& v : a.d)
        v /= n;
    // The frame's origin is where its move takes the joint's.
    a.moved = std::sqrt(a.o[0] * a.o[0] + a.o[1] * a.o[1] + a.o[2] * a.o[2]);
    return a;
}

// x: the axes' distance (rounded down), y: |cos| between them (rounded
// up), z: both frames' moves (rounded up); x negative for a pair never
// ruled out.
CutPoint pairOf(const Axis& a, const Axis& b)
{
    CutPoint p;
    p.x = -1.0f;
    const double n[3] = {a.d[1] * b.d[2] - a.d[2] * b.d[1], a.d[2] * b.d[0] - a.d[0] * b.d[2],
                         a.d[0] * b.d[1] - a.d[1] * b.d[0]};
    const double sine = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double cosine = std::fabs(a.d[0] * b.d[0] + a.d[1] * b.d[1] + a.d[2] * b.d[2]);
    const double moved = (a.moved + b.moved) * (1.0 + 1e-6);
    p.y = std::nextafter(static_cast<float>(cosine), 2.0f);
    p.z = std::nextafter(static_cast<float>(moved), INFINITY);
    if (!(sine > 0.1) || !std::isfinite(moved))
        return p;
    const double w[3] = {b.o[0] - a.o[0], b.o[1] - a.o[1], b.o[2] - a.o[2]};
    const double distance = std::fabs(w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / sine;
    if (std::isfinite(distance))
        p.x = std::nextafter(static_cast<float>(distance), 0.0f);
    return p;
}

}  // namespace

CutPath* node_reach_path(JointWindow* joint)
{
    return &joint->workPaths[PS_DISP][REACH_PATH];
}

void node_fill_reach(JointWindow* joint)
{
    CutPath* reach = node_reach_path(joint);
    reach->clear();
    const NodeGeometry g = node_geometry(joint);
    if (!g.valid)
        return;
    const int n = g.components;
    std::vector<Axis> axes;
    for (int c = 0; c < n; ++c)
        axes.push_back(axisOf(g, c));
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const CutPoint p = pairOf(axes[static_cast<size_t>(a)], axes[static_cast<size_t>(b)]);
            reach->pushXYZ(p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 0);
        }
}

const CutPath* node_reach(JointWindow* joint, const NodeGeometry& g)
{
    const CutPath* reach = node_reach_path(joint);
    return g.valid && reach->count() == g.components * g.components ? reach : nullptr;
}

bool node_out_of_reach(const NodeCall& call, int q, float Rq)
{
    // The pierced component's own miss and a mitered header piece have rules
    // of their own that read the line.
    if (!call.reach || call.isHeaderPiece(q) || (call.mode == NodeMode::Hole && q == call.c))
        return false;
    const CutPoint& pair = *call.reach->points[static_cast<size_t>(call.G * call.N + q)];
    const double r = call.r2, R = Rq, tol = call.tol;
    if (!(pair.x >= 0.0f) || !(pair.y <= MAX_COSINE) || !(r >= 0.0) || !(R >= 0.0) || !(tol >= 0.0))
        return false;
    // Every coordinate the test computes in q's frame is within this.
    const double extent = 2.0 + r + R + pair.z;
    if (!(extent <= MAX_EXTENT))
        return false;
    // Rounding errors grow with the extent, and those of the line's
    // direction also with the distance along it to the closest point.
    const double margin = 1e-3 * extent + 1e-4 * extent * extent;
    return pair.x - r - margin >= 20.0 * tol + R;
}
