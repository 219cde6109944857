// The wye's and the cross's pictures drawn in code: line drawings at their
// sizes with the cuts in blue, the icons loaded as icons.
#include "resources/program_resources.h"

#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

struct Inks {
    int width = 0, height = 0, paper = 0, dark = 0, blue = 0;
};

Inks inksOf(HBITMAP bitmap)
{
    Inks inks;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    inks.width = info.bmWidth;
    inks.height = info.bmHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < inks.height; ++y)
        for (int x = 0; x < inks.width; ++x) {
            const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (r > 0xF0 && g > 0xF0 && b > 0xF0)
                ++inks.paper;
            else if (r < 0x60 && g < 0x60 && b < 0x60)
                ++inks.dark;
            else if (b > r + 0x60 && b > g + 0x30)
                ++inks.blue;
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return inks;
}

}  // namespace

TEST(WyeBitmaps, PicturesAndThumbnailsAreLineDrawingsWithTheCutsInBlue)
{
    resources_register();
    struct Set {
        int picture, thumbnail, icon;
    };
    for (const Set& s : {Set{WYE_PICTURE_ID, WYE_THUMBNAIL_ID, WYE_ICON_ID},
                         Set{CROSS_PICTURE_ID, CROSS_THUMBNAIL_ID, CROSS_ICON_ID}}) {
        for (int id : {s.picture, s.thumbnail}) {
            SCOPED_TRACE(id);
            HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)));
            ASSERT_NE(bitmap, nullptr);
            const Inks inks = inksOf(bitmap);
            const bool large = id == s.picture;
            EXPECT_EQ(inks.width, large ? MITER_PICTURE_WIDTH : MITER_THUMBNAIL_SIZE);
            EXPECT_EQ(inks.height, large ? MITER_PICTURE_HEIGHT : MITER_THUMBNAIL_SIZE);
            EXPECT_GT(inks.paper, inks.width * inks.height / 2);
            EXPECT_GT(inks.dark, large ? 1000 : 40);
            EXPECT_GT(inks.blue, large ? 200 : 5);
            DeleteObject(bitmap);
        }
        HICON icon = static_cast<HICON>(
            LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(s.icon)), IMAGE_ICON, 16, 16, 0));
        EXPECT_NE(icon, nullptr);
    }
}
