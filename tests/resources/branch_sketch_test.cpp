// The branch module's joint drawing: fitted into its box, the cut seen
// where it meets the branch's edges, and drawn with its hidden parts left
// out, so that no two outlines cross as a wire frame's would.
#include "resources/branch_sketch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Lines = std::vector<std::vector<ArtPoint>>;

double distance(ArtPoint a, ArtPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether segments ab and cd cross at a point inside both (not at an end);
// *at is the crossing.
bool crossInside(ArtPoint a, ArtPoint b, ArtPoint c, ArtPoint d, ArtPoint* at)
{
    const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (std::fabs(den) < 1e-12)
        return false;
    const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    *at = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    return t > 1e-6 && t < 1 - 1e-6 && u > 1e-6 && u < 1 - 1e-6;
}

// Crossings of two different lines farther than `clear` from every line end:
// where one line passes behind another's surface a hidden-line drawing
// shows at most a line meeting another, never an X.
int crossings(const Lines& lines, double clear)
{
    std::vector<ArtPoint> ends;
    for (const auto& line : lines) {
        ends.push_back(line.front());
        ends.push_back(line.back());
    }
    auto nearAnEnd = [&](ArtPoint p) {
        for (ArtPoint e : ends)
            if (distance(p, e) < clear)
                return true;
        return false;
    };
    int found = 0;
    ArtPoint at{};
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t k = i + 1; k < lines.size(); ++k)
            for (size_t m = 1; m < lines[i].size(); ++m)
                for (size_t n = 1; n < lines[k].size(); ++n)
                    if (crossInside(lines[i][m - 1], lines[i][m], lines[k][n - 1], lines[k][n], &at) &&
                        !nearAnEnd(at))
                        ++found;
    return found;
}

BranchView view(bool notched, int width, int height, double margin)
{
    BranchView v;
    v.notched = notched;
    v.offset = notched ? 0.7 : 0.0;
    v.width = width;
    v.height = height;
    v.margin = margin;
    return v;
}

}  // namespace

TEST(BranchSketch, FitsItsBoxAndNoOutlineCrossesAnother)
{
    for (const BranchView& v : {view(false, 340, 260, 16), view(true, 340, 260, 16), view(false, 64, 64, 4),
                                view(true, 64, 64, 4)}) {
        SCOPED_TRACE(::testing::Message() << (v.notched ? "interference " : "branch ") << v.width);
        const BranchSketch s = branch_sketch(v);
        ASSERT_FALSE(s.outlines.empty());
        ASSERT_FALSE(s.cuts.empty());
        for (const Lines* lines : {&s.outlines, &s.cuts})
            for (const auto& line : *lines)
                for (ArtPoint p : line) {
                    EXPECT_GE(p.x, v.margin - 1e-6);
                    EXPECT_LE(p.x, v.width - v.margin + 1e-6);
                    EXPECT_GE(p.y, v.margin - 1e-6);
                    EXPECT_LE(p.y, v.height - v.margin + 1e-6);
                }
        Lines all = s.outlines;
        all.insert(all.end(), s.cuts.begin(), s.cuts.end());
        EXPECT_EQ(crossings(all, 0.02 * v.width), 0);
    }
}

// The branch's cut is seen as one line across the branch's foot: its two
// ends are where the branch's two edges come down onto the header.
TEST(BranchSketch, BranchCutRunsBetweenTheBranchsEdges)
{
    const BranchView v = view(false, 340, 260, 16);
    const BranchSketch s = branch_sketch(v);
    ASSERT_EQ(s.cuts.size(), 1u);
    for (ArtPoint end : {s.cuts[0].front(), s.cuts[0].back()}) {
        bool meets = false;
        for (const auto& line : s.outlines)
            meets = meets || distance(line.front(), end) < 2 || distance(line.back(), end) < 2;
        EXPECT_TRUE(meets) << end.x << " " << end.y;
    }
    EXPECT_GT(distance(s.cuts[0].front(), s.cuts[0].back()), 0.1 * v.width);
}
