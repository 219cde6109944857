// The cone branch module's point function: where the branch's surface line
// (generator) at a sweep angle meets the header's outside or inside surface,
// for pipes and cones alike. The generator is turned about the header axis
// into a plane of constant y (the generator plane), where a cone header is
// a quadratic and a pipe header a circle; the roots are filtered by the
// apexes of both cones, ordered along the branch, and one is chosen: the
// miter by its transition angles, the branch by its pass and the side on
// which the branch enters the header.
#include "modules/cone/conebranch.h"

#include <cmath>
#include <limits>

#include "app/joint/joint_window.h"
#include "geometry/cone_params.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"

namespace {

// The cast of a value above INT_MAX gives a negative int, here -65536 and -65535 for the next
// constant, so neither can be mistaken for the 0 of a solved point.
constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);
constexpr int HEADER_MISS = static_cast<int>(0xFFFF0001u);
const char* const APART = "Some regions of the cones do not intersect.";
const char* const NO_HOLE = "Header cone hole not generated.";
// Marks a root that does not exist. Comparisons with it are false, so it fails the nappe test in
// coneRoots and is dropped by setCandidate without a flag of its own.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A working copy of a component's surface at radius r (radius1 exactly: the
// surface itself).
ConeParams surfaceAt(const ShapeParams* src, float r)
{
    ConeParams out(nullptr, 0);
    if (r == src->radius1)
        out.scaleFrom(src, 1.0f);
    else
        src->offsetCopy(r, &out);
    return out;
}

// The comparison is exact, so the slightest taper counts as a cone. Equal radii must not reach
// coneRoots, which divides by the apex height.
bool isCone(const ShapeParams& s)
{
    return s.radius1 != s.radius2;
}

// One of the two places where the generator's line can cross the header. A root is kept once
// setCandidate accepts it; the later filters can only clear the flag.
struct Candidate {
    CutPoint p;
    bool kept = false;
};

void setCandidate(Candidate* c, double x, double y, double z)
{
    c->p = CutPoint{};
    c->p.x = static_cast<float>(x);
    c->p.y = static_cast<float>(y);
    c->p.z = static_cast<float>(z);
    // Tested after the narrowing to float, on the values that will really be used; one bad
    // coordinate drops the whole point.
    c->kept = !(std::isnan(c->p.x) || std::isnan(c->p.y) || std::isnan(c->p.z));
}

// Roots on a true cone header in the generator plane.
void coneRoots(const ShapeParams& S0, const ShapeParams& S1, const ConeGenerator& g, double d, double xP, double xQ,
               Candidate* first, Candidate* second)
{
    // With z counted from the apex, the cone is x*x + y*y = k*z*z. For Rmax 3 and Ha 6, k is 0.25,
    // so at z = 4 the radius is 2.
    const double Ha = S0.apexHeight, Rmax = S0.radiusMax;
    const double k = Rmax * Rmax / (Ha * Ha);
    double x1 = NaN, x2 = NaN, z1 = NaN, z2 = NaN;
    if (std::fabs(xP - xQ) < 0.002 * S1.length) {
        // Parallel to the header axis: the two crossings of the circle.
        const double xm = (xP + xQ) / 2.0;
        // The line x = xm meets the double cone once on each nappe, at z and -z; the nappe test
        // below leaves one of them.
        const double z = std::sqrt((xm * xm + d * d) * Ha * Ha / (Rmax * Rmax));
        x1 = x2 = xm;
        z1 = z;
        z2 = -z;
    } else {
        const double m = xQ != xP ? (g.qz - g.pz) / (xQ - xP)
                                  : static_cast<double>(sign_f(g.pz - g.qz) * 1e13f);
        // The line is z = m*x + b, with eval(0) moving b from joint height to height above the
        // apex; eval(1) moves the roots back at the end.
        const double b = S0.eval(0, static_cast<float>(g.pz - m * xP));
        const double qA = m * m * k - 1.0;
        // Putting the line into the cone gives qA*x*x + 2*qB*x + (k*b*b - d*d) = 0, and qD is a
        // quarter of its discriminant. With k = 0.25, d = 0, m = 1, b = 2: qA = -0.75, qB = 0.5,
        // qD = 1, so x1 = 2 at z 4 and x2 = -0.667 at z 1.333.
        const double qD = k * (d * d * m * m + b * b) - d * d;
        const double qB = k * m * b;
        // A line lying along the header's own surface has no single crossing, and qA near zero
        // would blow up the division, so both roots stay NaN.
        const bool along = std::fabs(1.0 / m + S0.slope) < 5e-5 && std::fabs(qA) < 1e-5 && std::fabs(qD) < 1e-5;
        if (!along && qD >= 0.0) {
            x1 = -(qB + std::sqrt(qD)) / qA;
            x2 = (std::sqrt(qD) - qB) / qA;
            z1 = m * x1 + b;
            z2 = m * x2 + b;
        }
    }
    // Only the header's own nappe.
    auto onNappe = [Ha](double z) { return Ha < 0.0 ? z < 0.0 : z > 0.0; };
    if (!onNappe(z1))
        x1 = NaN;
    if (!onNappe(z2))
        x2 = NaN;
    setCandidate(first, x1, d, std::isnan(x1) ? NaN : S0.eval(1, static_cast<float>(z1)));
    setCandidate(second, x2, d, std::isnan(x2) ? NaN : S0.eval(1, static_cast<float>(z2)));
}

// Roots on a pipe header.
void pipeRoots(const ShapeParams& S0, const ShapeParams& S1, const ConeGenerator& g, double theta, double d,
               double xP, double xQ, Candidate* first, Candidate* second)
{
    // Two pipes with parallel axes: the generator never crosses the header at a definite height,
    // so one point at z = 0 stands for it.
    if (!isCone(S1) && theta < 0.001) {
        setCandidate(first, xP, d, 0.0);
        second->kept = false;
        return;
    }
    const double dQ = g.qx * std::sin(g.rot) + g.qy * std::cos(g.rot);
    float tl = 0.0f;
    // Solved in the cross-section, where t runs from 0 at Q to 1 at P. The same t then gives the
    // height, so t = 0.5 is the middle of the generator in all three coordinates.
    const float ts = seg_circle(&tl, static_cast<float>(xQ), static_cast<float>(dQ), static_cast<float>(xP),
                                static_cast<float>(d), S0.radius1);
    auto at = [&](Candidate* c, float t) {
        // A generator almost parallel to the axis shrinks to nearly a point in the cross-section,
        // and t explodes; crossings over 10000 generator lengths away are dropped.
        if (std::isnan(t) || std::fabs(t) > 10000.0f) {
            c->kept = false;
            return;
        }
        setCandidate(c, xQ + t * (xP - xQ), dQ + t * (d - dQ), g.qz + t * (g.pz - g.qz));
    };
    at(first, ts);
    at(second, tl);
}

// The identical cones of nearly one axis: the cut is a ring on the header.
bool coaxialRing(const ShapeParams& H, const ShapeParams& B, const ShapeParams& S0, const ConeBranchParams& p,
                 float angle, bool classify, CutPoint* out)
{
    // About 3.15 degrees. A false return leaves out untouched, and the caller goes on to the
    // general solution.
    if (!(static_cast<double>(p.theta) < 0.055))
        return false;
    const float a0 = H.eval(4, H.axialOffset), a1 = B.eval(4, H.axialOffset);
    const float lambda = B.thickness / 100.0f + H.radiusMax / 1000.0f;
    // The comparisons are strict and relative to the header, so a header with zero half angle or
    // zero wall never qualifies. The offsets may reach lambda: a wall of 0.5 and a largest radius
    // of 3.5 allow 0.0085.
    if (!(std::fabs(H.halfAngle - B.halfAngle) < std::fabs(H.halfAngle / 1000.0f) &&
          std::fabs(a0 - a1) < std::fabs(a0 / 1000.0f) &&
          std::fabs(H.thickness - B.thickness) < std::fabs(H.thickness / 1000.0f) &&
          std::fabs(p.verticalOffset) < lambda && std::fabs(p.offset) < lambda))
        return false;
    const float e = S0.eval(4, 0.0f), alpha = S0.halfAngle;
    // How far, along the axis, the foot of the perpendicular from the origin to the header's
    // generator lies from z = 0. A radius of 2 there and a half angle of 30 degrees give 0.866.
    const float delta = std::sin(alpha) * e * std::cos(alpha);
    // The limit for no angle: delta + u is zero and the ring is flat at -delta. Below 0.0001 the
    // two generators practically coincide and could not be intersected.
    float u = -delta;
    if (!(static_cast<double>(p.theta) < 0.0001)) {
        // In the profile plane (axial, radius): the header's generator and
        // the same generator turned by theta.
        CutPoint apex, rim, apexTurned, rimTurned;
        apex.x = S0.eval(1, 0.0f);
        rim.y = e;
        apexTurned.rotateZ(apex, p.theta);
        rimTurned.rotateZ(rim, p.theta);
        float ux = 0.0f, uy = 0.0f;
        line_intersect(&ux, &uy, 0.0f, e, apex.x, 0.0f, apexTurned.x, apexTurned.y, rimTurned.x, rimTurned.y);
        u = ux;
    }
    // The height swings about -delta with the cosine: u at angle 0, -delta at a quarter turn,
    // -2*delta - u at half a turn.
    S0.makePoint(out, S0.radius1, (delta + u) * std::cos(angle) - delta, angle);
    if (classify)
        out->radius = 0.0f;
    return true;
}

}  // namespace

// Returns 0 for a usable point and a negative code otherwise, but fills out either way. x, y and z
// are in joint space for both components; component decides which radius and angle go with them,
// and end which crossing is wanted.
int conebranch_dopoint(JointWindow* joint, CutPoint* out, float r1, float r2, float angle, int component, int end,
                       unsigned flags)
{
    ConeBranchParams p = conebranch_params(joint);  // a copy: the call writes parameters
    const bool miter = p.cls == ConeClass::Miter;
    bool simplify = miter && p.simplify != 0;
    // In a classifying sweep out->radius carries a code instead of a radius.
    const bool classify = simplify && (flags & DP_CLASSIFY);
    const bool quiet = (flags & DP_QUIET) != 0;
    ShapeParams* H = joint->shape(0);
    ShapeParams* B = joint->shape(1);
    if (!H || !B) {
        *out = CutPoint{};
        out->param = CUTPOINT_NONE;
        return WARN_ALL;
    }
    const ConeParams S0 = surfaceAt(H, r1);
    const ConeParams S1 = surfaceAt(B, r2);

    // The miter's transition angles, once per parameter change.
    if (miter && !quiet && (p.transnegText.empty() || p.transposText.empty())) {
        const float neg = conebranch_transition(joint, -1.5707964f, flags);
        joint->paramF("transneg", neg, 0);
        const float pos = conebranch_transition(joint, 0.5f * GEOM_PI, flags);
        joint->paramF("transpos", pos, 0);
        // p is a copy, so values just stored in the joint have to be read back before the root
        // choice below can use them.
        p.transneg = joint->getF("transneg");
        p.transpos = joint->getF("transpos");
    }
    if (simplify && !classify && !(flags & 0x310u) && p.miterpredata.rfind("s=", 0) == 0) {
        // If the preparation fails, this call falls back to the exact roots.
        if (!conebranch_prepare(joint))
            simplify = false;
        p.miterpredata = joint->getS("miterpredata");
    }

    // The branch generator in joint space: P at end 1, Q at end 2.
    ConeGenerator g;
    {
        CutPoint P, Q;
        S1.makePoint(&P, S1.radius1, -S1.axialOffset, angle);
        S1.makePoint(&Q, S1.radius1, S1.length - S1.axialOffset, angle);
        // Turns the branch by -theta about the x axis, so its axis point at z = 1 lands on y =
        // 0.866, z = 0.5 for 60 degrees. The offsets are added after the turn and so run along the
        // joint's own axes.
        const double s = std::sin(-static_cast<double>(p.theta)), c = std::cos(-static_cast<double>(p.theta));
        g.px = P.x + p.offset;
        g.py = static_cast<float>(c * P.y - s * P.z) + p.verticalOffset;
        g.pz = static_cast<float>(s * P.y + c * P.z);
        g.qx = Q.x + p.offset;
        g.qy = static_cast<float>(c * Q.y - s * Q.z) + p.verticalOffset;
        g.qz = static_cast<float>(s * Q.y + c * Q.z);
    }
    // 1 when the generator descends from P to Q, -1 when it climbs, 0 when it is nearly level. The
    // filters and the ordering compare z for the first two and y for the last, where z would
    // hardly tell the points apart.
    int sigma = g.qz <= g.pz ? 1 : -1;
    if (std::fabs(g.pz - g.qz) < std::fabs(0.1f * S1.length))
        sigma = 0;

    if (coaxialRing(*H, *B, S0, p, angle, classify, out))
        return 0;

    // A generator running along (1, 1) is turned by -45 degrees. Equal x would divide by zero and
    // takes a quarter turn instead.
    g.rot = g.qx == g.px ? 1.5707964 : -std::atan(static_cast<double>(g.qy - g.py) / (g.qx - g.px));
    const double sr = std::sin(g.rot), cr = std::cos(g.rot);
    const double d = g.px * sr + g.py * cr;
    const double xP = g.px * cr - g.py * sr;
    const double xQ = g.qx * cr - g.qy * sr;

    int code = 0;  // the near-parallel code of a classifying sweep
    Candidate first, second;
    bool solved = false;
    if (classify) {
        code = conebranch_classify(joint, S0, g, r2, angle);
    } else if (simplify) {
        CutPoint s;
        if (conebranch_simplified(joint, g, r1, r2, angle, &s)) {
            // Turned into the generator plane only because the shared loop below turns it back.
            // The second candidate stays dropped.
            setCandidate(&first, s.x * cr - s.y * sr, s.x * sr + s.y * cr, s.z);
            solved = true;
            if (!quiet)
                joint->addMessage(WARN_ALL, "Joint is simplified to avoid complex cutlines when surfaces are near "
                                            "parallel.");
        }
    }
    if (!solved) {
        if (isCone(S0))
            coneRoots(S0, S1, g, d, xP, xQ, &first, &second);
        else
            pipeRoots(S0, S1, g, p.theta, d, xP, xQ, &first, &second);
    }

    // Back into joint space, then the apex filters.
    for (Candidate* c : {&first, &second}) {
        if (!c->kept)
            continue;
        // The old x and y are saved first, since the new y needs the x that the next line
        // overwrites.
        const double x = c->p.x, y = c->p.y;
        c->p.x = static_cast<float>(x * cr + y * sr);
        c->p.y = static_cast<float>(-x * sr + y * cr);
    }
    if (isCone(S1)) {
        CutPoint T;
        // Radius 0 at the branch's apex height gives its apex in joint space. Roots beyond it
        // belong to the mirrored nappe: with a negative apex height, a climbing generator and T.z
        // = 9, a root at z 4 stays and one at 11 goes.
        conebranch_do3dpoint(joint, &T, 1, 0.0f, S1.eval(1, 0.0f), 0.0f);
        for (Candidate* c : {&first, &second}) {
            if (!c->kept)
                continue;
            const CutPoint& q = c->p;
            if (B->apexHeight < 0.0f)
                c->kept = sigma < 0 ? q.z <= T.z : sigma > 0 ? q.z >= T.z : q.y <= T.y;
            else
                c->kept = sigma < 0 ? q.z >= T.z : sigma > 0 ? q.z <= T.z : q.y >= T.y;
        }
    }
    if (isCone(S0)) {
        // For exact roots this repeats the nappe test; a simplified point gets it only here.
        const float zA = -S0.eval(0, 0.0f);
        for (Candidate* c : {&first, &second})
            if (c->kept)
                c->kept = S0.apexHeight > 0.0f ? c->p.z > zA : c->p.z < zA;
    }
    if (first.kept && second.kept) {
        // Afterwards first is the crossing nearer Q, the branch's end 2, and second the one nearer
        // P. The root choices below rely on this order.
        const bool swap = sigma < 0 ? first.p.z < second.p.z : sigma > 0 ? first.p.z > second.p.z
                                                                         : first.p.y < second.p.y;
        if (swap)
            std::swap(first, second);
    }
    const int keptCount = (first.kept ? 1 : 0) + (second.kept ? 1 : 0);

    auto output = [&](const CutPoint& at, int result) {
        const int side = classify ? conebranch_classify_side(joint, g, at.x, at.y, at.z, r1, angle) : 0;
        *out = CutPoint{};
        out->x = at.x;
        out->y = at.y;
        out->z = at.z;
        out->param = angle;
        // The header's angle is measured from the y axis and brought down by a turn above pi, so
        // 270 degrees becomes -90. param keeps the sweep angle for both components.
        if (component == 0) {
            float a = 0.0f;
            to_polar(nullptr, &a, at.y, at.x);
            if (a > GEOM_PI)
                a -= GEOM_TWO_PI;
            out->radius = r1;
            out->angle = a;
        } else {
            out->radius = r2;
            out->angle = angle;
        }
        if (classify)
            out->radius = static_cast<float>(code + side);
        return result;
    };
    // The branch's own end-1 rim point: the branch stays uncut at this angle.
    auto branchRim = [&]() {
        CutPoint rim;
        conebranch_do3dpoint(joint, &rim, 1, B->radius1, B->eval(9, 0.0f), angle);
        rim.param = angle;
        rim.angle = angle;
        rim.radius = r2;
        rim.tag = 0;
        return rim;
    };

    if (miter) {
        if (keptCount == 0) {
            *out = CutPoint{};
            out->param = CUTPOINT_NONE;
            if (classify) {
                out->param = angle;
                out->angle = angle;
                // A classifying sweep still gets an entry for this angle, with just the two low
                // bits of the code: 6 becomes 2.
                out->radius = static_cast<float>(code & 3);
            }
            if (!quiet)
                joint->addMessage(WARN_ALL, APART);
            return WARN_ALL;
        }
        if (keptCount == 1)
            return output(first.kept ? first.p : second.p, 0);
        bool takeFirst;
        if (flags & DP_FIRSTROOT) {
            takeFirst = true;
        } else if (flags & DP_SECONDROOT) {
            takeFirst = false;
        } else {
            float a = angle;
            if (a > GEOM_PI)
                a -= GEOM_TWO_PI;
            else if (a < -GEOM_PI)
                a += GEOM_TWO_PI;
            // The first root holds from just above transneg up to and including transpos, the
            // second outside. With -1.5 and 1.6, angle 0 takes the first, and 2 and -2 take the
            // second.
            takeFirst = a < 0.0f ? a > p.transneg : !(a > p.transpos);
        }
        return output(takeFirst ? first.p : second.p, 0);
    }

    // The branch and the interference.
    if (keptCount == 0) {
        // True when both outside surfaces are being cut and the branch ends at the surface or
        // inside wall. A miss there is only the general warning; on other surfaces a header sweep
        // returns HEADER_MISS, even when quiet.
        const bool outer = static_cast<double>(r1) > H->radius1 - 0.0001 &&
                           static_cast<double>(r2) > B->radius1 - 0.0001 && B->thickness != 0.0f &&
                           (p.surfaceKeyword == "surface" || p.surfaceKeyword == "insidewall");
        int result = WARN_ALL;
        if (!outer && component == 0) {
            if (!quiet) {
                joint->addMessage(1, "");
                joint->addMessage(WARN_ALL, NO_HOLE);
            }
            result = HEADER_MISS;
        } else if (!outer && !quiet) {
            joint->addMessage(WARN_ALL, NO_HOLE);
        }
        if (component == 1) {
            *out = branchRim();
        } else {
            *out = CutPoint{};
            out->radius = r1;
        }
        if (!quiet)
            joint->addMessage(WARN_ALL, APART);
        return result;
    }
    // A lone crossing serves either end; of two, end 0 takes the one nearer Q.
    const CutPoint solvedPoint = keptCount == 1 ? (first.kept ? first.p : second.p) : end == 0 ? first.p : second.p;
    CutPoint R = solvedPoint;
    const float Px = g.px - g.qx, Py = g.py - g.qy, Pz = g.pz - g.qz;
    bool inside;
    // Seen from Q towards P, a first crossing ahead of the second enters the header and the second
    // leaves it, so the order alone settles the side.
    if (keptCount == 2 &&
        (second.p.x - first.p.x) * Px + (second.p.y - first.p.y) * Py + (second.p.z - first.p.z) * Pz > 0.0f) {
        inside = end == 0;
    } else {
        // Otherwise the side is probed. R is first set exactly on the header's surface, so that
        // rounding in the root cannot outweigh the tiny step, 0.00035 at radius 3.5, taken towards
        // P.
        const float rR = S0.eval(4, R.z);
        const float aR = angle_near(nullptr, R.x, R.y, 0.0f);
        R.x = rR * std::sin(aR);
        R.y = rR * std::cos(aR);
        const float len = std::sqrt(Px * Px + Py * Py + Pz * Pz);
        const float step = 0.0001f * rR / len;
        const float x = R.x + step * Px, y = R.y + step * Py, z = R.z + step * Pz;
        inside = S0.eval(4, z) >= std::sqrt(x * x + y * y);
    }
    const bool through = p.surfaceKeyword == "faroutsidewall" || p.surfaceKeyword == "farinsidewall" ||
                         p.surfaceKeyword == "through";
    if (end == 0 && inside)
        return output(solvedPoint, 0);
    // The far end counts only where the branch passes on to the far wall and is leaving there; R
    // may be the point just moved onto the surface.
    if (end != 0 && !inside && through)
        return output(R, 0);
    // The branch enters the header on the wrong side here.
    if (!quiet) {
        // End 0 gives 257 and end 1 gives 513.
        if (component != 1)
            joint->addMessage(((end + 1) << 8) | 1, "");
        joint->addMessage(WARN_ALL, NO_HOLE);
    }
    if (component == 1) {
        *out = branchRim();
        return WARN_ALL;
    }
    // With two crossings this is the first whatever end was asked for, so callers must look at the
    // result before using the point.
    return output(keptCount == 1 ? solvedPoint : first.p, WARN_ALL);
}
