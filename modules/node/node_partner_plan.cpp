// The per-sweep plan of the partner loop.
#include "modules/node/node_partner_plan.h"

#include <cmath>
#include <cstring>

#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "geometry/pipe_params.h"
#include "geometry/shape_params.h"

namespace {

// The innermost live plan: GenPath runs on one thread at a time.
thread_local NodeSweepPlan* current = nullptr;

// How far along a line of the sweep partner q's cylinder can be crossed,
// from the generating pipe's axis (O and Z its points at 0 and 1, X and Y
// those at 1 across it, as a line's point is made) in q's frame. A line of
// the sweep runs along that axis at its radius from it, so it can meet q's
// cylinder only where the axis passes within the line's radius plus q's
// (and the touching tolerance) of q's axis; the line made at one angle
// meets it no further than its own closest approach to q's axis plus q's
// radius over the sine of the axes' angle. Only for a partner the reach
// check may rule out: never nearly parallel, no rule of its own.
void crossingBounds(const NodeCall& call, NodePartnerEntry& entry, CutPoint O, CutPoint X, CutPoint Y, CutPoint Z)
{
    entry.crossingBound = INFINITY;
    if (!entry.reach.usable)
        return;
    for (CutPoint* p : {&O, &X, &Y, &Z})
        entry.frame.apply(p);
    const double ux = double(Z.x) - O.x, uy = double(Z.y) - O.y;
    const double across = ux * ux + uy * uy;  // sine squared of the axes' angle
    if (!(across >= 0.005))
        return;
    const double closest = -(double(O.x) * ux + double(O.y) * uy) / across;
    // Beyond the float rounding of the line, its frame change and the
    // crossings (worst where the line just touches the cylinder).
    const double extent = 2.0 + std::sqrt(double(O.x) * O.x + double(O.y) * O.y + double(O.z) * O.z) +
                          std::fabs(double(call.r2)) + std::fabs(double(entry.Rq));
    const double rounding = 0.05 * extent + 1e-3;
    const double touch = double(entry.Rq) + 2.0 * double(call.tol) + 1e-4 * extent;
    const double sine = std::sqrt(across);
    const double bound = closest + (double(call.r2) + touch) / sine + rounding;
    if (!std::isfinite(bound))
        return;
    entry.crossingBound = bound;
    // The line's point at angle a is O + r2 (sin a (X - O) + cos a (Y - O)).
    const double r = call.r2;
    const double sinDot = (double(X.x) - O.x) * ux + (double(X.y) - O.y) * uy;
    const double cosDot = (double(Y.x) - O.x) * ux + (double(Y.y) - O.y) * uy;
    entry.boundBase = closest + touch / sine + rounding;
    entry.boundSin = -r * sinDot / across;
    entry.boundCos = -r * cosDot / across;
    if (!std::isfinite(entry.boundBase) || !std::isfinite(entry.boundSin) || !std::isfinite(entry.boundCos))
        entry.boundBase = INFINITY, entry.boundSin = entry.boundCos = 0.0;
}

// Whether the reach check rules the partner out for every line of the
// sweep: the line's offset sin a param + cos a radius is at most |param| +
// |radius| across, and the slack passes every rounding of out() by far.
bool outAtEveryAngle(const NodeReachCheck& reach)
{
    if (!reach.usable || !(reach.r >= 0.0))
        return false;
    const double worst = reach.r * (std::fabs(reach.param) + std::fabs(reach.radius));
    const double low = (std::fabs(reach.x) - worst) - 1e-9 * (std::fabs(reach.x) + worst);
    return std::isfinite(low) && low - reach.margin >= reach.limit;
}

// The runs of partners every point of the sweep passes alike (see
// NodePartnerEntry), worked out backwards.
void runs(const NodeCall& call, std::vector<NodePartnerEntry>& entries)
{
    const int G = static_cast<int>(entries.size());
    int end = G, last = -1, firstBranch = -1;
    for (int q = G - 1; q >= 0; --q) {
        NodePartnerEntry& entry = entries[static_cast<size_t>(q)];
        const bool passed = entry.degenerate && !(call.mode == NodeMode::EndCut && q == 0);
        entry.alwaysOut = !passed && outAtEveryAngle(entry.reach);
        // A judgement on another surface than a pipe's could accept a
        // missing point: such a partner is judged point by point.
        const ShapeParams* shape = entry.alwaysOut ? call.joint->shape(q) : nullptr;
        const bool ruledOut = entry.alwaysOut && is_straight_pipe(shape);
        if (!passed && !ruledOut) {
            end = q;
            last = firstBranch = -1;
        } else if (ruledOut) {
            if (last < 0)
                last = q;
            if (call.g.mitered || q != 0)
                firstBranch = q;
        }
        entry.runEnd = end;
        entry.runLast = last;
        entry.runFirstBranch = firstBranch;
    }
}

unsigned bitsOf(float f)
{
    unsigned u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

bool node_degenerate(JointWindow* joint, int q)
{
    const ShapeParams* s = joint->shape(q);
    return !s || s->radius1 <= 0.0f || s->thickness < 0.0f || s->thickness >= s->radius1;
}

bool node_same_records(const NodeGeometry& g, int q, int t)
{
    const size_t a = static_cast<size_t>(g.pipeOf(q)), b = static_cast<size_t>(g.pipeOf(t));
    return std::memcmp(&g.pipe(g.pipeOf(q)), &g.pipe(g.pipeOf(t)), sizeof(CutPoint)) == 0 &&
           std::memcmp(g.degrees->points[a], g.degrees->points[b], sizeof(CutPoint)) == 0;
}

NodeSweepPlan::NodeSweepPlan(JointWindow* joint) : joint_(joint), outer_(current)
{
    current = this;
}

NodeSweepPlan::~NodeSweepPlan()
{
    current = outer_;
}

const NodePartnerEntry* NodeSweepPlan::entries(const NodeCall& call, bool inside)
{
    NodeSweepPlan* plan = current;
    if (!plan || plan->joint_ != call.joint || call.G < 0 || call.G > call.N)
        return nullptr;
    // Everything the entries are made of; the parameters (and with them
    // the surfaces and the table) only change with the revision.
    Key key;
    key.revision = param_revision();
    key.table = call.g.table;
    key.reach = call.reach;
    key.G = call.G;
    key.c = call.c;
    key.e = call.e;
    key.N = call.N;
    key.mode = static_cast<int>(call.mode);
    key.r1 = bitsOf(call.r1);
    key.r2 = bitsOf(call.r2);
    key.tol = bitsOf(call.tol);
    key.flags = call.flags;
    key.inside = inside;
    if (!plan->built_ || !(plan->key_ == key)) {
        plan->keptValid_ = false;
        plan->entries_.assign(static_cast<size_t>(call.G), NodePartnerEntry{});
        CutPoint O, X, Y, Z;
        X.x = Y.y = Z.z = 1.0f;
        for (CutPoint* p : {&O, &X, &Y, &Z})
            node_to_joint(call.g, call.G, p);
        for (int q = 0; q < call.G; ++q) {
            NodePartnerEntry& entry = plan->entries_[static_cast<size_t>(q)];
            entry.degenerate = node_degenerate(call.joint, q);
            entry.Rq = inside ? call.g.inside(q) : call.g.outside(q);
            entry.reach = node_reach_check(call, q, entry.Rq);
            entry.frame = node_own_frame(call.g, q);
            crossingBounds(call, entry, O, X, Y, Z);
            entry.twinClass = q;
            for (int t = 0; t < q; ++t)
                if (plan->entries_[static_cast<size_t>(t)].twinClass == t && node_same_records(call.g, q, t)) {
                    entry.twinClass = t;
                    break;
                }
        }
        runs(call, plan->entries_);
        plan->key_ = key;
        plan->built_ = true;
    }
    return plan->entries_.data();
}

const NodeSweepPlan::Kept* NodeSweepPlan::kept(JointWindow* joint, float r1, float r2, int c, int e, unsigned flags)
{
    const NodeSweepPlan* plan = current;
    if (!plan || plan->joint_ != joint || !plan->keptValid_)
        return nullptr;
    const Request request{param_revision(), bitsOf(r1), bitsOf(r2), flags, c, e};
    return request == plan->keptFor_ ? &plan->kept_ : nullptr;
}

void NodeSweepPlan::keep(const NodeCall& call, bool inside, const NodePartnerEntry* entries, float r1, float r2,
                         int c, int e, unsigned flags)
{
    NodeSweepPlan* plan = current;
    if (!entries || !plan || plan->joint_ != call.joint || entries != plan->entries_.data())
        return;
    plan->keptFor_ = {param_revision(), bitsOf(r1), bitsOf(r2), flags, c, e};
    plan->kept_.request = call;
    plan->kept_.inside = inside;
    plan->kept_.entries = entries;
    plan->kept_.frame = node_joint_frame(call.g, call.G);
    plan->keptValid_ = true;
}
