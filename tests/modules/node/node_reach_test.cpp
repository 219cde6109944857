// The partners' reach: the partners the point function skips for a line are
// those it does not come near (checked against the pipes' axes and the line
// worked out here in double precision), and skipping them, at a single point
// or from a sweep's plan, changes no point, line, template or message.
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node.h"
#include "modules/node/node_endcut_reach.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_partner_plan.h"
#include "modules/node/node_point_call.h"
#include "node_geometry_fixture.h"

namespace {

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec unit(const Vec& a)
{
    const double n = std::sqrt(dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}

// Branches of alternating sizes around and along the header, as a large
// node sets them out; offset moves every other one off the header's axis,
// scale stretches the displacements.
std::vector<NodePipeSetup> spread(int pipes, double offset = 0.0, double scale = 1.0)
{
    std::vector<NodePipeSetup> v{{8, 0.5}};
    for (int i = 1; i < pipes; ++i)
        v.push_back({1.0 + 0.05 * (i % 7), 0.1, 30.0 + (i * 37) % 120, scale * (-6.0 + 12.0 * i / pipes),
                     (i % 2) * offset, double((i * 73) % 360)});
    return v;
}

// Pairs at the edge: a branch beside another at a distance just over and
// just under what their radii reach, and a pair a few degrees from parallel.
std::vector<NodePipeSetup> edges()
{
    return {{8, 0.5},
            {2, 0.2, 90, -4},
            {2, 0.2, 80, -1.95, 0, 180},
            {2, 0.2, 100, -6.06, 0, 180},
            {1.5, 0.2, 60, 3, 0.5, 90},
            {1.5, 0.2, 62, 3.2, 0.5, 95},
            {1.2, 0.1, 120, 5.5, -1, 270}};
}

// Branches of several sizes crossing the header near one place at
// different angles and turns, so that they cut into each other as a node of
// overlapping branches does.
std::vector<NodePipeSetup> overlapping(int pipes)
{
    std::vector<NodePipeSetup> v{{8, 0.5}};
    for (int i = 1; i < pipes; ++i)
        v.push_back({1.6 + 0.3 * (i % 4), 0.15, 55.0 + (i * 23) % 70, 0.4 * (i % 3) - 0.4, 0.0, double((i * 47) % 90)});
    return v;
}

struct Layout {
    const char* name;
    int variant;
    std::vector<NodePipeSetup> pipes;
    const char* through;
};

class NodeReachTest : public NodeGeometryTest {
protected:
    // The layout's node, made and recomputed.
    void open(const Layout& l)
    {
        makeNode(l.variant, l.pipes, 140.0);
        set("ThroughSurface", l.through);
        refresh();
    }
    // The print set from scratch: every cut line, template and quadrant
    // point bit for bit, then every message and the flags.
    std::string printSet()
    {
        joint->invalidate(PS_PRINT, CV_ALL, -1, 1);
        joint->messages.clear();
        joint->pathsFor(-1, PS_PRINT);
        std::string out;
        auto bytes = [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
        for (const PathSet::LineGrid* grid : {&joint->paths.cutLines[PS_PRINT], &joint->paths.templatePaths[PS_PRINT]})
            for (const auto& ends : *grid)
                for (const auto& kinds : ends)
                    for (const CutPath* line : kinds) {
                        out += '|';
                        for (const CutPoint* p : line->points)
                            bytes(p, sizeof *p);
                    }
        for (const auto& ends : joint->paths.quadrants3D)
            for (const auto& points : ends)
                bytes(points.data(), points.size() * sizeof(CutPoint));
        for (const Message& m : joint->messages.messages)
            out += std::to_string(m.code) + ' ' + m.text + '\n';
        out += std::to_string(joint->messages.errorFlag) + ' ' + std::to_string(joint->messages.warningFlag);
        return out;
    }

    // One point request from the counters' starting values: the point, the
    // answer, the counters and the messages it left.
    std::string pointOf(int c, int e, float r1, float r2, float a, unsigned flags)
    {
        joint->messages.clear();
        joint->paramI("holevalid", 1, 0);
        joint->paramI("EndMissesMitered", 0, 0);
        CutPoint p;
        const int code = node_dopoint(joint.get(), &p, r1, r2, a, c, e, flags);
        std::string out(reinterpret_cast<const char*>(&p), sizeof p);
        out += ' ' + std::to_string(code) + ' ' + std::to_string(joint->getI("holevalid")) + ' ' +
               std::to_string(joint->getI("EndMissesMitered"));
        for (const Message& m : joint->messages.messages)
            out += std::to_string(m.code) + m.text;
        return out;
    }

    // Branch c's surface point at radius r, angle a and axial 0, in the
    // joint frame, from the parameters.
    Vec surfacePoint(int c, double r, double a) const
    {
        constexpr double DEG = 3.141592653589793 / 180.0;
        const NodePipeSetup& p = layout[static_cast<size_t>(c)];
        const double t = -p.angle * DEG, rho = -p.rotation * DEG;
        const Vec v{r * std::sin(a), r * std::cos(a), 0.0};
        // About x by the branch angle, moved, then about z by the rotation.
        const Vec w{v[0] + p.offset, v[1] * std::cos(t) - v[2] * std::sin(t),
                    v[1] * std::sin(t) + v[2] * std::cos(t) + p.displacement};
        return {w[0] * std::cos(rho) - w[1] * std::sin(rho), w[0] * std::sin(rho) + w[1] * std::cos(rho), w[2]};
    }

    // A call of generating component G's surface lines of radius r2, as the
    // point function sets it up for a hole in component c.
    NodeCall holeCall(int c, int G, float r1, float r2)
    {
        NodeCall k;
        k.joint = joint.get();
        k.g = node_geometry(joint.get());
        k.mode = NodeMode::Hole;
        k.c = c;
        k.G = G;
        k.N = k.g.components;
        k.r1 = r1;
        k.r2 = r2;
        k.S = r1 + r2;
        k.tol = k.S / 3000.0f;
        k.reach = node_reach_row(joint.get(), k);
        return k;
    }
};

TEST_F(NodeReachTest, OnlyPartnersTheLineDoesNotComeNearAreRuledOut)
{
    for (const auto& pipes : {spread(21), spread(21, 1.5), edges()}) {
        makeNode(0, pipes);
        node_branchtable(joint.get());
        const int N = node_component_count(false, static_cast<int>(pipes.size()));
        int ruledOut = 0, kept = 0;
        for (int G = 1; G < N; ++G)
            for (int q = 0; q < G; ++q)
                for (int i = 0; i < 64; ++i) {
                    const float a = static_cast<float>(i) * 0.1f - 3.2f;
                    const float r2 = static_cast<float>(pipes[static_cast<size_t>(G)].od / 2);
                    NodeCall call = holeCall(0, G, 4.0f, r2);
                    call.sinA = std::sin(a);
                    call.cosA = std::cos(a);
                    const float Rq = call.g.outside(q);
                    if (!node_out_of_reach(call, q, Rq)) {
                        ++kept;
                        continue;
                    }
                    ++ruledOut;
                    ASSERT_NE(q, call.c) << "the pierced component keeps its own test";
                    // The line stays beyond q's radius and the test's tolerance,
                    // and is far from parallel to q.
                    Vec o, d, oq, dq;
                    axis(G, &o, &d);
                    axis(q, &oq, &dq);
                    EXPECT_LT(std::fabs(dot(d, dq)), 0.9988) << G << ' ' << q;
                    const Vec p = surfacePoint(G, r2, a);
                    const Vec n = unit(cross(d, dq));
                    const double gap = std::fabs(dot({p[0] - oq[0], p[1] - oq[1], p[2] - oq[2]}, n));
                    EXPECT_GT(gap, Rq + 20.0 * call.tol) << G << ' ' << q << ' ' << a;
                }
        EXPECT_GT(ruledOut, 0);
        EXPECT_GT(kept, 0);
    }
}

TEST_F(NodeReachTest, AnEmptiedReachRulesOutNothing)
{
    makeNode(0, spread(21));
    node_branchtable(joint.get());
    ASSERT_EQ(node_reach_path(joint.get())->count(), 21 * 21);
    const NodeCall call = holeCall(0, 20, 4.0f, 0.6f);
    EXPECT_TRUE(node_out_of_reach(call, 1, 0.6f));
    node_reach_path(joint.get())->clear();
    EXPECT_FALSE(node_out_of_reach(holeCall(0, 20, 4.0f, 0.6f), 1, 0.6f));
    // A change fills it again with the table.
    node_table(joint.get())->clear();
    node_branchtable(joint.get());
    EXPECT_EQ(node_reach_path(joint.get())->count(), 21 * 21);
}

TEST_F(NodeReachTest, SkippingPartnersOutOfReachChangesNoLineNorPoint)
{
    const Layout layouts[] = {
        {"spread", 0, spread(21), "surface"},
        {"spread off the axis", 0, spread(21, 1.5), "surface"},
        {"spread aligned", 0, spread(14, 0.8), "aligned"},
        {"spread far out", 0, spread(12, 0.0, 300.0), "surface"},
        {"edges", 0, edges(), "surface"},
        {"edges inside the wall", 0, edges(), "insidewall"},
        {"mitered", 1, spread(12), "surface"},
        // Branches placed and sized alike, whose tests stand for each other.
        {"twins", 0, {{8, 0.5}, {2, 0.2, 90, 0}, {2, 0.2, 90, 0}, {1.5, 0.2, 60, 3}, {2, 0.2, 90, 0}, {2, 0.2, 90, 0}},
         "surface"},
        // A branch set far off, whose end-cut lines reach no partner at all.
        {"apart", 0, {{8, 0.5}, {2, 0.2, 90, -4}, {1, 0.1, 90, 30, 40, 90}}, "surface"},
        {"overlapping", 0, overlapping(9), "surface"},
    };
    const unsigned flagSets[] = {0u, NODE_QUIET, NODE_QUADRANT | NODE_QUADRANT_QUIET, NODE_DISPLAY_SET};
    for (const Layout& l : layouts) {
        open(l);
        node_branchtable(joint.get());
        const std::string withReach = printSet();
        const int N = node_component_count(l.variant == 1, static_cast<int>(l.pipes.size()));
        std::vector<std::string> points;
        auto probe = [&] {
            std::vector<std::string> out;
            for (int c = 0; c < N; ++c)
                for (int e = 0; e < N; ++e)
                    for (const unsigned flags : flagSets)
                        for (int i = 0; i < 24; ++i) {
                            const float a = -3.1f + 0.27f * static_cast<float>(i);
                            const float r1 = joint->shape(c)->radius1, r2 = 0.55f + 0.01f * static_cast<float>(i % 5);
                            out.push_back(pointOf(c, e, r1, r2, a, flags));
                        }
            return out;
        };
        const std::vector<std::string> withReachPoints = probe();
        {
            // A sweep's plan holds each partner's reach ready: the same points.
            const NodeSweepPlan plan(joint.get());
            EXPECT_TRUE(withReachPoints == probe()) << l.name;
        }
        node_reach_path(joint.get())->clear();
        const std::string without = printSet();
        ASSERT_EQ(node_reach_path(joint.get())->count(), 0) << l.name;
        EXPECT_TRUE(withReach == without) << l.name;
        EXPECT_TRUE(withReachPoints == probe()) << l.name;
    }
}

// A sweep's plan passes a partner whose crossings cannot lie beyond the
// best so far without its test: no crossing the test finds for any line of
// the sweep may lie beyond the partner's bound.
TEST_F(NodeReachTest, NoCrossingLiesBeyondItsPartnersBound)
{
    const Layout layouts[] = {
        {"spread", 0, spread(21), "surface"},
        {"spread off the axis", 0, spread(21, 1.5), "surface"},
        {"overlapping", 0, overlapping(13), "surface"},
        {"edges", 0, edges(), "surface"},
    };
    for (const Layout& l : layouts) {
        open(l);
        node_branchtable(joint.get());
        const NodeSweepPlan plan(joint.get());
        const int N = node_component_count(false, static_cast<int>(l.pipes.size()));
        int bounded = 0, met = 0, tighter = 0;
        for (int G = 2; G < N; ++G) {
            const float R = static_cast<float>(l.pipes[static_cast<size_t>(G)].od / 2);
            for (const float r2 : {R, R - 0.15f}) {
                // The pierced component (the header) keeps its own test.
                NodeCall call = holeCall(0, G, 4.0f, r2);
                const size_t n = static_cast<size_t>(N);
                call.nearParallel.assign(n, 0);
                const NodePartnerEntry* entries = NodeSweepPlan::entries(call, false);
                ASSERT_NE(entries, nullptr) << l.name;
                for (int i = 0; i < 720; ++i) {
                    call.a = static_cast<float>(i) * 0.00875f - 3.15f;
                    call.sinA = std::sin(call.a);
                    call.cosA = std::cos(call.a);
                    CutPoint A, B;
                    A.x = B.x = r2 * call.sinA;
                    A.y = B.y = r2 * call.cosA;
                    B.z = 1.0f;
                    node_to_joint(call.g, G, &A);
                    node_to_joint(call.g, G, &B);
                    call.A = A;
                    call.B = B;
                    for (int q = 1; q < G; ++q) {
                        const NodePartnerEntry& entry = entries[static_cast<size_t>(q)];
                        if (!std::isfinite(entry.crossingBound))
                            continue;
                        ++bounded;
                        NodeCall::Partner p;
                        p.reset(q);
                        p.Rq = entry.Rq;
                        p.out = true;
                        node_partner_test_within(call, p);
                        EXPECT_FALSE(p.P) << l.name << ' ' << G << ' ' << q;
                        if (!p.met)
                            continue;
                        ++met;
                        ASSERT_LE(p.tf, entry.crossingBound) << l.name << ' ' << G << ' ' << q << ' ' << call.a;
                        // The line's own bound, no looser than the sweep's
                        // somewhere.
                        const double own = entry.boundAt(call.sinA, call.cosA);
                        ASSERT_LE(p.tf, own) << l.name << ' ' << G << ' ' << q << ' ' << call.a;
                        tighter += own < entry.crossingBound - 0.5;
                    }
                }
            }
        }
        EXPECT_GT(bounded, 0) << l.name;
        EXPECT_GT(met, 0) << l.name;
        EXPECT_GT(tighter, 0) << l.name;
    }
}

// A sweep's plan passes runs of partners ruled out at every angle without
// looking at them point by point: each such partner must be out of reach
// at every angle a line of the sweep can take, and every run must end
// before a partner some line may reach.
TEST_F(NodeReachTest, PartnersOfARunAreOutOfReachAtEveryAngle)
{
    const Layout layouts[] = {
        {"spread", 0, spread(21), "surface"},
        {"spread off the axis", 0, spread(21, 1.5), "surface"},
        {"spread far out", 0, spread(12, 0.0, 300.0), "surface"},
        {"edges", 0, edges(), "surface"},
        {"overlapping", 0, overlapping(13), "surface"},
    };
    int always = 0, sometimes = 0;
    for (const Layout& l : layouts) {
        open(l);
        node_branchtable(joint.get());
        const NodeSweepPlan plan(joint.get());
        const int N = node_component_count(false, static_cast<int>(l.pipes.size()));
        for (int G = 2; G < N; ++G) {
            const float R = static_cast<float>(l.pipes[static_cast<size_t>(G)].od / 2);
            for (const float r2 : {R, R - 0.15f, 3.0f * R}) {
                NodeCall call = holeCall(0, G, 4.0f, r2);
                const NodePartnerEntry* entries = NodeSweepPlan::entries(call, false);
                ASSERT_NE(entries, nullptr) << l.name;
                for (int q = 0; q < G; ++q) {
                    const NodePartnerEntry& entry = entries[static_cast<size_t>(q)];
                    ASSERT_GE(entry.runEnd, q) << l.name;
                    ASSERT_LE(entry.runEnd, G) << l.name;
                    if (entry.runEnd > q) {
                        EXPECT_TRUE(entry.alwaysOut || entry.degenerate) << l.name << ' ' << G << ' ' << q;
                    }
                    if (!entry.reach.usable)
                        continue;
                    // Every angle a sweep samples lies on this grid or
                    // between its points: the quadrants exactly, and the
                    // finest refinements around the turn.
                    bool everyAngle = true;
                    for (int i = 0; i <= 23040; ++i) {
                        const float a = static_cast<float>(3.141592653589793 * i / 11520.0 - 3.141592653589793);
                        const bool out = entry.reach.out(std::sin(a), std::cos(a));
                        everyAngle = everyAngle && out;
                        if (entry.alwaysOut) {
                            ASSERT_TRUE(out) << l.name << ' ' << G << ' ' << q << ' ' << a;
                        }
                    }
                    always += entry.alwaysOut;
                    // One out at some angles only is never taken for out at all.
                    sometimes += !everyAngle;
                    if (!everyAngle) {
                        EXPECT_FALSE(entry.alwaysOut) << l.name << ' ' << G << ' ' << q;
                    }
                }
            }
        }
    }
    EXPECT_GT(always, 0);
    EXPECT_GT(sometimes, 0);
}

// A hit on a branch partner clear of its end-cut template's x bounds is
// judged without the template's x at the hit's angle: that x must lie
// within the bounds at every angle, with the template's kept reach and
// without it, and the bounds must be those of the template, not wider.
TEST_F(NodeReachTest, AnEndCutTemplatesXLiesWithinItsBoundsAtEveryAngle)
{
    const Layout layouts[] = {
        {"spread", 0, spread(12, 1.5), "surface"},
        {"overlapping", 0, overlapping(9), "surface"},
        {"edges inside the wall", 0, edges(), "insidewall"},
    };
    int bounded = 0;
    for (const Layout& l : layouts) {
        open(l);
        printSet();
        const int N = node_component_count(false, static_cast<int>(l.pipes.size()));
        for (int c = 1; c < N; ++c)
            for (int kind = 0; kind < 3; ++kind) {
                const CutPath* line = joint->paths.templatePath(PS_PRINT, c, 0, kind);
                float low = 0.0f, high = 0.0f;
                if (!line || line->count() < 3 || !node_endcut_x_bounds(*line, &low, &high))
                    continue;
                ++bounded;
                float seenLow = 0.0f, seenHigh = 0.0f;
                for (const bool kept : {false, true}) {
                    const std::unique_ptr<NodeEndCutReaches> reaches =
                        kept ? std::make_unique<NodeEndCutReaches>(joint.get(), PS_PRINT) : nullptr;
                    for (int i = 0; i <= 20000; ++i) {
                        const float a = static_cast<float>(2.0 * 3.141592653589793 * i / 20000.0 - 3.141592653589793);
                        const float x = node_endcut_x_at_angle(joint.get(), PS_PRINT, c, kind, line, a);
                        ASSERT_GE(x, low) << l.name << ' ' << c << ' ' << kind << ' ' << a;
                        ASSERT_LE(x, high) << l.name << ' ' << c << ' ' << kind << ' ' << a;
                        seenLow = std::fmin(seenLow, x);
                        seenHigh = std::fmax(seenHigh, x);
                    }
                }
                // The template's own extremes, within the rounding margin.
                const float margin = 2e-5f * std::fmax(std::fabs(low), std::fabs(high)) + 1e-6f;
                EXPECT_NEAR(seenLow, low, margin) << l.name << ' ' << c << ' ' << kind;
                EXPECT_NEAR(seenHigh, high, margin) << l.name << ' ' << c << ' ' << kind;
            }
    }
    EXPECT_GT(bounded, 0);
}

}  // namespace
