// The cone miter's near-parallel simplification. Where the two surfaces run
// nearly parallel the secondary's generators meet the primary far along
// their length and the cut line wanders; with "Simplify" on, the line
// parameter along the generator comes there from a degree-4 polynomial of
// the sweep angle instead, fitted once to samples near a reference plane.
// Three pieces: the classification code of a point (which stretch it lies
// in, on which side the secondary leaves the primary), the preparation of
// the fit from a request "s=N" in "miterpredata", and its application.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "app/joint/joint_window.h"
#include "geometry/cone_params.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/generator_fit.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/template_seam.h"

namespace {

// Stands for "not measured" in run: tL and tR stay NaN until a zone end gives a value, and the end
// correction is skipped unless both are set.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// addRecord does no bounds check of its own, so each caller compares recordCount_ with a limit
// below this size before it adds a record.
constexpr int RECORD_COUNT = 35;

CutPoint sub(const CutPoint& a, const CutPoint& b)
{
    return vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

float dot(const CutPoint& a, const CutPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CutPoint unitOf(const CutPoint& v)
{
    CutPoint u;
    u.unit(v);
    return u;
}

float safeAcos(float c)
{
    // Rounding can push the dot product of two unit vectors just past 1, say to 1.0000001, where
    // acos gives NaN; the clamp turns that into angle 0.
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

CutPoint pointP(const ConeGenerator& g)
{
    return vector3(g.px, g.py, g.pz);
}

CutPoint pointQ(const ConeGenerator& g)
{
    return vector3(g.qx, g.qy, g.qz);
}

// zc: where the secondary's axis crosses the primary's axis plane.
double axisCrossing(const ConeBranchParams& p)
{
    // With parallel axes the tangent is 0 and the division has no answer, so the crossing is put
    // at 0. A vertical offset of 2 at 45 degrees gives -2.
    return p.theta == 0.0f ? 0.0 : -p.verticalOffset / std::tan(static_cast<double>(p.theta));
}

// A space point moved onto the primary's surface of radius r (flat map and back).
CutPoint ontoPrimary(JointWindow* joint, const CutPoint& at, float flatRadius, float radius)
{
    CutPoint flat, back;
    conebranch_mappoint(joint, &at, &flat, 0);
    conebranch_mapto3d(joint, &back, &flat, 0, flatRadius, radius, 0);
    return back;
}

// The rim points of the secondary's generator at angle, joint space.
void secondaryRims(JointWindow* joint, float radius, float axialOffset, float length, float angle, CutPoint* e1,
                   CutPoint* e2)
{
    conebranch_do3dpoint(joint, e1, 1, radius, -axialOffset, angle);
    conebranch_do3dpoint(joint, e2, 1, radius, length - axialOffset, angle);
}

double poly(const double c[5], double x)
{
    return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x + c[4] * x * x * x * x;
}

std::string fixed6(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// The preparation's working state.
class Preparation {
public:
    Preparation(JointWindow* joint, const ShapeParams& H, const ShapeParams& B, const ConeBranchParams& p)
        : joint_(joint), H_(H), B_(B), p_(p)
    {
    }
    // Builds a fresh classified cut line, finds the near-parallel zone, collects samples, fits
    // them and writes "miterpredata". False means that nothing was written, and conebranch_prepare
    // then empties the request.
    bool run(int steps);

private:
    int count() const { return line_.count(); }
    // Indices repeat after count() - 1 because the line is closed. With 37 points the period is
    // 36, so wrap(-1) is 35 and wrap(36) is 0. Needs at least two points, which run checks first.
    int period() const { return count() - 1; }
    int wrap(int i) const { return ((i % period()) + period()) % period(); }
    CutPoint& point(int i) { return *line_.wrapAt(i); }
    // The classification code travels in the point's radius field: bits 1 and 2 are the
    // near-parallel flags, bits 4 and 8 the side. Such small whole numbers survive the float
    // exactly.
    int code(int i) { return static_cast<int>(point(i).radius); }
    void addRecord(int i, char kind, bool rimsOnGenerator);
    int walkEnd(int from, int step);

    JointWindow* joint_;
    // References, not copies: the shapes and parameters must outlive this object, which is why
    // conebranch_prepare declares them ahead of it.
    const ShapeParams& H_;
    const ShapeParams& B_;
    const ConeBranchParams& p_;
    CutPath line_;
    FitSample records_[RECORD_COUNT];
    int recordCount_ = 0;
    // Must be set before the first addRecord, which compares angles with it to choose the record's
    // side.
    float aRef_ = 0.0f;
};

void Preparation::addRecord(int i, char kind, bool rimsOnGenerator)
{
    FitSample& r = records_[recordCount_++];
    const CutPoint at = point(i);
    r.index = i;
    r.kind = kind;
    r.angle = at.angle;
    CutPoint W, V;
    W.param = CUTPOINT_NONE;
    // tg is the measured cut as a fraction of the generator, 0 at V and 1 at W. The bracket tLo to
    // tHi is laid round it below.
    const float tg = conebranch_generatorcut(at.angle, &B_, &at, nullptr, p_.theta, p_.offset, p_.verticalOffset, &V,
                                             &W);
    const CutPoint G = vector3(V.x + (tg + 0.1f) * (W.x - V.x), V.y + (tg + 0.1f) * (W.y - V.y),
                               V.z + (tg + 0.1f) * (W.z - V.z));
    const CutPoint Gh = ontoPrimary(joint_, G, H_.radius1, H_.radius1);
    // G lies a tenth of the generator beyond the cut, so its distance from the primary tells how
    // fast the two part. delta is the step that parts them by 0.4 of the wall: thickness 0.5 and
    // distance 0.05 give 0.1 * 0.2001 / 0.05, about 0.4. Shallow crossings thus get a wide
    // bracket.
    const float delta = 0.1f * (0.4f * H_.thickness + 0.0001f) / sub(Gh, G).norm();
    r.tHi = tg + delta;
    r.tLo = tg - delta;
    // The angle is brought near the reference first; otherwise a sample just across the seam would
    // land on the wrong side.
    const float a = seam_angle_step_near(at.angle, aRef_);
    r.side = a > aRef_ ? 'r' : 'l';
    if (rimsOnGenerator) {
        // rim2 is parameter 0 and rim1 is parameter 1. run intersects the reference plane in the
        // same order, so its result can be compared with tLo and tHi.
        r.rim1 = W;
        r.rim2 = V;
    } else {
        secondaryRims(joint_, B_.radius1, B_.axialOffset, B_.length, at.angle, &r.rim1, &r.rim2);
    }
}

// One zone-end walk from the opposite point: on while the line turns too
// little away from it, or keeps its angle to the secondary's generators.
// At most one turn of the line.
int Preparation::walkEnd(int from, int step)
{
    int j = from;
    float aW = point(from).angle, dAng = 0.0f, cur = 0.0f, refv = 0.0f;
    // The first radian is walked in any case. After that the walk goes on while cur stays within
    // 0.3 of refv, up to 2.5 radians: with refv 0.8, a cur of 0.6 continues and 0.45 stops. The
    // guard bounds it where neither test does.
    for (int guard = 0; guard < count() && (dAng < 1.0f || (std::fabs(cur - refv) < 0.3f && dAng < 2.5f));
         ++guard) {
        j += step;
        const CutPoint& pj = point(j);
        CutPoint E1, E2;
        secondaryRims(joint_, B_.radius1, B_.axialOffset, B_.length, pj.angle, &E1, &E2);
        const CutPoint u = unitOf(sub(E1, E2));
        // Both cases take the chord on the far side of pj but in the line's own order, so that
        // walking backward does not flip the direction.
        CutPoint v = step > 0 ? sub(point(j + 1), pj) : sub(pj, point(j - 1));
        v.x = 0.0f;
        // The absolute value makes the generator's sense irrelevant and keeps the angle between 0
        // and a quarter turn.
        cur = safeAcos(std::fabs(dot(unitOf(v), u)));
        aW = seam_angle_step_near(aW, pj.angle);
        dAng = std::fabs(aW - pj.angle);
        // refv follows cur through the first half radian and then freezes, so later points are
        // compared with the angle found near the opposite point.
        if (dAng < 0.5f)
            refv = cur;
    }
    // The index is not wrapped and can be negative or past the end; run wraps it.
    return j;
}

bool Preparation::run(int steps)
{
    // Every record starts empty: the fit reads all it may hold.
    for (FitSample& r : records_)
        r = FitSample{};
    recordCount_ = 0;
    CutPath* stored = joint_->paths.cutLine(1, 1, 0, 0);
    if (stored)
        line_.copyProps(stored);
    // Set after copyProps so that these values hold whatever the stored line carried, and also
    // when there is no stored line.
    line_.joint = joint_;
    line_.component = 1;
    line_.cachedLength = -1.0f;
    GenCutLineArgs args;
    args.radius1 = H_.radius1;
    args.radius2 = B_.radius1;
    args.steps = steps;
    args.component = 1;
    args.end = 0;
    args.flags = DP_QUIET | DP_CLASSIFY;
    line_.genCutLine(args);
    const int n = count();
    if (n < 2)
        return false;

    // The zone centre: the mean direction of the near-parallel points.
    float sx = 0.0f, sy = 0.0f;
    bool any = false;
    // Starts at 1 because point 0 coincides with the last point of the closed line and would count
    // twice. Summing unit vectors instead of angles keeps the seam out of the mean: 179 and -179
    // degrees give 180, not 0.
    for (int i = 1; i < n; ++i) {
        if (code(i) & 1) {
            float x = 0.0f, y = 0.0f;
            from_polar(&x, &y, 1.0f, point(i).angle);
            sx += x;
            sy += y;
            any = true;
        }
    }
    if (!any)
        return false;
    float aC = 0.0f;
    to_polar(nullptr, &aC, sx, sy);
    if (aC > GEOM_PI)
        aC -= GEOM_TWO_PI;
    // The opposite direction, folded back into one turn: a centre at -0.5 gives -3.64, which
    // becomes 2.64.
    float aO = aC - GEOM_PI;
    if (aO < -GEOM_PI)
        aO += GEOM_TWO_PI;
    else if (aO >= GEOM_PI)
        aO -= GEOM_TWO_PI;
    auto nearest = [&](float target) {
        int best = 1;
        float bestDist = 1e30f;
        for (int i = 1; i < n; ++i) {
            float dist = std::fabs(point(i).angle - target);
            // Reduces the difference to the short way round. Angles 3.1 and -3.1 differ by 6.2,
            // which becomes about 0.08. On a tie the lower index stays.
            dist = std::fmod(dist, GEOM_TWO_PI);
            if (dist >= GEOM_PI)
                dist = GEOM_TWO_PI - dist;
            if (dist < bestDist) {
                bestDist = dist;
                best = i;
            }
        }
        return best;
    };
    const int iC = nearest(aC), iO = nearest(aO);

    // Which side the secondary leaves on, given to the points that have none.
    int s;
    if (code(iC) & 12) {
        s = code(iC) & 12;
    } else {
        // The centre has no side of its own, so the opposite of the far point's side is assumed,
        // unless a point within a quarter of the line has one. The search widens step by step and
        // looks forward first.
        s = (code(iO) & 8) ? 4 : 8;
        for (int j = 1; j < n * 0.25; ++j) {
            if (code(iC + j) & 12) {
                s = code(iC + j) & 12;
                break;
            }
            if (code(iC - j) & 12) {
                s = code(iC - j) & 12;
                break;
            }
        }
    }
    for (int i = 0; i < n; ++i)
        if (!(code(i) & 12))
            point(i).radius = static_cast<float>(code(i) | s);
    // A point exactly at the origin takes over its predecessor whole, code and angle included.
    // Going upward lets a run of such points all take the last good one before it.
    for (int i = 0; i < n; ++i) {
        CutPoint& q = *line_.at(static_cast<unsigned>(i));
        if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)
            q = point(i - 1);
    }
    if (n <= 2)
        return false;

    aRef_ = point(iC).angle;
    // Samples where the secondary changes sides.
    const int sideO = code(iO) & 12;
    // Walks forward from the opposite point; on reaching the index just past the centre it starts
    // again at the opposite point and goes backward. The two flanks share n steps.
    int i0 = iO, k = 1;
    for (int rep = 0; rep < n; ++rep) {
        const int a = code(i0), b = code(i0 + k);
        if ((a & 12) != (b & 12)) {
            // 'o' marks a sample on the same side as the opposite point, 't' one on the other
            // side. Both neighbours of a change are recorded while there is room.
            if ((a & 12) && recordCount_ <= 15)
                addRecord(i0, (a & 12) == sideO ? 'o' : 't', true);
            if ((b & 12) && recordCount_ <= 15)
                addRecord(i0 + k, (b & 12) == sideO ? 'o' : 't', true);
        }
        i0 += k;
        if (i0 >= n)
            i0 = 0;
        else if (i0 < 0)
            i0 = n - 1;
        if (k > 0 && i0 == iC + 1) {
            i0 = iO;
            k = -1;
        }
    }
    // Or, failing those, where the near-parallel flags change.
    if (recordCount_ == 0) {
        for (int i = 0; i <= n - 2; ++i) {
            const int c0 = code(i), c1 = code(i + 1);
            // Counts only a change between flagged and wholly unflagged points; going from flag 1
            // to flag 2 does not. The samples stand one step clear of it: a change between 10 and
            // 11 records 9 and 12.
            if (((c0 ^ c1) & 3) && ((c0 & 3) == 0 || (c1 & 3) == 0) && recordCount_ <= 19) {
                addRecord(i - 1, (c0 & 3) ? 't' : 'o', false);
                if (recordCount_ <= 19)
                    addRecord(i + 2, (c0 & 3) == 0 ? 't' : 'o', false);
            }
        }
    }
    if (recordCount_ <= 30) {
        addRecord(iC, 't', false);
        // The centre is the reference itself and belongs to neither flank, so this replaces the
        // side that addRecord chose.
        records_[recordCount_ - 1].side = 'b';
    }

    // The zone ends and the reference plane across them.
    const float lambda = H_.eval(4, static_cast<float>(axisCrossing(p_))) / 3.0f;
    const int jF = wrap(walkEnd(iO, 1));
    const int jB = wrap(walkEnd(iO, -1));
    CutPoint walked;
    int L2 = jB, R2 = jF;
    float rest = 0.0f;
    line_.walk(&L2, &rest, lambda, &walked, 0);
    rest = 0.0f;
    line_.walk(&R2, &rest, lambda, &walked, 1);
    L2 = wrap(L2);
    R2 = wrap(R2);
    const CutPoint pO = point(iO), pL2 = point(L2), pR2 = point(R2);
    const CutPoint normal = unitOf(cross3(sub(pL2, pO), sub(pR2, pO)));

    // Each sample on the plane, moved toward the measured cut where it lies
    // off the primary's surface.
    for (int i = 0; i <= 30 && i < recordCount_; ++i) {
        FitSample& r = records_[i];
        if (std::isnan(r.angle))
            continue;
        CutPoint X;
        const float tP = line_plane_intersect(&X, r.rim2, r.rim1, pL2, normal);
        const CutPoint Xh = ontoPrimary(joint_, X, H_.radius1, H_.radius1);
        // w grows from 0 on the primary's surface to 1 at 0.3 of the wall off it. With thickness
        // 0.5 and distance 0.075, w is 0.5, sFactor 0.3, and the sample moves 0.18 of the way from
        // the plane to mid. The small constant keeps the divisor above zero.
        const double w = std::min(1.0, sub(Xh, X).norm() / (0.3 * B_.thickness + 0.0001));
        const double mid = (r.tLo + r.tHi) / 2.0;
        double sFactor = std::max(0.0, w - 0.2);
        // The further the plane and the measurement disagree, the less the measurement counts:
        // half weight beyond 0.5 of the generator's length, none beyond 1.
        if (std::fabs(mid - tP) > 0.5)
            sFactor /= 2.0;
        if (std::fabs(mid - tP) > 1.0)
            sFactor = 0.0;
        r.t = static_cast<float>(tP + 0.6 * sFactor * (mid - tP));
    }
    // The zone-end samples, on the measured cut.
    float tL = NaN, tR = NaN;
    // The first two rows also hand their parameter to tL and tR, which the correction after the
    // fit needs; the two walked points serve only as samples.
    const struct {
        int index, limit;
        char kind, side;
        float* t;
    } ends[] = {{jB, 31, 'L', '1', &tL}, {jF, 32, 'R', '1', &tR}, {L2, 33, 'L', '2', nullptr},
                {R2, 34, 'R', '2', nullptr}};
    for (const auto& e : ends) {
        const CutPoint at = point(e.index);
        if (at.param == CUTPOINT_NONE || recordCount_ >= e.limit)
            continue;
        FitSample& r = records_[recordCount_++];
        r.index = e.index;
        r.kind = e.kind;
        r.side = e.side;
        r.angle = at.angle;
        CutPoint W, V;
        W.param = CUTPOINT_NONE;
        r.t = conebranch_generatorcut(at.angle, &B_, &at, nullptr, p_.theta, p_.offset, p_.verticalOffset, &V, &W);
        r.rim1 = W;
        r.rim2 = V;
        if (e.t)
            *e.t = r.t;
    }

    // Five coefficients, lowest power first, then the reference angle from which the polynomial's
    // argument is measured.
    float fitted[6];
    if (!conebranch_fitcurve(records_, fitted, 5))
        return false;
    const double ref = fitted[5];
    double c[5] = {fitted[0], fitted[1], fitted[2], fitted[3], fitted[4]};
    float aL = point(jB).angle, aR = point(jF).angle;
    if (!std::isnan(tL) && !std::isnan(tR)) {
        auto near = [ref](float a) {
            if (ref - a > GEOM_PI)
                return a + GEOM_TWO_PI;
            if (ref - a < -GEOM_PI)
                return a - GEOM_TWO_PI;
            return a;
        };
        aL = near(aL);
        aR = near(aR);
        if (aL > aR) {
            std::swap(aL, aR);
            std::swap(tL, tR);
        }
        const double xL = near(aL) - ref, xR = aR - ref;
        const double eL = poly(c, xL) - tL, eR = poly(c, xR) - tR;
        // Takes out the mean end error and tilts the curve against the difference. Errors 0.03 and
        // 0.01 at x = -1 and 1 lower c[0] by 0.02 and raise c[1] by 0.01, which brings both ends
        // to zero when ref lies midway.
        c[0] -= (eL + eR) / 2.0;
        c[1] += (eL - eR) / (aR - aL);
    }
    // The order is fixed: left end, reference, right end, then c[0] to c[4]. conebranch_simplified
    // reads the eight values back by position.
    std::string text = fixed6(aL);
    for (double v : {static_cast<double>(ref), static_cast<double>(aR), c[0], c[1], c[2], c[3], c[4]}) {
        text += ',';
        text += fixed6(v);
    }
    joint_->paramS("miterpredata", text.c_str(), 0);
    return true;
}

}  // namespace

int conebranch_classify(JointWindow* joint, const ShapeParams& S0, const ConeGenerator& g, float r2, float angle)
{
    const ConeBranchParams& p = conebranch_params(joint);
    const ShapeParams* H = joint->shape(0);
    const ShapeParams* B = joint->shape(1);
    // Without a positive radius or without both shapes there is nothing to compare, and 0 means no
    // near-parallel flag.
    if (r2 <= 0.0f || !H || !B)
        return 0;
    const double zc = axisCrossing(p);
    const float rc = H->eval(4, static_cast<float>(zc));
    const float half = -p.theta / 2.0f;
    // A point of a circle round the axis crossing, in a plane tilted by half the joint angle. At
    // 90 degrees and angle 0 it is (0, 0.707 rc, zc - 0.707 rc).
    const CutPoint M = vector3(rc * std::sin(angle), std::cos(half) * rc * std::cos(angle),
                               static_cast<float>(zc) + std::sin(half) * rc * std::cos(angle));
    float aM = 0.0f;
    // The sine was put on x and the cosine on y, so y goes first to get an angle of the same kind
    // back.
    to_polar(nullptr, &aM, M.y, M.x);
    CutPoint G1, G2;
    S0.makePoint(&G1, S0.radius1, -S0.axialOffset, aM);
    S0.makePoint(&G2, S0.radius1, S0.length - S0.axialOffset, aM);
    const CutPoint uG = unitOf(sub(G2, G1));
    const CutPoint uB = unitOf(sub(pointQ(g), pointP(g)));
    const float ang1 = safeAcos(dot(uB, uG));
    const CutPoint centre = vector3(0.0f, 0.0f, static_cast<float>(zc));
    const CutPoint um = unitOf(sub(M, centre));
    float ang2 = safeAcos(dot(unitOf(cross3(uG, uB)), um));
    // The sign of the cross product depends on the generators' order, so the angle is folded into
    // a quarter turn.
    if (ang2 > GEOM_HALF_PI)
        ang2 = std::fabs(GEOM_PI - ang2);
    const float rM = H->eval(4, M.z);
    const CutPoint C = ontoPrimary(
        joint, vector3(centre.x + rM * um.x, centre.y + rM * um.y, centre.z + rM * um.z), H->radius1, H->radius1);
    CutPoint X;
    line_plane_intersect(&X, pointQ(g), pointP(g), C, uB);
    const double gap = std::sqrt(X.x * X.x + X.y * X.y) - H->eval(4, X.z);
    // The wall measured square to the axis instead of square to the slanted surface, to match gap,
    // which is a difference of radii.
    const double w = H->thickness / std::cos(H->halfAngle);
    bool near1, near2;
    // On the outside surface the windows lie evenly about the primary; for another radius they lie
    // inward of it. With w 0.5, near1 spans -0.2 to 0.2 outside and -0.7 to -0.2 inside.
    if (B->radius1 == r2) {
        near1 = -0.4 * w < gap && gap < 0.4 * w;
        near2 = -0.8 * w < gap && gap < 0.8 * w;
    } else {
        near1 = -1.4 * w < gap && gap < -0.4 * w;
        near2 = -1.8 * w < gap && gap < -0.8 * w;
    }
    const int bit1 = ang2 < 0.5f ? 1 : 0;
    // The wider window is accepted only with a much smaller angle between the generators, 0.05
    // against 0.19 radians.
    const int bit0 = (near1 && ang1 < 0.19) || (near2 && ang1 < 0.05) ? 1 : 0;
    return bit0 + 2 * bit1;
}

int conebranch_classify_side(JointWindow* joint, const ConeGenerator& g, float x, float y, float z, float r1,
                             float angle)
{
    CutPoint R = vector3(x, y, z);
    R.radius = r1;
    R.angle = angle_near(nullptr, x, y, angle);
    const CutPoint N = ontoPrimary(joint, R, r1, 1.01f * r1);
    // N lies slightly outward of R, so a negative product means that the generator, going from P
    // to Q, heads into the primary. Only the sign matters, hence no unit vectors.
    return dot(sub(pointQ(g), pointP(g)), sub(N, R)) < 0.0f ? 8 : 4;
}

bool conebranch_prepare(JointWindow* joint)
{
    // A copy, because run writes a parameter of the joint while the preparation still refers to p.
    const ConeBranchParams p = conebranch_params(joint);
    const ShapeParams* H = joint->shape(0);
    const ShapeParams* B = joint->shape(1);
    // Skips the two characters "s=", so "s=72" asks for 72 steps. The text must be at least that
    // long.
    const int steps = std::atoi(p.miterpredata.c_str() + 2);
    bool done = false;
    if (H && B) {
        const ConeParams h = [H] {
            ConeParams c(nullptr, 0);
            c.scaleFrom(H, 1.0f);
            return c;
        }();
        const ConeParams b = [B] {
            ConeParams c(nullptr, 0);
            c.scaleFrom(B, 1.0f);
            return c;
        }();
        Preparation prep(joint, h, b, p);
        done = prep.run(steps);
    }
    if (!done)
        joint->paramS("miterpredata", "", 0);
    return done;
}

bool conebranch_parse_fit(const char* text, double values[8])
{
    // Turns away a pending request such as "s=72". Eight numbers with seven commas take at least
    // 15 characters, so no complete fit is lost.
    if (!text || std::strlen(text) <= 10)
        return false;
    const char* at = text;
    for (int i = 0; i < 8; ++i) {
        if (!at)
            return false;
        char* endp = nullptr;
        values[i] = std::strtod(at, &endp);
        if (endp == at)
            return false;
        // Goes on behind the next comma. A missing one leaves a null pointer, which fails the next
        // round but does no harm after the eighth value.
        at = std::strchr(endp, ',');
        if (at)
            ++at;
    }
    return true;
}

float conebranch_fold_near(float a, float ref)
{
    // Shifts by one turn at most: -3.0 near 3.0 becomes 3.28. Angle, reference and both ends must
    // pass through here before they are compared.
    if (a - ref < -GEOM_PI)
        return a + GEOM_TWO_PI;
    if (a - ref >= GEOM_PI)
        return a - GEOM_TWO_PI;
    return a;
}

bool conebranch_simplified(JointWindow* joint, const ConeGenerator& g, float r1, float r2, float angle,
                           CutPoint* out)
{
    const ConeBranchParams& p = conebranch_params(joint);
    double v[8];
    if (!conebranch_parse_fit(p.miterpredata.c_str(), v))
        return false;
    const float ref = static_cast<float>(v[1]);
    const float a = conebranch_fold_near(angle, ref);
    const float aL = conebranch_fold_near(static_cast<float>(v[0]), ref);
    const float aR = conebranch_fold_near(static_cast<float>(v[2]), ref);
    // Strictly inside the fitted stretch only. The negated form also refuses NaN, and false tells
    // the caller that out was not set.
    if (!(aL < aR && aL < a && a < aR))
        return false;
    const double c[5] = {static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5]),
                         static_cast<float>(v[6]), static_cast<float>(v[7])};
    float f = static_cast<float>(poly(c, a - ref));
    const ShapeParams* H = joint->shape(0);
    const ShapeParams* B = joint->shape(1);
    if (!H || !B)
        return false;
    const CutPoint P = pointP(g), Q = pointQ(g);
    const CutPoint PQ = sub(P, Q);
    if (B->radius1 != r2) {
        // On the inside surface the parameter moves by the wall's run along
        // the generator at the angle the surfaces make there.
        CutPoint E1, E2;
        secondaryRims(joint, B->radius1, B->axialOffset, B->length, angle, &E1, &E2);
        CutPoint M = vector3(E2.x + f * (E1.x - E2.x), E2.y + f * (E1.y - E2.y), E2.z + f * (E1.z - E2.z));
        M.radius = H->radius1;
        M.angle = angle_near(nullptr, M.x, M.y, angle);
        const CutPoint N1 = ontoPrimary(joint, M, r1, r1);
        const CutPoint N2 = ontoPrimary(joint, M, r1, 1.01f * r1);
        const float alpha = safeAcos(dot(unitOf(sub(N2, N1)), unitOf(sub(E2, E1))));
        // A wall of 0.5 crossed at 45 degrees runs 0.5 along the generator; divided by a generator
        // length of 10 it adds 0.05 to f. Past a quarter turn the tangent is negative and f
        // shrinks.
        f += (B->thickness / std::tan(alpha)) / PQ.norm();
    }
    *out = vector3(Q.x + f * PQ.x, Q.y + f * PQ.y, Q.z + f * PQ.z);
    return true;
}
