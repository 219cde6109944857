// The dead end cap's dialog and its pictures drawn in code.
#include "resources/program_resources.h"

#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

// Opens the end cap dialog under a hidden parent and checks the listed controls by id, class,
// style bits and corner, then reads one unit label's text. For the combo boxes the mask 0x3 picks
// out the kind, which tells the editable dropdowns from the pick-only list 106. Resources are
// registered first, since the dialog is created by name.
TEST(EndcapDialog, ControlsTheModuleBindsAreThereWithTheirKindsAndPlaces)
{
    resources_register();
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamA(nullptr, "IDD_DLG_ENDCAP", parent, &quietProc, 0);
    ASSERT_NE(dialog, nullptr);
    expectControlsAt(dialog, {  // corners in dialog units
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
    });
    char text[32] = {};
    GetDlgItemTextA(dialog, 111, text, sizeof text);
    EXPECT_STREQ(text, "in");
    DestroyWindow(dialog);
    DestroyWindow(parent);
}

// Both bitmaps go through the shared line drawing check with their expected size and least dark
// and blue counts, which are much lower for the thumbnail. The icon is then loaded as an icon, and
// loading its id as a bitmap must fail. Registering here again lets this test run without the
// dialog test.
TEST(EndcapBitmaps, PictureAndThumbnailAreLineDrawingsWithTheCutInBlue)
{
    resources_register();
    expectLineDrawing(ENDCAP_PICTURE_ID, ENDCAP_PICTURE_WIDTH, ENDCAP_PICTURE_HEIGHT, 1000, 200);
    expectLineDrawing(ENDCAP_THUMBNAIL_ID, ENDCAP_THUMBNAIL_SIZE, ENDCAP_THUMBNAIL_SIZE, 40, 5);
    HICON icon = static_cast<HICON>(
        LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(ENDCAP_ICON_ID)), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(icon, nullptr);
    // Each id is of the kind its caller loads.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(ENDCAP_ICON_ID))), nullptr);
}
