// Crossings of one template line with one ordinate: on a pipe the line of
// constant arc length y = pos, on a cone the development's line to the apex
// at the angle pos / radius1. Each crossing becomes a record whose z tells
// whether the ordinate enters (1) or leaves (0) the bounded area there.
#include <cmath>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/ordinate_reach.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/turn_wrap.h"
#include "geometry/units.h"

namespace {

float sideOf(bool up, const CutPath& line)
{
    const bool side = (up != (line.reversed != 0)) != (line.kind == PM_PLUGCUT);
    return side ? 1.0f : 0.0f;
}

void pushRecord(CutPath* out, float x, float y, float z, int index, const CutPath& line, float angle)
{
    out->pushXYZ(x, y, z, static_cast<float>(index), static_cast<float>(line.direction()), angle, 0);
}

// A hole or plug line crossed only once gets the other side as well.
void pairSingle(CutPath* out, int appended, int first, const CutPath& line, int index)
{
    if ((line.kind == PM_HOLECUT || line.kind == PM_PLUGCUT) && appended == 1) {
        CutPoint copy = *out->points[static_cast<size_t>(first)];
        out->points[static_cast<size_t>(first)]->z = 0.0f;
        copy.z = 1.0f;
        copy.param = static_cast<float>(index);
        copy.tag = 0;
        out->push(&copy);
    }
}

// Pipe: y brought within half a turn of the ordinate. The turn count is
// computed at once for values far away, so huge or non-finite values cannot
// keep the loop running.
struct NearOrdinate {
    NearOrdinate(float pos, float Q, float U) : Q(Q), low(pos - U), high(pos + U) {}
    float Q;
    float low, high;  // the ordinate's half turn either way
    float operator()(float v) const
    {
        // Most ends already lie within half a turn: tested here, where the
        // test is a compare or two, before the turn loop is called.
        const auto above = [this](float t) { return t > high; };
        const auto below = [this](float t) { return t < low; };
        if (Q > 0.0f && (above(v) || below(v)))
            wrap_turns(v, low, Q, above, below);
        return v;
    }
};


// A line's points' x and y as stored, read from its points or side by side
// from its reach.
class LinePoints {
public:
    explicit LinePoints(const CutPath& line) : L_(line) {}
    float x(int j) const { return L_.points[static_cast<size_t>(j)]->x; }
    float y(int j) const { return L_.points[static_cast<size_t>(j)]->y; }

private:
    const CutPath& L_;
};

class FlatPoints {
public:
    explicit FlatPoints(const OrdinateReach::Flat* flat) : flat_(flat) {}
    float x(int j) const { return flat_[j].x; }
    float y(int j) const { return flat_[j].y; }

private:
    const OrdinateReach::Flat* flat_;
};

// The pipe's crossings, one segment at a time: segment i runs from point
// i - 1 to point i (point 0 again on the last). A segment's step reads only
// its own and its neighbours' points and the records so far, so a walk over
// any set of segments in ascending order that holds every segment that can
// give a record appends what the walk over all of them appends. Stored
// reads the points' x and y, as LinePoints and FlatPoints do.
template <class Stored>
class PipeCrossings {
public:
    PipeCrossings(const CutPath& line, CutPath* out, float pos, int index, const ShapeParams& S, Stored stored)
        : L_(line), out_(out), stored_(stored), n_(line.count()), pos_(pos), index_(index),
          Q_(GEOM_TWO_PI * S.radius1), U_(Q_ / 2.0f), tol_(Q_ / 500000.0f), angle_(pos / S.radius1),
          nearPos_(pos, Q_, U_), M_(out->count())
    {
    }
    float tolerance() const { return tol_; }
    float turn() const { return Q_; }
    int count() const { return n_; }
    void step(int i);
    int finish()
    {
        pairSingle(out_, out_->count() - M_, M_, L_, index_);
        out_->kind = PM_NONE;
        out_->circumference = Q_;
        return out_->count() - M_;
    }

private:
    // Point j's x and y as stored.
    float storedX(int j) const { return stored_.x(j); }
    float storedY(int j) const { return stored_.y(j); }
    // A record at x on the ordinate; the line's direction is found for the
    // first.
    void record(float x, float z)
    {
        if (direction_ < 0.0f)
            direction_ = static_cast<float>(L_.direction());
        out_->pushXYZ(x, pos_, z, static_cast<float>(index_), direction_, angle_, 0);
    }
    float yAt(int j) const { return nearPos_(storedY(j == n_ - 1 ? 0 : j)); }
    // Segment j (cyclic over 1 .. n - 1) runs along the ordinate: such a run
    // is one crossing or one touch, decided once at its first segment; the
    // segments that reach and leave it give no record of their own.
    bool along(int j) const
    {
        const int k = j < 1 ? j + n_ - 1 : (j > n_ - 1 ? j - (n_ - 1) : j);
        const float b = yAt(k);
        return std::fabs(pos_ - b) < 3.0f * tol_ && std::fabs(b - yAt(k - 1)) < tol_;
    }

    const CutPath& L_;
    CutPath* out_;
    Stored stored_;
    int n_;
    float pos_;
    int index_;
    float Q_, U_, tol_, angle_;
    NearOrdinate nearPos_;
    int M_;
    float lastSide_ = 0.0f;
    float direction_ = -1.0f;  // not yet found
};

template <class Stored>
void PipeCrossings<Stored>::step(int i)
{
    CutPath* out = out_;
    const CutPath& line = L_;
    const int n = n_;
    const float pos = pos_, Q = Q_, U = U_, tol = tol_;
    const float LiX = storedX(i);
    const float LprevX = storedX(i - 1);
    // The point after the segment read cyclically (on the last segment
    // point 1); looked up only where a touch asks for it.
    const int afterSegment = i + 1 == n ? 1 : i + 1;
    float prev = nearPos_(storedY(i - 1));
    const float start = prev;
    const float w = nearPos_(storedY(i == n - 1 ? 0 : i));
    float h = w;
    if (Q > 0.0f) {
        if (w - prev < -Q / 4.0f) {
            if (std::fabs(pos - w) > std::fabs(pos - prev))
                h = w + Q;
            else
                prev = prev - Q;
        }
        if (h - prev > Q / 2.5f) {
            if (std::fabs(pos - prev) > std::fabs(pos - h))
                prev = prev + Q;
            else
                h = h - Q;
        }
    }
    const float dy = h - prev;
    float x = 0.0f;
    bool up = false;
    bool found = false;
    bool touch = false;
    bool onRun = false;
    if (std::fabs(dy) < tol && std::fabs(pos - h) < 3.0f * tol) {
        if (along(i - 1))
            return;
        onRun = true;
        float after = h;
        for (int k = 1; k <= n; ++k) {
            after = line.wrapAt(i + k)->y;
            if (std::fabs(after - h) >= tol)
                break;
        }
        float before = prev;
        for (int k = 1; k <= n; ++k) {
            before = line.wrapAt(i - k)->y;
            if (std::fabs(before - prev) >= tol)
                break;
        }
        // The run's last point.
        int last = i;
        for (int k = 1; k < n - 1 && along(i + k); ++k)
            last = i + k > n - 1 ? i + k - (n - 1) : i + k;
        const CutPoint& Lend = *line.points[static_cast<size_t>(last)];
        x = Lend.x;
        found = true;
        if (sign_f(after - pos) == sign_f(pos - before)) {
            up = after - before > 0.0f;
        } else {
            // A touch along the run: its pair spans the run, each end
            // with the side of the segment that meets it there, as an
            // ordinate just beside the run would see them, so the run
            // bounds what lies on its neighbours' side.
            up = (storedX(afterSegment) > LiX ? sign_f(after - pos) : sign_f(pos - before)) > 0.0f;
            if (Lend.x != LprevX) {
                const float z = sideOf(sign_f(after - pos) > 0.0f, line);
                record(LprevX, 1.0f - z);
                record(Lend.x, z);
                lastSide_ = z;
                found = false;
            } else {
                touch = true;
            }
        }
    } else if ((std::fabs(pos - w) < 4.0f * tol && along(i + 1)) ||
               (std::fabs(pos - start) < 4.0f * tol && along(i - 1))) {
        // Reaches or leaves a run along the ordinate: the run decides.
    } else if ((prev < pos && pos <= h) || (h <= pos && pos < prev)) {
        x = LprevX + (pos - prev) / dy * (LiX - LprevX);
        up = dy > 0.0f;
        found = true;
    } else if (Q > 0.0f && std::fabs(w) == U && std::fabs(pos) == U) {
        record(LiX, lastSide_);
    }
    if (found) {
        if (!touch && !onRun && pos == h) {
            float v = storedY(afterSegment);
            if (v - h > U)
                v -= Q;
            if (v - h < -U)
                v += Q;
            touch = sign_f(prev - h) == sign_f(v - h);
        }
        const float z = sideOf(up, line);
        if (!touch) {
            record(x, z);
            lastSide_ = z;
        } else if (out->count() == 0 || std::fabs(out->points.back()->y - pos) >= tol) {
            const float delta = storedX(afterSegment) > LiX ? 0.0001f : -0.0001f;
            record(x - delta, z);
            record(x + delta, 1.0f - z);
            lastSide_ = z;
        }
    }
}

}  // namespace

int CutPath::ordinateCrossings(CutPath* out, float pos, int index, int extra) const
{
    const int n = count();
    if (n < 2)
        return 0;
    const ShapeParams* S = out->shape();
    if (!S)
        return 0;
    if (S->getType() == SHAPE_CONE)
        return coneOrdinateCrossings(out, pos, index, extra);
    PipeCrossings walk(*this, out, pos, index, *S, LinePoints(*this));
    for (int i = 1; i < n; ++i)
        walk.step(i);
    return walk.finish();
}

namespace {

// The cone's crossings, one segment at a time, as the pipe's: segment i
// runs from point i - 1 to point i (point 0 again on the last), each end
// turned within half a turn of the ordinate's angle. A walk over the
// segments in ascending order that holds every segment that can give a
// record appends what the walk over all of them appends.
class ConeCrossings {
public:
    ConeCrossings(const CutPath& line, CutPath* out, float pos, int index, const ShapeParams& S)
        : L_(line), out_(out), S_(S), n_(line.count()), index_(index), r_(pos / S.radius1), M_(out->count())
    {
        const char* units = out->joint ? out->joint->getS("Units") : "";
        f_ = units_factor("in", units);
    }
    float angle() const { return r_; }
    void step(int i);
    int finish();

private:
    // Point j turned near the ordinate; the last one is kept for the next
    // segment, which starts there.
    const CutPoint& nearAt(int j)
    {
        if (j != lastIndex_) {
            last_ = *L_.points[static_cast<size_t>(j)];
            seam_near_angle(S_, &last_, r_);
            lastIndex_ = j;
        }
        return last_;
    }

    const CutPath& L_;
    CutPath* out_;
    const ShapeParams& S_;
    int n_;
    int index_;
    float r_;
    int M_;
    float f_ = 1.0f;
    CutPoint last_;
    int lastIndex_ = -1;
};

void ConeCrossings::step(int i)
{
    const CutPath& line = L_;
    CutPath* out = out_;
    const int n = n_;
    const float r = r_;
    const CutPoint B = nearAt(i - 1);
    const CutPoint A = nearAt(i == n - 1 ? 0 : i);
    const float aPrev = B.angle;
    const float a = A.angle;
    if (std::fabs(aPrev - a) < 0.7f * GEOM_PI && ((aPrev < r && r <= a) || (a <= r && r < aPrev))) {
        const float t = (r - aPrev) / (a - aPrev);
        const float cx = B.x + t * (A.x - B.x);
        const float cy = B.y + t * (A.y - B.y);
        const float z = sideOf(a > aPrev, line);
        bool handled = false;
        if (i == n - 1 && out->count() - M_ == 2) {
            handled = true;
        } else if (r == a) {
            CutPoint N = *line.wrapAt(i + 1);
            seam_near_angle(S_, &N, r);
            if (sign_f(aPrev - a) == sign_f(N.angle - a)) {
                const float delta = line.wrapAt(i + 1)->x > line.points[static_cast<size_t>(i)]->x ? 0.0001f : -0.0001f;
                pushRecord(out, cx - delta, cy, z, index_, line, r);
                pushRecord(out, cx + delta, cy, 1.0f - z, index_, line, r);
                handled = true;
            }
        }
        if (!handled)
            pushRecord(out, cx, cy, z, index_, line, r);
    }
}

int ConeCrossings::finish()
{
    CutPath* out = out_;
    const int M = M_;
    const int appended = out->count() - M;
    if (L_.kind == PM_HOLECUT || L_.kind == PM_PLUGCUT) {
        if (appended == 1) {
            pairSingle(out, appended, M, L_, index_);
        } else {
            for (int j = M; j + 1 < out->count(); ++j) {
                CutPoint& p = *out->points[static_cast<size_t>(j)];
                CutPoint& q = *out->points[static_cast<size_t>(j + 1)];
                if (p.param != q.param)
                    continue;
                if (p.z == q.z) {
                    const bool qFarther = q.x > p.x;
                    q.z = qFarther ? 1.0f : 0.0f;
                    p.z = qFarther ? 0.0f : 1.0f;
                } else if (std::fabs(p.x - q.x) < 0.01f * f_) {
                    p.x = q.x;
                }
            }
        }
    }
    out->kind = PM_NONE;
    out->circumference = L_.circumference;
    return out->count() - M;
}

}  // namespace

OrdinateSurface::OrdinateSurface(const ShapeParams* S)
    : shape(S), pipe(S && S->getType() != SHAPE_CONE), turn(S ? GEOM_TWO_PI * S->radius1 : 0.0f)
{
}

int ordinate_crossings_within(const CutPath& line, const OrdinateReach& reach, CutPath* out, float pos, int index,
                              int extra)
{
    const OrdinateSurface on(line.count() >= 2 ? out->shape() : nullptr);
    return ordinate_crossings_within(line, reach, out, pos, index, extra, on);
}

int ordinate_crossings_within(const CutPath& line, const OrdinateReach& reach, CutPath* out, float pos, int index,
                              int extra, const OrdinateSurface& on)
{
    const int n = line.count();
    const ShapeParams* S = on.shape;
    if (n < 2 || !S || reach.segments() != n - 1)
        return line.ordinateCrossings(out, pos, index, extra);
    // Reused from call to call: a classification asks for every line.
    thread_local std::vector<int> segments;
    if (!on.pipe) {
        // A cone of equal ends turns its points by their y, not their angle.
        if (S->radius1 == S->radius2)
            return line.ordinateCrossings(out, pos, index, extra);
        ConeCrossings walk(line, out, pos, index, *S);
        // Far more than the turned angles can be off by.
        if (!reach.coneCandidates(walk.angle(), 1e-3f, &segments))
            return line.ordinateCrossings(out, pos, index, extra);
        for (const int i : segments)
            walk.step(i);
        return walk.finish();
    }
    // A line the ordinate passes by gives no record: the walk over no
    // segment leaves out as it leaves it.
    if (ordinate_passes_by(line, reach, on, pos)) {
        out->kind = PM_NONE;
        out->circumference = on.turn;
        return 0;
    }
    PipeCrossings walk(line, out, pos, index, *S, FlatPoints(reach.flat()));
    if (!reach.candidates(pos, walk.turn(), 8.0f * walk.tolerance(), &segments))
        return line.ordinateCrossings(out, pos, index, extra);
    for (const int i : segments)
        walk.step(i);
    return walk.finish();
}

int CutPath::coneOrdinateCrossings(CutPath* out, float pos, int index, int /*extra*/) const
{
    const int n = count();
    if (n < 2)
        return 0;
    const ShapeParams* S = out->shape();
    if (!S)
        return 0;
    ConeCrossings walk(*this, out, pos, index, *S);
    for (int i = 1; i < n; ++i)
        walk.step(i);
    return walk.finish();
}
