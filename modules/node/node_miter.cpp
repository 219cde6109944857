// What only the mitered header has: the miter cut itself, hits on a header
// piece judged against its miter plane, the bevelled miter face that square
// branch ends meet, a branch that continues a header piece straight through
// the miter, and the retries of a branch end that found no header piece.
#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "modules/node/node_point_call.h"

namespace {

// The g.secondary value that brings in the bevelled face: it raises the limit in
// node_miter_accept, lets node_miter_face search at all, and makes node_miter_continuation use the
// header's inside radius.
constexpr int ROW_PERPCUT = 8;

// cot(mu / 2); 0 for a straight header, NaN where the half angle has no
// finite tangent or cotangent.
float miterCot(float mu)
{
    if (mu == NODE_PI)
        return 0.0f;
    // At mu = pi / 2 the tangent is 1, so the cotangent is 1 and the miter plane is z = y. A NaN
    // result fails every later comparison, so callers take their reject branch.
    const float t = std::tan(mu / 2.0f);
    if (!std::isfinite(t) || t == 0.0f)
        return NODE_NAN;
    return 1.0f / t;
}

// These three fields describe one hit and must change together, since later candidates are
// compared with bestT.
void setBest(NodeCall& call, int q, float t, const CutPoint& point)
{
    call.best = q;
    call.bestT = t;
    call.bestPoint = point;
}

CutPoint lineAt(const CutPoint& A, const CutPoint& B, float s)
{
    // Starting from a copy of A carries over its other fields. s is not clamped: 0 gives A, 1
    // gives B, and values outside run on along the line.
    CutPoint p = A;
    p.x = A.x + s * (B.x - A.x);
    p.y = A.y + s * (B.y - A.y);
    p.z = A.z + s * (B.z - A.z);
    return p;
}

// The side of the x axis where the header is cut longer or shorter flips at mu = pi, so the sign
// of y is read the other way above it. margin keeps points near y = 0 out.
bool outerSide(float y, float mu, float margin)
{
    return mu > NODE_PI ? y >= margin : y <= -margin;
}

// Lines parallel to the miter plane meet the face on the inside rim where
// the plane cuts the x axis.
bool parallelFace(NodeCall& call, NodeCall::Partner& p, bool* done)
{
    const float m = call.g.mu == 2.0f * NODE_PI ? 1e10f : std::tan(call.g.mu / 2.0f);
    // On the miter plane z = y * cot(mu / 2), so a line parallel to it has dy / dz = tan(mu / 2).
    // Equal z is refused first to avoid dividing by zero, and the negated test also refuses NaN.
    if (p.B.z == p.A.z || !(std::fabs(m - (p.B.y - p.A.y) / (p.B.z - p.A.z)) < 0.0001f))
        return false;
    const ShapeParams* s = call.joint->shape(0);
    const float ri = s ? s->radius1 - s->thickness : 0.0f;
    for (const float x : {ri, -ri}) {
        const CutPoint X = vector3(x, 0.0f, 0.0f);
        if (!(point_line_distance3(call.A, call.B, X) < call.tol))
            continue;
        const float dx = X.x - call.A.x, dy = X.y - call.A.y, dz = X.z - call.A.z;
        const float t = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A rim point no further than bestT still returns true with done left false: the line is
        // settled as parallel, so the caller must not start the face search.
        if (t > call.bestT) {
            call.miterHit[static_cast<size_t>(p.q)] = 0;
            setBest(call, p.q, t, X);
            call.miterIndex = p.q;
            *done = true;
        }
        return true;
    }
    return false;
}

// The face function along the line: negative below the bevelled face.
float faceF(const CutPoint& A, const CutPoint& B, float s, float K)
{
    // The face lies at z = -|K| * |y| / r, from 0 at y = 0 down to -|K| at x = 0. With K = 2, the
    // point (0, 3, -1) gives -1 + 2 = 1, above the face.
    const CutPoint P = lineAt(A, B, s);
    const float r = std::sqrt(P.x * P.x + P.y * P.y);
    return r > 0.0f ? P.z + std::fabs(K) * std::fabs(P.y) / r : P.z;
}

// The bevelled face search; true when it accepted a point.
bool faceSearch(NodeCall& call, NodeCall::Partner& p, float R, float w, float K)
{
    const CutPoint& A = p.A;
    const CutPoint& B = p.B;
    const CutPoint up = vector3(0.0f, 0.0f, 1.0f);
    // The face stays between z = -|K| and 0, so planes half a radius beyond either end bracket
    // every crossing.
    const float lowPlane = -std::fabs(K) - R / 2.0f, highPlane = R / 2.0f;
    float tl = line_plane_intersect(nullptr, A, B, vector3(0.0f, 0.0f, lowPlane), up);
    float th = line_plane_intersect(nullptr, A, B, vector3(0.0f, 0.0f, highPlane), up);
    if (!std::isfinite(tl) || tl < -1000.0f * R)
        tl = 2.5f * R;
    if (!std::isfinite(th) || th < -1000.0f * R)
        th = -2.5f * R;
    float lo = std::min(tl, th), hi = std::max(tl, th);
    float c2 = NODE_NAN;
    float c1 = seg_circle(&c2, A.x, A.y, B.x, B.y, 1.2f * R);
    if (!(std::fabs(c1) <= 1000.0f * R))
        c1 = NODE_NAN;
    if (!(std::fabs(c2) <= 1000.0f * R))
        c2 = NODE_NAN;
    // The stretch within 1.2 R of the axis replaces the plane limits only when it is shorter.
    // Without both circle crossings, only a line running steeply along z is still worth scanning.
    if (!node_missing(c1) && !node_missing(c2)) {
        if (std::fabs(c2 - c1) < hi - lo) {
            lo = std::min(c1, c2);
            hi = std::max(c1, c2);
        }
    } else if (std::fabs(B.z - A.z) < 0.8f) {
        return false;
    }
    // The scan runs from the far end down, so the first crossing found is the furthest one. Both
    // limits are capped to keep its length reasonable.
    float s = hi > 100.0f * R ? 100.0f * R : hi;
    if (lo > 100.0f * R)
        lo = -100.0f * R;
    const float mu = call.g.mu;
    const float fine = R / 20.0f;
    float prev = faceF(A, B, s, K);
    float start = NODE_NAN;
    // The scan is bounded however far apart the limits lie.
    for (int guard = 0; guard < 200000 && s > lo; ++guard) {
        // Coarse steps are used only far out, beyond 2 R and 1.5 |K|. With R = 2 they are 1 long,
        // against 0.1 near the face.
        const float step = (s > 2.0f * R && s > 1.5f * std::fabs(K)) ? R / 2.0f : fine;
        s -= step;
        const float f = faceF(A, B, s, K);
        const CutPoint P = lineAt(A, B, s);
        if (prev < 0.0f && f >= 0.0f && outerSide(P.y, mu, fine)) {
            start = s + fine;
            break;
        }
        prev = f;
    }
    if (node_missing(start))
        return false;

    const float tol = call.tol;
    float sStar = start, delta = NODE_NAN, fa = 0.0f, fb = 0.0f, rm = 0.0f, lastStep = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // A secant step from two samples half a tolerance either side. delta is measured from the
        // lower sample, which ends on the face: for a crossing at 5, tol 0.01 and sStar 6, fa =
        // 0.995 and fb = 1.005 give delta = -0.995, so sStar settles at 5.005.
        fa = -faceF(A, B, sStar - tol / 2.0f, K);
        fb = -faceF(A, B, sStar + tol / 2.0f, K);
        const CutPoint Pa = lineAt(A, B, sStar - tol / 2.0f), Pb = lineAt(A, B, sStar + tol / 2.0f);
        rm = 0.5f * (std::sqrt(Pa.x * Pa.x + Pa.y * Pa.y) + std::sqrt(Pb.x * Pb.x + Pb.y * Pb.y));
        delta = tol / ((fa - fb) / fa);
        if (!std::isfinite(delta))
            return false;
        if (i >= 4 && std::fabs(delta) > 1000.0f * tol && std::fabs(delta) > lastStep)
            return false;  // diverging
        lastStep = std::fabs(delta);
        sStar += delta;
        if (std::fabs(delta) <= tol / 100.0f)
            break;
    }
    const CutPoint u = vector3(A.x - B.x, A.y - B.y, A.z - B.z);
    const float gTol = u.z == 0.0f ? 1.0f : std::atan((std::fabs(u.x) + std::fabs(u.y)) / u.z) + 0.004f;
    const CutPoint P = lineAt(A, B, sStar);
    // A point counts only if the iteration settled, it lies beyond the best hit, its radius falls
    // within the header wall, and the line passes below the face as s grows.
    const bool ok = std::fabs(delta) < tol && sStar > call.bestT && rm - gTol * tol <= R &&
                    R - w <= rm + 10.0f * tol && fa < fb && outerSide(P.y, mu, 0.0f);
    if (!ok)
        return false;
    // The remembered miter hit is dropped because the face now answers for this piece; miterIndex
    // tells node_miter_face not to stash it again.
    call.miterHit[static_cast<size_t>(p.q)] = 0;
    setBest(call, p.q, sStar, call.at(sStar));
    call.miterIndex = p.q;
    return true;
}

}  // namespace

void node_miter_point(NodeCall& call, CutPoint* out)
{
    const float r1 = call.r1, a = call.a;
    const float cot = miterCot(call.g.mu);
    CutPoint P;
    // The surface line at angle a meets the plane z = y * cot. For r1 = 2, a = 0 and mu = pi / 2
    // that is (0, 2, 2).
    P.x = r1 * std::sin(a);
    P.y = r1 * std::cos(a);
    P.z = r1 * std::cos(a) * cot;
    if (!std::isfinite(P.z)) {
        *out = node_no_point();
        out->tag = NODE_TAG_NONE;
        return;
    }
    // The point is built with the miter plane through the x axis, so the turn by theta0 must
    // follow the cut; the mirroring in x does not disturb it.
    P.rotateX(P, -call.g.theta0);
    if (call.c == 1)
        P.x = -P.x;
    P.param = node_grid(a);
    P.radius = r1;
    P.angle = a;
    P.tag = call.c == 0 ? 2 : 1;
    *out = P;
}

void node_miter_accept(NodeCall& call, NodeCall::Partner& p)
{
    const size_t q = static_cast<size_t>(p.q);
    const float tf = p.tf;
    const CutPoint own = lineAt(p.A, p.B, tf);
    const float yt = own.y, zt = own.z;
    const float mu = call.g.mu;
    const float cot = miterCot(mu);
    // Height of the miter plane at the hit's y. Hits at or above it belong to this piece, those
    // below it are past the cut.
    const float plane = yt * cot;
    float zm = plane;
    if (p.out && call.g.secondary == ROW_PERPCUT && p.Rq > 0.0f &&
        ((mu > NODE_PI && yt > 0.0f) || (mu < NODE_PI && yt < 0.0f))) {
        const float wq = call.g.wall(p.q);
        // The bevelled face scales the plane's height by (Rq - wq) / Rq. With mu = pi / 2, Rq = 4,
        // wq = 1 and yt = -4, the plane is at -4 but the limit rises to -3, so a hit at z = -3.5
        // is clipped and refused.
        const float face = (yt / p.Rq) * (std::fabs(p.Rq * cot) - std::fabs(wq * cot));
        zm = mu < NODE_PI ? face : -face;
        if (zt >= plane - 0.02f * call.tol)
            call.miterClip[q] = 1;
    }
    if (zt >= zm - 0.08f * call.tol) {
        setBest(call, p.q, tf, call.at(tf));
        return;
    }
    // A refused hit is kept for node_miter_face and node_miter_retries. best goes from -2 to -1
    // only if nothing has been accepted, so an earlier hit survives.
    call.miterHit[q] = 1;
    call.miterFar[q] = tf;
    call.stash[q] = call.at(tf);
    if (call.best == -2)
        call.best = -1;
}

void node_miter_face(NodeCall& call, NodeCall::Partner& p)
{
    const size_t q = static_cast<size_t>(p.q);
    const float mu = call.g.mu;
    if (call.best == p.q || call.g.secondary != ROW_PERPCUT || !(std::fabs(mu - NODE_PI) > 0.01f))
        return;
    const float R = call.g.outside(0), w = call.g.wall(0);
    // Depth of the miter plane at the inside radius: R = 4, w = 1 and mu = pi / 2 give 3. It is
    // infinite where the tangent is zero, hence the finite test below.
    const float K = (R - w) / std::tan(mu / 2.0f);
    bool accepted = false;
    const float D = point_line_distance3(p.A, p.B, CutPoint{});
    if (std::isfinite(K) && (D <= 1.1f * R || D <= 1.1f * std::fabs(K))) {
        bool done = false;
        if (parallelFace(call, p, &done))
            accepted = done;
        else
            accepted = faceSearch(call, p, R, w, K);
    }
    // With no face point, the stash falls back to the far crossing, unless miterIndex shows that
    // the face already answered for this piece.
    if (!accepted && call.miterIndex != p.q && call.miterHit[q]) {
        call.stash[q] = call.at(p.tf);
        call.miterFar[q] = p.tf;
    }
}

// False hands the line back to the ordinary partner test; true means the outcome in p and call
// stands, even when it is a miss. It needs a line running down the piece's z and outside radii
// equal to within 0.1 percent.
bool node_miter_continuation(NodeCall& call, NodeCall::Partner& p)
{
    const NodeGeometry& g = call.g;
    const int q = p.q, G = call.G;
    const CutPoint& gp = g.pipe(g.pipeOf(G));
    const float rg = g.outside(G);
    if (!(p.A.z > p.B.z) || !g.aligned() || gp.param != 0.0f || !(std::fabs(g.outside(q) - rg) <= 0.001f * rg))
        return false;

    // 1. Does the generating pipe continue this piece (its angle the piece's plus half a turn)?
    bool C = false;
    if (p.k > 0.9999991f && (call.mode == NodeMode::EndCut || call.c < 2)) {
        const CutPoint& deg = *g.degrees->points[static_cast<size_t>(g.pipeOf(G))];
        float phiG = deg.x;
        const float phi0 = g.degrees->points[0]->x;
        const float muD = q == 0 ? 0.0f : g.muDegrees;
        const float header = std::fabs(phi0 + muD);
        if (gp.angle != 0.0f && header != 0.0f && header != 180.0f && header != 360.0f) {
            p.X = false;
        } else {
            const float rho = std::fmod(deg.y, 360.0f);
            phiG = std::fmod(phiG, 360.0f);
            if (phiG < 0.0f)
                phiG += 360.0f;
            // A half turn about the pipe's own axis mirrors its angle: 330 becomes 30.
            // Continuation then needs a difference of 180 degrees from the piece's angle.
            if (std::fabs(rho) == 180.0f)
                phiG = 360.0f - phiG;
            const float e = std::fmod(std::fabs(phiG - (muD + phi0)), 360.0f);
            C = std::fabs(e - 180.0f) < 0.0001f;
        }
    }
    // 2. Not exactly parallel: the ordinary test.
    if (!p.X)
        return false;
    // Removes the last sideways drift, so that one angle phi and p.A.y hold for the whole line.
    p.B.x = p.A.x;
    p.B.y = p.A.y;

    // 3. Exactly parallel.
    const CutPoint dir = vector3(call.B.x - call.A.x, call.B.y - call.A.y, call.B.z - call.A.z);
    const float t0 = line_plane_intersect(nullptr, call.A, call.B, CutPoint{}, dir);
    const bool ownHole = call.mode == NodeMode::Hole && q == call.c;
    if ((call.mode == NodeMode::EndCut || ownHole) && call.r2 == 0.0f) {
        p.endCall = true;
        return true;
    }
    const float phi = angle_near(nullptr, p.A.x, p.A.y, 0.0f);
    CutPoint Y = vector3(0.0f, 1.0f, 0.0f);
    node_to_joint(g, G, &Y, true);
    node_to_own(g, q, &Y, true);
    float delta = phi - angle_near(nullptr, Y.x, Y.y, 0.0f);
    while (delta > NODE_PI)
        delta -= 2.0f * NODE_PI;
    while (delta <= -NODE_PI)
        delta += 2.0f * NODE_PI;
    // V says whether the line lies within a quarter turn of the generating pipe's y direction,
    // with the answer reversed when that direction points down the piece.
    const bool V = Y.z > 0.0f ? std::fabs(delta) < NODE_PI / 2.0f : std::fabs(delta) >= NODE_PI / 2.0f;
    const float mu = g.mu;
    const float cot = miterCot(mu);
    float t = t0;
    if (call.mode == NodeMode::EndCut) {
        const float rho = g.secondary == ROW_PERPCUT ? g.inside(0) : call.r1;
        // t0 is level with the joint's origin and the line descends, so a plane point higher by z
        // is met z earlier: t0 = 5, rho = 2, phi = 0 and cot = 1 give 3.
        const float onMiter = t0 - rho * std::cos(phi) * cot;
        if (q == 0) {
            if ((p.A.y >= 0.0f && mu >= NODE_PI) || (p.A.y <= 0.0f && mu < NODE_PI)) {
                call.skipSecond = true;
                if (C || !V) {
                    t = onMiter;
                    p.P = false;
                } else {
                    p.P = true;
                }
            }
        } else if ((p.A.y <= 0.0f && mu <= NODE_PI) || (p.A.y >= 0.0f && mu > NODE_PI)) {
            if (C || !V) {
                t = onMiter;
                p.P = false;
            } else {
                // Piece 0 was judged first; its hit and best must be cleared, or they would
                // compete with this piece's answer.
                call.clearHit(0);
                p.P = true;
                call.best = -2;
                call.bestT = -1.0f;
            }
        }
    } else if (ownHole) {
        // The hole a continuing branch leaves in the piece.
        if (C) {
            p.met = false;
            return true;
        }
        CutPoint W;
        W.x = call.r1 * std::sin(phi);
        W.y = call.r1 * std::cos(phi);
        W.z = p.A.z + t0 * (p.B.z - p.A.z);
        CutPoint Yu;
        Yu.unit(Y);
        const float Rm = g.outside(0) / std::fabs(std::tan(mu / 2.0f)) * 1.1f;
        const float beta = Yu.y == 0.0f ? 0.0f : std::atan(Yu.x / Yu.y);
        const float hd = plane_distance(Yu, CutPoint{}, W);
        if ((-hd >= -call.tol && Yu.z > 0.0f) || (-hd < -call.tol && Yu.z <= 0.0f)) {
            // Puts the point a tenth beyond the miter's greatest depth and mirrors it across the
            // axis turned by beta: rotate, flip y, rotate back.
            W.z = -Rm;
            W.rotateZ(W, beta);
            W.y = -W.y;
            W.rotateZ(W, -beta);
        } else if (q == 1) {
            t = 0.0f;
        } else {
            call.skipSecond = true;
            t = NODE_NAN;
        }
        if (q == 1) {
            call.clearHit(0);
            call.best = -2;
            call.bestT = -1.0f;
        }
        W.param = node_grid(call.a);
        W.radius = call.r1;
        W.angle = angle_near(nullptr, W.x, W.y, 0.0f);
        W.tag = 0;
        // A zero tangent makes Rm infinite; such a point must not become ownPoint.
        if (std::isfinite(W.x) && std::isfinite(W.y) && std::isfinite(W.z)) {
            node_to_joint(g, q, &W);
            call.ownPoint = W;
        }
    }
    if (!std::isfinite(t)) {
        p.met = false;
        return true;
    }
    p.tn = p.tf = t;
    p.met = true;
    // Makes node_partner_accept take tf directly, without the miter plane test that would refuse
    // it.
    p.continued = true;
    return true;
}

void node_miter_retries(NodeCall& call)
{
    JointWindow* joint = call.joint;
    const NodeGeometry& g = call.g;
    const float rIn = g.inside(call.c);
    // Picks the radius further from r2: with Rown = 4 and an inside radius of 3, r2 = 3.6 gives 3
    // and r2 = 3.4 gives 4.
    const float r = call.Rown + rIn < 2.0f * call.r2 ? rIn : call.Rown;
    const unsigned flags = call.flags | NODE_RETRY;
    CutPoint Y;
    if (g.aligned()) {
        CutPoint Y1;
        node_dopoint(joint, &Y1, call.r1, call.Rown, call.a, call.c, call.e, flags);
        if (Y1.param != CUTPOINT_NONE)
            return;
        const float wl = call.lastQ >= 0 ? g.wall(call.lastQ) : 0.0f;
        CutPoint Z;
        node_dopoint(joint, &Z, call.r1 - wl, r, call.a, call.c, call.e, flags);
        Y = Z.param != CUTPOINT_NONE && call.miterHit[0] ? Z : Y1;
    } else {
        node_dopoint(joint, &Y, call.r1, r, call.a, call.c, call.e, flags);
    }
    // The retry's radius is read as a header piece index here, so only 0 or 1 with a remembered
    // miter hit goes on.
    const int k = static_cast<int>(Y.radius);
    if ((k != 0 && k != 1) || !call.miterHit[static_cast<size_t>(k)])
        return;
    const CutPoint dir = vector3(call.B.x - call.A.x, call.B.y - call.A.y, call.B.z - call.A.z);
    const float t = line_plane_intersect(nullptr, call.A, call.B, Y, dir);
    if (Y.param != CUTPOINT_NONE && t < 30.0f * call.S && t >= call.bestT) {
        call.best = k;
        // An exact 0 or 1 selects the stashed hit; a fractional radius that merely truncates to
        // the index keeps the retried point.
        const bool ordinary = Y.radius == static_cast<float>(k);
        call.bestPoint = ordinary && call.miterHit[static_cast<size_t>(k)] ? call.stash[static_cast<size_t>(k)] : Y;
    } else {
        call.best = -1;
        // Only the first failure saves the line's start; later ones must not overwrite it.
        if (!call.hasSaved) {
            call.saved = call.A;
            call.hasSaved = true;
        }
    }
}
