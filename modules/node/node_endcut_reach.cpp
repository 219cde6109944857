// The kept angle reaches of the end-cut templates during the holes' pass.
#include "modules/node/node_endcut_reach.h"

#include <map>
#include <utility>

#include "geometry/angle_reach.h"
#include "geometry/cut_path.h"

struct NodeEndCutReaches::Kept {
    struct Reach {
        const CutPath* line = nullptr;
        AngleReach reach;
    };
    std::map<std::pair<int, int>, Reach> reaches;  // (component, kind)
};

namespace {

// The innermost live pass: GenPath runs on one thread at a time.
thread_local NodeEndCutReaches* current = nullptr;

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

int node_endcut_point_at_angle(JointWindow* joint, int set, int c, int kind, const CutPath* line, CutPoint* out,
                               float angle)
{
    NodeEndCutReaches* pass = current;
    if (!pass || pass->joint_ != joint || pass->set_ != set || line->count() < 3)
        return line->pointAtAngle(out, angle);
    NodeEndCutReaches::Kept::Reach& r = pass->kept_->reaches[{c, kind}];
    if (r.line != line) {
        r.line = line;
        r.reach = AngleReach(*line);
    }
    return point_at_angle_within(*line, r.reach, out, angle);
}
