// The union's icon, thumbnail and prompt picture as the program shows them:
// drawn in code, registered under the ids the module answers.
#include "union_fixture.h"

#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using UnionPictures = UnionTest;

// The id travels as a 16-bit integer resource name, so it has to fit a WORD.
QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

}  // namespace

TEST_F(UnionPictures, IconThumbnailAndPromptPictureAreTheUnionsOwn)
{
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    // The icon is asked of the joint's window and not of the resources, so this also covers its
    // being set on the window.
    HICON icon = reinterpret_cast<HICON>(SendMessageA(u->hwndChild, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    const QImage shown = tubrix_platform::iconImage(icon);
    EXPECT_EQ(shown.size(), QSize(MITER_ICON_SIZE, MITER_ICON_SIZE));
    // QImage equality needs the same pixel format on both sides, so the shown icon is brought to
    // RGB32 before the comparison.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              programResource(tubrix_platform::ResourceKind::Icon, UNION_ICON_ID));

    const JointModule* record = moduleTable[UNION_TEST_UNION_INDEX];
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->thumbnail, nullptr);
    BITMAP info{};
    // Info starts zeroed: if the handle were no bitmap, the sizes would stay 0 and the checks
    // below would fail.
    GetObjectA(record->thumbnail, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, MITER_THUMBNAIL_SIZE);
    EXPECT_EQ(info.bmHeight, MITER_THUMBNAIL_SIZE);

    const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, UNION_PICTURE_ID);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT));
    // Ink and the gathered holes in blue.
    int inked = 0, blue = 0;
    // Each test adds 0 or 1. Ink needs all three channels under 0x60, blue needs its channel over
    // 0xA0 and red under 0x60, so no pixel counts twice: (0, 0, 200) is blue only.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            inked += qRed(p) < 0x60 && qGreen(p) < 0x60 && qBlue(p) < 0x60;
            blue += qBlue(p) > 0xA0 && qRed(p) < 0x60;
        }
    // Lower bounds, not exact counts, let the drawing change a little without failing here.
    EXPECT_GT(inked, 500);
    EXPECT_GT(blue, 100);
}
