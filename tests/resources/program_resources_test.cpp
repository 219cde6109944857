/*
 * Checks that the menus, accelerators, bitmaps, icons and strings can be loaded once
 * resources_register has run, and that the joints' pictures are drawn on demand. Two probes show
 * the drawing: resourceMadeLater tells whether a resource still waits to be made, and
 * LineArt::made counts drawings across the whole run. Because drawn pictures outlive a single
 * test, the counts are compared as differences and not as totals.
 */
#include "resources/program_resources.h"

#include "platform/resource_bitmap.h"
#include "platform/win.h"
#include "resources/line_art.h"

#include <gtest/gtest.h>

#include <set>

TEST(ProgramResources, EveryResourceTheFrameLoadsIsThere)
{
    resources_register();
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCE(20));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 5);
    // The code finds these by position.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetSubMenu(bar, 0), 0)), 2);               // New Joint
    // Positions count from zero: the first popup's third entry is itself a popup, and its first
    // command must be 2041. GetMenuItemID gives -1 for an entry that opens a popup, so an item
    // inserted ahead of these shows up here as a wrong id.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(bar, 0), 2), 0), 2041u);          // Open Recent
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 3), 3), 4003u);                          // Window
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 1)), 4);                              // Print
    DestroyMenu(bar);

    HACCEL accelerators = LoadAcceleratorsA(nullptr, "MyAcclerators");
    EXPECT_NE(accelerators, nullptr);
    DestroyAcceleratorTable(accelerators);

    // Toolbar images: 16 x 16, each its own, on the red that becomes the button face.
    std::set<int> ids(toolbarBitmapIds, toolbarBitmapIds + TOOLBAR_IMAGE_COUNT);
    // The set drops repeats: a table of 13 ids that named one picture twice would give 12.
    EXPECT_EQ(ids.size(), 13u);
    for (int id : toolbarBitmapIds) {
        HBITMAP image = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)));
        ASSERT_NE(image, nullptr) << id;
        BITMAP info{};
        GetObjectA(image, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 16);
        EXPECT_EQ(info.bmHeight, 16);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, image);
        // The top-left pixel stands for the background. The mask leaves only the three colour
        // bytes for the comparison.
        EXPECT_EQ(GetPixel(dc, 0, 0) & 0xFFFFFF, RGB(255, 0, 0)) << id;
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a device context.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(image);
    }
    EXPECT_NE(LoadBitmapA(nullptr, MAKEINTRESOURCE(1000)), nullptr);
    for (WORD icon : {1, 400}) {  // the frame's and the About dialog's icons
        HICON loaded = LoadIconA(nullptr, MAKEINTRESOURCE(icon));
        EXPECT_NE(loaded, nullptr) << icon;
        DestroyIcon(loaded);
    }
    char text[100] = {};
    // LoadStringA returns the number of characters copied and 0 for a string that is not there, so
    // this asks for a string that exists and has text.
    EXPECT_GT(LoadStringA(nullptr, 19, text, sizeof text), 0);
    EXPECT_GT(LoadStringA(nullptr, 20, text, sizeof text), 0);
}

// Start-up draws none of the joints' pictures: each is drawn when first loaded.
TEST(ProgramResources, JointPicturesWaitUntilTheyAreLoaded)
{
    using tubrix_platform::ResourceKind;
    resources_register();
    for (int id : {MITER_PICTURE_ID, MITER_THUMBNAIL_ID, BRANCH_PICTURE_ID, CONEMITER_THUMBNAIL_ID, NODE_PICTURE_ID,
                   ECCRDCR_PICTURE_ID, WYE_THUMBNAIL_ID, NODE_BUTTON_UP_ID})
        EXPECT_TRUE(tubrix_platform::resourceMadeLater(nullptr, ResourceKind::Bitmap, MAKEINTRESOURCE(static_cast<WORD>(id))))
            << id;
    EXPECT_TRUE(tubrix_platform::resourceMadeLater(nullptr, ResourceKind::Icon, MAKEINTRESOURCE(MITER_ICON_ID)));
    EXPECT_TRUE(tubrix_platform::resourceMadeLater(nullptr, ResourceKind::Bitmap, "IDB_THUMB_BLANK"));
    // The load is what makes the picture: the same query that was true for this id above must be
    // false afterwards.
    HBITMAP picture = LoadBitmapA(nullptr, MAKEINTRESOURCE(MITER_PICTURE_ID));
    BITMAP info{};
    // GetObjectA returns 0 for a null handle, so this also catches a load that failed.
    ASSERT_NE(GetObjectA(picture, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, MITER_PICTURE_WIDTH);
    EXPECT_FALSE(tubrix_platform::resourceMadeLater(nullptr, ResourceKind::Bitmap, MAKEINTRESOURCE(MITER_PICTURE_ID)));
    DeleteObject(picture);
}

// A picture asked for is drawn alone: the open screen's thumbnails do not
// draw their joints' large prompt pictures or icons with them.
TEST(ProgramResources, LoadingAPictureDrawsThatPictureAlone)
{
    using tubrix_platform::ResourceKind;
    resources_register();
    const struct {
        ResourceKind kind;
        LPCSTR id;
    } pictures[] = {
        {ResourceKind::Bitmap, MAKEINTRESOURCE(MITER_THUMBNAIL_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(BRANCH_THUMBNAIL_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(INTERFERENCE_THUMBNAIL_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(ECCRDCR_THUMBNAIL_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(WYE_THUMBNAIL_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(NODE_THUMBNAIL_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(SEGTURN_THUMBNAIL_ID)},
        {ResourceKind::Icon, MAKEINTRESOURCE(CONEMITER_ICON_ID)},
        {ResourceKind::Bitmap, MAKEINTRESOURCE(NODE_BUTTON_UP_ID)},
        {ResourceKind::Bitmap, "IDB_THUMB_PROJECT"},
        {ResourceKind::Icon, MAKEINTRESOURCE(PICKER_ICON_ID)},
    };
    for (const auto& picture : pictures) {
        // The count is read just before each lookup. A difference of 1 means this picture was
        // drawn now, 0 that it was there already, and 2 that another one was drawn along with it.
        const long before = LineArt::made();
        const auto* table =
            static_cast<const tubrix_platform::BitmapResource*>(tubrix_platform::findResource(nullptr, picture.kind, picture.id));
        ASSERT_NE(table, nullptr);
        EXPECT_GT(table->width, 0);
        // Drawn now, or by an earlier test of this run: never with others.
        EXPECT_LE(LineArt::made() - before, 1) << "picture " << (&picture - pictures);
    }
    // Drawn once: a second registration finds it drawn.
    resources_register();
    // Read after the second registration, so the comparison covers the lookup alone: drawing the
    // thumbnail again would give before + 1.
    const long before = LineArt::made();
    tubrix_platform::findResource(nullptr, ResourceKind::Bitmap, MAKEINTRESOURCE(MITER_THUMBNAIL_ID));
    EXPECT_EQ(LineArt::made(), before);
}
