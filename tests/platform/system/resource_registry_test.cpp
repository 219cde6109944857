/*
 * Checks the table that maps an instance, a kind and an ordinal or name to a resource, and the
 * bitmaps loaded from it. An entry is either a ready pointer or a maker function, which runs when
 * the resource is first needed and whose result is then kept. Entries outlive the test that adds
 * them, so what is registered here must be static.
 */
#include "platform/resource_registry.h"
#include "platform/resource_bitmap.h"
#include "platform/win.h"

#include <gtest/gtest.h>

using namespace tubrix_platform;

TEST(ResourceRegistry, FindsByOrdinalAndByNameIgnoringCase)
{
    // Static because the registry hands back these very addresses, and the menu entry is still
    // registered when the test ends.
    static const int menu = 20, dialog = 1;
    HINSTANCE lib = reinterpret_cast<HINSTANCE>(0x1234);
    registerResource(nullptr, ResourceKind::Menu, ResourceId::of(MAKEINTRESOURCE(20)), &menu);
    registerResource(lib, ResourceKind::Dialog, ResourceId::of("IDD_DLG_MITER"), &dialog);

    EXPECT_EQ(findResource(nullptr, ResourceKind::Menu, MAKEINTRESOURCE(20)), &menu);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, "idd_dlg_miter"), &dialog);
    // Another instance, another kind, or an unknown name finds nothing.
    EXPECT_EQ(findResource(nullptr, ResourceKind::Dialog, "IDD_DLG_MITER"), nullptr);
    EXPECT_EQ(findResource(lib, ResourceKind::Menu, "IDD_DLG_MITER"), nullptr);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, "IDD_DLG_CONEINTERFERENCE"), nullptr);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, nullptr), nullptr);

    // Drops the entries of this instance; the menu under the null instance must stay.
    unregisterInstance(lib);
    EXPECT_EQ(findResource(lib, ResourceKind::Dialog, "IDD_DLG_MITER"), nullptr);
    EXPECT_EQ(findResource(nullptr, ResourceKind::Menu, MAKEINTRESOURCE(20)), &menu);
}

// A picture made in code is made when first asked for, once: a loaded
// bitmap holds no pixels until its handle is used, and then the right ones.
TEST(ResourceRegistry, AResourceWithAMakerIsMadeAtItsFirstUseOnly)
{
    static int made = 0;
    static const std::uint32_t pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x123456};
    static BitmapResource table;
    // The counter is static so that the lambda can reach it without a capture, and is therefore
    // set back for a repeated run.
    made = 0;
    registerResourceMaker(nullptr, ResourceKind::Bitmap, ResourceId::of(MAKEINTRESOURCE(7301)), [] {
        ++made;
        table.width = 3;
        table.height = 2;
        table.pixels = pixels;
        return static_cast<const void*>(&table);
    });
    // Asking whether the maker is still pending must not run it.
    EXPECT_TRUE(resourceMadeLater(nullptr, ResourceKind::Bitmap, MAKEINTRESOURCE(7301)));
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(7301));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(made, 0) << "drawn when loaded";

    // GetObjectA needs the real size, so it is the first use that runs the maker.
    BITMAP info{};
    ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ before = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0xFF, 0, 0));
    // Pixels are stored row by row from the top: x 2, y 1 is index 1 * 3 + 2 = 5, which holds
    // 0x123456.
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0x12, 0x34, 0x56));
    // The bitmap must be out of the device context before it is deleted below.
    SelectObject(dc, before);
    DeleteDC(dc);

    // A second load finds the table made.
    HBITMAP again = LoadBitmapA(nullptr, MAKEINTRESOURCE(7301));
    BITMAP second{};
    EXPECT_NE(GetObjectA(again, sizeof second, &second), 0);
    EXPECT_EQ(second.bmWidth, 3);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(resourceMadeLater(nullptr, ResourceKind::Bitmap, MAKEINTRESOURCE(7301)));
    DeleteObject(bitmap);
    DeleteObject(again);
    // Puts null in place of the table, so that later tests in this process do not meet this
    // picture.
    registerResource(nullptr, ResourceKind::Bitmap, ResourceId::of(MAKEINTRESOURCE(7301)), nullptr);
}
