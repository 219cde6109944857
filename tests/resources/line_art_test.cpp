#include "resources/line_art.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

// One row of the raster as text: '#' full ink, '.' paper, '+' in between.
std::string row(const LineArt& art, int y)
{
    std::string text;
    for (int x = 0; x < art.width(); ++x) {
        const std::uint32_t p = art.at(x, y);
        text += p == BLACK ? '#' : p == WHITE ? '.' : '+';
    }
    return text;
}

}  // namespace

TEST(LineArt, PenCoversItsWidthAndDashesFollowThePatternAcrossCorners)
{
    // A two-pixel pen on a pixel boundary fills exactly two rows.
    LineArt solid(12, 6, WHITE);
    solid.stroke({{2, 3}, {10, 3}}, 2, BLACK);
    EXPECT_EQ(row(solid, 1), "............");
    EXPECT_EQ(row(solid, 2), ".+########+.");  // the round ends blend in
    EXPECT_EQ(row(solid, 3), ".+########+.");
    EXPECT_EQ(row(solid, 4), "............");

    // Dashes of 4 drawn, 2 skipped, along pixel centres; the gap that
    // begins at x = 10 runs on half a pixel round the corner at 11.5.
    LineArt dashed(14, 14, WHITE);
    dashed.stroke({{0, 1.5}, {11.5, 1.5}, {11.5, 13}}, 1, BLACK, {4, 2});
    EXPECT_EQ(row(dashed, 1), "####++####++..");
    std::string column;
    for (int y = 2; y < 14; ++y)
        column += dashed.at(11, y) == BLACK ? '#' : dashed.at(11, y) == WHITE ? '.' : '+';
    EXPECT_EQ(column, "####++####+.");
}

TEST(LineArt, AStrokeDrawsOnlyWhereItMeetsThePicture)
{
    // Running off the right edge: the inked part lands where it lies.
    LineArt art(12, 6, WHITE);
    art.stroke({{6, 3}, {20, 3}}, 2, BLACK);
    EXPECT_EQ(row(art, 1), "............");
    EXPECT_EQ(row(art, 2), ".....+######");
    EXPECT_EQ(row(art, 3), ".....+######");
    EXPECT_EQ(row(art, 4), "............");

    // Wholly beside the picture, dashed or not: nothing changes.
    const std::vector<std::uint32_t> before = art.pixels();
    art.stroke({{-10, -10}, {-4, -6}}, 2, BLACK);
    art.stroke({{14, 0}, {30, 5}}, 3, BLACK, {2, 1});
    art.stroke({}, 2, BLACK);
    EXPECT_EQ(art.pixels(), before);
}
