// The dialog keyboard through IsDialogMessage: Escape, Enter and Tab.
#include "platform/dialogs/dialog_test_fixture.h"

#include <gtest/gtest.h>

using namespace dialog_test;
using tubrix_platform::DialogResource;

namespace {

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// Chooses between two templates that live as long as the program, so the reference stays valid.
// The picker has a default button, 1050, but no control with the id IDCANCEL; the plain one has no
// button at all, which leaves Enter and Escape nothing to press.
const DialogResource& pickerLike(bool withDefault)
{
    static const DialogResource withDefaultButton = {
        "Picker", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 100, "MS Sans Serif", 8,
        {
            {"EDIT", "", 1001, kChildVisible | WS_TABSTOP, 5, 5, 50, 12},
            {"STATIC", "label", 1002, kChildVisible, 5, 20, 50, 12},  // no tab stop
            {"EDIT", "", 1003, kChildVisible | WS_TABSTOP | WS_DISABLED, 5, 35, 50, 12},
            {"BUTTON", "Name", 10, kChildVisible | WS_TABSTOP, 5, 50, 50, 12},
            {"BUTTON", "Close", 1050, kChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 65, 50, 12},
        },
    };
    static const DialogResource noDefaultButton = {
        "Plain", WS_POPUP | WS_CAPTION, 0, 0, 100, 50, nullptr, 0,
        {{"EDIT", "", 1001, kChildVisible | WS_TABSTOP, 5, 5, 50, 12}},
    };
    return withDefault ? withDefaultButton : noDefaultButton;
}

// Runs the dialog keyboard on dialogs whose procedure is the recorder's, so a test can compare the
// WM_COMMANDs a key caused as pairs of id and notification code. One recorder serves every dialog
// of a test.
class DialogKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_PICKER", pickerLike(true));
        tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_PLAIN", pickerLike(false));
    }
    void TearDown() override
    {
        for (HWND w : created)
            DestroyWindow(w);
        // Comes after the windows are destroyed, so messages left in the queue do not wait for the
        // next test.
        drainQueue();
    }
    HWND make(const char* name)
    {
        HWND dialog = CreateDialogParamA(nullptr, name, nullptr, &Recorder::proc, 0);
        created.push_back(dialog);
        // Drops commands sent during creation, and also those of dialogs made earlier in the same
        // test.
        recorder.clear();
        return dialog;
    }
    // Hands a key press straight to IsDialogMessageA, without the queue, and returns whether the
    // dialog took it. The target is the window the message is addressed to; it need not have the
    // focus.
    BOOL key(HWND dialog, HWND target, int virtualKey)
    {
        MSG msg{};
        msg.hwnd = target;
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(virtualKey);
        return IsDialogMessageA(dialog, &msg);
    }

    Recorder recorder;
    std::vector<HWND> created;
};

using Commands = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(DialogKeyboard, EscapeIsIdCancelWhetherOrNotAControlTwoExists)
{
    HWND dialog = make("IDD_TEST_PICKER");
    ASSERT_NE(dialog, nullptr);
    // The point of the test: with no control of that id, the command must come from the dialog
    // keyboard itself.
    ASSERT_EQ(GetDlgItem(dialog, IDCANCEL), nullptr);
    EXPECT_TRUE(key(dialog, GetDlgItem(dialog, 1001), VK_ESCAPE));
    EXPECT_EQ(recorder.commands(), (Commands{{IDCANCEL, BN_CLICKED}}));
}

TEST_F(DialogKeyboard, EnterIsTheDefaultButtonOrIdOk)
{
    HWND picker = make("IDD_TEST_PICKER");
    EXPECT_TRUE(key(picker, GetDlgItem(picker, 1001), VK_RETURN));
    EXPECT_EQ(recorder.commands(), (Commands{{1050, BN_CLICKED}}));
    // The low word is the default button's id, the high word the flag that there is one; a dialog
    // without a default button answers plain 0, as below.
    EXPECT_EQ(SendMessageA(picker, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(1050, DC_HASDEFID)));

    HWND plain = make("IDD_TEST_PLAIN");
    EXPECT_EQ(SendMessageA(plain, DM_GETDEFID, 0, 0), 0);
    EXPECT_TRUE(key(plain, plain, VK_RETURN));
    // Only the plain dialog's command is here, since make cleared the picker's. IDOK is sent
    // although no control has that id.
    EXPECT_EQ(recorder.commands(), (Commands{{IDOK, BN_CLICKED}}));
}

// Tab follows the order of the template, not of the ids: 1001, 10, 1050, then 1001 again.
TEST_F(DialogKeyboard, TabMovesOverEnabledTabStopsBothWays)
{
    HWND dialog = make("IDD_TEST_PICKER");
    HWND first = GetDlgItem(dialog, 1001), name = GetDlgItem(dialog, 10), close = GetDlgItem(dialog, 1050);
    SetFocus(first);
    // The label has no tab stop and 1003 is disabled: both are passed over.
    EXPECT_TRUE(key(dialog, first, VK_TAB));
    EXPECT_EQ(GetFocus(), name);
    EXPECT_TRUE(key(dialog, name, VK_TAB));
    EXPECT_EQ(GetFocus(), close);
    EXPECT_TRUE(key(dialog, close, VK_TAB));
    EXPECT_EQ(GetFocus(), first) << "wraps to the first tab stop";

    // Shift+Tab goes back, wrapping to the last tab stop.
    tubrix_test::setKeyState(VK_SHIFT, true);
    EXPECT_TRUE(key(dialog, first, VK_TAB));
    EXPECT_EQ(GetFocus(), close);
    EXPECT_TRUE(key(dialog, close, VK_TAB));
    EXPECT_EQ(GetFocus(), name);
    // Shift is held in the key state, not in the message, so it has to be released by hand.
    tubrix_test::setKeyState(VK_SHIFT, false);
    // Focus moves may send notifications of their own, so the list need not be empty; it just must
    // hold no click.
    for (auto [id, code] : recorder.commands())
        EXPECT_NE(code, BN_CLICKED) << "Tab clicked " << id;
}

TEST_F(DialogKeyboard, TakesOnlyMessagesOfTheDialogAndItsControls)
{
    HWND dialog = make("IDD_TEST_PICKER");
    HWND other = make("IDD_TEST_PLAIN");
    EXPECT_FALSE(key(dialog, GetDlgItem(other, 1001), VK_ESCAPE));
    // A message with no window belongs to no dialog.
    EXPECT_FALSE(key(dialog, nullptr, VK_ESCAPE));
    EXPECT_TRUE(recorder.commands().empty());
    // Not a dialog at all: nothing is taken.
    EXPECT_FALSE(key(GetDlgItem(dialog, 1001), GetDlgItem(dialog, 1001), VK_ESCAPE));
}

TEST_F(DialogKeyboard, CloseIsIdCancelUnlessTheProcedureHandlesIt)
{
    HWND dialog = make("IDD_TEST_PICKER");
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(recorder.commands(), (Commands{{IDCANCEL, BN_CLICKED}}));
    EXPECT_TRUE(IsWindow(dialog)) << "the default handling does not destroy";

    recorder.clear();
    // The return value tells whether the procedure handled the message, and result is what it
    // answers. Handling WM_CLOSE must suppress the IDCANCEL command that the first half of the
    // test saw.
    recorder.answer = [](HWND, UINT message, WPARAM, LPARAM, INT_PTR& result) {
        result = TRUE;
        return message == WM_CLOSE;
    };
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(recorder.commands().empty());
}

TEST_F(DialogKeyboard, FocusOnTheDialogGoesBackToItsLastControl)
{
    HWND dialog = make("IDD_TEST_PICKER");
    HWND other = make("IDD_TEST_PLAIN");
    ShowWindow(dialog, SW_SHOWNORMAL);
    ShowWindow(other, SW_SHOWNORMAL);
    // Button 10 is not the first tab stop, so getting it back shows that the dialog remembered it
    // rather than starting over at 1001.
    SetFocus(GetDlgItem(dialog, 10));
    SetFocus(GetDlgItem(other, 1001));
    SetFocus(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));

    // A dialog that never had a focused control gives it to its first tab stop.
    recorder.initResult = FALSE;
    HWND fresh = make("IDD_TEST_PICKER");
    // Takes the focus away from the other dialog's handling above, so what follows can come only
    // from SetFocus(fresh).
    SetFocus(nullptr);
    ASSERT_EQ(GetFocus(), nullptr);
    SetFocus(fresh);
    EXPECT_EQ(GetFocus(), GetDlgItem(fresh, 1001));
}

TEST_F(DialogKeyboard, NotifyAnswersZeroWhateverTheProcedureReturns)
{
    HWND dialog = make("IDD_TEST_PICKER");
    recorder.answer = [](HWND, UINT message, WPARAM, LPARAM, INT_PTR& result) {
        result = TRUE;  // "handled"
        return message == WM_NOTIFY;
    };
    NMHDR header{GetDlgItem(dialog, 1001), 1001, 0};
    EXPECT_EQ(SendMessageA(dialog, WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&header)), 0);
    // The second send takes the path where the procedure does not handle the message; the answer
    // must be 0 there too.
    recorder.answer = nullptr;
    EXPECT_EQ(SendMessageA(dialog, WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&header)), 0);
}

// The way the main loop offers every message to the open dialogs: keys
// typed into a control reach the dialog keyboard before the control.
TEST_F(DialogKeyboard, KeysFromTheQueueReachTheDialogBeforeTheControl)
{
    HWND dialog = make("IDD_TEST_PICKER");
    ShowWindow(dialog, SW_SHOWNORMAL);
    // A message the dialog takes stops at the filter; the rest, such as letters, go on to the
    // control.
    tubrix_test::setPumpFilter([dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
    tubrix_test::focus(GetDlgItem(dialog, 1001));
    tubrix_test::typeText("ab");
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1001)), "ab") << "other keys go on to the control";
    // Typing may have made the edit notify its parent, which would spoil the exact comparison
    // below.
    recorder.clear();
    tubrix_test::pressKey(VK_RETURN);
    tubrix_test::pressKey(VK_ESCAPE);
    // The procedure only records these commands, so the dialog is still open for the Tab that
    // follows.
    EXPECT_EQ(recorder.commands(), (Commands{{1050, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
    tubrix_test::pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));
    // Unchanged text shows that Enter, Escape and Tab left no character in the edit.
    EXPECT_EQ(textOf(GetDlgItem(dialog, 1001)), "ab");
}

// A progress dialog cancels on any command and destroys itself from inside
// the dialog keyboard's own call.
TEST_F(DialogKeyboard, DialogDestroyingItselfOnEscapeIsHarmless)
{
    HWND dialog = make("IDD_TEST_PICKER");
    // Runs while IsDialogMessageA is still on the stack: Escape sends WM_COMMAND, and the window
    // is gone before that send returns. The call must still report the key as taken.
    recorder.answer = [](HWND self, UINT message, WPARAM, LPARAM, INT_PTR& result) {
        if (message != WM_COMMAND)
            return false;
        DestroyWindow(self);
        result = TRUE;
        return true;
    };
    // Fetched while the dialog exists; the second key below reuses the handle after both windows
    // are gone.
    HWND edit = GetDlgItem(dialog, 1001);
    EXPECT_TRUE(key(dialog, edit, VK_ESCAPE));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(key(dialog, edit, VK_ESCAPE)) << "a dead dialog takes nothing";
    // (The edit losing the focus to the destruction may notify too.)
    ASSERT_FALSE(recorder.commands().empty());
    // Only the first command is fixed, as later ones may come from the destruction. The 0 is
    // BN_CLICKED.
    EXPECT_EQ(recorder.commands().front(), std::make_pair(IDCANCEL, 0));
}
