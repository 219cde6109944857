// The cone branch module's pictures: each loads with the kind and size its
// caller uses, and shows line art with a cut line.
#include "resources/program_resources.h"

#include "platform/window/internal_icons.h"
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

// Pixels of paper, dark outline ink and blue cut ink.
struct Inks {
    int paper = 0, dark = 0, blue = 0;
};

void tally(Inks& inks, COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (r > 0xF0 && g > 0xF0 && b > 0xF0)
        ++inks.paper;
    else if (r < 0x60 && g < 0x60 && b < 0x60)
        ++inks.dark;
    else if (b > r + 0x60 && b > g + 0x30)
        ++inks.blue;
}

Inks inksOf(HBITMAP bitmap, int* width, int* height)
{
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    *width = info.bmWidth;
    *height = info.bmHeight;
    Inks inks;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < *height; ++y)
        for (int x = 0; x < *width; ++x)
            tally(inks, GetPixel(dc, x, y) & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteDC(dc);
    return inks;
}

}  // namespace

TEST(ConeBitmaps, BothClassesHaveTheirPicturesThumbnailsAndIcons)
{
    resources_register();
    struct Ids {
        int picture, thumbnail, icon;
    };
    for (const Ids& ids : {Ids{CONEBRANCH_PICTURE_ID, CONEBRANCH_THUMBNAIL_ID, CONEBRANCH_ICON_ID},
                           Ids{CONEMITER_PICTURE_ID, CONEMITER_THUMBNAIL_ID, CONEMITER_ICON_ID}}) {
        struct Bitmap {
            int id, width, height, minDark, minBlue;
        };
        for (const Bitmap& b : {Bitmap{ids.picture, MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT, 1000, 200},
                                Bitmap{ids.thumbnail, 64, 64, 40, 5}}) {
            HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(b.id)));
            ASSERT_NE(bitmap, nullptr) << b.id;
            int w = 0, h = 0;
            const Inks inks = inksOf(bitmap, &w, &h);
            EXPECT_EQ(w, b.width) << b.id;
            EXPECT_EQ(h, b.height) << b.id;
            EXPECT_GT(inks.paper, w * h / 2) << b.id;
            EXPECT_GE(inks.dark, b.minDark) << b.id;
            EXPECT_GE(inks.blue, b.minBlue) << b.id;
            DeleteObject(bitmap);
        }
        HICON icon = LoadIconA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(ids.icon)));
        ASSERT_NE(icon, nullptr) << ids.icon;
        EXPECT_EQ(tubrix_platform::iconImage(icon).size(), QSize(16, 16));
        DestroyIcon(icon);
    }
}
