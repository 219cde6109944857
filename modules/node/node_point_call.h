// The state of one call of the node's point function: the request, the
// generating pipe's surface line, what each partner gave and the result
// chosen so far. The steps of the point function (the partner test, the
// mitered header's rules, the hole points) work on it.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "geometry/cut_point.h"
#include "modules/node/node_geometry.h"

class CutPath;
class JointWindow;
struct NodePartnerEntry;

enum class NodeMode { Hole, EndCut, Miter };

inline constexpr float NODE_NAN = std::numeric_limits<float>::quiet_NaN();

inline bool node_missing(float t)
{
    return std::isnan(t);
}

// The no-point record: NaN coordinates, param CUTPOINT_NONE.
CutPoint node_no_point();

// One value per partner. The point function runs for every point of every
// line, so the usual counts are held in place rather than allocated per call,
// and only the slots a call uses are written (never the whole reserve).
template <class T>
class NodeSlots {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    NodeSlots() = default;
    NodeSlots(const NodeSlots& other) { *this = other; }
    NodeSlots& operator=(const NodeSlots& other)
    {
        if (this != &other) {
            assign(other.n_, T{});
            for (size_t i = 0; i < n_; ++i)
                data_[i] = other.data_[i];
        }
        return *this;
    }
    void assign(size_t n, const T& value)
    {
        n_ = n;
        if (n > kInPlace) {
            heap_.assign(n, value);
            data_ = heap_.data();
        } else {
            data_ = std::uninitialized_fill_n(inPlace(), n, value) - n;
        }
    }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

private:
    static constexpr size_t kInPlace = 72;
    T* inPlace() { return reinterpret_cast<T*>(reserve_); }
    alignas(T) unsigned char reserve_[kInPlace * sizeof(T)];
    std::vector<T> heap_;
    T* data_ = reinterpret_cast<T*>(reserve_);
    size_t n_ = 0;
};

// What a call takes from its request before the angle: the same at every
// point of one sweep.
struct NodeRequest {
    JointWindow* joint = nullptr;
    NodeGeometry g;
    NodeMode mode = NodeMode::EndCut;
    int c = 0, e = 0, G = 0, N = 0;
    float r1 = 0.0f, r2 = 0.0f;
    unsigned flags = 0;
    bool quiet = false, quadrant = false;
    float S = 0.0f, tol = 0.0f, Rown = 0.0f, R0 = 0.0f;
    const CutPoint* const* reach = nullptr;  // node_reach_row, or none
};

struct NodeCall : NodeRequest {
    // The sweep plan's entries of partners 0 .. G - 1, or null.
    const NodePartnerEntry* plan = nullptr;
    float a = 0.0f;
    float sinA = 0.0f, cosA = 1.0f;  // of a, as the line's point was made
    CutPoint A, B;  // the surface line, joint frame, |B - A| = 1

    // Per partner.
    NodeSlots<char> nearParallel, miterHit, miterClip;
    bool ownMissed = false;    // the own component c's line missed it (a hole)
    bool skipSecond = false;   // the second header piece is passed over
    // Some partner's nearParallel set; until then the slots are not
    // written (all read as clear).
    bool anyNearParallel = false;
    NodeSlots<float> miterFar;
    NodeSlots<CutPoint> stash;
    // Whether the own component c was met, and its far crossing: of the
    // partners' hits only c's is read (by a hole's count).
    bool ownHit = false;
    float ownFar = 0.0f;

    // Result.
    int best = -2;
    float bestT = 0.0f;
    CutPoint bestPoint;
    int miterIndex = -1;
    bool hasSaved = false;
    CutPoint saved;
    CutPoint ownPoint;
    float closeT = NODE_NAN, closeD = NODE_NAN, closeT0 = NODE_NAN;
    int code = 0;

    // The partner under test.
    struct Partner {
        int q = 0;
        CutPoint A, B;  // the line in q's frame (left zero when q is out of reach)
        float Rq = 0.0f;
        bool out = true;
        float d = 0.0f, k = 0.0f;  // d: distance from q's axis, once dKnown
        bool dKnown = false;
        bool P = false, X = false;
        float tn = NODE_NAN, tf = NODE_NAN;
        bool met = false;
        bool continued = false;  // the continuation rule gave the parameters
        bool endCall = false;    // the call ends with no point
        const NodeOwnFrame* frame = nullptr;  // q's, when a sweep's plan holds it

        // As a fresh record of partner q: every field above, one by one
        // (building a new record clears it with a slow block store, once
        // per partner of every point).
        void reset(int partner)
        {
            q = partner;
            A = B = CutPoint{};
            Rq = 0.0f;
            out = true;
            d = k = 0.0f;
            dKnown = false;
            P = X = false;
            tn = tf = NODE_NAN;
            met = continued = endCall = false;
            frame = nullptr;
        }
    };
    bool lastP = false;  // P of the last partner examined
    int lastQ = -1;

    // Partner q's hit and far crossing (only c's are kept), and q's hit undone.
    void setHit(int q, float tf)
    {
        if (q == c) {
            ownHit = true;
            ownFar = tf;
        }
    }
    void clearHit(int q)
    {
        if (q == c) {
            ownHit = false;
            ownFar = 0.0f;
        }
    }

    void markNearParallel(int q)
    {
        if (!anyNearParallel) {
            nearParallel.assign(static_cast<size_t>(N), 0);
            anyNearParallel = true;
        }
        nearParallel[static_cast<size_t>(q)] = 1;
    }

    bool isHeaderPiece(int q) const { return g.mitered && q <= 1; }
    bool isBranch(int q) const { return g.mitered ? q >= 2 : q >= 1; }
    CutPoint at(float t) const;  // A + t (B - A)
};

// The partners' reach, kept beside the branch table in workPaths[PS_DISP][2]:
// one point per ordered pair of components (generating, partner).
// node_fill_reach works it out from the filled table; node_reach gives it
// when it matches the geometry (an emptied one rules out no partner).
CutPath* node_reach_path(JointWindow* joint);
void node_fill_reach(JointWindow* joint);
const CutPath* node_reach(JointWindow* joint, const NodeGeometry& g);
// The pairs of the call's generating component G with each partner, or null
// when no partner may be ruled out (no reach, or a line radius or tolerance
// below zero).
const CutPoint* const* node_reach_row(JointWindow* joint, const NodeCall& call);
// True only when the partner test of q (radius Rq) would surely find the
// call's line far from q's axis and not along it, so that it misses q.
bool node_out_of_reach(const NodeCall& call, int q, float Rq);
// node_out_of_reach of one partner worked out up to the line's angle: the
// same for every point of a sweep, so that each point asks only out().
struct NodeReachCheck {
    bool usable = false;  // false: the partner is never ruled out
    double x = 0.0, param = 0.0, radius = 0.0;  // of the pair
    double r = 0.0;                             // the line's radius
    double margin = 0.0, limit = 0.0;
    // The line made with sinA, cosA passes q's axis at |x + r (sinA param +
    // cosA radius)|: out when that is beyond the limit by the margin.
    bool out(float sinA, float cosA) const
    {
        if (!usable)
            return false;
        const double gap = std::fabs(x + r * (double(sinA) * param + double(cosA) * radius));
        return gap - margin >= limit;
    }
};
NodeReachCheck node_reach_check(const NodeCall& call, int q, float Rq);

// The steps of the partner loop.
// Into q's frame, radius, classification and cylinder parameters; p.met
// tells whether q was met.
void node_partner_test(NodeCall& call, NodeCall::Partner& p);
// The test past its radius and reach: p.Rq and p.out set as it sets them,
// q not out of reach.
void node_partner_test_within(NodeCall& call, NodeCall::Partner& p);
// Judges the candidate tf of a met (or passed on) partner; accepted hits set
// best, bestT and bestPoint.
void node_partner_accept(NodeCall& call, NodeCall::Partner& p);

// The mitered header.
void node_miter_point(NodeCall& call, CutPoint* out);
// The continuation of a header piece by an aligned coaxial branch: true
// when it classified the line (parameters set, or a miss; p.endCall ends
// the call with no point); false when the ordinary test is to run.
bool node_miter_continuation(NodeCall& call, NodeCall::Partner& p);
void node_miter_accept(NodeCall& call, NodeCall::Partner& p);
void node_miter_face(NodeCall& call, NodeCall::Partner& p);
void node_miter_retries(NodeCall& call);

// Hole points.
void node_hole_miss(NodeCall& call, NodeCall::Partner& p);
void node_hole_finish(NodeCall& call);
