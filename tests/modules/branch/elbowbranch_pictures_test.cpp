// The elbow branch's icons, thumbnails and prompt pictures as the program
// shows them, per class: the joint window's small icon, the module
// record's thumbnail, a cut drawn in blue, and three distinct pictures.
#include "elbowbranch_fixture.h"

#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/win.h"
#include "resources/art_palette.h"
#include "resources/program_resources.h"

namespace {

QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

int bluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == (art_palette::BLUE & 0xFFFFFFu) ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(ElbowBranchTest, EachClassShowsItsOwnIconThumbnailAndPicture)
{
    const int icons[] = {ELBOWBRANCH_ICON_ID, ELBOWSIDEBRANCH_ICON_ID, ELBOWINSIDEBRANCH_ICON_ID};
    const int pictures[] = {ELBOWBRANCH_PICTURE_ID, ELBOWSIDEBRANCH_PICTURE_ID, ELBOWINSIDEBRANCH_PICTURE_ID};
    QImage seen[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        JointWindow* j = elbow(static_cast<ElbowVariant>(i));
        ASSERT_NE(j, nullptr);
        HICON icon = reinterpret_cast<HICON>(SendMessageA(j->hwndChild, WM_GETICON, ICON_SMALL, 0));
        ASSERT_NE(icon, nullptr);
        const QImage shown = tubrix_platform::iconImage(icon);
        EXPECT_EQ(shown.size(), QSize(MITER_ICON_SIZE, MITER_ICON_SIZE));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  programResource(tubrix_platform::ResourceKind::Icon, icons[i]));

        const JointModule* record = moduleTable[ELBOW_BRANCH_MODULE_INDEX + i];
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->thumbnail, nullptr);
        BITMAP info{};
        GetObjectA(record->thumbnail, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, MITER_THUMBNAIL_SIZE);
        EXPECT_EQ(info.bmHeight, MITER_THUMBNAIL_SIZE);

        seen[i] = programResource(tubrix_platform::ResourceKind::Bitmap, pictures[i]);
        EXPECT_EQ(seen[i].size(), QSize(MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT));
        EXPECT_GT(bluePixels(seen[i]), 200);  // the cut
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[2]);
    // The end and side icons share their numbers with the interference's
    // picture and thumbnail bitmaps, which stay its own.
    EXPECT_EQ(programResource(tubrix_platform::ResourceKind::Bitmap, INTERFERENCE_PICTURE_ID).size(),
              QSize(BRANCH_PICTURE_WIDTH, BRANCH_PICTURE_HEIGHT));
    EXPECT_EQ(programResource(tubrix_platform::ResourceKind::Bitmap, INTERFERENCE_THUMBNAIL_ID).size(),
              QSize(BRANCH_THUMBNAIL_SIZE, BRANCH_THUMBNAIL_SIZE));
}
