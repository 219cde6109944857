// The closed outline of what both of two template lines cover: at each probe
// position across the template the higher of the two lowest crossings
// (bottom) and the lower of the two highest (top); steep stretches are filled
// in with probes normal to the outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/envelope_common.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

namespace {

Bounds boxOf(const CutPath& line)
{
    Bounds b;
    b.reset();
    line.extendBounds(&b);
    return b;
}

void dedupe(std::vector<float>* v)
{
    // Sorting has to come first: the loop compares each value with the last one kept, and the
    // caller walks the result in order. From 0, 0.002 and 0.004 it keeps 0 and 0.004.
    std::sort(v->begin(), v->end());
    if (v->size() < 2)
        return;
    std::vector<float> kept;
    for (float a : *v) {
        if (kept.empty() || !(a - kept.back() < 0.003f))
            kept.push_back(a);
    }
    *v = kept;
}

struct Extremes {
    float low;
    float high;
    CutPoint kept;  // the crossing extreme in the pass's direction
};

Extremes probeLine(const CutPath& line, const float A[2], const float B[2], int pass)
{
    // A line without a crossing keeps these start values. They must match start in
    // envelopeCrossing, which recognises a miss by them.
    Extremes e{pass == 0 ? 1e10f : 1e9f, pass == 0 ? -1e10f : -1e9f, CutPoint()};
    for (int k = 0; k + 1 < line.count(); ++k) {
        CutPoint c;
        if (envelope_cross(&c, A, B, line, k) < 0.0f)
            continue;
        if (c.y < e.low) {
            e.low = c.y;
            if (pass == 0)
                e.kept = c;
        }
        // Not an else of the test above: the first crossing is both the lowest and the highest so
        // far.
        if (c.y > e.high) {
            e.high = c.y;
            if (pass == 1)
                e.kept = c;
        }
    }
    return e;
}

// Smallest crossing distance along the probe below reach; -1 when none.
float nearestCrossing(const CutPath& line, const float A[2], const float B[2], float reach, int* segment)
{
    float best = -1.0f;
    for (int k = 0; k + 1 < line.count(); ++k) {
        CutPoint c;
        const float d = envelope_cross(&c, A, B, line, k);
        // The segment is written only together with a new best, so it stays as the caller set it
        // when nothing is found. Of equal distances the first segment wins.
        if (d >= 0.0f && d < reach && (best < 0.0f || d < best)) {
            best = d;
            *segment = k;
        }
    }
    return best;
}

}  // namespace

// Collects probe positions, builds a coarse outline O from them, refines it into O2 and only then
// replaces the receiver's points. Until that step the receiver is changed only by the fallback
// copy.
void CutPath::envelopeCrossing(const CutPath* first, const CutPath* second)
{
    EnvelopeInputs in;
    if (!envelope_prepare(&in, this, first, second)) {
        envelope_fallback(this, first);
        return;
    }
    const ShapeParams* S = shape();
    const Bounds bG = boxOf(in.G), bH = boxOf(in.H);
    Bounds overlap;
    overlap.minX = std::fmax(bG.minX, bH.minX);
    overlap.minY = std::fmax(bG.minY, bH.minY);
    overlap.maxX = std::fmin(bG.maxX, bH.maxX);
    overlap.maxY = std::fmin(bG.maxY, bH.maxY);

    std::vector<float> xs, ys;
    for (const CutPath* line : {&in.G, &in.H}) {
        const int c = line->count();
        // A closed line of c points turns by 2 pi / c per point on average, and a point turning
        // more than 1.5 times that counts as a corner. For 72 points the average is 5 degrees and
        // the limit 7.5.
        const float limit = 1.5f * GEOM_TWO_PI / static_cast<float>(c);
        for (int k = 0; k <= c - 2; ++k) {
            const CutPoint& p = *line->wrapAt(k);
            if (envelope_turn(*line->wrapAt(k - 1), p, *line->wrapAt(k + 1)) <= limit)
                continue;
            // Corners get a probe of their own, so the outline does not cut them off between two
            // regular positions. The ends of the overlap are left out here because the sine
            // spacing below covers them.
            if (p.x > overlap.minX && p.x < overlap.maxX)
                xs.push_back(p.x);
            if (p.y > overlap.minY && p.y < overlap.maxY)
                ys.push_back(p.y);
        }
    }
    const int n = (in.G.count() + in.H.count()) / 4;
    for (int k = 0; k <= n; ++k) {
        const float s = std::sin(static_cast<float>(k) * GEOM_PI / static_cast<float>(n) - GEOM_HALF_PI) * 0.5f + 0.5f;
        xs.push_back(s * (overlap.maxX - overlap.minX) + overlap.minX);
    }
    dedupe(&xs);
    dedupe(&ys);

    CutPath O;
    envelope_outline_props(&O, this, first);
    const Bounds& u = in.box;
    for (int pass = 0; pass < 2; ++pass) {
        const float start = pass == 0 ? 1e10f : 1e9f;
        for (size_t idx = 0; idx < xs.size(); ++idx) {
            const float x = pass == 0 ? xs[xs.size() - 1 - idx] : xs[idx];
            const float A[2] = {x, u.maxY + 1.0f};
            const float B[2] = {x, u.minY - 1.0f};
            const Extremes g = probeLine(in.G, A, B, pass);
            const Extremes h = probeLine(in.H, A, B, pass);
            const bool bothCross = g.low < start && h.low < start;
            // With G spanning 0 to 2 and H spanning 3 to 5 at this x, h.low lies above g.high and
            // the position is dropped.
            if (bothCross && (g.low > h.high || h.low > g.high))
                continue;  // the spans lie apart: nothing covered twice here
            // Lows of 1 and 2 give 2 on the bottom pass, highs of 6 and 5 give 5 on the top pass.
            // On a tie the crossing of G is kept.
            const CutPoint& taken = pass == 0 ? (h.low > g.low ? h.kept : g.kept)
                                              : (h.high < g.high ? h.kept : g.kept);
            const float takenY = pass == 0 ? std::fmax(g.low, h.low) : std::fmin(g.high, h.high);
            // If either line was missed, its start value wins the fmax or fmin above and fails
            // this test, so both lines must cross.
            if (!(std::fabs(takenY) < start))
                continue;
            if (O.count() == 0 || O.points.back()->x != taken.x || O.points.back()->y != taken.y)
                O.push(&taken);
        }
    }
    // No stretch both lines cover: the line is left as it was.
    if (O.count() < 2)
        return;
    // Adds the closing segment, so that it is refined like the others.
    O.push(O.points.front());

    CutPath O2;
    envelope_outline_props(&O2, this, first);
    const float spacing = std::fabs(overlap.maxX - overlap.minX) * GEOM_PI / static_cast<float>(n) * 0.7f;
    // Twice the diagonal of the common box: a 3 by 4 box gives 10. Probes reaching W to either
    // side of a point in the box therefore leave the box at both ends.
    const float W = 2.0f * std::sqrt((u.maxX - u.minX) * (u.maxX - u.minX) + (u.maxY - u.minY) * (u.maxY - u.minY));
    for (int l = 0; l + 1 < O.count(); ++l) {
        const CutPoint& p = *O.points[static_cast<size_t>(l)];
        const CutPoint& q = *O.points[static_cast<size_t>(l + 1)];
        const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        O2.push(&p);
        // Unlike a stretch at exactly 45 degrees, a steeper one is refined. The strict test also
        // keeps len below from being zero.
        if (!(std::fabs(dy) > std::fabs(dx)) || !(spacing > 0.0f))
            continue;
        int j = static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz) / spacing);
        // A corner height inside the stretch earns one extra probe, however many corners there
        // are, so even a stretch too short for the spacing gets one in its middle.
        for (float y : ys) {
            if ((y > p.y && y < q.y) || (y > q.y && y < p.y)) {
                ++j;
                break;
            }
        }
        const float len = std::sqrt(dy * dy + dx * dx);
        // The outline runs clockwise with y up, so this unit normal points into the region: a
        // stretch going straight up on the left side has (1, 0). A therefore lies outside and the
        // probe travels inwards.
        const float ux = dy / len, uy = -dx / len;
        for (int m = 1; m <= j; ++m) {
            const float f = static_cast<float>(m) / static_cast<float>(j + 1);
            CutPoint P = p;
            P.x = p.x + f * dx;
            P.y = p.y + f * dy;
            P.z = p.z + f * dz;
            const float A[2] = {P.x - W * ux, P.y - W * uy};
            const float B[2] = {P.x + W * ux, P.y + W * uy};
            int segG = -1, segH = -1;
            // The reach ends W / 2 beyond P, which is a full diagonal of the box.
            const float vG = nearestCrossing(in.G, A, B, 1.5f * W, &segG);
            const float vH = nearestCrossing(in.H, A, B, 1.5f * W, &segH);
            if (vG < 0.0f || vH < 0.0f)
                continue;
            // Coming from outside, the region covered by both lines begins only where the second
            // of them is entered, so the farther crossing counts.
            const bool useH = vH >= vG;
            const float v = useH ? vH : vG;
            const CutPath& line = useH ? in.H : in.G;
            CutPoint R = P;
            // P lies at distance W from A, so v - W is the signed shift along the normal: v = 10.1
            // with W = 10 moves the point 0.1 inwards. Its z stays interpolated between p and q.
            R.x = P.x + (v - W) * ux;
            R.y = P.y + (v - W) * uy;
            R.tag = line.points[static_cast<size_t>(useH ? segH : segG)]->tag;
            O2.push(&R);
        }
    }
    // The loop pushed only segment starts, so the closing copy at the end of O is not in O2 yet
    // and is added here if the gap is too wide.
    if (O2.count() >= 3 &&
        envelope_distance(*O2.points.front(), *O2.points.back()) > 0.0001f * S->radius1)
        O2.push(O2.points.front());

    clear();
    for (const CutPoint* p : O2.points)
        push(p);
    kind = first->kind;
    circumference = first->circumference;
    component = first->component;
    reversed = 1;
    // Replaces the params, radii and angles the points brought from their source lines, so it has
    // to follow the last push.
    envelope_number(this, S);
}
