// The rolling offset's icon, thumbnail and prompt picture as the program
// shows them: the joint window's small icon, the module record's thumbnail
// and the prompt tab, with both miter cuts drawn in the cut colour.
#include "offset_fixture.h"

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "resources/art_palette.h"
#include "resources/program_resources.h"

namespace {

using OffsetPictures = OffsetTest;

// Holds what the windows show against images loaded straight from the program's resources, which
// programResource fetches by kind and number. The icon is read back from the joint window and
// compared whole, while the thumbnail in the module table is checked for its size. For the prompt
// picture the tab is selected, the graphics window invalidated and the messages pumped before the
// painted pixels are read, since they would otherwise show an earlier state.
QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

}  // namespace

TEST_F(OffsetPictures, JointWindowCarriesTheOffsetIconAndTheRecordItsThumbnail)
{
    HICON icon = reinterpret_cast<HICON>(SendMessageA(joint->hwndChild, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    const QImage shown = tubrix_platform::iconImage(icon);
    EXPECT_EQ(shown.size(), QSize(OFFSET_ICON_SIZE, OFFSET_ICON_SIZE));
    // QImage equality also compares the pixel format, so the icon is brought to RGB32 first.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              programResource(tubrix_platform::ResourceKind::Icon, OFFSET_ICON_ID));

    const JointModule* record = moduleTable[OFFSET_MODULE_INDEX];
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->thumbnail, nullptr);
    BITMAP info{};
    GetObjectA(record->thumbnail, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, OFFSET_THUMBNAIL_SIZE);
    EXPECT_EQ(info.bmHeight, OFFSET_THUMBNAIL_SIZE);
}

TEST_F(OffsetPictures, PromptTabShowsTheJointsPictureWithItsCuts)
{
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 0, 0);
    InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    tubrix_test::pump();
    // Confirms that the tab change took effect before any pixel is judged.
    ASSERT_EQ(joint->currentView(), VIEW_PROMPT);

    const QImage painted = tubrix_test::backing(joint->hwndGraphics);
    const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, OFFSET_PICTURE_ID);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(OFFSET_PICTURE_WIDTH, OFFSET_PICTURE_HEIGHT));
    RECT client{};
    GetClientRect(joint->hwndGraphics, &client);
    // The picture is expected centred and unscaled. A negative margin would mean a window smaller
    // than the picture and pixel reads outside the painted image.
    const int left = (client.right - picture.width()) / 2, top = (client.bottom - picture.height()) / 2;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    int mismatched = 0, inked = 0, cut = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Masks off the alpha byte so that colours alone are compared.
            const QRgb shown = painted.pixel(left + x, top + y) & 0xFFFFFF;
            mismatched += shown != (picture.pixel(x, y) & 0xFFFFFF);
            // A pixel counts as ink when all three channels are dark; each comparison adds 0 or 1.
            inked += qRed(shown) < 0x60 && qGreen(shown) < 0x60 && qBlue(shown) < 0x60;
            cut += shown == art_palette::BLUE;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(inked, 500);  // the outlines, not a blank sheet
    EXPECT_GT(cut, 200);    // both miter cuts
}
