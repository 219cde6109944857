// The reinforcing pad's dialog and its pictures drawn in code.
#include "resources/program_resources.h"

#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

// Creates the pad's dialog from its named template and leaves the comparison of class, style and
// corner to expectControlsAt. The parent has no WS_VISIBLE, so nothing needs to appear on the
// screen.
TEST(RepadDialog, ControlsTheModuleBindsAreThereWithTheirKindsAndPlaces)
{
    resources_register();
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 700, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamA(nullptr, "IDD_DLG_REPAD", parent, &quietProc, 0);
    ASSERT_NE(dialog, nullptr);
    // Each entry is id, window class, style mask, expected bits, then x and y. Labels sit two
    // units below the top of their edit: label 115 is at y 127 and edit 107 at y 125. A row that
    // moves needs both entries changed.
    expectControlsAt(dialog, {  // corners in dialog units
        {100, "Edit", WS_BORDER, WS_BORDER, 50, 5},           {102, "ComboBox", 0x3, CBS_DROPDOWN, 50, 20},
        {103, "ComboBox", 0x3, CBS_DROPDOWN, 50, 35},         {104, "Edit", WS_BORDER, WS_BORDER, 60, 50},
        {105, "Edit", WS_BORDER, WS_BORDER, 60, 65},          {113, "Edit", WS_BORDER, WS_BORDER, 60, 80},
        {109, "ComboBox", 0x3, CBS_DROPDOWNLIST, 40, 95},     {106, "Edit", WS_BORDER, WS_BORDER, 60, 110},
        {115, "Static", 0, 0, 4, 127},                        {107, "Edit", WS_BORDER, WS_BORDER, 60, 125},
        {116, "Static", 0, 0, 4, 142},                        {108, "Edit", WS_BORDER, WS_BORDER, 60, 140},
        {114, "Static", 0, 0, 4, 157},                        {110, "Edit", WS_BORDER, WS_BORDER, 60, 155},
        {111, "ComboBox", 0x3, CBS_DROPDOWNLIST, 40, 170},    {117, "Static", 0, 0, 5, 187},
        {112, "ComboBox", 0x3, CBS_DROPDOWNLIST, 12, 240},    {1204, "Static", 0, 0, 138, 22},
        {1205, "Static", 0, 0, 138, 37},                      {1206, "Static", 0, 0, 105, 67},
        {1207, "Static", 0, 0, 105, 82},                      {1208, "Static", 0, 0, 105, 112},
        {1227, "Static", 0, 0, 105, 127},                     {1228, "Static", 0, 0, 105, 142},
        {1229, "Static", 0, 0, 105, 157},
    });
    char text[32] = {};
    GetDlgItemTextA(dialog, 115, text, sizeof text);
    EXPECT_STREQ(text, "Pad Length A");
    DestroyWindow(dialog);
    DestroyWindow(parent);
}

// Both bitmaps go through expectLineDrawing, and the thumbnail gets much lower ink limits. The
// limits are exclusive: a thumbnail with exactly 40 dark pixels fails and one with 41 passes.
TEST(RepadBitmaps, PictureAndThumbnailAreLineDrawingsWithTheCutsInBlue)
{
    resources_register();
    expectLineDrawing(REPAD_PICTURE_ID, MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT, 1000, 200);
    expectLineDrawing(REPAD_THUMBNAIL_ID, MITER_THUMBNAIL_SIZE, MITER_THUMBNAIL_SIZE, 40, 5);
    // LoadImageA is told the size, 16 x 16, where LoadIconA would ask for the system's standard
    // icon size.
    HICON icon = static_cast<HICON>(
        LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(REPAD_ICON_ID)), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(icon, nullptr);
}
