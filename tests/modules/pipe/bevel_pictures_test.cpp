// The bevel's and the cone bevel's icons, thumbnails and prompt pictures as
// the program shows them: the joint window's small icon, the module
// record's thumbnail, and a drawn picture with its cut in colour.
#include "bevel_fixture.h"

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

struct Pictures {
    int moduleIndex, icon, thumbnail, picture;
};

void expectPictures(JointWindow* joint, const Pictures& p)
{
    HICON icon = reinterpret_cast<HICON>(SendMessageA(joint->hwndChild, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    const QImage shown = tubrix_platform::iconImage(icon);
    EXPECT_EQ(shown.size(), QSize(BEVEL_ICON_SIZE, BEVEL_ICON_SIZE));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              programResource(tubrix_platform::ResourceKind::Icon, p.icon));

    const JointModule* record = moduleTable[p.moduleIndex];
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->thumbnail, nullptr);
    BITMAP info{};
    GetObjectA(record->thumbnail, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, BEVEL_THUMBNAIL_SIZE);
    EXPECT_EQ(info.bmHeight, BEVEL_THUMBNAIL_SIZE);

    const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, p.picture);
    ASSERT_EQ(picture.size(), QSize(BEVEL_PICTURE_WIDTH, BEVEL_PICTURE_HEIGHT));
    int dark = 0, blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            dark += qRed(c) < 0x60 && qGreen(c) < 0x60 && qBlue(c) < 0x60;
            blue += qBlue(c) > 0xA0 && qRed(c) < 0x60;
        }
    EXPECT_GT(dark, 500);  // the outlines, not a blank sheet
    EXPECT_GT(blue, 100);  // and the cut
}

}  // namespace

TEST_F(BevelTest, JointWindowAndRecordCarryTheBevelsPictures)
{
    expectPictures(joint, {BEVEL_MODULE_INDEX, BEVEL_ICON_ID, BEVEL_THUMBNAIL_ID, BEVEL_PICTURE_ID});
}

TEST_F(ConeBevelTest, JointWindowAndRecordCarryTheConeBevelsPictures)
{
    expectPictures(joint, {CONEBEVEL_MODULE_INDEX, CONEBEVEL_ICON_ID, CONEBEVEL_THUMBNAIL_ID, CONEBEVEL_PICTURE_ID});
    // The two joints are drawn apart.
    EXPECT_NE(programResource(tubrix_platform::ResourceKind::Bitmap, CONEBEVEL_PICTURE_ID),
              programResource(tubrix_platform::ResourceKind::Bitmap, BEVEL_PICTURE_ID));
}
