/*
 * Paints a 2 x 2 bitmap, has bitmap_replacecolor copy it with red turned green, and reads the copy
 * through a second context.
 */
#include "app/common/bitmap_replace_color.h"

#include <gtest/gtest.h>

TEST(BitmapReplaceColor, CopiesWithOneColourReplacedAndGivesTheDcItsBitmapBack)
{
    const COLORREF pixels[4] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(1, 2, 3)};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Index i goes to column i % 2 and row i / 2, so pixels[2], the second red, lands at (0, 1).
    for (int i = 0; i < 4; ++i)
        SetPixel(dc, i % 2, i / 2, pixels[i]);

    HBITMAP copy = bitmap_replacecolor(bitmap, RGB(255, 0, 0), RGB(0, 255, 0), dc);
    ASSERT_NE(copy, nullptr);
    // The source must still be selected here, since the cleanup below puts old back before
    // deleting it.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    HDC reader = CreateCompatibleDC(nullptr);
    HGDIOBJ readerOld = SelectObject(reader, copy);
    EXPECT_EQ(GetPixel(reader, 0, 0) & 0xFFFFFF, RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(reader, 1, 0) & 0xFFFFFF, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(reader, 0, 1) & 0xFFFFFF, RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(reader, 1, 1) & 0xFFFFFF, RGB(1, 2, 3));
    SelectObject(reader, readerOld);
    DeleteDC(reader);
    DeleteObject(copy);
    EXPECT_EQ(bitmap_replacecolor(nullptr, 0, 0, nullptr), nullptr);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
