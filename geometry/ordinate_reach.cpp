// What each segment of a template line can reach across the ordinates.
//
// On a pipe every y is brought within half a turn Q/2 of the ordinate, and
// a segment's two ends end up at most 3Q/5 apart. A segment whose stored
// ends lie less than Q/3 apart keeps them a whole number of turns from
// where they are stored, so it can give a record only at an ordinate that
// lies, up to whole turns, between its ends or within a few tolerances of
// them (a run along the ordinate, a touch, the seam point). Wider segments,
// and those with an end that is not finite, are always walked.
//
// On a cone each end's angle round the axis is brought within half a turn
// of the ordinate's angle by whole turns, and a segment gives a record only
// where its two ends end up less than 0.7 pi apart with the ordinate
// between them. Ends stored less than 1.2 pi apart cannot end up that close
// moved by different turns, so such a segment is met only by an ordinate
// between its stored ends up to whole turns; wider segments, and ends too
// large for a turn to move them exactly enough, are always walked.
#include "geometry/ordinate_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"

namespace {

constexpr int kMaxTurns = 8;
constexpr double kMaxShift = 1e6;
// Angles beyond this many radians are walked: the turns that move them
// round lose more than the margin.
constexpr float kLargestAngle = 64.0f;
constexpr float kConeNarrow = 1.2f * GEOM_PI;

// std::ceil and std::floor through a whole-number conversion where that is
// exact (up to the sign of a zero), the library's elsewhere: the reach asks
// for both on every ordinate.
constexpr double kWholeLimit = 4.5e15;

double ceilOf(double v)
{
    if (!(std::fabs(v) < kWholeLimit))
        return std::ceil(v);
    const double t = static_cast<double>(static_cast<long long>(v));
    return t < v ? t + 1.0 : t;
}

double floorOf(double v)
{
    if (!(std::fabs(v) < kWholeLimit))
        return std::floor(v);
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1.0 : t;
}

}  // namespace

void OrdinateReach::Spans::add(Span s, bool finite)
{
    if (!finite) {
        s.low = -INFINITY;
        s.high = INFINITY;
    } else {
        low_ = any_ ? std::fmin(low_, s.low) : s.low;
        high_ = any_ ? std::fmax(high_, s.high) : s.high;
        any_ = true;
        ++finite_;
    }
    const float width = s.high - s.low;
    widest_ = anyWidth_ ? std::fmax(widest_, width) : width;
    anyWidth_ = true;
    all_.push_back(s);
}

namespace {

// A span meeting more cells than this is kept beside them, read on every
// lookup.
constexpr std::size_t kLongSpan = 32;

}  // namespace

std::size_t OrdinateReach::Spans::cellOf(double v) const
{
    const double c = (v - cellLow_) * cellScale_;
    if (!(c >= 0.0))
        return 0;
    if (c >= static_cast<double>(cells_))
        return cells_ - 1;
    return static_cast<std::size_t>(c);
}

void OrdinateReach::Spans::index()
{
    cellSpans_.clear();
    cellStart_.clear();
    long_.clear();
    cells_ = 0;
    cellWidest_ = 0.0f;
    if (finite_ == 0)
        return;
    // As many cells as finite spans, over the finite spans' ends; one cell
    // where they all lie at one place.
    cells_ = finite_;
    cellLow_ = low_;
    const double width = double(high_) - double(low_);
    cellScale_ = width > 0.0 && std::isfinite(double(cells_) / width) ? double(cells_) / width : 0.0;
    cellStart_.assign(cells_ + 1, 0);
    // Each span's first and last cell, found once for both passes; a first
    // past the last cell marks a span kept beside them.
    thread_local std::vector<std::uint32_t> firsts, lasts, at;
    const std::size_t n = all_.size();
    firsts.resize(n);
    lasts.resize(n);
    const auto beside = static_cast<std::uint32_t>(cells_);
    for (std::size_t i = 0; i < n; ++i) {
        const Span& s = all_[i];
        std::size_t first = 0, last = 0;
        if (std::isfinite(s.low)) {
            first = cellOf(s.low);
            last = cellOf(s.high);
        }
        if (!std::isfinite(s.low) || last - first >= kLongSpan) {
            long_.push_back(s);
            firsts[i] = beside;
            continue;
        }
        firsts[i] = static_cast<std::uint32_t>(first);
        lasts[i] = static_cast<std::uint32_t>(last);
        for (std::size_t c = first; c <= last; ++c)
            ++cellStart_[c + 1];
    }
    for (std::size_t c = 0; c < cells_; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellSpans_.resize(cellStart_[cells_]);
    at.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (firsts[i] == beside)
            continue;
        const Span& s = all_[i];
        cellWidest_ = std::fmax(cellWidest_, s.high - s.low);
        for (std::uint32_t c = firsts[i]; c <= lasts[i]; ++c)
            cellSpans_[at[c]++] = s;
    }
}

OrdinateReach::OrdinateReach(const CutPath& line) : OrdinateReach(line, true) {}

OrdinateReach OrdinateReach::onPipe(const CutPath& line)
{
    return OrdinateReach(line, false);
}

OrdinateReach::OrdinateReach(const CutPath& line, bool cone) : cone_(cone)
{
    const int n = line.count();
    if (n < 2)
        return;
    count_ = n - 1;
    flat_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        flat_[static_cast<size_t>(i)] = {line.points[static_cast<size_t>(i)]->x, line.points[static_cast<size_t>(i)]->y};
    y_.reserve(static_cast<size_t>(count_));
    if (cone)
        angle_.reserve(static_cast<size_t>(count_));
    for (int i = 1; i < n; ++i) {
        const CutPoint& p = *line.points[static_cast<size_t>(i - 1)];
        const CutPoint& q = *(i == n - 1 ? line.points[0] : line.points[static_cast<size_t>(i)]);
        y_.add({std::fmin(p.y, q.y), std::fmax(p.y, q.y), i}, std::isfinite(p.y) && std::isfinite(q.y));
        if (!cone)
            continue;
        const bool small = std::fabs(p.angle) <= kLargestAngle && std::fabs(q.angle) <= kLargestAngle;
        angle_.add({std::fmin(p.angle, q.angle), std::fmax(p.angle, q.angle), i}, small);
    }
    y_.index();
    if (cone)
        angle_.index();
}

void OrdinateReach::Spans::reserve(std::size_t n)
{
    all_.reserve(n);
}

bool OrdinateReach::candidates(float pos, float turn, float margin, std::vector<int>* out) const
{
    return y_.candidates(pos, turn, margin, turn / 3.0f, out);
}

bool OrdinateReach::coneCandidates(float angle, float margin, std::vector<int>* out) const
{
    if (!cone_ || !(std::fabs(angle) <= kLargestAngle)) {
        out->clear();
        return false;
    }
    return angle_.candidates(angle, GEOM_TWO_PI, margin, kConeNarrow, out);
}

bool OrdinateReach::Spans::candidates(float pos, float turn, float margin, float narrow,
                                      std::vector<int>* out) const
{
    out->clear();
    if (!std::isfinite(pos) || !(turn > 0.0f) || !std::isfinite(turn) || !(margin >= 0.0f))
        return false;
    const double Q = turn;
    const double m = margin;
    // The whole turns the ordinate is moved by onto the line's span.
    int turns[kMaxTurns + 1];
    int moves = 0;
    if (any_) {
        const double below = double(low_) - m - pos;
        const double above = double(high_) + m - pos;
        if (below > -1.5 * Q && above < 1.5 * Q) {
            // The ordinate meets the line's span at most a turn either way:
            // each of the three moves is taken unless the span, with the
            // margin, lies off it (the same sums as the spans' test, so no
            // span it would keep is passed over). No quotient is formed.
            for (int k = -1; k <= 1; ++k) {
                const double t = pos + k * Q;
                if (double(low_) <= t + m && double(high_) + m >= t)
                    turns[moves++] = k;
            }
        } else {
            const double first = ceilOf(below / Q);
            const double last = floorOf(above / Q);
            // Far more turns than a count can step through: walk the line.
            if (!(last - first <= kMaxTurns) || !(std::fabs(first) < kMaxShift))
                return false;
            for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
                turns[moves++] = k;
        }
    }
    // A narrow span is left where it lies within the margin of the ordinate
    // moved by one of the turns; a wide one every time.
    const auto within = [m](const Span& s, double t) { return double(s.low) <= t + m && double(s.high) + m >= t; };
    const auto left = [&](const Span& s) {
        if (!(s.high - s.low < narrow))
            return true;
        for (int j = 0; j < moves; ++j)
            if (within(s, pos + turns[j] * Q))
                return true;
        return false;
    };
    if (cells_ == 0 || !(cellWidest_ < narrow)) {
        // Some of the cells' spans are wide: every span is tested.
        for (const Span& s : all_)
            if (left(s))
                out->push_back(s.segment);
        return true;
    }
    for (const Span& s : long_)
        if (left(s))
            out->push_back(s.segment);
    // One cell of one turn, with no long span left, gives its segments once
    // each and in order.
    bool one = out->empty() && moves <= 1;
    for (int j = 0; j < moves; ++j) {
        const double t = pos + turns[j] * Q;
        // The cells from a little below t - m to a little above t + m: a
        // span the test keeps meets one of them whatever the sums round to.
        const double slack = 1e-12 * (std::fabs(t) + m + std::fabs(double(low_)) + std::fabs(double(high_)));
        const std::size_t first = cellOf(t - m - slack);
        const std::size_t last = cellOf(t + m + slack);
        one = one && first == last;
        for (std::size_t c = first; c <= last; ++c)
            for (std::uint32_t e = cellStart_[c]; e < cellStart_[c + 1]; ++e)
                if (within(cellSpans_[e], t))
                    out->push_back(cellSpans_[e].segment);
    }
    // Several cells, turns or the long spans may give a segment twice or
    // out of order.
    if (!one && out->size() > 1) {
        if (!std::is_sorted(out->begin(), out->end()))
            std::sort(out->begin(), out->end());
        out->erase(std::unique(out->begin(), out->end()), out->end());
    }
    return true;
}

std::vector<const OrdinateReach*> ordinate_reaches(const CutPath* lines, int count, const OrdinateReach* known,
                                                   int knownCount, std::vector<OrdinateReach>* own, bool onPipe)
{
    if (!known)
        knownCount = 0;
    std::vector<const OrdinateReach*> reaches;
    own->clear();
    // Reserved in full: the pointers taken below stay valid.
    own->reserve(static_cast<size_t>(count > knownCount ? count - knownCount : 0));
    for (int k = 0; k < count; ++k) {
        if (k < knownCount) {
            reaches.push_back(known + k);
        } else {
            own->push_back(onPipe ? OrdinateReach::onPipe(lines[k]) : OrdinateReach(lines[k]));
            reaches.push_back(&own->back());
        }
    }
    return reaches;
}
