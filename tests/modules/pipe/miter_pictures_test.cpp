// The miter's icon, thumbnail and prompt picture as the program shows them:
// the joint window's small icon, the module record's thumbnail and the
// prompt tab of a new miter joint.
#include "miter_fixture.h"

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using MiterPictures = MiterTest;

// The expected pictures come from the program's own resources, so the tests need no stored copies.
// MAKEINTRESOURCE carries the number in the pointer argument, which is why the id is cut to a
// WORD.
QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

}  // namespace

TEST_F(MiterPictures, AnswersTheIdsOfTheProgramsMiterPictures)
{
    const std::pair<WPARAM, int> asked[] = {
        {BITMAPID_ICON, MITER_ICON_ID}, {BITMAPID_THUMBNAIL, MITER_THUMBNAIL_ID}, {BITMAPID_PROMPT, MITER_PICTURE_ID}};
    for (const auto& [request, id] : asked) {
        // The answer comes back through the pointer in lParam; a request nobody answers leaves the
        // 0.
        int answer = 0;
        joint->proc(joint->hwndDialog, WM_USER_GET_BITMAPID, request, reinterpret_cast<LPARAM>(&answer));
        // Only the low word is compared, as resource ids are 16 bits wide.
        EXPECT_EQ(answer & 0xFFFF, id) << request;
    }
}

TEST_F(MiterPictures, JointWindowCarriesTheMiterIconAndTheRecordItsThumbnail)
{
    HICON icon = reinterpret_cast<HICON>(SendMessageA(joint->hwndChild, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    const QImage shown = tubrix_platform::iconImage(icon);
    EXPECT_EQ(shown.size(), QSize(MITER_ICON_SIZE, MITER_ICON_SIZE));
    // QImage equality needs the same format as well as the same pixels, so the icon is brought to
    // RGB32 first, which also leaves its alpha out of the comparison.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              programResource(tubrix_platform::ResourceKind::Icon, MITER_ICON_ID));

    // The thumbnail hangs on the module's record in the table, not on the joint window.
    const JointModule* record = moduleTable[MITER_MODULE_INDEX];
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->thumbnail, nullptr);
    // Zeroed, so that a failing GetObjectA shows as a wrong size.
    BITMAP info{};
    GetObjectA(record->thumbnail, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, MITER_THUMBNAIL_SIZE);
    EXPECT_EQ(info.bmHeight, MITER_THUMBNAIL_SIZE);
}

TEST_F(MiterPictures, PromptTabShowsTheJointsPictureCentred)
{
    // TCM_SETCURFOCUS makes the tab control notify its parent of the change, which TCM_SETCURSEL
    // does not do.
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 0, 0);
    // This only marks the window for painting; the paint itself happens in the pump, so the
    // backing may be read only after it.
    InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    tubrix_test::pump();
    ASSERT_EQ(joint->currentView(), VIEW_PROMPT);

    const QImage painted = tubrix_test::backing(joint->hwndGraphics);
    const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, MITER_PICTURE_ID);
    ASSERT_FALSE(picture.isNull());
    RECT client{};
    GetClientRect(joint->hwndGraphics, &client);
    // Even the tab of a joint on an 800 x 600 screen (the offscreen one)
    // shows the whole picture, centred.
    const int left = (client.right - picture.width()) / 2, top = (client.bottom - picture.height()) / 2;
    // These four checks keep the loop below inside the painted image. A negative left or top would
    // mean a picture larger than the client area.
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    ASSERT_GE(painted.width(), left + picture.width());
    ASSERT_GE(painted.height(), top + picture.height());
    int mismatched = 0, inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The mask drops the alpha byte, so only the colours are compared.
            const QRgb shown = painted.pixel(left + x, top + y) & 0xFFFFFF;
            mismatched += shown != (picture.pixel(x, y) & 0xFFFFFF);
            // Dark pixels are counted as well, because a blank picture painted faithfully would
            // also give no mismatch.
            inked += qRed(shown) < 0x60 && qGreen(shown) < 0x60 && qBlue(shown) < 0x60;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(inked, 500);  // the outlines, not a blank sheet
}
