// The segmented turn's and helix's icons, thumbnails and prompt pictures as
// the program shows them: each joint window's small icon, each module
// record's thumbnail and each prompt tab, with the miter joints drawn in the
// cut colour; the two classes have pictures of their own.
#include "segturn_fixture.h"

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "resources/art_palette.h"
#include "resources/program_resources.h"

namespace {

using SegturnPictures = ModuleTest;

// MAKEINTRESOURCE carries the id in the low 16 bits of a pointer, hence the WORD cast: an id above
// 65535 would be cut short and name another resource.
QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

// What the tests need for one class: module is both the argument to newJoint and the index into
// moduleTable, the other three are resource ids. The icon is loaded as an Icon, the picture and
// the thumbnail as Bitmaps.
struct ClassPictures {
    int module, picture, thumbnail, icon;
};
const ClassPictures TURN{SEGTURN_MODULE_INDEX, SEGTURN_PICTURE_ID, SEGTURN_THUMBNAIL_ID, SEGTURN_ICON_ID};
const ClassPictures HELIX{HELIX_MODULE_INDEX, HELIX_PICTURE_ID, HELIX_THUMBNAIL_ID, HELIX_ICON_ID};

}  // namespace

TEST_F(SegturnPictures, JointWindowsCarryTheirIconsAndTheRecordsTheirThumbnails)
{
    for (const ClassPictures& pictures : {TURN, HELIX}) {
        JointWindow* joint = newJoint(pictures.module);
        ASSERT_NE(joint, nullptr);
        SCOPED_TRACE(joint->moduleClass());
        // WM_GETICON hands back the window's own handle, so the test must not destroy it.
        HICON icon = reinterpret_cast<HICON>(SendMessageA(joint->hwndChild, WM_GETICON, ICON_SMALL, 0));
        ASSERT_NE(icon, nullptr);
        const QImage shown = tubrix_platform::iconImage(icon);
        EXPECT_EQ(shown.size(), QSize(SEGTURN_ICON_SIZE, SEGTURN_ICON_SIZE));
        // QImage equality also compares the pixel format, so the icon is brought to RGB32, which
        // drops its alpha, before it is held against the resource.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  programResource(tubrix_platform::ResourceKind::Icon, pictures.icon));

        const JointModule* record = moduleTable[pictures.module];
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->thumbnail, nullptr);
        // Zeroed first, so that a failed GetObjectA leaves a size of 0 rather than stray values.
        BITMAP info{};
        GetObjectA(record->thumbnail, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, SEGTURN_THUMBNAIL_SIZE);
        EXPECT_EQ(info.bmHeight, SEGTURN_THUMBNAIL_SIZE);
    }
    EXPECT_NE(programResource(tubrix_platform::ResourceKind::Bitmap, SEGTURN_THUMBNAIL_ID),
              programResource(tubrix_platform::ResourceKind::Bitmap, HELIX_THUMBNAIL_ID));
}

namespace {

// Returns void because the ASSERT macros leave by a plain return. The joint must not be null,
// which both callers assert first.
void expectPromptPicture(JointWindow* joint, const ClassPictures& pictures)
{
    {
        // TCM_SETCURFOCUS, unlike TCM_SETCURSEL, makes the tab control notify its parent of the
        // change. The pump then lets the repaint happen before the backing image is read.
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 0, 0);
        InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
        tubrix_test::pump();
        ASSERT_EQ(joint->currentView(), VIEW_PROMPT);

        const QImage painted = tubrix_test::backing(joint->hwndGraphics);
        const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, pictures.picture);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(SEGTURN_PICTURE_WIDTH, SEGTURN_PICTURE_HEIGHT));
        RECT client{};
        GetClientRect(joint->hwndGraphics, &client);
        // The picture's corner when centred: a client 800 wide and a picture 500 wide give left =
        // 150. Both offsets must not be negative, or the loop would read outside the painted
        // image.
        const int left = (client.right - picture.width()) / 2, top = (client.bottom - picture.height()) / 2;
        ASSERT_GE(left, 0);
        ASSERT_GE(top, 0);
        int mismatched = 0, inked = 0, cut = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // The mask drops the alpha byte, so only red, green and blue are compared.
                const QRgb shown = painted.pixel(left + x, top + y) & 0xFFFFFF;
                mismatched += shown != (picture.pixel(x, y) & 0xFFFFFF);
                // Dark means all three channels below 0x60: 0x5F5F5F counts, 0x605F5F does not.
                inked += qRed(shown) < 0x60 && qGreen(shown) < 0x60 && qBlue(shown) < 0x60;
                cut += shown == art_palette::BLUE;
            }
        EXPECT_EQ(mismatched, 0);
        EXPECT_GT(inked, 500);  // the outlines, not a blank sheet
        EXPECT_GT(cut, 400);    // a cut at every joint
    }
}

}  // namespace

// One joint at a time: the prompt tab centres the picture in a full-size window.
TEST_F(SegturnPictures, PromptTabOfTheTurnShowsItsPictureWithItsJoints)
{
    JointWindow* joint = newJoint(SEGTURN_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    expectPromptPicture(joint, TURN);
}

TEST_F(SegturnPictures, PromptTabOfTheHelixShowsItsPictureWithItsJoints)
{
    JointWindow* joint = newJoint(HELIX_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    expectPromptPicture(joint, HELIX);
}
