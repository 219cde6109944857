// Which ordinates each segment of a template line can meet, found once, so
// that a caller crossing one line with many ordinates (classifying many
// points, the wall's strips) walks only the segments near each ordinate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CutPath;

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
        bool passBy(float pos, float turn, double margin) const;

    private:
        // The cell of the line's span that the value v falls in (the
        // first or last one beyond it); the same for a larger v or higher.
        std::size_t cellOf(double v) const;

        std::vector<Span> all_;    // every span by segment, one not finite as -inf .. inf
        // The finite spans filed in equal cells over the line's span: cell c
        // holds, by segment, those meeting it, cellSpans_[cellStart_[c] ..
        // cellStart_[c + 1]). Spans over more cells than a few, and those
        // not finite, are kept in long_ instead, by segment.
        std::vector<Span> cellSpans_;
        std::vector<std::uint32_t> cellStart_;
        std::vector<Span> long_;
        double cellLow_ = 0.0, cellScale_ = 0.0;
        std::size_t cells_ = 0;
        float cellWidest_ = 0.0f;  // the widest width in the cells
        float low_ = 0.0f, high_ = 0.0f;  // of the finite spans
        bool any_ = false;                // any finite span
        // The widest span's width, kept beside the ends so that passBy reads
        // nothing else.
        float widest_ = 0.0f;
        bool anyWidth_ = false;  // any span
    };

private:
    OrdinateReach(const CutPath& line, bool cone);

    int count_ = 0;
    bool cone_ = false;  // angle_ was filled
    std::vector<Flat> flat_;
    Spans y_;      // template y, on a pipe
    Spans angle_;  // angle round the axis, on a cone
};

// The reaches of count lines, one pointer each: the first known ones as
// given (known may be null), the others built into own, which the pointers
// then point into and which must stay as it is while they are used.
std::vector<const OrdinateReach*> ordinate_reaches(const CutPath* lines, int count, const OrdinateReach* known,
                                                   int knownCount, std::vector<OrdinateReach>* own);

// CutPath::ordinateCrossings of line with the ordinate at pos, equal in
// every output (records, out's kind and circumference, the result), from
// the segments that the reach leaves.
int ordinate_crossings_within(const CutPath& line, const OrdinateReach& reach, CutPath* out, float pos, int index,
                              int extra);
