// The cone branch module's pictures: each loads with the kind and size its
// caller uses, and shows line art with a cut line.
#include "resources/program_resources.h"

#include "platform/window/internal_icons.h"
#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

// For each of the two classes, the picture and thumbnail are loaded as bitmaps and their inks
// counted, then the icon is loaded and measured. Registration has to come before the first load. A
// resource that fails to load ends the test at once, while a wrong size or ink count is reported
// and the rest still run.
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
        // The ink minimums go with the size: the large picture needs 1000 dark and 200 blue
        // pixels, the 64 x 64 thumbnail 40 and 5.
        for (const Bitmap& b : {Bitmap{ids.picture, MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT, 1000, 200},
                                Bitmap{ids.thumbnail, 64, 64, 40, 5}}) {
            HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(b.id)));
            ASSERT_NE(bitmap, nullptr) << b.id;
            const Inks inks = inksOf(bitmap);
            const int w = inks.width, h = inks.height;
            EXPECT_EQ(w, b.width) << b.id;
            EXPECT_EQ(h, b.height) << b.id;
            // More than half must be paper, which for a thumbnail means over 2048 of 4096 pixels,
            // so a filled shape fails.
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
