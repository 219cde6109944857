// Fields the dialog keyboard gives the focus to: Tab, Shift+Tab,
// WM_NEXTDLGCTL and the first focus select the whole text, so what is typed
// next replaces it; a click places the caret. Escape presses the Cancel
// button. Keys come as the window system has them, so the dialog manager
// moves the focus.
#include "platform/dialogs/dialog_test_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace dialog_test;
using tubrix_platform::DialogResource;

namespace {

constexpr DWORD kField = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;

// Like a joint's dialog: edits with values in them, a label between, an
// editable pipe-size combo and a fixed list.
const DialogResource& fieldsDialog()
{
    static const DialogResource resource = {
        "Fields", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 140, "MS Sans Serif", 8,
        {
            {"EDIT", "Miter", 1025, kField | ES_AUTOHSCROLL, 60, 5, 80, 12},
            {"STATIC", "Pipe OD", -1, WS_CHILD | WS_VISIBLE, 5, 20, 50, 12},
            {"EDIT", "6", 1001, kField | ES_AUTOHSCROLL, 60, 20, 80, 12},
            {"COMBOBOX", "", 1002, kField | CBS_DROPDOWN, 60, 35, 80, 60},
            {"COMBOBOX", "", 1003, kField | CBS_DROPDOWNLIST, 60, 50, 80, 60},
            {"EDIT", "90", 1004, kField | ES_AUTOHSCROLL, 60, 65, 80, 12},
            {"EDIT", "1", 1005, kField | ES_AUTOHSCROLL | ES_NUMBER, 60, 80, 80, 12},
            {"BUTTON", "OK", IDOK, kField | BS_DEFPUSHBUTTON, 60, 100, 40, 14},
        },
    };
    return resource;
}

class DialogFieldFocus : public ::testing::Test {
protected:
    void SetUp() override { tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_FIELDS", fieldsDialog()); }
    void TearDown() override
    {
        tubrix_test::setPumpFilter(nullptr);
        for (HWND w : created)
            DestroyWindow(w);
        drainQueue();
    }
    // Shown, with the main loop's dialog filter, as the joints' dialogs are.
    HWND make(const char* name, BOOL firstFocus = TRUE)
    {
        recorder.initResult = firstFocus;
        HWND dialog = CreateDialogParamA(nullptr, name, nullptr, &Recorder::proc, 0);
        created.push_back(dialog);
        SendDlgItemMessageA(dialog, 1002, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4"));
        for (const char* entry : {"SOLID", "DASHED"})
            SendDlgItemMessageA(dialog, 1003, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        SendDlgItemMessageA(dialog, 1003, CB_SETCURSEL, 0, 0);
        ShowWindow(dialog, SW_SHOWNORMAL);
        tubrix_test::setPumpFilter([dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
        drainQueue();
        recorder.clear();
        return dialog;
    }
    // Keys typed where the focus is, as the window system delivers them.
    static void key(int virtualKey, bool shift = false)
    {
        ASSERT_NE(GetFocus(), nullptr);
        tubrix_test::windowSystemKey(GetFocus(), virtualKey, shift);
        drainQueue();
    }
    static void type(const std::string& text)
    {
        for (char c : text)
            key(c == '.' ? VK_OEM_PERIOD : c);
    }
    static std::pair<DWORD, DWORD> selection(HWND edit)
    {
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    Recorder recorder;
    std::vector<HWND> created;
};

using Selection = std::pair<DWORD, DWORD>;

}  // namespace

// The user's round: Tab from the name to the last field, a value typed in
// each, then Shift+Tab back; every field holds what was typed last.
TEST_F(DialogFieldFocus, ValuesTypedAfterTabReplaceTheFieldsBothWays)
{
    HWND dialog = make("IDD_TEST_FIELDS");
    HWND name = GetDlgItem(dialog, 1025);
    ASSERT_EQ(GetFocus(), name);

    struct Step {
        int id;               // the field Tab reaches
        const char* typed;    // nullptr: the fixed list, nothing typed
    };
    const Step forward[] = {{1001, "8"}, {1002, "3.2"}, {1003, nullptr}, {1004, "120"}, {1005, "12.5"}};
    for (const Step& step : forward) {
        key(VK_TAB);
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog, step.id)) << step.id;
        if (step.typed)
            type(step.typed);
    }
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1001)), "8");
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1002)), "3.2");
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1003)), "SOLID");
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1004)), "120");
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1005)), "125") << "a number field refuses the full stop, nothing else";

    const Step back[] = {{1004, nullptr}, {1003, nullptr}, {1002, "2.5"}, {1001, "0.25"}, {1025, "Header"}};
    for (const Step& step : back) {
        key(VK_TAB, true);
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog, step.id)) << step.id;
        if (step.typed)
            type(step.typed);
    }
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1002)), "2.5");
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1001)), "0.25");
    EXPECT_EQ(textOf(name), "header") << "letters come in lower case";
    for (auto [id, code] : recorder.commands())
        EXPECT_NE(code, BN_CLICKED) << "a key clicked " << id;
}

TEST_F(DialogFieldFocus, TheDialogsOwnFocusMovesSelectTheWholeText)
{
    HWND dialog = make("IDD_TEST_FIELDS");
    HWND name = GetDlgItem(dialog, 1025), od = GetDlgItem(dialog, 1001), angle = GetDlgItem(dialog, 1004);
    // The first focus WM_INITDIALOG asked for.
    EXPECT_EQ(selection(name), (Selection{0, 5}));

    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(angle), TRUE);
    EXPECT_EQ(GetFocus(), angle);
    EXPECT_EQ(selection(angle), (Selection{0, 2}));
    SendMessageA(dialog, WM_NEXTDLGCTL, 1, FALSE);  // previous
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1003));
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(od), TRUE);
    EXPECT_EQ(selection(od), (Selection{0, 1}));

    // A dialog whose WM_INITDIALOG answered 0 chose its focus itself.
    HWND quiet = make("IDD_TEST_FIELDS", FALSE);
    EXPECT_NE(GetFocus(), GetDlgItem(quiet, 1025));
    EXPECT_EQ(selection(GetDlgItem(quiet, 1025)), (Selection{0, 0}));
}

// A click puts the caret where it landed, here before the text: what is
// typed goes in front of the value, as the user asked.
TEST_F(DialogFieldFocus, AClickPlacesTheCaretAndSelectsNothing)
{
    HWND dialog = make("IDD_TEST_FIELDS");
    HWND od = GetDlgItem(dialog, 1001);
    RECT r{};
    GetClientRect(od, &r);
    tubrix_test::windowSystemClick(od, 1, r.bottom / 2);
    drainQueue();
    ASSERT_EQ(GetFocus(), od);
    EXPECT_EQ(selection(od), (Selection{0, 0}));
    type("1");
    EXPECT_EQ(textOf(od), "16");
}

// Escape presses the dialog's Cancel button, whatever its id; with no
// Cancel button the procedure hears IDCANCEL (the New Joint picker ends on
// it); a greyed Cancel button cancels nothing.
TEST_F(DialogFieldFocus, EscapePressesTheCancelButton)
{
    static const DialogResource settingsLike = {
        "Settings", WS_POPUP | WS_CAPTION, 0, 0, 200, 60, nullptr, 0,
        {
            {"EDIT", "0", 1047, kField, 5, 5, 50, 12},
            {"BUTTON", "Cancel", 1050, kField | BS_PUSHBUTTON, 5, 40, 40, 14},
            {"BUTTON", "Accept", 1044, kField | BS_DEFPUSHBUTTON, 60, 40, 40, 14},
        },
    };
    static const DialogResource mnemonicCancel = {
        "Both", WS_POPUP | WS_CAPTION, 0, 0, 200, 60, nullptr, 0,
        {
            {"EDIT", "0", 1047, kField, 5, 5, 50, 12},
            {"BUTTON", "&Cancel", 1050, kField | BS_PUSHBUTTON, 5, 40, 40, 14},
            {"BUTTON", "Abort", IDCANCEL, kField | BS_PUSHBUTTON, 60, 40, 40, 14},
        },
    };
    static const DialogResource greyedCancel = {
        "Greyed", WS_POPUP | WS_CAPTION, 0, 0, 200, 60, nullptr, 0,
        {
            {"EDIT", "0", 1047, kField, 5, 5, 50, 12},
            {"BUTTON", "&Cancel", 1050, kField | WS_DISABLED | BS_PUSHBUTTON, 5, 40, 40, 14},
        },
    };
    static const DialogResource checkBoxCancel = {
        "Check", WS_POPUP | WS_CAPTION, 0, 0, 200, 60, nullptr, 0,
        {
            {"EDIT", "0", 1047, kField, 5, 5, 50, 12},
            {"BUTTON", "Cancel", 1050, kField | BS_AUTOCHECKBOX, 5, 40, 40, 14},
        },
    };
    struct Case {
        const char* name;
        const DialogResource* resource;
        std::vector<std::pair<int, int>> commands;
    };
    const Case cases[] = {
        {"IDD_TEST_SETTINGS", &settingsLike, {{1050, BN_CLICKED}}},
        {"IDD_TEST_BOTH", &mnemonicCancel, {{IDCANCEL, BN_CLICKED}}},  // control 2 comes first
        {"IDD_TEST_GREYED", &greyedCancel, {}},
        {"IDD_TEST_CHECK", &checkBoxCancel, {{IDCANCEL, BN_CLICKED}}},  // not a push button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tubrix_platform::registerDialogResource(nullptr, c.name, *c.resource);
        HWND dialog = make(c.name);
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 1047));
        key(VK_ESCAPE);
        EXPECT_EQ(recorder.commands(), c.commands);
        EXPECT_EQ(textOf(GetDlgItem(dialog, 1047)), "0") << "the field hears nothing of Escape";
    }
}
