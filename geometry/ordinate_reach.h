// Which ordinates each segment of a template line can meet, found once, so
// that a caller crossing one line with many ordinates (classifying many
// points, the wall's strips) walks only the segments near each ordinate.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/cut_path.h"

class ShapeParams;

class OrdinateReach {
public:
    // No reach known: every segment is walked.
    OrdinateReach() = default;
    // The reach of the line as it is now; it holds while the line is unchanged.
    explicit OrdinateReach(const CutPath& line);
    // The same for a line only ever crossed on a pipe: coneCandidates then
    // always answers false (every segment walked).
    static OrdinateReach onPipe(const CutPath& line);

    int segments() const { return count_; }
    // The line's points' x and y in its order, read side by side where a
    // walk steps through its segments; null when no reach is known.
    struct Flat {
        float x, y;
    };
    const Flat* flat() const { return flat_.empty() ? nullptr : flat_.data(); }
    // The segments (1 .. count - 1, ascending) that may meet the ordinate at
    // pos on a pipe of circumference turn within margin; false when every
    // segment has to be walked.
    bool candidates(float pos, float turn, float margin, std::vector<int>* out) const;
    // True only where candidates, with any margin up to turn / 50000, would
    // give no segment at all (and answer true): the ordinate passes the
    // line by. Found without a division; false when unsure.
    bool passesBy(float pos, float turn) const;
    // What passesBy reads of the line and the turn, found once by a caller
    // that asks for many ordinates: its answer for each is passesBy's.
    class Pass {
    public:
        bool operator()(float pos) const;

    private:
        friend class OrdinateReach;
        bool possible_ = false;  // some ordinate may pass the line by
        double low_ = 0.0, high_ = 0.0;  // the line's span widened by the margin
        // Where the line, measured from the ordinate, lies for it to pass
        // the line by: within (after_, beyond_) past it, (before_, behind_)
        // before it.
        double after_ = 0.0, beyond_ = 0.0, before_ = 0.0, behind_ = 0.0;
    };
    Pass passFor(float turn) const;
    // The same on a cone, for the ordinate at the angle round the axis.
    bool coneCandidates(float angle, float margin, std::vector<int>* out) const;

    // The spans of one coordinate of the segments' ends.
    struct Span {
        float low, high;
        int segment;
    };
    class Spans {
    public:
        void reserve(std::size_t n);
        // Spans are added by ascending segment, then filed by index().
        void add(Span s, bool finite);
        void index();
        // narrow: the width below which a segment is looked up by its span.
        bool candidates(float pos, float turn, float margin, float narrow, std::vector<int>* out) const;
        // As OrdinateReach::passesBy for the narrow width turn / 3.
        bool passBy(float pos, float turn, double margin) const { return passFor(turn, margin)(pos); }
        Pass passFor(float turn, double margin) const;

    private:
        // The cell of the line's span that the value v falls in (the
        // first or last one beyond it); the same for a larger v or higher.
        std::size_t cellOf(double v) const;

        std::vector<Span> all_;    // every span by segment, one not finite as -inf .. inf
        // The finite spans filed in equal cells over the line's span: cell c
        // holds, by segment, those meeting it, cellSpans_[cellStart_[c] ..
        // cellStart_[c + 1]). Spans over 32 cells or more, and those not
        // finite, are kept in long_ instead, by segment.
        std::vector<Span> cellSpans_;
        std::vector<std::uint32_t> cellStart_;
        std::vector<Span> long_;
        double cellLow_ = 0.0, cellScale_ = 0.0;
        std::size_t cells_ = 0;
        float cellWidest_ = 0.0f;  // the widest width in the cells
        float low_ = 0.0f, high_ = 0.0f;  // of the finite spans
        bool any_ = false;                // any finite span
        std::size_t finite_ = 0;          // how many
        // The widest span's width, kept beside the ends so that passBy reads
        // nothing else.
        float widest_ = 0.0f;
        bool anyWidth_ = false;  // any span
    };

private:
    OrdinateReach(const CutPath& line, bool cone);

    // The largest margin passesBy answers for, as a part of the turn (a
    // little over 1 / 50000).
    static constexpr double kPassMargin = 2.00001e-5;
    // Far more than a rounding of the quotients in candidates can move them,
    // far less than any gap passesBy relies on.
    static constexpr double kPassSlack = 1e-9;

    int count_ = 0;
    bool cone_ = false;  // angle_ was filled
    std::vector<Flat> flat_;
    Spans y_;      // template y, on a pipe
    Spans angle_;  // angle round the axis, on a cone
};

// Asked of every line for every ordinate, most of which pass it by: the
// test is read where it is asked.
inline bool OrdinateReach::passesBy(float pos, float turn) const
{
    return y_.passBy(pos, turn, double(turn) * kPassMargin);
}

inline OrdinateReach::Pass OrdinateReach::passFor(float turn) const
{
    return y_.passFor(turn, double(turn) * kPassMargin);
}

// candidates gives no segment where no span is wide and the ordinate lies
// off the line's span by less than a turn on either side: the turns it is
// moved by, ceil((low - m - pos) / Q) .. floor((high + m - pos) / Q), are
// then 0 .. -1 or 1 .. 0. The quotients and the narrow width are not
// formed; the products bounding them keep a slack that no rounding of
// theirs reaches, so an ordinate this says passes is one that candidates
// finds to pass.
inline OrdinateReach::Pass OrdinateReach::Spans::passFor(float turn, double margin) const
{
    Pass p;
    const double Q = turn;
    // No wide span: the widest width w below fl(turn / 3), which lies
    // within a relative 2^-24 of turn / 3.
    p.possible_ = turn > 0.0f && std::isfinite(turn) && any_ && anyWidth_ && 3.0 * double(widest_) < Q * (1.0 - 1e-6);
    p.low_ = double(low_) - margin;
    p.high_ = double(high_) + margin;
    p.after_ = -Q * (1.0 - OrdinateReach::kPassSlack);
    p.beyond_ = -Q * OrdinateReach::kPassSlack;
    p.before_ = Q * OrdinateReach::kPassSlack;
    p.behind_ = Q * (1.0 - OrdinateReach::kPassSlack);
    return p;
}

inline bool OrdinateReach::Pass::operator()(float pos) const
{
    if (!possible_ || !std::isfinite(pos))
        return false;
    const double a = low_ - pos;
    const double b = high_ - pos;
    // The line lies past the ordinate: both quotients in (-1, 0); or
    // before it: both in (0, 1).
    return (a > after_ && b < beyond_) || (a > before_ && b < behind_);
}

// The reaches of count lines, one pointer each: the first known ones as
// given (known may be null), the others built into own, which the pointers
// then point into and which must stay as it is while they are used. onPipe:
// the lines are crossed on a pipe only, and those built are onPipe's.
std::vector<const OrdinateReach*> ordinate_reaches(const CutPath* lines, int count, const OrdinateReach* known,
                                                   int knownCount, std::vector<OrdinateReach>* own,
                                                   bool onPipe = false);

// CutPath::ordinateCrossings of line with the ordinate at pos, equal in
// every output (records, out's kind and circumference, the result), from
// the segments that the reach leaves.
int ordinate_crossings_within(const CutPath& line, const OrdinateReach& reach, CutPath* out, float pos, int index,
                              int extra);

// The surface lines are crossed on (out->shape(), may be null), read once
// by a caller that crosses many lines with one ordinate.
struct OrdinateSurface {
    explicit OrdinateSurface(const ShapeParams* S);
    const ShapeParams* shape;
    bool pipe;   // a surface, and not a cone
    float turn;  // the pipe's circumference
};

// The same on that surface.
int ordinate_crossings_within(const CutPath& line, const OrdinateReach& reach, CutPath* out, float pos, int index,
                              int extra, const OrdinateSurface& on);

// True where ordinate_crossings_within on the surface gives the line no
// record, found from its reach alone: the ordinate passes the line by.
// False when unsure.
inline bool ordinate_passes_by(const CutPath& line, const OrdinateReach& reach, const OrdinateSurface& on, float pos)
{
    const int n = line.count();
    return on.pipe && n >= 2 && reach.segments() == n - 1 && reach.passesBy(pos, on.turn);
}
