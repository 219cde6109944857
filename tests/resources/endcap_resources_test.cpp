// The dead end cap's dialog and its pictures drawn in code.
#include "resources/program_resources.h"

#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

#include <string>

TEST(EndcapDialog, ControlsTheModuleBindsAreThereWithTheirKindsAndPlaces)
{
    resources_register();
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamA(nullptr, "IDD_DLG_ENDCAP", parent, &quietProc, 0);
    ASSERT_NE(dialog, nullptr);
    struct Expected {
        int id;
        const char* windowClass;
        DWORD kindMask;
        DWORD kind;
        int x, y;  // dialog units
    };
    const Expected controls[] = {
        {100, "Edit", WS_BORDER | WS_TABSTOP, WS_BORDER | WS_TABSTOP, 50, 5},
        {101, "ComboBox", 0x3, CBS_DROPDOWN, 50, 20},
        {102, "ComboBox", 0x3, CBS_DROPDOWN, 50, 35},
        {112, "ComboBox", 0x3, CBS_DROPDOWN, 50, 50},
        {113, "ComboBox", 0x3, CBS_DROPDOWN, 50, 65},
        {105, "Static", 0, 0, 138, 21},
        {104, "Static", 0, 0, 138, 36},
        {110, "Static", 0, 0, 138, 51},
        {111, "Static", 0, 0, 138, 66},
        {106, "ComboBox", 0x3, CBS_DROPDOWNLIST, 12, 103},
    };
    for (const Expected& c : controls) {
        SCOPED_TRACE(c.id);
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(className(control), c.windowClass);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & c.kindMask, c.kind);
        RECT units{c.x, c.y, c.x, c.y};
        MapDialogRect(dialog, &units);
        RECT placed{};
        GetWindowRect(control, &placed);
        POINT corner{placed.left, placed.top};
        ScreenToClient(dialog, &corner);
        EXPECT_EQ(corner.x, units.left);
        EXPECT_EQ(corner.y, units.top);
    }
    char text[32] = {};
    GetDlgItemTextA(dialog, 111, text, sizeof text);
    EXPECT_STREQ(text, "in");
    DestroyWindow(dialog);
    DestroyWindow(parent);
}

TEST(EndcapBitmaps, PictureAndThumbnailAreLineDrawingsWithTheCutInBlue)
{
    resources_register();
    for (int id : {ENDCAP_PICTURE_ID, ENDCAP_THUMBNAIL_ID}) {
        SCOPED_TRACE(id);
        HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)));
        ASSERT_NE(bitmap, nullptr);
        const Inks inks = inksOf(bitmap);
        const bool large = id == ENDCAP_PICTURE_ID;
        EXPECT_EQ(inks.width, large ? ENDCAP_PICTURE_WIDTH : ENDCAP_THUMBNAIL_SIZE);
        EXPECT_EQ(inks.height, large ? ENDCAP_PICTURE_HEIGHT : ENDCAP_THUMBNAIL_SIZE);
        const int all = inks.width * inks.height;
        EXPECT_GT(inks.paper, all / 2);
        EXPECT_GT(inks.dark, large ? 1000 : 40);
        EXPECT_GT(inks.blue, large ? 200 : 5);
        DeleteObject(bitmap);
    }
    HICON icon = static_cast<HICON>(
        LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(ENDCAP_ICON_ID)), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(icon, nullptr);
    // Each id is of the kind its caller loads.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(ENDCAP_ICON_ID))), nullptr);
}
