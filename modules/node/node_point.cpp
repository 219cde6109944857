// The node's point function: one point of an end cut, a hole or the miter
// cut. A straight surface line of the generating pipe is tested against
// every component before it; the farthest acceptable crossing gives the
// end-cut point, the crossing with the pierced component the hole point.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "modules/node/node_partner_plan.h"
#include "modules/node/node_point_call.h"

namespace {

const char* const PARALLEL_WARNING =
    "Some joints could not be constructed with these settings. Check for nearly parallel branches.";

// Kind and generating component of a request; false when the request names
// no component of the joint.
bool decide(NodeCall& call)
{
    const int c = call.c, e = call.e;
    if (e < 0)
        return false;
    if (call.g.mitered && c <= 1) {
        call.mode = e == 0 ? NodeMode::Miter : NodeMode::Hole;
        call.G = e + 1;
    } else if (!call.g.mitered && c == 0) {
        call.mode = NodeMode::Hole;
        call.G = e + 1;
    } else {
        call.mode = e == 0 ? NodeMode::EndCut : NodeMode::Hole;
        call.G = c + e;
    }
    return call.mode == NodeMode::Miter || (call.G > 0 && call.G < call.N && (call.g.mitered ? call.G >= 2 : call.G >= 1));
}

void warnings(NodeCall& call)
{
    if (call.lastP || !call.anyNearParallel)
        return;
    // Where each partner's mark stood when last posted: every point of a
    // line near-parallel to many partners posts all their marks again.
    // Posted again in the same generation of the list, a mark is where it
    // stood, and posting it would change nothing: it is not posted again.
    struct Mark {
        size_t at = 0;
        unsigned long long generation = 0;
    };
    thread_local std::vector<Mark> marks;
    thread_local std::vector<Mark> ownMarks;  // by generating pipe
    thread_local Mark warningMark;
    MessageList& list = call.joint->messages;
    const unsigned long long generation = list.generation();
    const auto post = [&list, generation](Mark& mark, int code, const char* text) {
        if (mark.generation == generation)
            return;
        mark.at = list.add(code, text, mark.at);
        mark.generation = generation;
    };
    bool posted = false;
    for (int q = 0; q < call.G; ++q) {
        const size_t iq = static_cast<size_t>(q);
        if (!call.nearParallel[iq])
            continue;
        const int first = (q + 1) << 16, second = (call.G + 1) << 16;
        call.code |= first | second;
        if (call.quadrant)
            continue;
        if (marks.size() <= iq)
            marks.resize(iq + 1);
        post(marks[iq], first, "-RenderColor");
        // The generating pipe's mark and the warning are the same for every
        // partner, and a message is kept once: a call posts them once.
        // They too are looked for first where they stood when last posted.
        if (!posted) {
            const size_t ig = static_cast<size_t>(call.G);
            if (ownMarks.size() <= ig)
                ownMarks.resize(ig + 1);
            post(ownMarks[ig], second, "-RenderColor");
            post(warningMark, static_cast<int>(ML_WARNING_ALL), PARALLEL_WARNING);
            posted = true;
        }
    }
}

// Whether the partner test of branch q would repeat that of branch t:
// both other than the generating pipe, with the same table records (size,
// place and turns) bit for bit, from which alone the test reads a branch
// partner.
// (The records' sameness is the sweep plan's class, when a plan is live.)
bool twinOf(const NodeCall& call, const NodePartnerEntry* plan, int t, int q)
{
    if (t < 0 || !call.isBranch(q) || !call.isBranch(t) || q == call.c || t == call.c)
        return false;
    if (plan)
        return plan[static_cast<size_t>(q)].twinClass == plan[static_cast<size_t>(t)].twinClass;
    return node_same_records(call.g, q, t);
}

float quietRadius(const NodeCall& call)
{
    return static_cast<float>(call.best) + 0.01f * static_cast<float>(call.miterIndex + 1);
}

int resultTag(const NodeCall& call, int tag)
{
    tag |= (call.best + 1) & 0xFF;
    if (call.miterIndex >= 0)
        tag |= NODE_TAG_MITER;
    return tag;
}

void endCutResult(NodeCall& call, CutPoint* out)
{
    if (call.best >= 0) {
        *out = call.bestPoint;
        out->param = node_grid(call.a);
        out->radius = call.r2;
        out->angle = call.a;
        out->tag = resultTag(call, call.bestPoint.tag);
    } else if (call.hasSaved) {
        *out = call.saved;
        if (out->param != CUTPOINT_NONE) {
            out->param = node_grid(call.a) + 0.00005f;
            out->radius = call.r2;
            out->angle = call.a;
            out->tag = NODE_TAG_FALLBACK;
        }
    } else {
        *out = node_no_point();
    }
    // A quiet call tells its caller which partner gave the point.
    if (call.quiet && out->param != CUTPOINT_NONE)
        out->radius = quietRadius(call);
}

void holeResult(NodeCall& call, CutPoint* out)
{
    *out = call.ownPoint;
    if (out->param == CUTPOINT_NONE)
        return;
    out->param = call.a;
    out->radius = call.quiet ? quietRadius(call) : call.r1;
    out->angle = angle_near(nullptr, out->x, out->y, 0.0f);
    out->tag = resultTag(call, call.ownPoint.tag);
}

}  // namespace

CutPoint node_no_point()
{
    CutPoint p;
    p.x = p.y = p.z = NODE_NAN;
    p.param = CUTPOINT_NONE;
    return p;
}

CutPoint NodeCall::at(float t) const
{
    CutPoint p = A;
    p.x = A.x + t * (B.x - A.x);
    p.y = A.y + t * (B.y - A.y);
    p.z = A.z + t * (B.z - A.z);
    return p;
}

namespace {

// The call's request worked out as a first call of it does: false when the
// call ends at once (no component, or the miter cut, written to out).
bool prepare(NodeCall& call, JointWindow* joint, CutPoint* out, float r1, float r2, float a, int c, int e,
             unsigned flags, bool* inside, const NodePartnerEntry** plan)
{
    call.joint = joint;
    call.a = a;
    call.g = node_geometry(joint);
    call.c = c;
    call.e = e;
    call.N = call.g.components;
    call.r1 = r1;
    call.r2 = r2;
    if (flags & NODE_QUADRANT_QUIET)
        flags |= NODE_QUIET;
    call.flags = flags;
    call.quiet = (flags & NODE_QUIET) != 0;
    call.quadrant = (flags & NODE_QUADRANT) != 0;
    call.S = r1 + r2;
    call.tol = call.S / 3000.0f;
    if (!call.g.has(c) || !decide(call)) {
        *out = node_no_point();
        out->tag = NODE_TAG_NONE;
        return false;
    }
    if (call.mode == NodeMode::Miter) {
        node_miter_point(call, out);
        return false;
    }
    call.Rown = call.g.outside(c);
    const ShapeParams* header = joint->shape(0);
    call.R0 = header ? header->radius1 : 0.0f;
    call.reach = node_reach_row(joint, call);
    // The radius node_partner_test takes of every partner: the inside one
    // for a line within the own wall.
    *inside = call.mode == NodeMode::Hole ? call.Rown > call.r1 * 1.0001f
                                          : call.g.aligned() && call.Rown > call.r2 * 1.0001f;
    *plan = NodeSweepPlan::entries(call, *inside);
    return true;
}

}  // namespace

int node_dopoint(JointWindow* joint, CutPoint* out, float r1, float r2, float a, int c, int e, unsigned flags)
{
    node_branchtable(joint);
    NodeCall call;
    bool inside = false;
    const NodePartnerEntry* plan = nullptr;
    NodeJointFrame frame;
    // Every point of a sweep asks the same request at another angle.
    if (const NodeSweepPlan::Kept* kept = NodeSweepPlan::kept(joint, r1, r2, c, e, flags)) {
        static_cast<NodeRequest&>(call) = kept->request;
        inside = kept->inside;
        plan = kept->entries;
        frame = kept->frame;
    } else {
        if (!prepare(call, joint, out, r1, r2, a, c, e, flags, &inside, &plan))
            return 0;
        frame = node_joint_frame(call.g, call.G);
        NodeSweepPlan::keep(call, inside, plan, r1, r2, c, e, flags);
    }
    call.plan = plan;
    call.a = a;
    call.sinA = std::sin(a);
    call.cosA = std::cos(a);
    CutPoint A, B;
    A.x = B.x = r2 * call.sinA;
    A.y = B.y = r2 * call.cosA;
    B.z = 1.0f;
    frame.apply(&A);
    frame.apply(&B);
    call.A = A;
    call.B = B;
    const size_t n = static_cast<size_t>(call.N);
    if (call.g.mitered) {
        // Only the mitered header's rules use these (each read behind a
        // test of mitered or of a header piece).
        call.miterHit.assign(n, 0);
        call.miterClip.assign(n, 0);
        call.miterFar.assign(n, -1e8f * call.R0);
        call.stash.assign(n, CutPoint{});
    }
    call.bestT = -1e8f * call.R0;
    call.ownPoint = node_no_point();
    const bool hole = call.mode == NodeMode::Hole;
    NodeCall::Partner p;
    struct {
        int q;
        float tn, tf;
    } tested{-1, NODE_NAN, NODE_NAN};  // the last partner test run, as it left p
    // A partner out of reach leaves p as a fresh record of it with its
    // radius; that record is written only when something reads p.
    int unwritten = -1;
    float unwrittenRq = 0.0f;
    const auto writeMiss = [&] {
        if (unwritten < 0)
            return;
        p.reset(unwritten);
        p.Rq = unwrittenRq;
        p.out = !inside;
        unwritten = -1;
    };
    for (int q = 0; q < call.G; ++q) {
        const size_t iq = static_cast<size_t>(q);
        if (plan && plan[iq].runEnd > q) {
            // A run of partners passed over or ruled out at every angle (never
            // a header piece, nor the pierced component): all but the last
            // ruled out leave only traces the last overwrites, and the first
            // branch marks that nothing was accepted.
            const NodePartnerEntry& run = plan[iq];
            if (run.runLast >= 0) {
                if (hole || call.quiet) {
                    if (!hole) {
                        call.saved = node_no_point();
                        call.hasSaved = true;
                    }
                    if (call.best == -2 && run.runFirstBranch >= 0) {
                        unwritten = run.runFirstBranch;
                        unwrittenRq = plan[static_cast<size_t>(unwritten)].Rq;
                        writeMiss();
                        node_partner_accept(call, p);
                    }
                } else if (!call.hasSaved) {
                    call.saved = A;
                    call.hasSaved = true;
                }
                tested = {run.runLast, NODE_NAN, NODE_NAN};
                unwritten = run.runLast;
                unwrittenRq = plan[static_cast<size_t>(run.runLast)].Rq;
                call.lastQ = run.runLast;
                call.lastP = false;
            }
            q = run.runEnd - 1;
            continue;
        }
        if (q == 1 && call.skipSecond)
            continue;
        const bool isDegenerate = plan ? plan[iq].degenerate : node_degenerate(joint, q);
        if (isDegenerate && !(call.mode == NodeMode::EndCut && q == 0))
            continue;
        const float Rq = plan ? plan[iq].Rq : inside ? call.g.inside(q) : call.g.outside(q);
        if (plan ? plan[iq].reach.out(call.sinA, call.cosA) : node_out_of_reach(call, q, Rq)) {
            // What node_partner_test finds for q (a twin of the last partner
            // tested would find the same): a plain miss, never along q, never
            // the pierced component or a header piece.
            tested = {q, NODE_NAN, NODE_NAN};
            unwritten = q;
            unwrittenRq = Rq;
            call.lastQ = q;
            call.lastP = false;
            if (!hole) {
                if (!call.quiet) {
                    if (!call.hasSaved) {
                        call.saved = A;
                        call.hasSaved = true;
                    }
                    continue;
                }
                call.saved = node_no_point();
                call.hasSaved = true;
            }
            call.setHit(q, NODE_NAN);
            if (call.best < 0) {
                writeMiss();
                node_partner_accept(call, p);
            }
            continue;
        }
        if (plan && call.best >= 0 &&
            std::min(plan[iq].crossingBound, plan[iq].boundAt(call.sinA, call.cosA)) < call.bestT &&
            (hole || (!call.quiet && call.hasSaved))) {
            // q's test finds no crossing beyond the best, nor a line along
            // q: met or missed, it leaves only its traces as the last
            // partner examined (a hole's own pierced component, and every
            // header piece, are never passed so).
            tested = {-1, NODE_NAN, NODE_NAN};
            call.lastQ = q;
            call.lastP = false;
            continue;
        }
        if (twinOf(call, plan, tested.q, q)) {
            // The last partner tested is placed and sized as q: its test
            // stands for q's, bit for bit. The record still holds it but for
            // the crossings a miss clears below.
            writeMiss();
            p.q = q;
            p.tn = tested.tn;
            p.tf = tested.tf;
            if (call.anyNearParallel)
                call.nearParallel[iq] = call.nearParallel[static_cast<size_t>(tested.q)];
        } else {
            unwritten = -1;
            p.reset(q);
            // Its radius taken and its reach checked above.
            p.Rq = Rq;
            p.out = !inside;
            if (plan)
                p.frame = &plan[iq].frame;
            node_partner_test_within(call, p);
            tested = {q, p.tn, p.tf};
        }
        call.lastQ = q;
        if (p.endCall) {
            *out = node_no_point();
            out->tag = NODE_TAG_NONE;
            return call.code;
        }
        call.lastP = p.P;
        if (!p.met) {
            if (!hole) {
                if (!call.quiet || p.P) {
                    if (!call.hasSaved) {
                        call.saved = A;
                        call.hasSaved = true;
                    }
                    if (p.P && call.isHeaderPiece(q))
                        node_miter_face(call, p);
                    continue;
                }
                call.saved = node_no_point();
                call.hasSaved = true;
            } else if (q == c) {
                node_hole_miss(call, p);
                continue;
            }
            p.tn = p.tf = NODE_NAN;
        }
        call.setHit(q, p.tf);
        if (hole && q == c && call.ownPoint.param == CUTPOINT_NONE && !node_missing(p.tf))
            call.ownPoint = call.at(p.tf);
        if (p.tf > call.bestT || call.best < 0)
            node_partner_accept(call, p);
        if (call.isHeaderPiece(q))
            node_miter_face(call, p);
    }

    warnings(call);
    if (!hole) {
        if (call.best < 0 && !call.quiet && call.g.mitered && (call.miterHit[0] || call.miterHit[1]))
            node_miter_retries(call);
        endCutResult(call, out);
    } else {
        node_hole_finish(call);
        holeResult(call, out);
    }
    if (out->param == CUTPOINT_NONE) {
        const int beyond = hole ? call.ownPoint.tag & NODE_TAG_BEYOND_MITER : 0;
        *out = node_no_point();
        out->tag = NODE_TAG_NONE | beyond;
    }
    return call.code;
}
