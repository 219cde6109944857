// The seam rules of a wrap-around template on their own: angles by whole
// turns, angular ranges split at the seam, and lines unwrapped for their
// length. How lines are drawn across it is checked with the print, DXF and
// 3D outputs together (tests/print/template_seam_test.cpp); here only that
// the cut leaves no crumb of a line behind.
#include "geometry/template_seam.h"

#include "shape_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(SeamAngles, IntoTurnBringsTheFirstAngleIntoOneTurnAndMovesTheSecondAlong)
{
    const float cases[][2] = {{3.5f, 4.0f}, {-3.5f, -3.0f}, {10.0f, 10.5f}, {-20.0f, -19.0f}, {1.0f, 1.5f}};
    for (const auto& c : cases) {
        float a = c[0], b = c[1];
        ASSERT_TRUE(seam_angle_into_turn(&a, &b));
        EXPECT_GE(a, -GEOM_PI);
        EXPECT_LE(a, GEOM_PI);
        EXPECT_NEAR(b - a, c[1] - c[0], 1e-5) << c[0];
        const float turns = (c[0] - a) / GEOM_TWO_PI;
        EXPECT_NEAR(turns, std::round(turns), 1e-5) << c[0];
    }
    // Far away (at 1e9 a turn is below a float's precision) the angle comes
    // back by whole turns of its own value, and the second moves with it.
    for (const float far : {1e9f, -1e9f, 123456.7f}) {
        float a = far, b = far;
        ASSERT_TRUE(seam_angle_into_turn(&a, &b));
        EXPECT_GE(a, -GEOM_PI);
        EXPECT_LE(a, GEOM_PI);
        EXPECT_NEAR(b, a, 1e-5) << far;
        const double turns = (static_cast<double>(far) - a) / GEOM_TWO_PI;
        EXPECT_NEAR(turns - std::round(turns), 0.0, 1e-6) << far;
    }
    float a = kNaN, b = 1;
    EXPECT_FALSE(seam_angle_into_turn(&a, &b));
    a = kInf;
    EXPECT_FALSE(seam_angle_into_turn(&a, &b));
    EXPECT_EQ(b, 1);
    // A NaN partner (the last position has no next) stays NaN.
    a = 4, b = kNaN;
    EXPECT_TRUE(seam_angle_into_turn(&a, &b));
    EXPECT_TRUE(std::isnan(b));
}

TEST(SeamAngles, NearAnglesAndSnapsKeepTheirEdges)
{
    // (centre - pi, centre + pi]: the upper edge is kept, the lower moves.
    EXPECT_EQ(seam_angle_near(GEOM_PI, 0), GEOM_PI);
    EXPECT_EQ(seam_angle_near(-GEOM_PI, 0), -GEOM_PI + GEOM_TWO_PI);
    EXPECT_NEAR(seam_angle_near(7.0f, 1.0f), 7.0f - GEOM_TWO_PI, 1e-6);
    EXPECT_TRUE(std::isnan(seam_angle_near(kNaN, 0)));
    EXPECT_EQ(snap_to_seam(GEOM_PI - 5e-6f, 0), GEOM_PI);
    EXPECT_EQ(snap_to_seam(-GEOM_PI + 5e-6f, 0), -GEOM_PI);
    EXPECT_EQ(snap_to_seam(GEOM_PI - 5e-6f, 1), GEOM_PI - 5e-6f);
    EXPECT_EQ(snap_to_seam(3.0f, 0), 3.0f);
    EXPECT_TRUE(seam_jumps(3.0f, -3.0f));
    EXPECT_FALSE(seam_jumps(-3.0f, 0.0f));
}

TEST(SeamRanges, ARangeIsSplitWhereItPassesTheSeamAndNeverOnAPlate)
{
    const PipeParams pipe = make_pipe(2);
    const PlateParams plate = make_plate(2);
    using Pieces = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        const ShapeParams& shape;
        float from, to;
        Pieces pieces;
    } cases[] = {
        {"inside one turn", pipe, -1, 2, {{-1, 2}}},
        {"past +pi", pipe, 2, 4, {{2, GEOM_PI}, {-GEOM_PI, 4 - GEOM_TWO_PI}}},
        {"before -pi", pipe, -4, -2, {{-4 + GEOM_TWO_PI, GEOM_PI}, {-GEOM_PI, -2}}},
        {"a turn beyond", pipe, 4, 5, {{4 - GEOM_TWO_PI, 5 - GEOM_TWO_PI}}},
        {"a plate", plate, 2, 4, {{2, 4}}},
    };
    for (const Case& c : cases) {
        Pieces got;
        seam_split_range(c.shape, c.from, c.to, [&got](float a, float b) { got.push_back({a, b}); });
        ASSERT_EQ(got.size(), c.pieces.size()) << c.name;
        float covered = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].first, c.pieces[i].first) << c.name << " " << i;
            EXPECT_FLOAT_EQ(got[i].second, c.pieces[i].second) << c.name << " " << i;
            covered += got[i].second - got[i].first;
        }
        // The pieces together are the range: nothing lost, nothing twice.
        EXPECT_NEAR(covered, c.to - c.from, 1e-5) << c.name;
    }
}

// Ranges many turns away come back onto the turn at once (a turn at 1e9 is
// below a float's precision: stepping by turns would never arrive), and a
// range of very many turns is cut to a bounded number of pieces.
TEST(SeamRanges, ARangeFarAwayOrVeryWideEndsInBoundedPiecesOnTheTurn)
{
    const PipeParams pipe = make_pipe(2);
    using Pieces = std::vector<std::pair<float, float>>;
    auto split = [&pipe](float from, float to) {
        Pieces got;
        seam_split_range(pipe, from, to, [&got](float a, float b) { got.push_back({a, b}); });
        return got;
    };
    for (const float far : {1e9f, -1e9f, 3e38f, -3e38f, 123456.7f}) {
        const Pieces got = split(far, far);
        ASSERT_EQ(got.size(), 1u) << far;
        EXPECT_NEAR(got[0].first, got[0].second, 1e-6) << far;
        EXPECT_GT(got[0].first, -GEOM_PI) << far;
        EXPECT_LE(got[0].first, GEOM_PI) << far;
        // Whole turns of the float turn away from the far angle.
        const double turns = (static_cast<double>(far) - got[0].first) / GEOM_TWO_PI;
        EXPECT_NEAR(turns - std::round(turns), 0.0, 1e-6) << far;
    }
    // A few turns away: exactly what stepping one turn at a time gives.
    for (int k = -12; k <= 12; ++k) {
        float from = 2.5f + static_cast<float>(k) * GEOM_TWO_PI, to = from + 1.0f;
        const Pieces got = split(from, to);
        while (to > GEOM_PI && from > GEOM_PI) {
            to -= GEOM_TWO_PI;
            from -= GEOM_TWO_PI;
        }
        while (to <= -GEOM_PI && from <= -GEOM_PI) {
            to += GEOM_TWO_PI;
            from += GEOM_TWO_PI;
        }
        const Pieces want = to > GEOM_PI ? Pieces{{from, GEOM_PI}, {-GEOM_PI, to - GEOM_TWO_PI}}
                                         : Pieces{{from + GEOM_TWO_PI, GEOM_PI}, {-GEOM_PI, to}};
        EXPECT_EQ(got, want) << k;
    }
    // From far below to far above: a bounded count of pieces on the turn,
    // running on without a gap, the middle ones whole turns.
    const Pieces wide = split(-1e9f, 1e9f);
    ASSERT_GE(wide.size(), 2u);
    EXPECT_LE(wide.size(), static_cast<size_t>(seam_detail::kRangeTurnLimit) + 2);
    for (size_t i = 0; i < wide.size(); ++i) {
        EXPECT_GE(wide[i].first, -GEOM_PI) << i;
        EXPECT_LE(wide[i].second, GEOM_PI) << i;
        if (i > 0 && i + 1 < wide.size()) {
            EXPECT_EQ(wide[i], std::make_pair(-GEOM_PI, GEOM_PI)) << i;
        }
    }
    // Not a number at either end: nothing to split.
    EXPECT_TRUE(split(kNaN, 1).empty());
    EXPECT_TRUE(split(-kInf, kInf).empty());
}

TEST(SeamLines, ALineRoundAPipeIsAsLongAsTheCircumference)
{
    const float r = 2;
    const PipeParams pipe = make_pipe(r);
    // Stored as a module stores it: from +pi, on from just past -pi.
    CutPath line;
    line.pushXYZ(1, GEOM_PI * r, 0, GEOM_PI, r, GEOM_PI, 0);
    for (int i = 1; i < 64; ++i) {
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 64;
        line.pushXYZ(1, a * r, 0, a, r, a, 0);
    }
    line.pushXYZ(1, -GEOM_PI * r, 0, -GEOM_PI, r, -GEOM_PI, 0);
    EXPECT_NEAR(seam_length(pipe, line), GEOM_TWO_PI * r, 1e-4);
    // Unwrapped, the points run on without a jump of a turn.
    float prev = kNaN;
    seam_unwrap(pipe, line, line.points[1]->angle, [&prev](const CutPoint& q) {
        if (!std::isnan(prev)) {
            EXPECT_FALSE(seam_jumps(prev, q.angle));
        }
        prev = q.angle;
    });
    // On a plate nothing is unwrapped: both jumps of almost a turn count.
    const PlateParams plate = make_plate(r);
    const float step = GEOM_TWO_PI / 64 * r;
    EXPECT_NEAR(seam_length(plate, line), 2 * (GEOM_TWO_PI * r - step) + 62 * step, 1e-3);
    // Without a surface the points are taken as they are, like a plate.
    EXPECT_EQ(seam_length(static_cast<const ShapeParams*>(nullptr), line), seam_length(plate, line));
}


// A pen that keeps each drawn piece.
class PieceRecorder final : public SeamPen {
public:
    void moveTo(const CutPoint& p) override { pieces.push_back({p}); }
    void lineTo(const CutPoint& p) override { pieces.back().push_back(p); }
    std::vector<std::vector<CutPoint>> pieces;
};

double pieceLength(const std::vector<CutPoint>& piece)
{
    double sum = 0;
    for (size_t i = 1; i < piece.size(); ++i)
        sum += std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y);
    return sum;
}

// A closed line stored as an end cut is: its seam point at +pi, then from
// just past -pi round to +pi again. Where the surface takes +pi a rounding
// past the seam, the crossing falls a float's width from the point and the
// far edge would get a piece of that width: a crumb a cutting program takes
// for a contour. Drawn, the line is whole edge to edge and nothing else.
TEST(SeamLines, ALineCutAtTheSeamLeavesNoCrumb)
{
    for (const float r : {2.25f, 2.0f, 3.3125f, 4.3125f, 57.15f, 109.5375f}) {
        const PipeParams pipe = make_pipe(r);
        CutPath line;
        const int n = 240;
        for (int i = 0; i <= n; ++i) {
            const float a = i == 0 || i == n ? GEOM_PI : -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / n;
            line.pushXYZ(1.5f * r + 0.1f * r * std::cos(a), a * r, 0, a, r, a, 0);
        }
        PieceRecorder pen;
        seam_drawline(line, &pipe, true, pen);
        ASSERT_FALSE(pen.pieces.empty()) << r;
        double total = 0;
        for (const auto& piece : pen.pieces) {
            EXPECT_GE(pieceLength(piece), 1e-4 * r) << r << " a piece of " << piece.size() << " points";
            total += pieceLength(piece);
        }
        EXPECT_EQ(pen.pieces.size(), 1u) << r;
        // Edge to edge, as long as the line, and its ends on the two edges.
        EXPECT_NEAR(total, seam_length(pipe, line), 1e-5 * r) << r;
        EXPECT_NEAR(std::fabs(pen.pieces.front().front().y), GEOM_PI * r, 1e-5 * r) << r;
        EXPECT_NEAR(std::fabs(pen.pieces.back().back().y), GEOM_PI * r, 1e-5 * r) << r;
        EXPECT_NEAR(pen.pieces.front().front().x, pen.pieces.back().back().x, 1e-5 * r) << r;
    }
}

}  // namespace
