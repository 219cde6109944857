// The segments of a template line that can hold an angle, in buckets of the
// turn, and pointAtAngle answered from them.
#include "geometry/angle_reach.h"

#include <algorithm>
#include <cmath>

#include "geometry/angle_hit.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/pipe_params.h"
#include "geometry/template_seam.h"

namespace {

// Beyond float rounding of the angles and the seam steps.
constexpr double kMargin = 1e-3;
constexpr double kTurn = 2.0 * 3.14159265358979323846;

}  // namespace

AngleReach::AngleReach(const CutPath& line)
{
    const int n = line.count();
    if (n < 3)
        return;
    // pointAtAngle steps an angle by one turn at most: only angles within a
    // turn of the template give points near the angle asked for.
    for (int j = 0; j < n; ++j) {
        const float a = line.points[static_cast<size_t>(j)]->angle;
        if (!(std::fabs(a) <= GEOM_PI + 0.01f))
            return;
    }
    dir_ = cutpath_angle_direction(line);
    buckets_ = std::clamp(n / 2, 8, 4096);
    const double width = kTurn / buckets_;
    // Segment j runs from point j - 1 to j. It holds x only when x lies less
    // than 0.85 pi before its end (in its direction) and after its start:
    // that arc, widened by the margin.
    std::vector<std::pair<int, int>> cover;  // (first bucket, bucket count)
    cover.reserve(static_cast<size_t>(n));
    std::vector<int> count(static_cast<size_t>(buckets_) + 1, 0);
    for (int j = 0; j < n; ++j) {
        const double a = line.wrapAt(j)->angle;
        const double before = line.wrapAt(j - 1)->angle;
        double span = std::fmod(dir_ == 1 ? a - before : before - a, kTurn);
        if (span < 0.0)
            span += kTurn;
        if (span > 1.9 * 3.14159265358979323846)
            span = 0.0;  // a step back: only the end itself can match
        span = std::min(span, 0.85 * 3.14159265358979323846);
        const double lo = (dir_ == 1 ? a - span : a) - kMargin;
        const double hi = (dir_ == 1 ? a : a + span) + kMargin;
        const int b0 = static_cast<int>(std::floor((lo + 3.14159265358979323846) / width));
        const int b1 = static_cast<int>(std::floor((hi + 3.14159265358979323846) / width));
        const int k = std::min(b1 - b0 + 1, buckets_);
        cover.emplace_back(b0, k);
        for (int b = 0; b < k; ++b)
            ++count[static_cast<size_t>(((b0 + b) % buckets_ + buckets_) % buckets_)];
    }
    start_.assign(static_cast<size_t>(buckets_) + 1, 0);
    for (int b = 0; b < buckets_; ++b)
        start_[static_cast<size_t>(b) + 1] = start_[static_cast<size_t>(b)] + count[static_cast<size_t>(b)];
    segments_.resize(static_cast<size_t>(start_.back()));
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (int j = 0; j < n; ++j) {
        const auto [b0, k] = cover[static_cast<size_t>(j)];
        for (int b = 0; b < k; ++b)
            segments_[static_cast<size_t>(fill[static_cast<size_t>(((b0 + b) % buckets_ + buckets_) % buckets_)]++)] =
                j;
    }
    usable_ = true;
}

bool AngleReach::candidates(float x, const int** first, const int** last) const
{
    if (!usable_ || !std::isfinite(x))
        return false;
    const double width = kTurn / buckets_;
    int b = static_cast<int>(std::floor((static_cast<double>(x) + 3.14159265358979323846) / width));
    b = std::clamp(b, 0, buckets_ - 1);
    *first = segments_.data() + start_[static_cast<size_t>(b)];
    *last = segments_.data() + start_[static_cast<size_t>(b) + 1];
    return true;
}

namespace {

// The first of the candidate segments [first, last) that the angle (x, on
// the line's turn) falls in, as cutpath_angle_hit finds it (out, when not
// null, receives the point): its end j and the turn-near angles of its two
// ends; false when none.
struct SegmentHit {
    int j = 0;
    float prev = 0.0f, l = 0.0f;
    int result = 0;
};
// (One copy for each kind of caller, each made in place.)
template <bool kPoint>
bool hitAmong(const CutPath& line, const int* first, const int* last, int dir, float x, float angle, CutPoint* out,
              SegmentHit* hit)
{
    if constexpr (!kPoint)
        out = nullptr;
    for (const int* s = first; s != last; ++s) {
        const int j = *s;
        const float prev = seam_angle_step_near(line.wrapAt(j - 1)->angle, x);
        const float l = seam_angle_step_near(line.wrapAt(j)->angle, x);
        int result = 0;
        if (cutpath_angle_hit(line, j, x, prev, l, dir, out, angle, &result)) {
            *hit = {j, prev, l, result};
            return true;
        }
    }
    return false;
}

}  // namespace

int point_at_angle_within(const CutPath& line, const AngleReach& reach, CutPoint* out, float angle)
{
    const int* first = nullptr;
    const int* last = nullptr;
    if (line.count() < 3 || !reach.candidates(seam_angle_near(angle, 0.0f), &first, &last))
        return line.pointAtAngle(out, angle);
    if (out)
        *out = CutPoint{};
    SegmentHit hit;
    if (hitAmong<true>(line, first, last, reach.direction(), seam_angle_near(angle, 0.0f), angle, out, &hit))
        return hit.result;
    return -1;
}

float x_at_angle_within(const CutPath& line, const AngleReach& reach, float angle)
{
    const int* first = nullptr;
    const int* last = nullptr;
    // A pipe's seam steps move a flat point around the pipe only, never
    // along it: the x of the point is that of the segment's ends.
    const ShapeParams* surface = line.shape();
    if (line.count() < 3 || !is_straight_pipe(surface) ||
        !reach.candidates(seam_angle_near(angle, 0.0f), &first, &last)) {
        CutPoint out;
        point_at_angle_within(line, reach, &out, angle);
        return out.x;
    }
    const float x = seam_angle_near(angle, 0.0f);
    SegmentHit hit;
    if (!hitAmong<false>(line, first, last, reach.direction(), x, angle, nullptr, &hit))
        return 0.0f;
    const float A = line.wrapAt(hit.j)->x;
    if (hit.l == x)
        return A;
    const float B = line.wrapAt(hit.j - 1)->x;
    const float t = (x - hit.prev) / (hit.l - hit.prev);
    return B + t * (A - B);
}
