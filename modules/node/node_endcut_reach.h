// The end cuts' templates asked for many angles while lines are swept: each
// point asks a partner's end-cut template for the point at an angle, so
// while those templates stand still (one end cut's sweep, the holes' pass of
// GenPath) each template's angle reach is found once and the answer taken
// from the few segments near the angle, the same answer bit for bit.
#pragma once

#include <memory>

class AngleReach;
class CutPath;
class JointWindow;
struct CutPoint;

// While it lives, the end-cut templates of the joint's set are taken as
// unchanged, and their reaches are kept.
class NodeEndCutReaches {
public:
    NodeEndCutReaches(JointWindow* joint, int set);
    ~NodeEndCutReaches();
    NodeEndCutReaches(const NodeEndCutReaches&) = delete;
    NodeEndCutReaches& operator=(const NodeEndCutReaches&) = delete;

    // The kept reach of line, the end-cut template [set][c][0][kind], while
    // a pass of the joint and set lives; else null.
    static const AngleReach* reachOf(JointWindow* joint, int set, int c, int kind, const CutPath* line);
    // node_endcut_x_bounds of that line, kept beside its reach; false when
    // no pass keeps it, or the line has no bounds.
    static bool boundsOf(JointWindow* joint, int set, int c, int kind, const CutPath* line, float* low,
                         float* high);

private:
    struct Kept;
    struct KeptReach;
    static KeptReach* keptOf(JointWindow* joint, int set, int c, int kind, const CutPath* line);
    JointWindow* joint_;
    int set_;
    std::unique_ptr<Kept> kept_;  // by component and kind
    NodeEndCutReaches* outer_;
};

// line->pointAtAngle(out, angle) for line, the end-cut template
// [set][c][0][kind]: from its kept reach while a NodeEndCutReaches of the
// joint and set lives, else by walking the line.
int node_endcut_point_at_angle(JointWindow* joint, int set, int c, int kind, const CutPath* line, CutPoint* out,
                               float angle);
// The x of that point (0 where there is none), bit for bit.
float node_endcut_x_at_angle(JointWindow* joint, int set, int c, int kind, const CutPath* line, float angle);
// The same with the line's reach asked before (reachOf; null: none kept).
float node_endcut_x_within(const CutPath* line, const AngleReach* reach, float angle);
// Bounds of every x the two above give for line, a template on a pipe
// (whose points' x the seam never moves), at any angle: its points' x and
// 0, widened past rounding. False for a line with an x not finite.
bool node_endcut_x_bounds(const CutPath& line, float* low, float* high);
