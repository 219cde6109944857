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
        expectLineDrawing(s.picture, MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT, 1000, 200);
        expectLineDrawing(s.thumbnail, MITER_THUMBNAIL_SIZE, MITER_THUMBNAIL_SIZE, 40, 5);
        HICON icon = static_cast<HICON>(
            LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(s.icon)), IMAGE_ICON, 16, 16, 0));
        EXPECT_NE(icon, nullptr);
    }
}
