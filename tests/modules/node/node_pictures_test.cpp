// The node's and the mitered node's icon, thumbnail and prompt picture as
// the program shows them: the joint window's small icon, the module
// record's thumbnail and the prompt tab, the cuts drawn in the cut colour.
#include "support/module_fixture.h"

#include "app/host/module_table.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "platform/window/internal_icons.h"
#include "resources/art_palette.h"
#include "resources/program_resources.h"

namespace {

using NodePictures = ModuleTest;

// Fetches a picture by number straight from the program's resources, as the expected side of the
// comparisons. The test gets the shown side from the running joint instead: the icon from the
// child window, the thumbnail from the module table and the prompt picture from the painted
// graphics window, for each variant in turn.
QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

struct Variant {
    int module;
    int picture, thumbnail, icon;
};
const Variant VARIANTS[] = {
    {13, NODE_PICTURE_ID, NODE_THUMBNAIL_ID, NODE_ICON_ID},
    {12, MITERED_NODE_PICTURE_ID, MITERED_NODE_THUMBNAIL_ID, MITERED_NODE_ICON_ID},
};

}  // namespace

TEST_F(NodePictures, EachClassShowsItsOwnIconThumbnailAndPromptPicture)
{
    QImage pictures[2];
    for (int v = 0; v < 2; ++v) {
        const Variant& k = VARIANTS[v];
        SCOPED_TRACE(k.module);
        JointWindow* joint = newJoint(k.module);
        ASSERT_NE(joint, nullptr);

        HICON icon = reinterpret_cast<HICON>(SendMessageA(joint->hwndChild, WM_GETICON, ICON_SMALL, 0));
        ASSERT_NE(icon, nullptr);
        const QImage shown = tubrix_platform::iconImage(icon);
        EXPECT_EQ(shown.size(), QSize(MITER_ICON_SIZE, MITER_ICON_SIZE));
        // QImage equality needs matching formats, so the icon is brought to RGB32 first; its alpha
        // plays no part in the comparison.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  programResource(tubrix_platform::ResourceKind::Icon, k.icon));

        const JointModule* record = moduleTable[k.module];
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->thumbnail, nullptr);
        BITMAP info{};
        GetObjectA(record->thumbnail, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, MITER_THUMBNAIL_SIZE);
        EXPECT_EQ(info.bmHeight, MITER_THUMBNAIL_SIZE);

        // TCM_SETCURFOCUS lets the tab control notify its parent, which TCM_SETCURSEL does not.
        // The pump then runs before the backing image is read, so that the pending paint is in it.
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 0, 0);
        InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
        tubrix_test::pump();
        ASSERT_EQ(joint->currentView(), VIEW_PROMPT);
        const QImage painted = tubrix_test::backing(joint->hwndGraphics);
        const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, k.picture);
        ASSERT_EQ(picture.size(), QSize(MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT));
        RECT client{};
        GetClientRect(joint->hwndGraphics, &client);
        // The picture is expected centred in the client area. A negative margin would make the
        // pixel reads below start outside the painted image, hence the two assertions.
        const int left = (client.right - picture.width()) / 2, top = (client.bottom - picture.height()) / 2;
        ASSERT_GE(left, 0);
        ASSERT_GE(top, 0);
        // A blank picture painted faithfully would give no mismatch either, so near-black pixels
        // and pixels of exactly the cut colour are counted as well. The mask drops the alpha byte
        // before comparing.
        int mismatched = 0, inked = 0, cut = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = painted.pixel(left + x, top + y) & 0xFFFFFF;
                mismatched += p != (picture.pixel(x, y) & 0xFFFFFF);
                inked += qRed(p) < 0x60 && qGreen(p) < 0x60 && qBlue(p) < 0x60;
                cut += p == art_palette::BLUE;
            }
        EXPECT_EQ(mismatched, 0);
        EXPECT_GT(inked, 500);
        EXPECT_GT(cut, 300);  // the three branch cuts
        pictures[v] = picture;
    }
    EXPECT_NE(pictures[0], pictures[1]) << "each class has its own picture";
}
