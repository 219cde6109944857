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
#include <bit>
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
// The largest margin passesBy answers for, as a part of the turn (a little
// over 1 / 50000).
constexpr double kPassMargin = 2.00001e-5;
// Far more than a rounding of the quotients in candidates can move them,
// far less than any gap passesBy relies on.
constexpr double kPassSlack = 1e-9;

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
        byLow_.push_back(s);
        low_ = any_ ? std::fmin(low_, s.low) : s.low;
        high_ = any_ ? std::fmax(high_, s.high) : s.high;
        any_ = true;
    }
    byWidth_.push_back(s);
}

namespace {

// A float's bits turned so that unsigned order is the float's order (zero
// of either sign the same).
std::uint32_t orderedBits(float v)
{
    const std::uint32_t u = std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// Spans put in the order of keys made of a first word and their index:
// spans are added by ascending segment, so the index breaks ties by segment.
// A stable sort on the first word by its bytes, lowest first, gives that
// order.
template <class First>
void sortByKey(std::vector<OrdinateReach::Span>* spans, First first)
{
    thread_local std::vector<std::uint64_t> keys, moved;
    thread_local std::vector<OrdinateReach::Span> added;
    const size_t n = spans->size();
    keys.resize(n);
    moved.resize(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = (std::uint64_t(first((*spans)[i])) << 32) | i;
    for (int shift = 32; shift < 64; shift += 8) {
        size_t at[256] = {};
        for (const std::uint64_t k : keys)
            ++at[(k >> shift) & 0xFFu];
        if (at[(keys.empty() ? 0 : keys[0] >> shift) & 0xFFu] == n)
            continue;  // one byte for all: the order stands
        size_t sum = 0;
        for (size_t& a : at) {
            const size_t c = a;
            a = sum;
            sum += c;
        }
        for (const std::uint64_t k : keys)
            moved[at[(k >> shift) & 0xFFu]++] = k;
        keys.swap(moved);
    }
    added.assign(spans->begin(), spans->end());
    for (size_t i = 0; i < n; ++i)
        (*spans)[i] = added[static_cast<size_t>(keys[i] & 0xFFFFFFFFu)];
}

}  // namespace

void OrdinateReach::Spans::sort()
{
    // By low end, equal ends by segment.
    sortByKey(&byLow_, [](const Span& s) { return orderedBits(s.low); });
    // Widest first (one of no width first of all), equal widths by segment.
    sortByKey(&byWidth_, [](const Span& s) {
        const float w = s.high - s.low;
        return std::isnan(w) ? 0u : ~orderedBits(w);
    });
    anyWidth_ = !byWidth_.empty();
    widest_ = anyWidth_ ? byWidth_.front().high - byWidth_.front().low : 0.0f;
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
    y_.sort();
    if (cone)
        angle_.sort();
}

void OrdinateReach::Spans::reserve(std::size_t n)
{
    byLow_.reserve(n);
    byWidth_.reserve(n);
}

bool OrdinateReach::candidates(float pos, float turn, float margin, std::vector<int>* out) const
{
    return y_.candidates(pos, turn, margin, turn / 3.0f, out);
}

bool OrdinateReach::passesBy(float pos, float turn) const
{
    return y_.passBy(pos, turn, double(turn) * kPassMargin);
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
    // The widest spans go every time; the rest are looked up by their low end.
    size_t wide = 0;
    while (wide < byWidth_.size() && !(byWidth_[wide].high - byWidth_[wide].low < narrow))
        out->push_back(byWidth_[wide++].segment);
    const double Q = turn;
    const double m = margin;
    const double reach = wide < byWidth_.size() ? double(byWidth_[wide].high) - byWidth_[wide].low : 0.0;
    // The narrow spans within the margin of the ordinate moved by k turns.
    const auto lookUp = [&](int k) {
        const double t = pos + k * Q;
        auto it = std::lower_bound(byLow_.begin(), byLow_.end(), t - m - reach,
                                   [](const Span& s, double v) { return s.low < v; });
        for (; it != byLow_.end() && it->low <= t + m; ++it)
            if (it->high + m >= t && it->high - it->low < narrow)
                out->push_back(it->segment);
    };
    if (!byLow_.empty()) {
        const double below = double(low_) - m - pos;
        const double above = double(high_) + m - pos;
        if (below > -1.5 * Q && above < 1.5 * Q) {
            // The ordinate meets the line's span at most a turn either way:
            // each of the three moves is looked up unless the span, with
            // the margin, lies off it (the same sums as the lookup's, so no
            // span it would keep is passed over). No quotient is formed.
            for (int k = -1; k <= 1; ++k) {
                const double t = pos + k * Q;
                if (double(low_) <= t + m && double(high_) + m >= t)
                    lookUp(k);
            }
        } else {
            // The ordinate moved by whole turns onto the line's span.
            const double first = ceilOf(below / Q);
            const double last = floorOf(above / Q);
            // Far more turns than a count can step through: walk the line.
            if (!(last - first <= kMaxTurns) || !(std::fabs(first) < kMaxShift))
                return false;
            for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
                lookUp(k);
        }
    }
    if (out->size() > 1) {
        std::sort(out->begin(), out->end());
        out->erase(std::unique(out->begin(), out->end()), out->end());
    }
    return true;
}

// candidates gives no segment where no span is wide and the ordinate lies
// off the line's span by less than a turn on either side: the turns it is
// moved by, ceil((low - m - pos) / Q) .. floor((high + m - pos) / Q), are
// then 0 .. -1 or 1 .. 0. The quotients and the narrow width are not
// formed; the products bounding them keep a slack that no rounding of
// theirs reaches, so an ordinate this says passes is one that candidates
// finds to pass.
bool OrdinateReach::Spans::passBy(float pos, float turn, double margin) const
{
    if (!std::isfinite(pos) || !(turn > 0.0f) || !std::isfinite(turn) || byLow_.empty())
        return false;
    const double Q = turn;
    // No wide span: the widest width w below fl(turn / 3), which lies
    // within a relative 2^-24 of turn / 3.
    if (!anyWidth_)
        return false;
    const float w = widest_;
    if (!(3.0 * double(w) < Q * (1.0 - 1e-6)))
        return false;
    const double m = margin;
    const double a = double(low_) - m - pos;
    const double b = double(high_) + m - pos;
    // The line lies past the ordinate: both quotients in (-1, 0).
    if (a > -Q * (1.0 - kPassSlack) && b < -Q * kPassSlack)
        return true;
    // The line lies before it: both in (0, 1).
    return a > Q * kPassSlack && b < Q * (1.0 - kPassSlack);
}

std::vector<const OrdinateReach*> ordinate_reaches(const CutPath* lines, int count, const OrdinateReach* known,
                                                   int knownCount, std::vector<OrdinateReach>* own)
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
            own->emplace_back(lines[k]);
            reaches.push_back(&own->back());
        }
    }
    return reaches;
}
