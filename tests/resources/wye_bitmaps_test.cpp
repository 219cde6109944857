// The wye's and the cross's pictures drawn in code: line drawings at their
// sizes with the cuts in blue, the icons loaded as icons.
#include "resources/program_resources.h"

#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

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
