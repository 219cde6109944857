// The first steps of the hole merge: a hole that lies wholly where the
// component's own end cut took the pipe away is refused, hole lines are cut
// back to half a turn behind the end cut, and the long gaps of holes of the
// aligned construction are filled.
#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_merge.h"

namespace {

constexpr int ROW_BEVELCUT = 7;

// Whether more than limit points of the line (from index 1) lie beyond the
// end line at their angle: the count stops as soon as it is over.
bool beyondMoreThan(const CutPath* line, const CutPath* end, int limit)
{
    int n = 0;
    // Index 0 is skipped because a closed line repeats it at the end, which would count it twice.
    // A point exactly on the end line does not count.
    for (int i = 1; i < line->count(); ++i) {
        const CutPoint& p = *line->points[static_cast<size_t>(i)];
        CutPoint at;
        end->pointAtAngle(&at, p.angle);
        n += p.x > at.x;
        if (n > limit)
            return true;
    }
    return false;
}

void trim(CutPath* line, float xlim, bool raiseEnds)
{
    // Lifting the first and last point to xlim keeps the cut below from dropping them for their x,
    // so the line stays joined at its ends: with xlim = -5, ends at -7 move to -5.
    if (raiseEnds && line->count() > 0) {
        for (CutPoint* p : {line->points.front(), line->points.back()})
            p->x = std::max(p->x, xlim);
    }
    std::vector<CutPoint*> kept;
    for (CutPoint* p : line->points) {
        bool drop = p->x < xlim;
        // Compared with the last point kept, not the last one read. Both tests must hold: two
        // points at one place whose angles differ by a turn are both kept.
        if (!drop && !kept.empty()) {
            const CutPoint& q = *kept.back();
            const float dx = p->x - q.x, dy = p->y - q.y, dz = p->z - q.z;
            drop = std::sqrt(dx * dx + dy * dy + dz * dz) < 0.0001f && std::fabs(p->angle - q.angle) < 0.001f;
        }
        if (drop)
            delete p;
        else
            kept.push_back(p);
    }
    line->points = std::move(kept);
    line->cachedLength = -1.0f;
}

void fill(CutPath* line, const ShapeParams& shape, float R)
{
    if (line->count() < 2)
        return;
    float mean = 0.0f, sum = 0.0f;
    int n = 0;
    // Each point is brought to the turn nearest the mean so far, so a line over the seam gets a
    // mean within itself. With R = 1, y = 3.1 and -3.1 are averaged as 3.1 and 3.18, giving about
    // 3.14 instead of 0.
    for (const CutPoint* p : line->points) {
        CutPoint w = *p;
        seam_near_angle(shape, &w, n ? mean / R : w.angle);
        sum += w.y;
        ++n;
        mean = sum / static_cast<float>(n);
    }
    const float meanAngle = mean / R;
    const float jump = std::fabs(2.0f * NODE_PI * R / 10.0f);
    for (int j = 0; j + 1 < line->count(); ++j) {
        CutPoint a = *line->points[static_cast<size_t>(j)], b = *line->points[static_cast<size_t>(j) + 1];
        seam_near_angle(shape, &a, meanAngle);
        seam_near_angle(shape, &b, meanAngle);
        if (!(std::fabs(b.y - a.y) > jump))
            continue;
        // Every point goes in at j + 1 and pushes the earlier ones on, so counting down from 11
        // leaves them in rising t, in twelve equal steps.
        for (int i = 11; i >= 1; --i) {
            const float t = static_cast<float>(i) / 12.0f;
            CutPoint m = a;
            m.x = a.x + t * (b.x - a.x);
            m.y = a.y + t * (b.y - a.y);
            m.z = a.z + t * (b.z - a.z);
            m.param = a.param + t * (b.param - a.param);
            m.radius = a.radius + t * (b.radius - a.radius);
            m.angle = m.y / R;
            m.tag = a.tag;
            line->insertAt(j + 1, &m);
        }
        // A gap of at most one turn gives steps of at most a twelfth of a turn, below the tenth
        // used for jump, so no inserted step is split again; the loop still reaches the segment
        // after b.
        j += 8;  // on into the points just inserted, whose steps are short
    }
}

}  // namespace

std::vector<CutPath*> node_bevel_lines(JointWindow* joint, const NodeGeometry& g, int c, int set, int k)
{
    // The result holds one or two lines, so callers read lines[0] without a check. The pointers
    // refer to the joint's own paths: clearing or trimming through them changes the templates.
    const int mode = node_path_mode(g.mitered, c, k);
    const int keyword = mode == PM_HOLECUT ? g.primary : g.secondary;
    if (keyword == ROW_BEVELCUT)
        return {joint->paths.templatePath(set, c, k, 0), joint->paths.templatePath(set, c, k, 1)};
    return {joint->paths.templatePath(set, c, k, 2)};
}

void node_merge_refuse_and_trim(JointWindow* joint, const NodeGeometry& g, int c, int set)
{
    if ((!g.mitered && c == 0) || joint->messages.find(c, -1, 1))
        return;
    const int E = node_cutcount(joint, g.components, c);
    const bool bevel = g.secondary == ROW_BEVELCUT;
    const CutPath* A = joint->paths.templatePath(set, c, 0, bevel ? 0 : 2);
    const CutPath* B = joint->paths.templatePath(set, c, 0, bevel ? 1 : 2);
    for (int k = 1; k < E; ++k) {
        if (joint->messages.find(c, k, 5))
            continue;
        std::vector<CutPath*> lines = node_bevel_lines(joint, g, c, set, k);
        const CutPath* L1 = lines[0];
        // One point beyond A is enough for the first line. The second, present for "bevelcut"
        // only, needs more than a seventh of its points beyond B: with 70 points, at least 11. A
        // line with fewer than 2 points does not pass.
        bool accepted = L1->count() >= 2 && beyondMoreThan(L1, A, 0);
        if (!accepted && lines.size() > 1) {
            const CutPath* L2 = lines[1];
            accepted = L2->count() >= 2 && beyondMoreThan(L2, B, L2->count() / 7);
        }
        if (!accepted) {
            joint->addMessage(((k + 1) << 8) | (c + 1), "");
            for (CutPath* line : lines)
                line->clear();
        }
    }
    float lowest = 1e30f;
    for (const CutPath* line : {A, B})
        for (const CutPoint* p : line->points)
            lowest = std::min(lowest, p->x);
    // With the lowest end-cut point at 2 and a circumference of 20, hole points below -8 go.
    const float xlim = lowest - B->circumference / 2.0f;
    for (int k = 1; k < E; ++k) {
        if (joint->messages.find(c, k, 5))
            continue;
        std::vector<CutPath*> lines = node_bevel_lines(joint, g, c, set, k);
        if (lines[0]->kind != PM_HOLECUT)
            continue;
        trim(lines[0], xlim, lines[0]->count() >= 3);
        if (lines.size() > 1 && lines[1]->count() >= 3)
            trim(lines[1], xlim, true);
        for (int i = 0; i < QUADRANT_POINTS; ++i) {
            CutPoint q;
            joint->paths.flatQuadrant(&q, c, k, i, nullptr);
            // Quadrant points sit in numbered slots, so they are marked missing rather than
            // removed, in the flat and the 3D set alike.
            if (q.x < xlim) {
                CutPoint missing;
                missing.param = CUTPOINT_NONE;
                joint->paths.setFlatQuadrant(&missing, c, k, i);
                joint->paths.set3DQuadrant(&missing, c, k, i);
            }
        }
    }
}

void node_merge_fill_gaps(JointWindow* joint, const NodeGeometry& g, int c, int set)
{
    const int E = node_cutcount(joint, g.components, c);
    const ShapeParams* shape = joint->shape(c);
    if (!g.aligned() || E < 1 || !shape)
        return;
    const float R = shape->radius1;
    // Starts at 0 because a plain header's first end is a hole; the kind test below leaves out end
    // cuts.
    for (int k = 0; k < E; ++k) {
        if (joint->messages.find(c, k, 5))
            continue;
        std::vector<CutPath*> lines = node_bevel_lines(joint, g, c, set, k);
        if (lines[0]->count() < 1 || lines[0]->kind != PM_HOLECUT)
            continue;
        for (CutPath* line : lines)
            fill(line, *shape, R);
    }
}
