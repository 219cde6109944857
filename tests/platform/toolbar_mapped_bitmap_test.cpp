#include "platform/internal_mapped_bitmap.h"

#include <gtest/gtest.h>

TEST(ToolbarMappedBitmap, OnlyExactColoursAreReplacedAndAlphaIsKept)
{
    // Pure red becomes the button face (a COLORREF has red in its low byte).
    const COLORMAP map[] = {{0x0000FF, 0xF0F0F0}};
    std::uint32_t pixels[] = {0xFFFF0000u, 0x80FF0000u, 0xFFFE0000u, 0xFF0000FFu};
    tubrix_platform::shellarea::mapPixels(pixels, 4, map, 1);
    EXPECT_EQ(pixels[0], 0xFFF0F0F0u);
    EXPECT_EQ(pixels[1], 0x80F0F0F0u);
    EXPECT_EQ(pixels[2], 0xFFFE0000u);  // nearly red stays
    EXPECT_EQ(pixels[3], 0xFF0000FFu);  // blue is not red with the bytes swapped
}
