// Turns the bevel's point pairs into the component end's closed outline: for
// a line with a cut type, the farthest crossing of an ordinate through every
// point of the outside template line; for a hole cut, the extreme crossings
// of sine-spaced axial slices in space, mapped onto the template.
#include <cmath>
#include <vector>

#include "geometry/bevel_builder.h"
#include "geometry/bevel_context.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

namespace {

// The shorter list sets the limit, so an index below it is valid in both lists.
size_t pairCount(const BevelContext& ctx)
{
    return std::min(ctx.outside.points.size(), ctx.inside.points.size());
}

const CutPoint& outsideAt(const BevelContext& ctx, size_t i) { return *ctx.outside.points[i]; }
const CutPoint& insideAt(const BevelContext& ctx, size_t i) { return *ctx.inside.points[i]; }

// Axial ordinate of every point in its param, then its angle and radius.
void axialOrdinates(BevelContext& ctx, const CutPath* outerFlat, float* lo, float* hi)
{
    const ShapeParams* W = ctx.W;
    *lo = 1e8f;
    *hi = -1e8f;
    for (CutPath* list : {&ctx.outside, &ctx.inside}) {
        for (CutPoint* p : list->points) {
            if (W->radius1 != W->radius2) {
                // A cone's end cut keeps the param it came with, because lo and hi are used only
                // for a hole cut.
                if (outerFlat->kind != PM_ENDCUT) {
                    const float e = W->eval(0, p->z);
                    // The ordinate is the point's distance from the place on the axis where e is
                    // zero, with the sign of e. For example, e = -4, x = 3 and y = 0 give -5.
                    p->param = sign_f(e) * std::sqrt(e * e + p->y * p->y + p->x * p->x);
                }
            } else if (W->radius1 == 0.0f) {
                p->param = plane_distance(ctx.dir, CutPoint(), *p);
            } else {
                p->param = p->z;
            }
            *lo = std::fmin(*lo, p->param);
            *hi = std::fmax(*hi, p->param);
        }
    }
    // The slices and the gap filling compare angles, so these fields must be current before
    // addSurfaceSegments copies the points.
    for (CutPath* list : {&ctx.outside, &ctx.inside})
        for (CutPoint* p : list->points)
            cutpoint_setpolar(W, p);
}

// From here on every pair is a short stretch of the bevel's surface.
void addSurfaceSegments(BevelContext& ctx)
{
    // The first w pairs must be the walk's own, in walking order, because neighbours are joined
    // here. The extra pairs therefore come after them and are not joined.
    const int w = ctx.walkCount;
    if (w < 2)
        return;
    std::vector<CutPoint> outs, ins;
    // Each stretch between neighbouring outside points becomes a pair, and the inside points
    // follow in the same way. Three walk pairs thus gain two outside and two inside stretches,
    // seven pairs in all without extras. From then on the outside list also holds points of the
    // inside line, and the reverse.
    for (int j = 0; j + 1 < w; ++j) {
        outs.push_back(outsideAt(ctx, static_cast<size_t>(j)));
        ins.push_back(outsideAt(ctx, static_cast<size_t>(j + 1)));
    }
    for (int k = 0; k + 1 < w; ++k) {
        outs.push_back(insideAt(ctx, static_cast<size_t>(k)));
        ins.push_back(insideAt(ctx, static_cast<size_t>(k + 1)));
    }
    for (size_t i = 0; i < outs.size(); ++i) {
        ctx.outside.push(&outs[i]);
        ctx.inside.push(&ins[i]);
    }
}

void cutTypeOutline(BevelContext& ctx, CutPath* out, const CutPath* outerFlat)
{
    const ShapeParams* W = ctx.W;
    // The points are flattened in place, so both lists hold template coordinates from here on and
    // no longer points in space.
    for (CutPath* list : {&ctx.outside, &ctx.inside}) {
        for (CutPoint* p : list->points) {
            CutPoint flat;
            W->toFlat(p, &flat);
            *p = flat;
        }
    }
    // For any kind other than an end cut the code is 0, which skips the pair search below and
    // leaves the outline empty.
    const int code = outerFlat->kind == PM_ENDCUT ? outerFlat->direction() : 0;
    const bool cone = W->radius1 != W->radius2;
    const bool plate = ctx.isPlate() && !cone;
    const float maxTurn = 0.95f * GEOM_PI;
    for (int e = 0; e + 1 < outerFlat->count(); ++e) {
        CutPoint E = *outerFlat->points[static_cast<size_t>(e)];
        CutPoint F = E;
        F.tag = 0;
        // The ordinate through E is fixed by a second point F. On a cone all ordinates run to one
        // common point on y = 0; otherwise they run parallel to x, and F is simply E moved by
        // 1.01.
        if (cone) {
            F.x = W->eval(12, 0.0f);
            F.y = 0.0f;
        } else {
            F.x = E.x + 1.01f;
        }
        // E and F are brought to the same side of the seam, chosen by the sign of E.y, so the line
        // between them does not run across the whole template.
        const float ref = E.y >= 0.0f ? 1.0f : -1.0f;
        seam_near_angle(*W, &E, ref);
        seam_near_angle(*W, &F, ref);
        bool found = false;
        float score = code == 1 ? -1e12f : 1e12f;
        float bestX = 0.0f, bestY = 0.0f;
        for (size_t i = 0; i < pairCount(ctx) && code != 0; ++i) {
            CutPoint P = outsideAt(ctx, i), Q = insideAt(ctx, i);
            // Each pair is moved next to E in the same way, on local copies, because the next
            // ordinate may need the other side of the seam.
            seam_near_point(*W, &P, &E);
            seam_near_point(*W, &Q, &E);
            float x = 0.0f, y = 0.0f;
            const float s = line_intersect(&x, &y, P.x, P.y, Q.x, Q.y, E.x, E.y, F.x, F.y);
            // The crossing must lie on the stretch from P to Q, while its place along the line E-F
            // is not limited. The finite test drops pairs that give no usable crossing.
            if (!(std::isfinite(s) && s >= 0.0f && s <= 1.0f))
                continue;
            // Angles that are still almost half a turn apart mean the pair or the ordinate spans
            // the seam, and a crossing found there would be false. A plate has no seam and skips
            // the test.
            if (!plate && !(std::fabs(P.angle - Q.angle) < maxTurn && std::fabs(P.angle - E.angle) < maxTurn &&
                            std::fabs(Q.angle - E.angle) < maxTurn))
                continue;
            float d = dist2(F.x, F.y, x, y);
            // The distance from F gets a sign so that crossings can be ordered. Off a cone, with
            // E.x = 10 and F.x = 11.01, a crossing at x = 12 counts as positive and one at x = 9
            // as negative, so code 1 keeps 12 and code 2 keeps 9. On a cone the sign of apexHeight
            // decides whether far or near wins.
            if (cone)
                d *= sign_f(W->apexHeight);
            else if (F.x > x)
                d = -d;
            if (code == 2 ? d < score : d > score) {
                score = d;
                bestX = x;
                bestY = y;
                found = true;
            }
        }
        if (found) {
            CutPoint w;
            w.x = bestX;
            w.y = bestY;
            w.radius = W->radius1;
            w.angle = W->flatAngle(&w, 0);
            out->push(&w);
        }
    }
    // The search left out the repeated last point of the template line, so the outline is closed
    // here.
    if (out->count() > 0)
        out->push(out->points.front());
}

// Brings an angle into the range from c - pi up to, but not including, c + pi. With c = 0 an angle
// of 4 becomes about -2.283, and with c = pi an angle of -1 becomes about 5.283.
struct SeamWrap {
    float c;
    bool plate;
    float operator()(float a) const
    {
        // An infinite angle must leave here, since adding or subtracting a full turn would never
        // bring it into range and the loops would not end.
        if (plate || !std::isfinite(a))
            return a;
        while (a < c - GEOM_PI)
            a += GEOM_TWO_PI;
        while (a >= c + GEOM_PI)
            a -= GEOM_TWO_PI;
        return a;
    }
};

// Each slice contributes its crossings with the lowest and the highest angle. One side goes
// straight into the loop from hi down to lo, and the other is collected in back and appended in
// reverse, so the loop runs down one side and up the other. The end decides which side comes
// first.
void sliceLoop(BevelContext& ctx, CutPath* loop, const SeamWrap& wrap, int m, float lo, float hi)
{
    CutPath back;
    back.reversed = 1;
    const float tol = ctx.tol;
    for (int j = 0; j <= m; ++j) {
        // The sine packs the slices closely near both ends of the range. With lo = 0, hi = 10 and
        // m = 4 they lie at about 10, 8.54, 5, 1.46 and 0.001; the factor 0.9999 keeps the last
        // one just short of lo.
        const float s = hi + (std::sin(static_cast<float>(j) * GEOM_PI / static_cast<float>(m) - GEOM_HALF_PI) * 0.5f + 0.5f) *
                                 (lo - hi) * 0.9999f;
        float lowest = 9999999.0f, highest = -9999999.0f;
        CutPoint lowPt, highPt;
        for (size_t i = 0; i < pairCount(ctx); ++i) {
            const CutPoint& P = outsideAt(ctx, i);
            const CutPoint& Q = insideAt(ctx, i);
            const float wa = wrap(P.angle), wb = wrap(Q.angle);
            // A pair whose two angles both lie within the range found so far is skipped, as its
            // crossing is not expected to widen it.
            if (!(wa < lowest || wb < lowest || wa > highest || wb > highest))
                continue;
            const bool between = (P.param + tol >= s && s >= Q.param - tol) ||
                                 (P.param - tol <= s && s <= Q.param + tol);
            if (!between)
                continue;
            const float f = (s - P.param) / (Q.param - P.param);
            // A pair with equal ordinates divides by zero above, and the finite test removes it.
            // The tolerance lets a slice that just touches an end of the pair still count.
            if (!(std::isfinite(f) && f >= -tol && f <= 1.0f + tol))
                continue;
            CutPoint C = bevel_lerp(P, Q, f);
            cutpoint_setpolar(ctx.W, &C);
            const float wc = wrap(C.angle);
            if (wc > highest) {
                highest = wc;
                highPt = C;
            }
            if (wc < lowest) {
                lowest = wc;
                lowPt = C;
            }
        }
        const bool foundLow = lowest < 9999990.0f;
        const bool foundHigh = highest > -9999990.0f;
        // Where a slice meets the outline in a single point, that point is added once instead of
        // twice.
        const bool same = foundLow && foundHigh && bevel_len(bevel_sub(lowPt, highPt)) < 0.0001f;
        const bool endZero = ctx.end == 0;
        const CutPoint& first = endZero ? lowPt : highPt;
        const CutPoint& second = endZero ? highPt : lowPt;
        const bool haveFirst = endZero ? foundLow : foundHigh;
        const bool haveSecond = endZero ? foundHigh : foundLow;
        if (haveFirst)
            loop->push(&first);
        if (haveSecond && !same)
            back.push(&second);
    }
    for (int i = back.count() - 1; i >= 0; --i)
        loop->push(back.points[static_cast<size_t>(i)]);
}

// Wherever two neighbouring points lie too far apart, points are added at evenly stepped angles,
// taken from the pairs that cross each angle. The spacing L is measured before any insertion and
// stays fixed.
void fillGaps(BevelContext& ctx, CutPath* loop, const SeamWrap& wrap)
{
    const int k = loop->count();
    if (k < 3)
        return;
    CutPoint G;
    float L = 0.0f;
    for (int i = 1; i < k; ++i) {
        const CutPoint& p = *loop->points[static_cast<size_t>(i)];
        G.x += p.x;
        G.y += p.y;
        G.z += p.z;
        L += bevel_len(bevel_sub(p, *loop->points[static_cast<size_t>(i - 1)]));
    }
    G.x /= static_cast<float>(k);
    G.y /= static_cast<float>(k);
    G.z /= static_cast<float>(k);
    L /= static_cast<float>(k);
    cutpoint_setpolar(ctx.W, &G);
    CutPoint a, b;
    a.z = 1.0f;
    b.y = 1.0f;
    // The vectors a and b are perpendicular in each case. On a cone both are tilted by the half
    // angle and turned to the angle of G; with h = 0 and no turn they would be the z and y axes
    // used otherwise.
    if (ctx.W->getType() == SHAPE_CONE) {
        const float h = ctx.W->halfAngle;
        a = CutPoint();
        a.y = std::sin(h);
        a.z = std::cos(h);
        b = CutPoint();
        b.y = std::cos(h);
        b.z = -std::sin(h);
        a.rotateZ(a, -G.angle);
        b.rotateZ(b, -G.angle);
    } else if (ctx.W->getType() == SHAPE_PLATE) {
        a = ctx.dir;
        b = ctx.nrm;
    }
    for (int i = 0; i < loop->count(); ++i) {
        // The ends are copied because insertions below change the list. The last point is checked
        // against the first, so the closing gap is filled too.
        const CutPoint p = *loop->points[static_cast<size_t>(i)];
        const bool closing = i + 1 == loop->count();
        const CutPoint q = *loop->points[closing ? 0 : static_cast<size_t>(i + 1)];
        CutPoint D = bevel_sub(p, q);
        const float along = bevel_dot(D, b);
        D.x -= along * b.x;
        D.y -= along * b.y;
        D.z -= along * b.z;
        const float len = bevel_len(D);
        // The part along b has already been removed. A gap running mostly along a is left alone,
        // because stepping the angle would hardly divide it.
        if (!(len > 1.1f * L && std::fabs(bevel_dot(D, a)) / len < 0.8f))
            continue;
        // The test above makes the ratio greater than 1, so q2 is at least 1 and the step below
        // never divides by zero. With L = 1 and len = 3.3 the value is 5.4, so q2 is 5 and up to
        // four points are added.
        const int q2 = static_cast<int>(len / (1.1f * L) * 1.8f);
        const float start = wrap(p.angle), finish = wrap(q.angle);
        const float step = (finish - start) / static_cast<float>(q2);
        const CutPoint mid = bevel_lerp(p, q, 0.5f);
        // The side of G on which the middle of the gap lies decides whether the lowest or the
        // highest crossing along a is taken, which keeps new points on the same side of the loop
        // as the gap.
        const bool sideTest = q2 >= 1 && bevel_dot(bevel_sub(mid, G), a) < 0.0f;
        int inserted = 0;
        for (int kk = 1; kk < q2; ++kk) {
            const float ang = wrap(start + static_cast<float>(kk) * step);
            bool found = false;
            float bestD = 0.0f;
            CutPoint best;
            for (size_t j = 0; j < pairCount(ctx); ++j) {
                const CutPoint& P = outsideAt(ctx, j);
                const CutPoint& Q = insideAt(ctx, j);
                const float wa = wrap(P.angle), wb = wrap(Q.angle);
                // Only pairs with the wanted angle between their ends go on. Their angles then
                // differ, so the division below has a nonzero divisor.
                if (sign_f(wa - ang) == sign_f(wb - ang))
                    continue;
                const CutPoint C = bevel_lerp(P, Q, (ang - wa) / (wb - wa));
                const float d = plane_distance(a, G, C);
                if (!found || (sideTest ? d < bestD : d > bestD)) {
                    found = true;
                    bestD = d;
                    best = C;
                }
            }
            if (!found)
                continue;
            cutpoint_setpolar(ctx.W, &best);
            const int before = loop->count();
            loop->insertAt(i + kk, &best);
            inserted += loop->count() - before;
        }
        // The added points are stepped over so that they are not tested as gaps themselves. The
        // actual growth of the list is counted because an angle without a crossing adds nothing.
        i += inserted;
    }
}

void holeCutOutline(BevelContext& ctx, CutPath* out, const CutPath* outer3D, float lo, float hi)
{
    const bool plate = ctx.W->getType() == SHAPE_PLATE;
    float c = 0.0f;
    if (!plate) {
        if (ctx.outside.count() == 0) {
            c = GEOM_PI;
        } else {
            int wide = 0, narrow = 0;
            for (const CutPoint* p : ctx.outside.points)
                (std::fabs(p->angle) >= GEOM_HALF_PI ? wide : narrow) += 1;
            // The wrap is centred on the side that holds more points, so its break falls on the
            // opposite side, away from the hole. For points near 3 and -3 the centre is pi, and -3
            // becomes about 3.283, next to 3. A tie gives pi.
            c = wide < narrow ? 0.0f : GEOM_PI;
        }
    }
    const SeamWrap wrap{c, plate};
    CutPath loop;
    loop.joint = outer3D->joint;
    loop.component = ctx.index;
    loop.kind = PM_CUTLINE3D;
    loop.circumference = outer3D->circumference;
    loop.reversed = outer3D->reversed;
    // A line of 50 points gives m = 30, that is 31 slices and at most 62 loop points before gaps
    // are filled.
    const int m = static_cast<int>(0.6f * static_cast<float>(outer3D->count()));
    // No slice can be spaced when the outside line has too few points.
    if (m > 0)
        sliceLoop(ctx, &loop, wrap, m, lo, hi);
    fillGaps(ctx, &loop, wrap);
    // The first point is repeated only when the ends do not already meet within a tenth of the
    // tolerance.
    if (loop.count() > 0 &&
        bevel_len(bevel_sub(*loop.points.back(), *loop.points.front())) > ctx.tol / 10.0f)
        loop.push(loop.points.front());
    if (ctx.end == 1)
        out->reversed = 0;
    loop.mapTo(out, ctx.W->radius1, ctx.index, 0);
    // The final flag is set after the mapping, so it depends on the end alone.
    out->reversed = ctx.end == 0 ? 1 : 0;
}

}  // namespace

void bevel_build_outline(BevelContext& ctx, CutPath* out, const CutPath* outer3D, const CutPath* outerFlat)
{
    // The order of these steps matters. The extras go behind the walk's pairs, which
    // addSurfaceSegments finds by position, and the ordinates come before the segments, whose
    // copies must already carry param and angle.
    for (int i = 0; i < ctx.extraOutside.count(); ++i)
        ctx.outside.push(ctx.extraOutside.points[static_cast<size_t>(i)]);
    for (int i = 0; i < ctx.extraInside.count(); ++i)
        ctx.inside.push(ctx.extraInside.points[static_cast<size_t>(i)]);
    float lo = 0.0f, hi = 0.0f;
    axialOrdinates(ctx, outerFlat, &lo, &hi);
    addSurfaceSegments(ctx);
    if (outerFlat->kind != PM_HOLECUT)
        cutTypeOutline(ctx, out, outerFlat);
    else
        holeCutOutline(ctx, out, outer3D, lo, hi);
    const int count = out->count();
    // The params are spread evenly over a full turn, so five points get -pi, -pi/2, 0, pi/2 and
    // pi. At least two points are needed, as the divisor is count - 1.
    if (count >= 2) {
        for (int j = 0; j < count; ++j)
            out->points[static_cast<size_t>(j)]->param =
                static_cast<float>(j) * GEOM_TWO_PI / static_cast<float>(count - 1) - GEOM_PI;
    }
    out->cachedLength = -1.0f;
}
