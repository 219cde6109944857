// The kept angle reaches of the end-cut templates during the holes' pass.
#include "modules/node/node_endcut_reach.h"

#include <cmath>
#include <deque>

#include "geometry/angle_reach.h"
#include "geometry/cut_path.h"

struct NodeEndCutReaches::KeptReach {
    const CutPath* line = nullptr;
    AngleReach reach;
    // node_endcut_x_bounds of the line, once asked.
    bool boundsKnown = false, bounded = false;
    float low = 0.0f, high = 0.0f;
};

struct NodeEndCutReaches::Kept {
    // By component, then kind; a deque, so that a reach handed out stays
    // where it is as the list grows.
    std::deque<KeptReach> reaches;
};

namespace {

// The innermost live pass: GenPath runs on one thread at a time.
thread_local NodeEndCutReaches* current = nullptr;

// The kinds of end-cut template a partner is asked for.
constexpr size_t KINDS = 3;

}  // namespace

NodeEndCutReaches::NodeEndCutReaches(JointWindow* joint, int set)
    : joint_(joint), set_(set), kept_(std::make_unique<Kept>()), outer_(current)
{
    current = this;
}

NodeEndCutReaches::~NodeEndCutReaches()
{
    current = outer_;
}

NodeEndCutReaches::KeptReach* NodeEndCutReaches::keptOf(JointWindow* joint, int set, int c, int kind,
                                                      const CutPath* line)
{
    NodeEndCutReaches* pass = current;
    if (!pass || pass->joint_ != joint || pass->set_ != set || line->count() < 3 || c < 0 || kind < 0 ||
        static_cast<size_t>(kind) >= KINDS)
        return nullptr;
    std::deque<KeptReach>& reaches = pass->kept_->reaches;
    const size_t at = static_cast<size_t>(c) * KINDS + static_cast<size_t>(kind);
    if (reaches.size() <= at)
        reaches.resize(at + 1);
    KeptReach& r = reaches[at];
    if (r.line != line) {
        r = KeptReach{};
        r.line = line;
        r.reach = AngleReach(*line);
    }
    return &r;
}

const AngleReach* NodeEndCutReaches::reachOf(JointWindow* joint, int set, int c, int kind, const CutPath* line)
{
    KeptReach* r = keptOf(joint, set, c, kind, line);
    return r ? &r->reach : nullptr;
}

bool NodeEndCutReaches::boundsOf(JointWindow* joint, int set, int c, int kind, const CutPath* line, float* low,
                                 float* high)
{
    KeptReach* r = keptOf(joint, set, c, kind, line);
    if (!r)
        return false;
    if (!r->boundsKnown) {
        r->bounded = node_endcut_x_bounds(*line, &r->low, &r->high);
        r->boundsKnown = true;
    }
    *low = r->low;
    *high = r->high;
    return r->bounded;
}

int node_endcut_point_at_angle(JointWindow* joint, int set, int c, int kind, const CutPath* line, CutPoint* out,
                               float angle)
{
    const AngleReach* reach = NodeEndCutReaches::reachOf(joint, set, c, kind, line);
    return reach ? point_at_angle_within(*line, *reach, out, angle) : line->pointAtAngle(out, angle);
}

float node_endcut_x_at_angle(JointWindow* joint, int set, int c, int kind, const CutPath* line, float angle)
{
    return node_endcut_x_within(line, NodeEndCutReaches::reachOf(joint, set, c, kind, line), angle);
}

float node_endcut_x_within(const CutPath* line, const AngleReach* reach, float angle)
{
    if (reach)
        return x_at_angle_within(*line, *reach, angle);
    CutPoint out;
    line->pointAtAngle(&out, angle);
    return out.x;
}

bool node_endcut_x_bounds(const CutPath& line, float* low, float* high)
{
    // The x is 0, a point's own, or one between two points' (a share of the
    // way from one to the other, rounded).
    float lo = 0.0f, hi = 0.0f;
    for (const CutPoint* p : line.points) {
        if (!std::isfinite(p->x))
            return false;
        lo = std::fmin(lo, p->x);
        hi = std::fmax(hi, p->x);
    }
    const float margin = 1e-5f * std::fmax(-lo, hi) + 1e-30f;
    *low = lo - margin;
    *high = hi + margin;
    return std::isfinite(*low) && std::isfinite(*high);
}
