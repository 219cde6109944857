// The test of the generating pipe's surface line against one partner: the
// line in the partner's frame, the partner's radius, nearly parallel lines,
// the two crossings with the partner's cylinder, and whether a crossing
// lies on what the partner's own end cut leaves of it.
#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/pipe_params.h"
#include "geometry/shape_params.h"
#include "modules/node/node_endcut_reach.h"
#include "modules/node/node_partner_plan.h"
#include "modules/node/node_point_call.h"

namespace {

constexpr float NEARLY_PARALLEL = 0.9988f;
constexpr float EXACTLY_PARALLEL = 0.999998f;
constexpr int ROW_BEVELCUT = 7;
// A partner's axis in its own frame.
constexpr CutPoint ORIGIN{}, AXIS{0.0f, 0.0f, 1.0f};

void accept(NodeCall& call, int q, float tf)
{
    call.best = q;
    call.bestT = tf;
    call.bestPoint = call.at(tf);
}

// The line's distance from q's axis (line_line_closest), worked out once.
float axisDistance(NodeCall::Partner& p)
{
    if (!p.dKnown) {
        p.d = line_line_closest(nullptr, nullptr, p.A, p.B, ORIGIN, AXIS);
        p.dKnown = true;
    }
    return p.d;
}

// Whether axisDistance(p) < limit, told without it when the line's
// distance, worked out in double as |A x u| / |u| across the axis, is
// further from limit than the float rounding of line_line_closest can
// reach (far less than 1e-4 of the coordinates over the square of its
// determinant, which is |u| across the axis squared).
bool closerThan(NodeCall::Partner& p, float limit)
{
    if (!p.dKnown) {
        const double ux = double(p.B.x) - p.A.x, uy = double(p.B.y) - p.A.y, uz = double(p.B.z) - p.A.z;
        const double across = ux * ux + uy * uy;
        if (across >= 0.05) {
            const double extent = 1.0 + std::fabs(double(p.A.x)) + std::fabs(double(p.A.y)) +
                                  std::fabs(double(p.A.z)) + std::fabs(ux) + std::fabs(uy) + std::fabs(uz);
            const double rounding = 1e-4 * extent / (across * across);
            const double cross = double(p.A.x) * uy - double(p.A.y) * ux;
            const double beyond = double(limit) + rounding, within = double(limit) - rounding;
            if (beyond >= 0.0 && cross * cross >= beyond * beyond * across)
                return false;
            if (within > 0.0 && cross * cross < within * within * across)
                return true;
        }
    }
    return axisDistance(p) < limit;
}

// The two crossings of the line with q's cylinder (radius p.Rq).
void crossings(NodeCall& call, NodeCall::Partner& p)
{
    const bool own = call.mode == NodeMode::Hole && p.q == call.c;
    const float limit = 1000.0f * call.S;
    float t2 = NODE_NAN;
    float t1 = seg_circle(&t2, p.A.x, p.A.y, p.B.x, p.B.y, p.Rq);
    if (!(std::fabs(t1) <= limit))
        t1 = NODE_NAN;
    if (!(std::fabs(t2) <= limit))
        t2 = NODE_NAN;
    const float u = node_missing(t1) ? t2 : t1;
    if (own && node_missing(u))
        call.ownMissed = true;
    if (!node_missing(u) && !node_missing(t2)) {
        p.tn = std::min(u, t2);
        p.tf = std::max(u, t2);
    } else {
        // Only the nearer crossing within the limit: a miss.
        p.tn = p.tf = NODE_NAN;
    }
    if ((node_missing(p.tn) || node_missing(p.tf)) && closerThan(p, 2.0f * call.tol + p.Rq)) {
        // A line along the surface: touch it a tolerance further out.
        float b = NODE_NAN;
        const float a = seg_circle(&b, p.A.x, p.A.y, p.B.x, p.B.y, p.Rq + call.tol);
        if (!node_missing(a) && !node_missing(b)) {
            p.tn = p.tf = 0.5f * (a + b);
            if (own)
                call.ownMissed = false;
        }
    }
    p.met = !node_missing(p.tn) && !node_missing(p.tf);
}

}  // namespace

void node_partner_test(NodeCall& call, NodeCall::Partner& p)
{
    const NodeGeometry& g = call.g;
    const int q = p.q;
    const bool inside =
        call.mode == NodeMode::Hole ? call.Rown > call.r1 * 1.0001f : g.aligned() && call.Rown > call.r2 * 1.0001f;
    p.Rq = inside ? g.inside(q) : g.outside(q);
    p.out = !inside;
    if (node_out_of_reach(call, q, p.Rq)) {
        // What the full test finds: the line well outside q and not along it.
        p.P = p.X = false;
        p.met = false;
        return;
    }
    node_partner_test_within(call, p);
}

void node_partner_test_within(NodeCall& call, NodeCall::Partner& p)
{
    const NodeGeometry& g = call.g;
    const int q = p.q;
    p.A = call.A;
    p.B = call.B;
    p.dKnown = false;
    const NodeOwnFrame frame = p.frame ? *p.frame : node_own_frame(g, q);
    frame.apply(&p.A);
    frame.apply(&p.B);
    p.k = std::fabs(p.B.z - p.A.z);
    p.P = p.k > NEARLY_PARALLEL;
    p.X = p.k > EXACTLY_PARALLEL;
    if (call.isHeaderPiece(q) && node_miter_continuation(call, p))
        return;

    p.met = false;
    // The line's distance decides only for a line along q, and for a miss
    // (in crossings).
    if (p.P && axisDistance(p) >= 20.0f * call.tol + p.Rq) {
        return;  // well outside and along q
    } else if (p.P) {
        if ((g.mitered || q != 0) && p.B.z < p.A.z)
            return;  // heading down q's axis, away from its end
        call.markNearParallel(q);
        if (call.mode == NodeMode::Hole && q == call.c)
            call.ownMissed = false;
        p.P = false;
        return;
    }
    crossings(call, p);
}

void node_partner_accept(NodeCall& call, NodeCall::Partner& p)
{
    const int q = p.q;
    if (p.continued || (!call.g.mitered && q == 0)) {
        if (!node_missing(p.tf))
            accept(call, q, p.tf);
        return;
    }
    if (call.isHeaderPiece(q)) {
        node_miter_accept(call, p);
        return;
    }
    // A branch partner: the hit must lie on what q's end cut leaves of it.
    JointWindow* joint = call.joint;
    const NodeGeometry& g = call.g;
    int kind = 0;
    if (g.secondary != ROW_BEVELCUT)
        kind = 2;
    else if (!g.surface())
        kind = p.out ? 0 : 1;
    const int set = (call.flags & NODE_DISPLAY_SET) ? PS_DISP : PS_PRINT;
    // A sweep's plan keeps what the first hit on q found of q: its end-cut
    // template, its surface and the template's kept reach.
    NodeHitJudge* judge = call.plan ? &call.plan[static_cast<size_t>(q)].judge : nullptr;
    if (judge && !(judge->known && judge->kind == kind)) {
        *judge = NodeHitJudge{};
        judge->known = true;
        judge->kind = kind;
        judge->line = joint->paths.templatePath(set, q, 0, kind);
        judge->shape = joint->shape(q);
        judge->bounded = judge->line && is_straight_pipe(judge->shape) &&
                         judge->shape->radius1 > 0.0f &&
                         NodeEndCutReaches::boundsOf(joint, set, q, kind, judge->line, &judge->lowX, &judge->highX);
    }
    const CutPath* line = judge ? judge->line : joint->paths.templatePath(set, q, 0, kind);
    ShapeParams* shape = judge ? judge->shape : joint->shape(q);
    const float rq = shape ? shape->radius1 : g.outside(q);
    CutPoint H = call.at(p.tf);
    H.radius = rq;
    if (node_missing(p.tf) && is_straight_pipe(shape)) {
        // No crossing: on a pipe its flat x is missing too, and never on
        // what the end cut leaves.
        if (call.best == -2) {
            call.bestPoint = H;
            call.best = -1;
        }
        return;
    }
    if (judge && judge->bounded) {
        // On a pipe the hit's flat x is its place along q's axis alone, and
        // the template's x at every angle lies within its bounds: a hit
        // clear of them is judged without its angle around q.
        CutPoint own = H;
        call.plan[static_cast<size_t>(q)].frame.apply(&own);
        const float reach = own.z + call.tol;
        if (reach >= judge->highX) {
            accept(call, q, p.tf);
            return;
        }
        if (reach < judge->lowX) {
            if (call.best == -2) {
                call.bestPoint = H;
                call.best = -1;
            }
            return;
        }
    }
    CutPoint F;
    if (!judge)
        node_mappoint_xy(joint, g, &H, &F, q);
    else if (shape)
        node_flat_xy(call.plan[static_cast<size_t>(q)].frame, shape, &H, &F);
    float Lx = 0.0f;  // stays zero when the line has no point at that angle
    if (line && rq > 0.0f) {
        if (!judge) {
            Lx = node_endcut_x_at_angle(joint, set, q, kind, line, F.y / rq);
        } else {
            if (!judge->reachKnown) {
                judge->reach = NodeEndCutReaches::reachOf(joint, set, q, kind, line);
                judge->reachKnown = true;
            }
            Lx = node_endcut_x_within(line, judge->reach, F.y / rq);
        }
    }
    if (F.x + call.tol >= Lx) {
        accept(call, q, p.tf);
    } else if (call.best == -2) {
        call.bestPoint = H;
        call.best = -1;
    }
}
