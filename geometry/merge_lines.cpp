// Combination of a component end's outside and inside template lines angle
// by angle: the point farther (or nearer) along the axis wins.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/shape_params.h"

namespace {

// Distance along the axis: x on a pipe, the distance from the development's
// apex on a cone.
struct AxialMeasure {
    // May be null; the lines are then measured by plain x, as on a pipe.
    const ShapeParams* S;
    float e;
    bool cone;

    explicit AxialMeasure(const ShapeParams* shape)
        : S(shape), e(0.0f), cone(shape && shape->radius1 != shape->radius2)
    {
        if (cone)
            e = S->eval(11, 0.0f);
    }
    float operator()(const CutPoint& p) const
    {
        if (!cone)
            return p.x;
        return std::sqrt((p.x + e) * (p.x + e) + p.y * p.y + p.z * p.z);
    }
};

// Whether P (of the first line) wins over Q.
bool keepsFirst(const AxialMeasure& measure, bool farther, const CutPoint& P, const CutPoint& Q)
{
    // A negative apexHeight reverses the comparison, so farther then picks the smaller measure.
    // Both tests are strict: on a tie Q wins.
    const float mP = measure(P), mQ = measure(Q);
    const bool apexBelow = measure.S && measure.S->apexHeight < 0.0f;
    const bool wantLarger = farther != apexBelow;
    return wantLarger ? mP > mQ : mP < mQ;
}

float intoHalfTurn(float a)
{
    // An infinite angle would never leave the loops below. Both bounds are kept as they are, and
    // 3.5 becomes 3.5 - 6.283 = -2.783.
    if (!std::isfinite(a))
        return a;
    while (a < -GEOM_PI)
        a += GEOM_TWO_PI;
    while (a > GEOM_PI)
        a -= GEOM_TWO_PI;
    return a;
}

// Gathers the angles worth sampling, reads both lines at each and keeps the winning point. out is
// cleared before the lines are read, so it must be neither of them.
void mergeByAngle(CutPath* out, const CutPath* first, const CutPath* second, bool farther)
{
    out->clear();
    const AxialMeasure measure(first->shape());
    std::vector<float> angles;

    const int n = first->count();
    if (n >= 2) {
        // Twice the mean step of a full turn: 72 points give 4 pi / 72, about 0.175. Only sharper
        // turns of first add their angles; elsewhere second's angles do the sampling.
        const float limit = 2.0f * (GEOM_TWO_PI / static_cast<float>(n));
        for (int i = 0; i <= n - 2; ++i) {
            if (turn_angle(*first->wrapAt(i - 1), *first->wrapAt(i), *first->wrapAt(i + 1)) > limit)
                angles.push_back(first->wrapAt(i)->angle);
        }
    }
    for (const CutPoint* p : second->points)
        angles.push_back(p->angle);
    for (float& a : angles)
        a = intoHalfTurn(a);

    // Where the two lines change sides, the switch is sampled too.
    CutPoint prevA;
    // No side is worked out at k = 0, so the first segment is tested for a crossing whatever its
    // side.
    int prevSide = 0;
    for (int k = 0; k < second->count(); ++k) {
        const CutPoint& B = *second->points[static_cast<size_t>(k)];
        CutPoint A;
        first->pointAtAngle(&A, B.angle);
        if (k >= 1) {
            const CutPoint& prevB = *second->points[static_cast<size_t>(k - 1)];
            const int side = keepsFirst(measure, farther, A, B) ? 1 : 2;
            if (k == 1 || side != prevSide) {
                float x = 0.0f, y = 0.0f, t = 0.0f;
                // A crossing at a segment's end is skipped, as that angle is listed already.
                // Between angles 0.10 and 0.20, t = 0.25 adds 0.125.
                if (seg_intersect(prevA.x, prevA.y, A.x, A.y, prevB.x, prevB.y, B.x, B.y, &x, &y, &t) ==
                        1 &&
                    t > 0.0f && t < 1.0f)
                    angles.push_back(prevB.angle + t * (B.angle - prevB.angle));
            }
            prevSide = side;
        }
        prevA = A;
    }

    // Both ends of the turn guarantee at least two samples, which the division by m - 1 below
    // relies on.
    angles.push_back(-GEOM_PI);
    angles.push_back(GEOM_PI);
    for (float& a : angles) {
        if (a < -GEOM_PI)
            a += GEOM_TWO_PI;
        else if (a > GEOM_PI)
            a -= GEOM_TWO_PI;
    }
    std::sort(angles.begin(), angles.end());
    std::vector<float> kept;
    for (float a : angles) {
        // Measured from the last angle kept, not the last one read: of 0, 0.0006 and 0.0012 the
        // first and third stay.
        if (kept.empty() || !(a - kept.back() < 0.001f))
            kept.push_back(a);
    }

    for (float a : kept) {
        CutPoint P, Q;
        first->pointAtAngle(&P, a);
        second->pointAtAngle(&Q, a);
        if (keepsFirst(measure, farther, P, Q)) {
            out->push(&P);
        } else {
            // The winner gives only its place and tag; the angle and the rest stay as sampled from
            // first.
            CutPoint q = P;
            q.x = Q.x;
            q.y = Q.y;
            q.z = Q.z;
            q.tag = Q.tag;
            out->push(&q);
        }
    }
    const int m = out->count();
    // Spread evenly by index, not by angle: five points get -pi, -pi/2, 0, pi/2 and pi.
    for (int l = 0; l < m; ++l)
        out->points[static_cast<size_t>(l)]->param =
            static_cast<float>(l) * GEOM_TWO_PI / static_cast<float>(m - 1) - GEOM_PI;
    out->kind = PM_ENDCUT;
    out->circumference = first->circumference;
    out->joint = first->joint;
    out->component = first->component;
    out->reversed = first->reversed ? 1 : 0;
    out->cachedLength = -1.0f;
}

float distance3(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

void CutPath::mergeFar(const CutPath* first, const CutPath* second)
{
    mergeByAngle(this, first, second, true);
}

void CutPath::mergeNear(const CutPath* first, const CutPath* second)
{
    mergeByAngle(this, first, second, false);
}

int CutPath::projectOnto(JointFace* onJoint, const CutPath* other, int onComponent, unsigned flags)
{
    if (kind != PM_ENDCUT) {
        cachedLength = -1.0f;
        return 0;
    }
    JointFace* j = onJoint ? onJoint : joint;
    const ShapeParams* S = j ? j->shape(onComponent) : nullptr;
    if (!S) {
        cachedLength = -1.0f;
        return 0;
    }
    const float t = S->thickness;
    const float r = S->radius1;
    // 20 degrees when bit 0 of flags is set, otherwise 40.
    const float beta = (flags & 1) ? 0.34906587f : 0.69813174f;
    std::vector<CutPoint> copies;
    // The points are rebuilt in place, so they are copied before the clear. other is read after it
    // and must be a different path.
    for (const CutPoint* p : points)
        copies.push_back(*p);
    clear();
    for (const CutPoint& P : copies) {
        CutPoint Q;
        other->pointAtAngle(&Q, P.angle);
        CutPoint moved = P;
        S->shiftAxial(&moved, t);
        CutPoint A, B, C;
        S->toSpace(&A, &P, r);
        S->toSpace(&B, &moved, r);
        S->toSpace(&C, &Q, r - t);
        const float d = distance3(A, C);
        const float ab = distance3(A, B);
        const float dot = (B.x - A.x) * (C.x - A.x) + (B.y - A.y) * (C.y - A.y) + (B.z - A.z) * (C.z - A.z);
        const float alpha = std::acos(dot / (ab * d));
        // Law of sines in the triangle of A, C and the point sought on line AB, with alpha at A
        // and beta at C. For d = 10, alpha 90 degrees and beta 40, s is 8.39.
        const float s = d * std::sin(beta) / std::sin(GEOM_PI - alpha - beta);
        // moved already stands t beyond P, so with t = 10 an s of 8.39 takes it back by 1.61. The
        // whole shift is capped at 2t.
        S->shiftAxial(&moved, std::fmin(s, 2.0f * t) - t);
        push(&moved);
    }
    cachedLength = -1.0f;
    return 0;
}
