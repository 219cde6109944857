// What the partner loop reads of each partner before its test: whether the
// partner's surface is degenerate, its radius, its reach test, its frame
// and which partners share its table records. They are
// the same at every point of one sweep, so while a sweep's plan lives they
// are worked out once for the sweep rather than at every point.
#pragma once

#include <cmath>
#include <vector>

#include "modules/node/node_point_call.h"

class AngleReach;
class CutPath;
class JointWindow;
class ShapeParams;

// What judging a hit on a branch partner reads of it, the same all through
// a sweep: found at the first hit judged (for the kind of end-cut template
// it asks), and kept.
struct NodeHitJudge {
    bool known = false;
    int kind = -1;
    const CutPath* line = nullptr;  // the end-cut template [set][q][0][kind]
    ShapeParams* shape = nullptr;
    bool reachKnown = false;  // reach asked of the kept reaches
    const AngleReach* reach = nullptr;
    // A pipe's template with its x bounds (node_endcut_x_bounds).
    bool bounded = false;
    float lowX = 0.0f, highX = 0.0f;
};

// A partner no test may read: no surface, or a radius or wall out of range.
bool node_degenerate(JointWindow* joint, int q);
// Whether components q and t have the same table records bit for bit.
bool node_same_records(const NodeGeometry& g, int q, int t);

struct NodePartnerEntry {
    bool degenerate = false;
    float Rq = 0.0f;  // the radius the test takes (inside or outside)
    NodeReachCheck reach;
    NodeOwnFrame frame;  // node_own_frame of q
    // The first partner whose table records (size, place and turns) are
    // q's bit for bit: partners of one class are placed and sized alike.
    int twinClass = 0;
    // No crossing the partner test finds for a line of the sweep lies
    // further along the line than this (infinite: not known).
    double crossingBound = 0.0;
    // Nor, for the line made with sinA and cosA, further than
    // boundAt(sinA, cosA): the same bound with the line's own offset from
    // the generating axis in place of the farthest it could have.
    double boundBase = INFINITY, boundSin = 0.0, boundCos = 0.0;
    double boundAt(float sinA, float cosA) const
    {
        return boundBase + double(sinA) * boundSin + double(cosA) * boundCos;
    }
    // Whether the reach check rules q out at every angle of the sweep.
    bool alwaysOut = false;
    // The run of partners from q on that every point passes alike: each
    // either passed over as degenerate or ruled out at every angle (and
    // on a pipe). runEnd is one past it (q itself when q is not in one);
    // runLast the last of it ruled out (-1: none); runFirstBranch the first
    // of it ruled out whose judgement marks that nothing was accepted (not
    // the plain header; -1: none).
    int runEnd = 0, runLast = -1, runFirstBranch = -1;
    // Filled by the first hit judged on q (a cache of the plan's own).
    mutable NodeHitJudge judge;
};

class NodeSweepPlan {
public:
    explicit NodeSweepPlan(JointWindow* joint);
    ~NodeSweepPlan();
    NodeSweepPlan(const NodeSweepPlan&) = delete;
    NodeSweepPlan& operator=(const NodeSweepPlan&) = delete;

    // The entries of partners 0 .. G - 1 for the call (inside: the radius
    // taken), or null outside a live plan of the call's joint.
    static const NodePartnerEntry* entries(const NodeCall& call, bool inside);

    // What a call of the sweep works out before its angle, kept for the
    // next calls of the same request.
    struct Kept {
        NodeRequest request;
        bool inside = false;
        const NodePartnerEntry* entries = nullptr;
        NodeJointFrame frame;  // node_joint_frame of the generating component
    };
    // The kept record of the request (r1, r2, c, e and flags as the point
    // function was called), or null: none kept, or kept for another
    // request, or the parameters changed since.
    static const Kept* kept(JointWindow* joint, float r1, float r2, int c, int e, unsigned flags);
    // Keeps the call's record for the request, when entries gave it a plan
    // (that is, the plan is live and the entries are the call's).
    static void keep(const NodeCall& call, bool inside, const NodePartnerEntry* entries, float r1, float r2, int c,
                     int e, unsigned flags);

private:
    struct Key {
        unsigned long long revision = 0;
        const void* table = nullptr;
        const void* reach = nullptr;
        int G = -1, c = -1, e = -1, N = -1, mode = -1;
        unsigned r1 = 0, r2 = 0, tol = 0, flags = 0;
        bool inside = false;
        bool operator==(const Key&) const = default;
    };
    struct Request {
        unsigned long long revision = 0;
        unsigned r1 = 0, r2 = 0, flags = 0;
        int c = -1, e = -1;
        bool operator==(const Request&) const = default;
    };
    JointWindow* joint_;
    NodeSweepPlan* outer_;
    bool built_ = false;
    Key key_;
    std::vector<NodePartnerEntry> entries_;
    bool keptValid_ = false;  // cleared whenever the entries are made again
    Request keptFor_;
    Kept kept_;
};
