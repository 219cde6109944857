#include "resources/program_resources.h"

#include "platform/window/internal_icons.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a loaded picture shows: its size and how many pixels are paper,
// outline ink and cut-line blue.
struct Look {
    int width = 0, height = 0;
    int paper = 0, dark = 0, blue = 0;
    bool cornersPale = true;
};

void count(Look& look, int x, int y, COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (r > 0xF0 && g > 0xF0 && b > 0xF0)
        ++look.paper;
    else if (r < 0x60 && g < 0x60 && b < 0x60)
        ++look.dark;
    else if (b > r + 0x60 && b > g + 0x30)
        ++look.blue;
    const bool corner = (x == 0 || x == look.width - 1) && (y == 0 || y == look.height - 1);
    if (corner && (r < 0x90 || g < 0x90 || b < 0x90))
        look.cornersPale = false;
}

Look lookOf(HBITMAP bitmap)
{
    Look look;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    look.width = info.bmWidth;
    look.height = info.bmHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < look.height; ++y)
        for (int x = 0; x < look.width; ++x)
            count(look, x, y, GetPixel(dc, x, y) & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteDC(dc);
    return look;
}

Look lookOf(const QImage& image)
{
    Look look;
    look.width = image.width();
    look.height = image.height();
    for (int y = 0; y < look.height; ++y)
        for (int x = 0; x < look.width; ++x) {
            const QRgb p = image.pixel(x, y);
            count(look, x, y, RGB(qRed(p), qGreen(p), qBlue(p)));
        }
    return look;
}

// A line picture: mostly paper, with both outlines and the cut drawn, and
// neither blank nor a filled blob.
void expectLinePicture(const Look& look, int minDark, int minBlue)
{
    const int all = look.width * look.height;
    EXPECT_GT(look.paper, all / 2);
    EXPECT_GE(look.dark, minDark);
    EXPECT_GE(look.blue, minBlue);
    EXPECT_LT(look.dark + look.blue, all * 2 / 5);
    EXPECT_TRUE(look.cornersPale);
}

}  // namespace

TEST(MiterBitmaps, EachLoadsWithTheKindAndSizeItsCallerUses)
{
    resources_register();

    // The prompt tab's picture and the thumbnail: bitmaps, loaded unscaled
    // by LoadBitmap from the program's instance.
    HBITMAP picture = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(MITER_PICTURE_ID)));
    ASSERT_NE(picture, nullptr);
    const Look large = lookOf(picture);
    EXPECT_EQ(large.width, MITER_PICTURE_WIDTH);
    EXPECT_EQ(large.height, MITER_PICTURE_HEIGHT);
    expectLinePicture(large, 1500, 400);
    DeleteObject(picture);

    HBITMAP thumbnail = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(MITER_THUMBNAIL_ID)));
    ASSERT_NE(thumbnail, nullptr);
    const Look small = lookOf(thumbnail);
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(small.height, 64);
    expectLinePicture(small, 60, 8);
    DeleteObject(thumbnail);

    // The window icon: an icon resource, asked for at 16 x 16, and drawn at
    // that size so that nothing is scaled.
    HICON icon = static_cast<HICON>(
        LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(MITER_ICON_ID)), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr);
    const QImage asked = tubrix_platform::iconImage(icon);
    HICON natural = LoadIconA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(MITER_ICON_ID)));
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(tubrix_platform::iconImage(natural).size(), QSize(16, 16));
    EXPECT_EQ(tubrix_platform::iconImage(natural), asked);
    const Look tiny = lookOf(asked);
    EXPECT_GE(tiny.dark, 12);
    EXPECT_GE(tiny.blue, 3);
    EXPECT_GT(tiny.paper, 16 * 16 / 3);
    DestroyIcon(icon);
    DestroyIcon(natural);

    // The miter's ids are bitmaps or icons only where their callers look.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(MITER_ICON_ID))), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(MITER_PICTURE_ID))), nullptr);
}
