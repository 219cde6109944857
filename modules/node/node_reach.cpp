// Which partners a surface line of the generating pipe cannot reach. Per
// pair of components (not parallel) the common normal of their axes, and
// the generating pipe's frame measured along it, are worked out once when
// the branch table is filled; the line at angle a and radius r then passes
// the partner's axis at |D + r (sin a X + cos a Y)|, D the axes' signed
// distance and X, Y the generating frame's x and y axes along the normal.
// A line well outside the partner's radius and far from parallel to it is
// a plain miss of the partner test, which need not be worked out.
#include <array>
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

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A component's frame in the joint frame: origin and unit axes.
struct Frame {
    Vec o, x, y, z;
};

Vec joint(const NodeGeometry& g, int c, float x, float y, float z, bool vector)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    node_to_joint(g, c, &p, vector);
    Vec v{p.x, p.y, p.z};
    if (vector) {
        const double n = std::sqrt(dot(v, v));
        for (double& e : v)
            e /= n;
    }
    return v;
}

Frame frameOf(const NodeGeometry& g, int c)
{
    return {joint(g, c, 0, 0, 0, false), joint(g, c, 1, 0, 0, true), joint(g, c, 0, 1, 0, true),
            joint(g, c, 0, 0, 1, true)};
}

// x: D, param: X, radius: Y along the normal; y: |cos| between the axes
// (rounded up); z: how far both frames' origins are from the joint's
// (rounded up); angle 1 for a pair that may be ruled out, else 0.
CutPoint pairOf(const Frame& a, const Frame& b)
{
    CutPoint p;
    const Vec n = cross(a.z, b.z);
    const double sine = std::sqrt(dot(n, n));
    const double moved = (std::sqrt(dot(a.o, a.o)) + std::sqrt(dot(b.o, b.o))) * (1.0 + 1e-6);
    p.y = std::nextafter(static_cast<float>(std::fabs(dot(a.z, b.z))), 2.0f);
    p.z = std::nextafter(static_cast<float>(moved), INFINITY);
    if (!(sine > 0.1) || !std::isfinite(moved))
        return p;
    const Vec u{n[0] / sine, n[1] / sine, n[2] / sine};
    const Vec w{a.o[0] - b.o[0], a.o[1] - b.o[1], a.o[2] - b.o[2]};
    p.x = static_cast<float>(dot(w, u));
    p.param = static_cast<float>(dot(a.x, u));
    p.radius = static_cast<float>(dot(a.y, u));
    p.angle = std::isfinite(p.x) && std::isfinite(p.param) && std::isfinite(p.radius) ? 1.0f : 0.0f;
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
    std::vector<Frame> frames;
    for (int c = 0; c < n; ++c)
        frames.push_back(frameOf(g, c));
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const CutPoint p = pairOf(frames[static_cast<size_t>(a)], frames[static_cast<size_t>(b)]);
            reach->push(&p);
        }
}

const CutPath* node_reach(JointWindow* joint, const NodeGeometry& g)
{
    const CutPath* reach = node_reach_path(joint);
    return g.valid && reach->count() == g.components * g.components ? reach : nullptr;
}

const CutPoint* const* node_reach_row(JointWindow* joint, const NodeCall& call)
{
    const CutPath* reach = node_reach(joint, call.g);
    if (!reach || !(call.r2 >= 0.0f) || !(call.tol >= 0.0f) || call.G < 0 || call.G >= call.N)
        return nullptr;
    return reach->points.data() + static_cast<size_t>(call.G) * static_cast<size_t>(call.N);
}

NodeReachCheck node_reach_check(const NodeCall& call, int q, float Rq)
{
    NodeReachCheck test;
    // The pierced component's own miss and a mitered header piece have rules
    // of their own that read the line.
    if (!call.reach || call.isHeaderPiece(q) || (call.mode == NodeMode::Hole && q == call.c))
        return test;
    const CutPoint& pair = *call.reach[q];
    if (pair.angle != 1.0f || !(pair.y <= MAX_COSINE) || !(Rq >= 0.0f))
        return test;
    // Every coordinate the test computes in q's frame is within this.
    const double r = call.r2, R = Rq;
    const double extent = 2.0 + r + R + pair.z;
    if (!(extent <= MAX_EXTENT))
        return test;
    test.usable = true;
    test.x = pair.x;
    test.param = pair.param;
    test.radius = pair.radius;
    test.r = r;
    // Rounding errors grow with the extent, and those of the line's
    // direction also with the distance along it to the closest point.
    test.margin = 1e-3 * extent + 1e-4 * extent * extent;
    test.limit = 20.0 * double(call.tol) + R;
    return test;
}

bool node_out_of_reach(const NodeCall& call, int q, float Rq)
{
    return node_reach_check(call, q, Rq).out(call.sinA, call.cosA);
}
