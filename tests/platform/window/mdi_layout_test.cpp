/*
 * Checks the arithmetic that arranges child windows as tiles or as a cascade, using plain
 * rectangles and no windows.
 */
#include "platform/window/internal_mdi_layout.h"

#include <gtest/gtest.h>

using namespace tubrix_platform::shellarea;

namespace {
// RECT is a plain C struct without a comparison of its own.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int area(const RECT& r)
{
    return (r.right - r.left) * (r.bottom - r.top);
}
}  // namespace

TEST(MdiLayout, TilingCoversTheClientWithoutOverlap)
{
    const RECT client{0, 0, 600, 400};
    std::vector<RECT> rows = tileRects(2, client, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0] == (RECT{0, 0, 600, 200}));
    EXPECT_TRUE(rows[1] == (RECT{0, 200, 600, 400}));
    // False asks for columns: three of 600 / 3 = 200 each, so the last runs from 400 to 600.
    std::vector<RECT> columns = tileRects(3, client, false);
    EXPECT_TRUE(columns[2] == (RECT{400, 0, 600, 400}));

    // Counts such as 7 do not divide the client evenly, yet the areas must still add up to 600 *
    // 400 = 240000, with no tile empty.
    for (int count : {1, 4, 5, 7, 10}) {
        for (bool horizontal : {true, false}) {
            SCOPED_TRACE(count);
            std::vector<RECT> tiles = tileRects(count, client, horizontal);
            ASSERT_EQ(static_cast<int>(tiles.size()), count);
            int total = 0;
            for (const RECT& r : tiles) {
                EXPECT_GT(area(r), 0);
                total += area(r);
            }
            EXPECT_EQ(total, area(client));
        }
    }
    EXPECT_TRUE(tileRects(0, client, true).empty());
}

TEST(MdiLayout, CascadeStepsAndStartsOverWhenOutOfRoom)
{
    // Each window is 200 wide and high, and steps by 50. The third ends exactly at 300; a fourth
    // step would end at 350, so it returns to the corner.
    std::vector<RECT> cascade = cascadeRects(4, RECT{0, 0, 300, 300}, 50);
    ASSERT_EQ(cascade.size(), 4u);
    EXPECT_TRUE(cascade[0] == (RECT{0, 0, 200, 200}));
    EXPECT_TRUE(cascade[1] == (RECT{50, 50, 250, 250}));
    EXPECT_TRUE(cascade[2] == (RECT{100, 100, 300, 300}));
    EXPECT_TRUE(cascade[3] == cascade[0]);  // no room for a fourth step
}
