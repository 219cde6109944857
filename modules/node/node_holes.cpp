// The holes later pipes cut into a component: both lines of each hole end
// swept, the hole kept or dropped from what the point function counted,
// the interference warnings of the aligned construction, and the kept holes
// closed with their quadrant points.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_hole_counts.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_sweep.h"

namespace {

// Sweeps, judges and closes the holes that later pipes cut into one component. node_genholelines
// takes the hole ends in turn: it drops a partner whose axis is too far away, sweeps the outside
// line and, where the cut rows call for it, the inside line, then decides from the two counters
// whether the hole stands. The counters are joint parameters, so each sweep must start from a
// reset and be read before the next. A kept hole is closed and gets its quadrant points; a dropped
// one has both lines cleared.
constexpr int ROW_PERPCUT = 8;
constexpr int ROW_BEVELCUT = 7;

// What a sweep left in the two hidden counters.
struct Counts {
    int holes = 0;
    int misses = 0;
};

Counts readAndReset(JointWindow* joint)
{
    Counts c{joint->getI("holevalid"), joint->getI("EndMissesMitered")};
    // Counting starts at 1 because node_count_hole leaves a 0 alone, so the value read is one more
    // than the points counted: 4 means three points.
    joint->paramI("holevalid", 1, 0);
    joint->paramI("EndMissesMitered", 0, 0);
    return c;
}

// One sweep of a hole line, its points counting into the two counters,
// and what they then hold (both reset).
Counts sweepCounted(JointWindow* joint, int* result, int set, int c, int k, int kind, float r1, float r2,
                    int steps, unsigned f)
{
    {
        // The block must end before readAndReset: the destructor writes the totals back to the
        // parameters, which until then hold the values from before the sweep.
        const NodeHoleCounts counts(joint);
        *result |= node_sweep(joint, set, c, k, kind, r1, r2, steps, f);
    }
    return readAndReset(joint);
}

// Whether the axes of components a and b pass so far apart that no surface
// line of either can reach the other's cylinder.
bool apart(const NodeGeometry& g, int a, int b, float Ra, float Rb)
{
    CutPoint a0, a1, b0, b1;
    // Each axis is given by its points at z 0 and z 1 of the own frame. Radii 2 and 1 count as
    // apart only beyond 3.03, so pipes that barely miss are still swept.
    a1.z = b1.z = 1.0f;
    node_to_joint(g, a, &a0);
    node_to_joint(g, a, &a1);
    node_to_joint(g, b, &b0);
    node_to_joint(g, b, &b1);
    return line_line_closest(nullptr, nullptr, a0, a1, b0, b1) > 1.01f * (Ra + Rb);
}

std::string interference(const std::string& pierced, const std::string& partner, const char* tail)
{
    std::string text = "Possible interference on ";
    text += pierced;
    text += " caused by end of ";
    text += partner;
    text += tail;
    return text;
}

}  // namespace

// Inside-line points within the parameter spans where the outside line
// lies on the own surface take the own surface's tag.
void node_retag_inside(const CutPath* outside, CutPath* inside, int own)
{
    std::vector<std::pair<float, float>> spans;
    bool open = false;
    float from = 0.0f;
    const int n = outside->count();
    for (int i = 0; i < n; ++i) {
        const CutPoint& p = *outside->points[static_cast<size_t>(i)];
        const bool last = i == n - 1;
        const bool mine = (p.tag & 0xFF) == own;
        // A span runs on to the first point off the own surface: points at 0.1 and 0.2 on it and
        // 0.3 off it give 0.1 to 0.3. A run still open at the last point ends there.
        if (open && (!mine || last)) {
            spans.emplace_back(from, p.param);
            open = false;
        } else if (!open && mine && !last) {
            from = p.param;
            open = true;
        }
    }
    for (CutPoint* p : inside->points)
        for (const auto& [lo, hi] : spans)
            if (p->param >= lo && p->param <= hi)
                p->tag = own;
}

void node_close_hole_line(CutPath* line)
{
    if (line->count() < 3)
        return;
    const CutPoint first = *line->points.front();
    const CutPoint& last = *line->points.back();
    const float dx = first.x - last.x, dy = first.y - last.y, dz = first.z - last.z;
    // Ends that already meet within 0.0001 are left alone, so that the line gets no doubled point.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > 0.0001f)
        line->push(&first);
}

int node_genholelines(JointWindow* joint, int c, int set, int count)
{
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (!g.valid)
        return 0;
    const int N = g.components;
    const int steps = node_sweep_steps(joint, g, c, count);
    if (!node_asks_template(joint, c)) {
        node_clear_cut_lines(joint, set, c, N);
        joint->markvalid(set, CV_CUTPATHS, c);
        return 0;
    }
    const unsigned f = set == PS_DISP ? NODE_DISPLAY_SET : 0u;
    const int E = node_cutcount(joint, N, c);
    const ShapeParams* ownShape = joint->shape(c);
    const float Ro = ownShape ? ownShape->radius1 : 0.0f, to = ownShape ? ownShape->thickness : 0.0f;
    const int k0 = (!g.mitered && c == 0) ? 0 : 1;
    // Pairs hole ends with partners: c 2 meets component 3 at end 1, the plain header meets
    // component 1 at end 0. The first header piece starts at 2, since component 1 is the other
    // piece and cuts no hole into it.
    const int p0 = (g.mitered && c == 0) ? 2 : c + 1;
    const bool aligned = g.aligned();
    const int jointCount = g.components - (g.mitered ? 1 : 0);
    const std::string ownName = node_component_name(g.mitered, jointCount, c);
    int result = 0;
    for (int k = k0; k < E; ++k) {
        const int p = p0 + (k - k0);
        joint->paramI("holevalid", 1, 0);
        joint->paramI("EndMissesMitered", NODE_MISS_NONE, 0);
        if (joint->messages.find(p, -1, 1))
            continue;
        joint->paramI("EndMissesMitered", 0, 0);
        const ShapeParams* partner = joint->shape(p);
        const float Rp = partner ? partner->radius1 : 0.0f, tp = partner ? partner->thickness : 0.0f;
        CutPath* outside = joint->paths.cutLine(set, c, k, 0);
        CutPath* inside = joint->paths.cutLine(set, c, k, 1);
        if (apart(g, c, p, Ro, Rp)) {
            // Every line would miss c: the hole fails as its sweeps would.
            joint->addMessage(((k + 1) << 8) | (c + 1), "");
            outside->clear();
            inside->clear();
            joint->paramI("holevalid", 1, 0);
            joint->paramI("EndMissesMitered", 0, 0);
            continue;
        }

        Counts first, second;
        bool insideLine = false;
        if (aligned) {
            first = sweepCounted(joint, &result, set, c, k, 0, Ro, Rp, steps, f);
            insideLine = !(g.primary == ROW_PERPCUT && g.secondary == ROW_PERPCUT);
        } else {
            joint->paramI("EndMissesMitered", 0, 0);
            joint->paramI("holevalid", 1, 0);
            // Here the outside line is swept with the partner's inside radius, where the aligned
            // construction takes its outside radius.
            first = sweepCounted(joint, &result, set, c, k, 0, Ro, Rp - tp, steps, f);
            first.misses &= ~NODE_MISS_NARROW;  // counted for the aligned construction only
            insideLine = g.primary != ROW_PERPCUT;
        }
        // Without an inside line H2 is one less than H1, so the outside line alone decides: H1 3
        // gives H2 2 and passes the count test, H1 2 gives 1 and fails.
        int H2 = first.holes - 1, N1 = 0, N3 = 0;
        if (insideLine) {
            second = sweepCounted(joint, &result, set, c, k, 1, Ro - to, Rp - tp, steps, f);
            H2 = second.holes;
            N1 = second.misses & NODE_MISS_NONE;
            N3 = aligned ? second.misses & NODE_MISS_NARROW : 0;
        } else {
            inside->clear();
        }
        const int H1 = first.holes;
        const int M1 = first.misses & NODE_MISS_NONE, M2 = first.misses & NODE_MISS_RESULT;
        const int M3 = first.misses & NODE_MISS_NARROW;

        // The inside line counted nothing while the outside line counted three points or more, so
        // the own-surface tags are carried over by param.
        if (aligned && H2 == 1 && H1 >= 4 && M2)
            node_retag_inside(outside, inside, c + 1);

        // With both lines swept, the count fails a hole only when the inside counted nothing and
        // the outside at most two points: H1 3 with H2 1 fails, H1 4 with H2 1 does not.
        bool failed = (aligned && H2 == 1) ? H1 <= 3 : (H2 <= 1 && H1 <= 3);
        if (!failed)
            failed = outside->count() <= 3 || (insideLine && inside->count() <= 3);
        bool drop = failed;
        const int marker = (c + 1) << 16;
        const std::string partnerName = node_component_name(g.mitered, jointCount, p);
        if (failed) {
            joint->addMessage(((k + 1) << 8) | (c + 1), "");
        } else if ((M1 && H1 > 1) || (N1 && H2 > 1)) {
            // Some points counted on the own surface while others had no result, so the outline is
            // incomplete. The hole goes in either construction, but only the aligned one warns.
            drop = true;
            if (aligned) {
                joint->addMessage(marker, "-RenderColor");
                result |= marker;
                joint->addMessage(static_cast<int>(ML_WARNING_ALL),
                                  interference(ownName, partnerName,
                                               ". Both ID and OD intersections must occure with Aligned joint "
                                               "construction.")
                                      .c_str());
            }
        } else if (aligned && ((M3 && H1 > 1) || (g.secondary == ROW_BEVELCUT && N3 && H2 > 1))) {
            // This case only warns: drop stays false here, so the hole can still be kept.
            joint->addMessage(marker, "-RenderColor");
            result |= marker;
            joint->addMessage(static_cast<int>(ML_WARNING_ALL),
                              interference(ownName, partnerName,
                                           ". Overflowing the side of a pipe is not allowed with Aligned joint "
                                           "construction.")
                                  .c_str());
        }
        if (!drop && joint->messages.find(c, k, 5))
            drop = true;
        const bool holeCut = node_path_mode(g.mitered, c, k) == PM_HOLECUT;
        if (!drop) {
            if (holeCut) {
                node_close_hole_line(outside);
                node_close_hole_line(inside);
            }
            joint->paths.computeQuadrants(Ro, Rp, c, k, 0.0f, f | NODE_QUIET);
            continue;
        }
        // Must come before the lines are cleared, as it reads the outside line's point count.
        if (holeCut && H1 > 3 && aligned && outside->count() >= 4) {
            joint->addMessage(marker, "-RenderColor");
            joint->addMessage(marker,
                              "Interference could occur since a hole could not be created while joint contruction "
                              "is of type Aligned.");
        }
        outside->clear();
        inside->clear();
    }
    // Set only now because the flag covers the component's holes as well as its end cut;
    // node_gencutlines leaves it unset after a sweep.
    joint->markvalid(set, CV_CUTPATHS, c);
    return result;
}
