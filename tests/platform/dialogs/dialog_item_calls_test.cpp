/*
 * Checks the calls that reach a dialog's controls by id: text, integers and check state, and what
 * they answer once the control or the whole dialog is missing. Each test gets a new dialog built
 * from a registered resource holding an edit, 1061, and a check box, 1073. The tests write through
 * the id calls, then read back through the matching call or from the control's window with textOf.
 * No test shows the dialog or pumps the queue, so results must be there as soon as a call returns.
 */
#include "platform/dialogs/dialog_test_fixture.h"

#include <gtest/gtest.h>

using namespace dialog_test;

namespace {

class DialogItemCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so the table outlives SetUp; the same one is registered again under the same
        // name for each test.
        static const tubrix_platform::DialogResource table = {
            "Items", WS_POPUP, 0, 0, 100, 60, nullptr, 0,
            {
                {"EDIT", "", 1061, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 50, 12},
                {"BUTTON", "Annotate 3D", 1073, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 20, 50, 12},
            },
        };
        tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_ITEMS", table);
        dialog = CreateDialogParamA(nullptr, "IDD_TEST_ITEMS", nullptr, &Recorder::proc, 0);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { DestroyWindow(dialog); }

    Recorder recorder;
    HWND dialog = nullptr;
};

}  // namespace

TEST_F(DialogItemCalls, IntegersRoundTripAndBadTextFails)
{
    // Signed results come back in a UINT, so -17 is 4294967279. Text fails as a whole: "12.7"
    // gives 0, not 12. The limits are 4294967295 unsigned and 2147483647 signed.
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL ok;
    } cases[] = {
        {"42", FALSE, 42, TRUE},
        {"  -17 ", TRUE, static_cast<UINT>(-17), TRUE},
        {"-17", FALSE, 0, FALSE},
        {"12.7", TRUE, 0, FALSE},
        {"", TRUE, 0, FALSE},
        {"abc", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDlgItemTextA(dialog, 1061, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails every row.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 1061, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    SetDlgItemInt(dialog, 1061, static_cast<UINT>(-5), TRUE);
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1061)), "-5");
    // Above the signed limit: read as signed, these bits would print as -294967296.
    SetDlgItemInt(dialog, 1061, 4000000000u, FALSE);
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1061)), "4000000000");
}

TEST_F(DialogItemCalls, TextIsCutToTheBuffer)
{
    SetDlgItemTextA(dialog, 1061, "0.25 in");
    // Room for four characters and the terminator; the returned count leaves the terminator out.
    char small[5];
    EXPECT_EQ(GetDlgItemTextA(dialog, 1061, small, sizeof small), 4u);
    EXPECT_STREQ(small, "0.25");
}

TEST_F(DialogItemCalls, CheckStateGoesThroughTheButton)
{
    EXPECT_TRUE(CheckDlgButton(dialog, 1073, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1073), BST_CHECKED);
    CheckDlgButton(dialog, 1073, BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1073), BST_UNCHECKED);
}

TEST_F(DialogItemCalls, MissingControlsAreHarmless)
{
    // Filled beforehand, so the empty string proves the call wrote to the buffer.
    char buffer[8] = "junk";
    EXPECT_EQ(GetDlgItemTextA(dialog, 9999, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(SetDlgItemTextA(dialog, 9999, "x"));
    BOOL ok = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 9999, &ok, TRUE), 0u);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(CheckDlgButton(dialog, 9999, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 9999), 0u);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 9999, WM_GETTEXTLENGTH, 0, 0), 0);
    // One base unit across is 4 dialog units and one down is 8, so this maps to 4*6/4 = 6 and
    // 8*13/8 = 13.
    RECT units{0, 0, 4, 8};
    EXPECT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.right, 6);
    EXPECT_EQ(units.bottom, 13);
    EXPECT_EQ(GetDialogBaseUnits(), static_cast<LONG>(MAKELONG(6, 13)));
    // A destroyed dialog likewise.
    HWND gone = dialog;
    DestroyWindow(gone);
    // Nulled so TearDown does not destroy the old handle a second time.
    dialog = nullptr;
    EXPECT_FALSE(SetDlgItemTextA(gone, 1061, "x"));
    EXPECT_EQ(IsDlgButtonChecked(gone, 1073), 0u);
    EXPECT_FALSE(EndDialog(gone, 1));
    RECT r{0, 0, 4, 8};
    EXPECT_FALSE(MapDialogRect(gone, &r));
}
