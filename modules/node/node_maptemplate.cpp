// The templates of one end of a node component: both 3D cut lines unrolled
// onto the outside radius, the points of a branch end cut that found no
// partner straightened (or lined up with the other half of a pipe running
// through the header), the quadrant points mapped, and the combined line the
// bevel keyword asks for; and the crossings of two template lines.
#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_sweep.h"

namespace {

// Rows count in the whole NODE_KEYWORDS table, not within a bevel combo's range: "perpcut" is row
// 8 although it is the second bevel keyword. A keyword added above them shifts these numbers.
constexpr int ROW_PERPCUT = 8;
constexpr int ROW_HANDBEVEL = 9;
// Stands for "no point found". Floats this large are 64 apart, so the 999999998.0f in the tests
// below rounds to this same value, and only a real minimum passes their strict less-than.
constexpr float NO_MIN = 1e9f;

float onGridMin(const CutPath* a, const CutPath* b)
{
    float m = NO_MIN;
    for (const CutPath* line : {a, b})
        for (const CutPoint* p : line->points)
            if (node_on_grid(p->param))
                m = std::min(m, p->x);
    return m;
}

// Only x changes. The params stay off the grid, so a later call finds the same points again and
// overwrites what an earlier one set, which lets alignThroughPipe replace the plain straightening.
void setOffGrid(CutPath* a, CutPath* b, float x)
{
    for (CutPath* line : {a, b})
        for (CutPoint* p : line->points)
            if (!node_on_grid(p->param))
                p->x = x;
}

void branchAxis(const NodeGeometry& g, int c, CutPoint* origin, CutPoint* direction)
{
    CutPoint a0, a1;
    a1.z = 1.0f;
    node_to_joint(g, c, &a0);
    node_to_joint(g, c, &a1);
    *origin = a0;
    *direction = vector3(a1.x - a0.x, a1.y - a0.y, a1.z - a0.z);
}

// A later branch of the same size on the axis of an earlier one, pointing
// the other way, is the other half of one pipe through the header: its
// loose points take the position where the earlier half's end cut lies.
void alignThroughPipe(JointWindow* joint, const NodeGeometry& g, int c, int set, CutPath* T0, CutPath* T1)
{
    const int p = g.pipeOf(c);
    const CutPoint& own = g.pipe(p);
    CutPoint A0, a;
    branchAxis(g, c, &A0, &a);
    // Only earlier branches are looked at, because their templates must already be mapped in this
    // set; 0 and 1 are header pieces when mitered. If several match, the last one's position
    // stands.
    for (int q = g.mitered ? 2 : 1; q < c; ++q) {
        const CutPoint& other = g.pipe(g.pipeOf(q));
        if (other.x != own.x || other.y != own.y)
            continue;
        CutPoint B0, b;
        branchAxis(g, q, &B0, &b);
        CutPoint B1 = B0;
        B1.x += b.x;
        B1.y += b.y;
        B1.z += b.z;
        // For unit directions this accepts axes within about 0.27 degrees of exactly opposite.
        if (!(a.x * b.x + a.y * b.y + a.z * b.z < -0.999989f))
            continue;
        if (!(point_line_distance3(B0, B1, A0) < 0.1f * own.y + 0.01f))
            continue;
        const float mq =
            onGridMin(joint->paths.templatePath(set, q, 0, 0), joint->paths.templatePath(set, q, 0, 1));
        if (!(mq < 999999998.0f))
            continue;
        // P is the point of q's axis at its template position mq. As b runs against a, the
        // distance of A0 from the plane through P gives that position on c's axis: with a common
        // origin and mq = 3, the plane lies at x = -3 for c.
        CutPoint P = B0;
        P.x += mq * b.x;
        P.y += mq * b.y;
        P.z += mq * b.z;
        setOffGrid(T0, T1, plane_distance(b, P, A0));
    }
}

// The sweep of a wrap-around end cut starts and ends on the seam, where the
// angle is ambiguous: each seam point goes to the side of the line it
// closes, so that the template spans the circumference once.
void placeSeam(CutPath* line, const ShapeParams* shape)
{
    if (!shape || line->count() < 3)
        return;
    seam_close_ends(*shape, line);
}

CutPoint missingFlat()
{
    CutPoint m;
    m.param = CUTPOINT_NONE;
    m.tag = NODE_TAG_NONE;
    return m;
}

void combine(JointWindow* joint, const NodeGeometry& g, int c, int mode, CutPath* T0, CutPath* T1, CutPath* T2)
{
    // The caller has emptied T2, and keywords without a case here leave it so: for "bevelcut",
    // node_bevel_lines hands out T0 and T1 instead.
    if (mode == PM_HOLECUT) {
        if (g.primary == ROW_PERPCUT) {
            if (T1->count() < 2 || g.surface()) {
                T2->copyFrom(T0);
                return;
            }
            CutPath scratch;
            if (node_crossings(joint, c, &scratch, T0, T1, c) > 0)
                T2->envelope(T0, T1);
            else
                T2->copyFrom(T0);
        } else if (g.primary == ROW_HANDBEVEL) {
            T2->envelopeCrossing(T0, T1);
        }
        return;
    }
    if (g.secondary == ROW_PERPCUT) {
        if (!(g.mitered && c <= 1) && g.primary == ROW_PERPCUT && g.aligned())
            T2->copyFrom(T0);
        else
            T2->mergeFar(T0, T1);
    } else if (g.secondary == ROW_HANDBEVEL) {
        T2->mergeNear(T0, T1);
    }
}

}  // namespace

int node_maptemplate(JointWindow* joint, int c, int set, int k)
{
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (!g.has(c))
        return 0;
    const int jointCount = g.components - (g.mitered ? 1 : 0);
    const int limit = (!g.mitered && c == 0) ? jointCount : node_cutcount(joint, g.components, c);
    if (k < 0 || k >= limit)
        return 0;
    CutPath* T0 = joint->paths.templatePath(set, c, k, 0);
    CutPath* T1 = joint->paths.templatePath(set, c, k, 1);
    CutPath* T2 = joint->paths.templatePath(set, c, k, 2);
    T0->clear();
    T1->clear();
    T2->clear();
    CutPath* C0 = joint->paths.cutLine(set, c, k, 0);
    CutPath* C1 = joint->paths.cutLine(set, c, k, 1);
    const int mode = node_path_mode(g.mitered, c, k);
    if (!node_asks_template(joint, c)) {
        C0->clear();
        C1->clear();
    } else {
        // One radius for both lines puts a given angle at the same y on each, which node_crossings
        // and combine rely on.
        const float r = g.outside(c);
        if (C0->count() > 0)
            C0->mapTo(T0, r, c, k);
        if (C1->count() > 0)
            C1->mapTo(T1, r, c, k);
        T0->reversed = T1->reversed = mode == PM_ENDCUT ? 0 : 1;
        if (mode == PM_ENDCUT) {
            placeSeam(T0, joint->shape(c));
            placeSeam(T1, joint->shape(c));
        }
        if (mode == PM_ENDCUT && !(g.mitered && c <= 1)) {
            // With on-grid points at x = 2.1 and 2.4, the off-grid points of both lines go to 2.1.
            // This has to come before alignThroughPipe, which may override it, and before combine,
            // which builds T2 from these positions.
            const float m = onGridMin(T0, T1);
            if (m < 999999998.0f)
                setOffGrid(T0, T1, m);
            alignThroughPipe(joint, g, c, set, T0, T1);
        }
    }
    joint->paths.mapQuadrants(c, k);
    combine(joint, g, c, mode, T0, T1, T2);
    if (mode == PM_ENDCUT) {
        const CutPoint missing = missingFlat();
        joint->paths.setFlatQuadrant(&missing, c, k, 0);
    }
    return 0;
}

int node_crossings(JointWindow* joint, int c, CutPath* out, const CutPath* A, const CutPath* B, int tag)
{
    // Returns 0 here even if out already holds points; the other returns give out's whole count,
    // including crossings from earlier calls.
    if (A->count() < 2 || B->count() < 2)
        return 0;
    const ShapeParams* shape = joint->shape(c);
    if (!shape)
        return out->count();
    const int na = A->count(), nb = B->count();
    for (int a = 0; a < na - 1; ++a) {
        // Each segment's ends are brought to the same turn, and B's to A's, so that a segment over
        // the seam is not read as one running back round the whole pipe.
        CutPoint P1 = *A->wrapAt(a), P2 = *A->wrapAt(a + 1);
        seam_near_angle(*shape, &P2, P1.angle);
        const float ex = 0.0001f * std::fabs(P2.x - P1.x), ey = 0.0001f * std::fabs(P2.y - P1.y);
        const float x0 = std::min(P1.x, P2.x) - ex, x1 = std::max(P1.x, P2.x) + ex;
        const float y0 = std::min(P1.y, P2.y) - ey, y1 = std::max(P1.y, P2.y) + ey;
        for (int i = 0; i < nb - 1; ++i) {
            CutPoint Q1 = *B->wrapAt(i), Q2 = *B->wrapAt(i + 1);
            seam_near_angle(*shape, &Q1, P1.angle);
            seam_near_angle(*shape, &Q2, Q1.angle);
            if ((Q1.x > x1 && Q2.x > x1) || (Q1.x < x0 && Q2.x < x0) || (Q1.y > y1 && Q2.y > y1) ||
                (Q1.y < y0 && Q2.y < y0))
                continue;
            float t = 0.0f, u = 0.0f, X = 0.0f, Y = 0.0f;
            if (seg_intersect_tu2(&t, &u, &X, &Y, P1.x, P1.y, P2.x, P2.y, Q1.x, Q1.y, Q2.x, Q2.y) == -2.0f)
                continue;
            // The small overshoot keeps a crossing that falls right on a vertex from slipping
            // between two segments. The same crossing may then turn up for neighbouring segments
            // too, which the search below sorts out.
            if (!(t > -0.00001f && t < 1.00001f && u > -0.00001f && u < 1.00001f))
                continue;
            // Position along A as segment index plus fraction. The last point counts as the first:
            // with na = 5, a = 3 and t = 1 give 4, which becomes 0.
            float ta = static_cast<float>(a) + t;
            if (ta >= static_cast<float>(na - 1))
                ta -= static_cast<float>(na - 1);
            float ub = static_cast<float>(i) + u;
            if (ub >= static_cast<float>(nb - 1))
                ub -= static_cast<float>(nb - 1);
            const bool nearEnd = std::fabs(t) < 0.0002f || std::fabs(t - 1.0f) < 0.0002f ||
                                 std::fabs(u) < 0.0002f || std::fabs(u - 1.0f) < 0.0002f;
            if (nearEnd && out->count() > 0) {
                CutPoint* found = nullptr;
                for (CutPoint* p : out->points)
                    if (p->tag == tag && std::fabs(p->param - ta) < 0.0001f && std::fabs(p->radius - ub) < 0.0001f) {
                        found = p;
                        break;
                    }
                if (found) {
                    // When one crossing is found again, a find that lies within both segments,
                    // start included and end excluded, supplies the values; one that only the
                    // tolerance let through is dropped.
                    if (t >= 0.0f && t < 1.0f && u >= 0.0f && u < 1.0f) {
                        found->x = X;
                        found->y = Y;
                        found->z = 0.0f;
                        found->param = ta;
                        found->radius = ub;
                        found->angle = 0.0f;
                    }
                    continue;
                }
            }
            // ta goes into param and ub into radius, so a reader can locate the crossing on either
            // line; angle stays 0 and is not derived from Y.
            out->pushXYZ(X, Y, 0.0f, ta, ub, 0.0f, tag);
        }
    }
    return out->count();
}
