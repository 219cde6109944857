// The page picture's click logic on a 3 x 2 grid of recorded tiles: plain
// clicks flip one tile, Shift-clicks set the rectangle from the anchor to
// the opposite of the clicked tile's state, the nearest centre wins with
// ties to the first tile, and the count text.
#include "print/page_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tiles of 30 x 40 pixels, three columns, two rows, then the grid's corners.
std::vector<POINT> grid3x2()
{
    std::vector<POINT> p;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            p.push_back(POINT{10 + 30 * c, 5 + 40 * r});
            p.push_back(POINT{10 + 30 * (c + 1), 5 + 40 * (r + 1)});
        }
    p.push_back(POINT{10, 5});
    p.push_back(POINT{100, 85});
    return p;
}

TEST(PageSelection, NearestTileCentreWinsAndTiesGoToTheFirst)
{
    const std::vector<POINT> p = grid3x2();
    struct Case {
        POINT at;
        int tile;
    } cases[] = {
        {{25, 25}, 0}, {{85, 65}, 5}, {{55, 70}, 4},
        {{40, 25}, 0},   // on the border of tiles 0 and 1: equally near, the first wins
        {{55, 45}, 1},   // halfway between tiles 1 and 4: the first wins
        {{-500, 900}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print_nearesttile(p, c.at), c.tile) << c.at.x << "," << c.at.y;
    EXPECT_EQ(print_nearesttile({}, POINT{5, 5}), 0) << "no tiles: tile 0";
}

TEST(PageSelection, ClicksFlipAndShiftSetsTheRangeFromTheAnchor)
{
    std::vector<int> sel(6, -1);
    int anchor = -1;
    print_pageclick(sel, &anchor, 4, false, 3);
    EXPECT_EQ(sel, (std::vector<int>{-1, -1, -1, -1, 0, -1}));
    EXPECT_EQ(anchor, 4);
    // Tile 0 is chosen: the rectangle of rows 0-1, columns 0-1 is left out.
    print_pageclick(sel, &anchor, 0, true, 3);
    EXPECT_EQ(sel, (std::vector<int>{0, 0, -1, 0, 0, -1}));
    EXPECT_EQ(anchor, 0);
    // From tile 0 to tile 5, tile 5 chosen: everything left out.
    print_pageclick(sel, &anchor, 5, true, 3);
    EXPECT_EQ(sel, (std::vector<int>(6, 0)));
    // A plain click brings one back.
    print_pageclick(sel, &anchor, 2, false, 3);
    EXPECT_EQ(sel, (std::vector<int>{0, 0, 1, 0, 0, 0}));
}

TEST(PageSelection, ShiftWithoutAnchorOrWithoutColumnsActsAsAPlainClick)
{
    for (const int cols : {3, 0, -1}) {
        SCOPED_TRACE(cols);
        std::vector<int> sel(6, -1);
        int anchor = cols == 3 ? -1 : 1;  // no anchor, or a grid without columns
        print_pageclick(sel, &anchor, 4, true, cols);
        EXPECT_EQ(sel, (std::vector<int>{-1, -1, -1, -1, 0, -1}));
        EXPECT_EQ(anchor, 4);
    }
}

TEST(PageSelection, ClickBeyondTheEntriesGrowsThemSelected)
{
    std::vector<int> sel;
    int anchor = -1;
    print_pageclick(sel, &anchor, 2, false, 3);
    EXPECT_EQ(sel, (std::vector<int>{-1, -1, 0}));
    // Tile 5 is new, so chosen: the column from tile 2 down to it is left out.
    print_pageclick(sel, &anchor, 5, true, 3);
    EXPECT_EQ(sel, (std::vector<int>{-1, -1, 0, -1, -1, 0}));
}

TEST(PageSelection, CountTextNamesTheRecordedTiles)
{
    EXPECT_EQ(print_pagecounttext(grid3x2(), 6), "6 of 6");
    EXPECT_EQ(print_pagecounttext(grid3x2(), 0), "0 of 6");
    EXPECT_EQ(print_pagecounttext({}, 0), "0 of 0");
    EXPECT_EQ(print_pagecounttext({POINT{0, 0}}, 3), "3 of 0");
}

}  // namespace
