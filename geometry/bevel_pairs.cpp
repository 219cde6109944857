// Pairs an outside and an inside point at the sweep parameter of every point
// of the component's outside 3D cut line: plainly from the module, or
// clipped against the partner component's template lines.
#include <cmath>
#include <cstring>

#include "geometry/bevel_builder.h"
#include "geometry/bevel_context.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/shape_params.h"
#include "geometry/units.h"

namespace {

// Radial values of a point A on the partner's outside line and a point B on its inside line, each
// with the component's two surface radii at that point's own z. On a cone these radii differ
// between A and B.
struct Radii {
    float rA, rB, outerA, innerA, outerB, innerB;
};

Radii radiiOf(const BevelContext& ctx, const CutPoint& A, const CutPoint& B)
{
    Radii r{ctx.radial(A), ctx.radial(B), 0.0f, 0.0f, 0.0f, 0.0f};
    // On a plate the outside face counts as 0 and the inside face as minus the thickness, so the
    // same comparisons work for plates and round components.
    if (ctx.isPlate()) {
        r.innerA = r.innerB = -ctx.W->thickness;
    } else {
        r.outerA = ctx.outerAt(A.z);
        r.innerA = ctx.innerAt(A.z);
        r.outerB = ctx.outerAt(B.z);
        r.innerB = ctx.innerAt(B.z);
    }
    return r;
}

// Replaces point by one of the module's two special points: on the far side
// the larger projection on the axis wins, on the near side the smaller; a
// special point is taken only when it lies ahead of the point.
void clipToSpecial(const BevelContext& ctx, CutPoint* point, const CutPoint& axis, float r1, float r2,
                   float t, bool farSide)
{
    const CutPoint P1 = ctx.doPoint(r1, r2, t, 0, 0, BEVEL_SPECIAL1);
    const CutPoint P2 = ctx.doPoint(r1, r2, t, 0, 0, BEVEL_SPECIAL2);
    if (bevel_missing(P1) && bevel_missing(P2))
        return;
    // A missing special point gets a value that loses the comparison on either side, so the other
    // one is chosen and the missing one is never copied into the point.
    const float none = farSide ? -1e13f : 1e13f;
    const float s1 = bevel_missing(P1) ? none : bevel_dot(bevel_sub(*point, P1), axis);
    const float s2 = bevel_missing(P2) ? none : bevel_dot(bevel_sub(*point, P2), axis);
    // A negative value means the point lies behind the special point along the axis. With s1 =
    // -0.2 and s2 = -0.5 the far side takes P1, the nearer one, and the near side takes P2. If the
    // chosen one is not ahead, the point stays as it is, even if the other one is.
    if (farSide ? s1 > s2 : s2 > s1) {
        if (s1 < 0.0f)
            *point = P1;
    } else if (s2 < 0.0f) {
        *point = P2;
    }
}

// With the axis pointing inward (side below 0), points beyond the outside surface are clipped;
// with it pointing outward, points below the inside surface are. A side of exactly 0 changes
// nothing. The radii are read once for both points, so the caller must work them out again
// afterwards.
void clipPair(const BevelContext& ctx, CutPoint* A, CutPoint* B, const CutPoint& axis, float side,
              float t)
{
    const Radii r = radiiOf(ctx, *A, *B);
    const float Wr = ctx.W->radius1, Wt = ctx.W->thickness;
    const float Or = ctx.O->radius1, Ot = ctx.O->thickness;
    if (side < 0.0f) {
        if (B->y < 0.0f && std::fabs(t) > 1.7f && r.rB > r.outerB + ctx.tol)
            clipToSpecial(ctx, B, axis, Wr, Or - Ot, t, true);
        if (A->y < 0.0f && std::fabs(t) > 1.7f && r.rA > r.outerA + ctx.tol)
            clipToSpecial(ctx, A, axis, Wr, Or, t, true);
    } else if (side > 0.0f) {
        if (B->y > 0.0f && std::fabs(t) < 1.3f && r.innerB > r.rB + ctx.tol)
            clipToSpecial(ctx, B, axis, Wr - Wt, Or - Ot, t, false);
        if (A->y > 0.0f && std::fabs(t) < 1.3f && r.innerA > r.rA + ctx.tol)
            clipToSpecial(ctx, A, axis, Wr - Wt, Or, t, false);
    }
}

// One pair point of the cone-miter case, with its radial value and the two
// surface radii at its own axial position.
struct Tracked {
    CutPoint p;
    float r = 0.0f, outer = 0.0f, inner = 0.0f;
    // Must run after each change of p, because the radial value and both surface radii depend on
    // the new position.
    void update(const BevelContext& ctx)
    {
        r = ctx.radial(p);
        outer = ctx.outerAt(p.z);
        inner = ctx.innerAt(p.z);
    }
};

// Adds pairs that join the tested point to a special point ahead of it, and join special points of
// successive walk positions to each other. The run keeps the last special point between calls, so
// the calls must follow the walk. Three hits in a row give 1 + 2 + 2 = 5 extra pairs.
void specialTest(BevelContext& ctx, BevelSpecialRun& run, bool condition, const CutPoint& point,
                 const CutPoint& axis, float r1, float r2, float t, bool smallerWins)
{
    // A position that fails the condition ends the run, so special points on either side of a
    // break are never joined.
    if (!condition) {
        run.open = false;
        return;
    }
    const CutPoint S1 = ctx.doPoint(r1, r2, t, 0, ctx.end, BEVEL_SPECIAL1);
    const CutPoint S2 = ctx.doPoint(r1, r2, t, 0, ctx.end, BEVEL_SPECIAL2);
    if (bevel_missing(S1) && bevel_missing(S2)) {
        run.open = false;
        return;
    }
    const CutPoint* S = nullptr;
    // When the smaller projection wins, a missing point gets 1e10 and loses; otherwise missing
    // points are sorted out first. Equal projections choose S1 in both cases.
    if (smallerWins) {
        const float p1 = bevel_missing(S1) ? 1e10f : bevel_dot(bevel_sub(point, S1), axis);
        const float p2 = bevel_missing(S2) ? 1e10f : bevel_dot(bevel_sub(point, S2), axis);
        S = p2 < p1 ? &S2 : &S1;
    } else if (bevel_missing(S1)) {
        S = &S2;
    } else if (bevel_missing(S2)) {
        S = &S1;
    } else {
        const float p1 = bevel_dot(bevel_sub(point, S1), axis);
        const float p2 = bevel_dot(bevel_sub(point, S2), axis);
        S = p2 > p1 ? &S2 : &S1;
    }
    // A special point level with or behind the tested point adds no surface and ends the run as
    // well.
    if (bevel_dot(bevel_sub(*S, point), axis) > 0.0f) {
        ctx.extraInside.push(S);
        ctx.extraOutside.push(&point);
        // From the second hit on, this pair links the previous special point to the present one.
        if (run.open) {
            ctx.extraInside.push(S);
            ctx.extraOutside.push(&run.previous);
        }
        run.previous = *S;
        run.open = true;
    } else {
        run.open = false;
    }
}

// Up to ten secant steps move upper along the pair's line onto the surface
// radius(z); true when at least one step was taken and none refused.
template <class Surface>
bool secantApproach(const BevelContext& ctx, Tracked* upper, const Tracked& lower, const CutPoint& axis,
                    Surface radiusAt, float limit)
{
    int steps = 0;
    const float acrossLimit = 0.3f * units_factor("in", ctx.joint ? ctx.joint->getS("Units") : "in");
    for (int k = 0; k < 10; ++k) {
        const float fu = upper->r - radiusAt(*upper);
        // Close enough to the surface. If this holds on the first pass, no step was taken and the
        // function returns false, so the caller leaves the pair as it is.
        if (std::fabs(fu) <= ctx.tol10)
            break;
        const CutPoint d = bevel_sub(upper->p, lower.p);
        const float len = bevel_len(d);
        const float fl = lower.r - radiusAt(lower);
        // The pair must run nearly across the axis: at most 0.3 inch along it,
        // in the joint's units.
        if (!(len > 0.0f) || !(std::fabs(bevel_dot(d, axis)) < acrossLimit) || fu == fl)
            return false;
        // The root of the distance along the line, taken as linear in the parameter.
        const float s = -fu / (fu - fl);
        const float step = std::fabs(s) * len;
        // A step much longer than either point's distance to the surface means the line runs
        // almost along that surface, where the linear estimate is poor. The step is then refused.
        if (!(step > 0.0f) || step > limit * std::fabs(fu) || step > limit * std::fabs(fl))
            return false;
        // Both points lie on the same side of the surface, so the root is beyond one of them. With
        // fu = 0.3 and fl = 0.1, s is -1.5 and the point moves one and a half times the way to
        // lower, where 0.3 - 1.5 * 0.2 = 0.
        upper->p = bevel_lerp(upper->p, lower.p, -s);
        upper->update(ctx);
        ++steps;
    }
    return steps > 0;
}

// The special points are tested first, on the points as they arrive, and only then is the pair
// trimmed to the component's wall. One pair is added on each call, whatever the trimming does.
void coneMiterPair(BevelContext& ctx, CutPoint A0, CutPoint B0, const CutPoint& axis, float side, float t)
{
    Tracked A{A0}, B{B0};
    A.update(ctx);
    B.update(ctx);
    const float Wr = ctx.W->radius1, Wt = ctx.W->thickness;
    const float Or = ctx.O->radius1, Ot = ctx.O->thickness;
    const float t10 = ctx.tol10;
    // All four tests run at every walk position, even when their side does not apply, because a
    // failed condition is what closes a run. Runs 0 and 1 serve A and B with side above 0, and
    // runs 2 and 3 serve them with side below 0.
    specialTest(ctx, ctx.runs[0], A.r < A.outer - t10 && A.r > A.inner - t10 && side > 0.0f, A.p,
                axis, Wr, Or, t, true);
    specialTest(ctx, ctx.runs[1], B.r < B.outer - t10 && B.r > B.inner - t10 && side > 0.0f, B.p,
                axis, Wr, Or - Ot, t, true);
    specialTest(ctx, ctx.runs[2], A.r < A.outer - t10 && A.r > A.inner + t10 && side < 0.0f, A.p,
                axis, Wr, Or, t, false);
    specialTest(ctx, ctx.runs[3], B.r < B.outer + t10 && B.r > B.inner + t10 && side < 0.0f, B.p,
                axis, Wr - Wt, Or - Ot, t, false);

    // These point into A and B themselves, so moving either one changes what is added at the end,
    // and A stays the outside point whichever is lower.
    Tracked* lower = A.r < B.r ? &A : &B;
    Tracked* upper = lower == &A ? &B : &A;
    auto outerOf = [](const Tracked& p) { return p.outer; };
    auto innerOf = [](const Tracked& p) { return p.inner; };
    // With both points beyond the same surface, the pair has no part inside the wall. It shrinks
    // to a single point on that surface if the approach succeeds.
    if (upper->r > upper->outer + t10 && lower->r > lower->outer + t10) {
        if (secantApproach(ctx, upper, *lower, axis, outerOf, 5.0f))
            *lower = *upper;
    } else if (upper->r < upper->inner + t10 && lower->r < lower->inner + t10) {
        if (secantApproach(ctx, upper, *lower, axis, innerOf, 2.0f))
            *lower = *upper;
    } else {
        // Here the two points lie on opposite sides of a surface, so the root falls between them:
        // fm = -0.2 and fo = 0.6 move the point by 0.25 of the way. The steps repeat because the
        // surface radius can change with z.
        auto toSurface = [&](Tracked* moving, const Tracked& other, auto radiusAt) {
            for (int k = 0; k < 10; ++k) {
                const float fm = moving->r - radiusAt(*moving);
                const float fo = other.r - radiusAt(other);
                if (std::fabs(fm) <= ctx.tol || fm == fo)
                    break;
                moving->p = bevel_lerp(moving->p, other.p, fm / (fm - fo));
                moving->update(ctx);
            }
        };
        // Both moves can apply to one pair that spans the whole wall: the lower point is raised to
        // the inside surface, then the upper one is lowered to the outside surface.
        if (lower->r < lower->inner && upper->r > upper->inner)
            toSurface(lower, *upper, innerOf);
        if (upper->r > upper->outer && lower->r < lower->outer)
            toSurface(upper, *lower, outerOf);
    }
    // The inside point takes its polar fields from the component's inside surface and the outside
    // point from the outside surface.
    cutpoint_setpolar(ctx.X.get(), &B.p);
    cutpoint_setpolar(ctx.W, &A.p);
    ctx.outside.push(&A.p);
    ctx.inside.push(&B.p);
}

void clippedPair(BevelContext& ctx, const CutPath* partnerA, const CutPath* partnerB, float t,
                 bool coneMiter)
{
    const float Or = ctx.O->radius1, Ot = ctx.O->thickness;
    const float Wr = ctx.W->radius1, Wt = ctx.W->thickness;
    const CutPoint A1 = ctx.lift(partnerA, t, Or, 1);
    CutPoint K;
    // K lies at the same sweep parameter, 0.01 further along the partner's z, so the direction
    // from A to K gives the partner's axis direction at this place.
    if (ctx.joint)
        ctx.joint->do3DPoint(&K, ctx.partner, Or, A1.z + 0.01f, t);
    CutPoint A = ctx.lift(partnerA, t, Or, 0);
    CutPoint B = ctx.lift(partnerB, t, Or - Ot, 0);
    CutPoint axis;
    axis.unit(bevel_sub(K, A));
    // Positive when the partner's axis leads away from the component's axis at A, and negative
    // when it leads towards it. It is taken before clipping, which may move A.
    const float side = dot2(axis.x, axis.y, A.x, A.y);
    if (!ctx.isPlate() && ctx.end == 0)
        clipPair(ctx, &A, &B, axis, side, t);
    if (coneMiter) {
        coneMiterPair(ctx, A, B, axis, side, t);
        return;
    }
    // The radii are read again here because clipPair may have replaced A or B.
    const Radii r = radiiOf(ctx, A, B);
    bool crossing = false;
    float dA = 0.0f, dB = 0.0f;
    // At end 0 the partner's wall crosses the outside surface when A lies beyond it by more than B
    // does, with the tolerance as margin. End 1 mirrors this on the inside surface.
    if (ctx.end == 0 && r.rA > r.outerA && r.rA - r.outerA > ctx.tol + (r.rB - r.outerB)) {
        crossing = true;
        dA = r.rA - r.outerA;
        dB = r.rB - r.outerB;
    } else if (ctx.end == 1 && r.rA < r.innerA && (r.rB - r.innerB) - ctx.tol > r.rA - r.innerA) {
        crossing = true;
        dA = r.rA - r.innerA;
        dB = r.rB - r.innerB;
    }
    CutPoint outerPoint, innerPoint;
    if (crossing) {
        // f is the share of the way from B to A at which the distance is zero. At end 1, dA = -0.2
        // and dB = 0.6 give 0.6 / 0.8 = 0.75. If both lie on the same side, the clamp chooses the
        // nearer end.
        float f = dA == dB ? 0.0f : -dB / (dA - dB);
        f = std::fmax(0.0f, std::fmin(1.0f, f));
        outerPoint = bevel_lerp(B, A, f);
        innerPoint = B;
        cutpoint_setpolar(ctx.W, &outerPoint);
        cutpoint_setpolar(ctx.W, &innerPoint);
    } else if (ctx.end == 0) {
        // Without a crossing A itself serves as the inside point as long as it lies above the
        // inside surface; below it, the module's intersection with that surface takes over. End 1
        // does the same with the outside surface and the outside point.
        innerPoint = r.rA > r.innerA ? A : ctx.doPoint(Wr - Wt, Or, t, 0, 0, BEVEL_POINT);
        outerPoint = ctx.doPoint(Wr, Or, t, 0, 0, BEVEL_POINT);
    } else {
        outerPoint = r.rA < r.outerA ? A : ctx.doPoint(Wr, Or, t, 0, ctx.end, BEVEL_POINT);
        innerPoint = ctx.doPoint(Wr - Wt, Or, t, 0, ctx.end, BEVEL_POINT);
    }
    // Only points from the module are tested for being missing, since a crossing is interpolated
    // from the lifted points. The pair is dropped as a whole, which keeps both lists in step.
    if (!crossing && (bevel_missing(outerPoint) || bevel_missing(innerPoint)))
        return;
    ctx.outside.push(&outerPoint);
    ctx.inside.push(&innerPoint);
}

}  // namespace

// Modes 2 and 3 rewrite the template lines and leave out empty. The others walk the outside 3D
// line, collect pairs in the context and hand them to bevel_build_outline. The return value is 0
// on each path here, including a failed setup, which leaves out empty.
int cutpath_genbevel(CutPath* out, int index, CutPath* outer3D, CutPath* inner3D, CutPath* outerFlat,
                     CutPath* innerFlat, CutPath* partnerA, CutPath* partnerB, int end, int mode)
{
    mode &= 0xF;
    if (mode == 2 || mode == 3)
        return cutpath_genbevel_multi(out, index, outer3D, inner3D, outerFlat, innerFlat, partnerA,
                                      partnerB, end, mode);
    out->clear();
    out->kind = outerFlat->kind;
    out->circumference = outerFlat->circumference;
    out->reversed = outerFlat->reversed ? 1 : 0;
    BevelContext ctx;
    // Without the component's or the partner's surface there is nothing to pair.
    if (!ctx.setUp(outer3D->joint, index, end, outer3D))
        return 0;
    const float Wr = ctx.W->radius1, Wt = ctx.W->thickness, Or = ctx.O->radius1;
    // The cone-miter treatment needs mode 1, an end cut on both components and the matching module
    // class. The partner line and the joint are tested for null before they are used.
    const bool coneMiter = mode == 1 && outerFlat->kind == PM_ENDCUT && partnerA &&
                           partnerA->kind == PM_ENDCUT && ctx.joint &&
                           std::strcmp(ctx.joint->moduleClass(), "conemiter") == 0;
    for (const CutPoint* q : outer3D->points) {
        const float t = q->param;
        // Mode 0 takes both points from the module at the same parameter and ignores the partner's
        // lines.
        if (mode == 0) {
            const CutPoint P = ctx.doPoint(Wr, Or, t, index, end, BEVEL_POINT);
            const CutPoint Q = ctx.doPoint(Wr - Wt, Or, t, index, end, BEVEL_POINT);
            ctx.outside.push(&P);
            ctx.inside.push(&Q);
        } else {
            clippedPair(ctx, partnerA, partnerB, t, coneMiter);
        }
    }
    // The count is taken from the list rather than from outer3D, because clippedPair may drop
    // pairs. It must be read before the outline step appends the extra pairs.
    ctx.walkCount = ctx.outside.count();
    bevel_build_outline(ctx, out, outer3D, outerFlat);
    return 0;
}
