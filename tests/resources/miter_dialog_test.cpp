/*
 * Opens the miter dialog on a parent that is never shown and checks the controls by id, each for
 * its window class and chosen style bits. It then fills one size list to check that entries stay
 * where they are put, and reads one unit label. resources_register has to run before the dialog is
 * created by name.
 */
#include "resources/program_resources.h"

#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

#include <string>

TEST(MiterDialog, ControlsTheModuleBindsAreThereWithTheirKinds)
{
    resources_register();
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamA(nullptr, "IDD_DLG_MITER", parent, &quietProc, 0);
    ASSERT_NE(dialog, nullptr);

    struct Expected {
        int id;
        const char* windowClass;
        DWORD kindMask;
        DWORD kind;
    };
    // The low two style bits tell the combo box kinds apart: CBS_DROPDOWN is 2 and
    // CBS_DROPDOWNLIST is 3, so mask 0x3 compares the whole kind. A mask of 0 leaves only the
    // class to check.
    const Expected controls[] = {
        {100, "Edit", WS_BORDER | WS_TABSTOP, WS_BORDER | WS_TABSTOP},
        {101, "ComboBox", 0x3, CBS_DROPDOWN},      // typed sizes allowed
        {102, "ComboBox", 0x3, CBS_DROPDOWN},
        {103, "Edit", WS_BORDER | WS_TABSTOP, WS_BORDER | WS_TABSTOP},
        {104, "Static", 0, 0},
        {105, "Static", 0, 0},
        {106, "ComboBox", 0x3, CBS_DROPDOWNLIST},  // keywords only
    };
    for (const Expected& c : controls) {
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(className(control), c.windowClass) << c.id;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & c.kindMask, c.kind) << c.id;
    }

    // The size lists are sorted combos filled at the end: the table order stays.
    HWND sizes = GetDlgItem(dialog, 101);
    SendMessageA(sizes, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 1/2\" = 0.840"));
    SendMessageA(sizes, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 10\" = 10.750"));
    SendMessageA(sizes, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 2\" = 2.375"));
    char entry[CB_GETLBTEXT_LIMIT] = {};
    // Index 2 is the third string appended, which holds only if the list is empty when the dialog
    // opens.
    SendMessageA(sizes, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry));
    EXPECT_STREQ(entry, "NPS 2\" = 2.375");

    char text[32] = {};
    GetDlgItemTextA(dialog, 105, text, sizeof text);
    EXPECT_STREQ(text, "in");
    DestroyWindow(dialog);
    DestroyWindow(parent);
}
