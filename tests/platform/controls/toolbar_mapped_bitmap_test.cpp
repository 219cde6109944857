/*
 * These tests check the colour replacement used for toolbar bitmaps, first on a bare pixel array
 * and then through CreateMappedBitmap with a registered resource. Both use a one-entry map that
 * turns pure red into another colour and expect other colours to stay as they were.
 */
#include "platform/controls/internal_mapped_bitmap.h"
#include "platform/resource_bitmap.h"
#include "platform/win.h"

#include <gtest/gtest.h>

TEST(ToolbarMappedBitmap, OnlyExactColoursAreReplacedAndAlphaIsKept)
{
    // Pure red becomes the button face (a COLORREF has red in its low byte).
    const COLORMAP map[] = {{0x0000FF, 0xF0F0F0}};
    // Pixels keep red in the third byte and a COLORREF keeps it in the lowest, so map entry
    // 0x0000FF matches 0xFF0000 here. The top byte is alpha: 0x80 survives the replacement.
    std::uint32_t pixels[] = {0xFFFF0000u, 0x80FF0000u, 0xFFFE0000u, 0xFF0000FFu};
    tubrix_platform::shellarea::mapPixels(pixels, 4, map, 1);
    EXPECT_EQ(pixels[0], 0xFFF0F0F0u);
    EXPECT_EQ(pixels[1], 0x80F0F0F0u);
    EXPECT_EQ(pixels[2], 0xFFFE0000u);  // nearly red stays
    EXPECT_EQ(pixels[3], 0xFF0000FFu);  // blue is not red with the bytes swapped
}

TEST(ToolbarMappedBitmap, PureRedOfTheResourceBecomesTheButtonFace)
{
    static const std::uint32_t pixels[] = {0xFF0000, 0x00FF00};
    static const tubrix_platform::BitmapResource art{nullptr, 0, 2, 1, pixels};
    tubrix_platform::registerResource(nullptr, tubrix_platform::ResourceKind::Bitmap,
                                      tubrix_platform::ResourceId::of(MAKEINTRESOURCE(5003)), &art);
    COLORMAP map{RGB(255, 0, 0), GetSysColor(COLOR_BTNFACE)};
    HBITMAP mapped = CreateMappedBitmap(nullptr, 5003, 0, &map, 1);
    ASSERT_NE(mapped, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mapped);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(mapped);
    EXPECT_EQ(CreateMappedBitmap(nullptr, 5999, 0, &map, 1), nullptr);  // no such resource
}
