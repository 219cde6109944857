/*
 * These tests drive real edit controls inside a recording parent window and check both the text
 * they hold and the notifications they send. The fixture builds one dialog with two edits, and the
 * dialog logs each message it receives. A test acts on a control by API calls or simulated typing,
 * then reads the WM_COMMAND entries back through notifications(). The log is shared by the whole
 * dialog, so a test clears it after its own preparation when those messages would blur the result.
 */
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class EditControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        dialog = makeTop();
        edit = makeChild(dialog, 1007, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | 0x4000 | ES_AUTOHSCROLL,
                         RECT{10, 10, 110, 30}, "EDIT", "start");
        other = makeChild(dialog, 1008, WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 40, 110, 60}, "EDIT");
        // Creating the windows produces messages of its own, so they are delivered first and then
        // dropped. Each test thus starts with an empty log.
        tubrix_test::pump();
        received().clear();
    }
    // Notification codes the dialog received from a control.
    std::vector<WORD> notifications(HWND control)
    {
        std::vector<WORD> codes;
        for (auto& r : receivedOf(dialog, WM_COMMAND))
            if (reinterpret_cast<HWND>(r.lParam) == control)
                codes.push_back(HIWORD(r.wParam));
        return codes;
    }
    HWND dialog = nullptr;
    HWND edit = nullptr;
    HWND other = nullptr;
};

TEST_F(EditControl, SettingTheTextNotifiesAChangeEvenWhenTheTextIsTheSame)
{
    EXPECT_EQ(tubrix_test::text(edit), "start");
    SetWindowTextA(edit, "12.5");
    SetWindowTextA(edit, "12.5");
    EXPECT_EQ(notifications(edit), (std::vector<WORD>{EN_CHANGE, EN_CHANGE}));
    EXPECT_EQ(LOWORD(receivedOf(dialog, WM_COMMAND)[0].wParam), 1007);
    EXPECT_EQ(tubrix_test::text(edit), "12.5");
    EXPECT_EQ(tubrix_test::controlState(edit)["text"], "12.5");
}

TEST_F(EditControl, TypingGoesThroughTheQueueAndNotifiesEachChange)
{
    SetWindowTextA(edit, "");
    tubrix_test::focus(edit);
    // Emptying the text and taking the focus both notify the dialog, so the log is cleared here to
    // leave just the codes caused by typing.
    received().clear();
    std::vector<UINT> filtered;
    tubrix_test::setPumpFilter([&](MSG& m) {
        filtered.push_back(m.message);
        return false;
    });
    tubrix_test::typeText("a1");
    EXPECT_EQ(tubrix_test::text(edit), "a1");
    EXPECT_EQ(notifications(edit), (std::vector<WORD>{EN_CHANGE, EN_CHANGE}));
    // Both messages must pass the pump: the key press and the character made from it. Returning
    // false from the filter lets them continue to the control.
    EXPECT_NE(std::find(filtered.begin(), filtered.end(), WM_KEYDOWN), filtered.end());
    EXPECT_NE(std::find(filtered.begin(), filtered.end(), WM_CHAR), filtered.end());
    tubrix_test::pressKey(VK_BACK);
    EXPECT_EQ(tubrix_test::text(edit), "a");
}

TEST_F(EditControl, TheLimitStopsTypingButNotTheProgram)
{
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    SetWindowTextA(edit, "too long for it");
    EXPECT_EQ(tubrix_test::text(edit), "too long for it");
    SetWindowTextA(edit, "ab");
    tubrix_test::focus(edit);
    // The caret goes behind "ab", so with a limit of 3 only "c" fits and "de" is dropped.
    SendMessageA(edit, EM_SETSEL, 2, 2);
    tubrix_test::typeText("cde");
    EXPECT_EQ(tubrix_test::text(edit), "abc");
    // The limit counts bytes of the text: a two-byte character does not fit in one.
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    SendMessageA(edit, EM_SETSEL, 3, 3);
    // Three bytes are held and the limit is 4. This character would make 5, so it is refused
    // whole, while the one-byte "d" that follows fits exactly.
    tubrix_test::typeText("\xC3\xA9");
    EXPECT_EQ(tubrix_test::text(edit), "abc");
    tubrix_test::typeText("d");
    EXPECT_EQ(tubrix_test::text(edit), "abcd");
}

TEST_F(EditControl, EveryFocusLossNotifiesTheParent)
{
    SetFocus(edit);
    SetFocus(other);
    SetFocus(edit);
    SetFocus(nullptr);
    EXPECT_EQ(notifications(edit), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS, EN_KILLFOCUS}));
    EXPECT_EQ(notifications(other), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(EditControl, GettingTheTextCutsToTheBufferWithoutSplittingACharacter)
{
    SetWindowTextA(edit, "ab\xC3\xA9");
    char buffer[4];
    // Four bytes leave room for three plus the terminator. The third would be the first half of
    // the two-byte character, so the copy stops at 2, while the full length below is still 4
    // bytes.
    EXPECT_EQ(GetWindowTextA(edit, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(GetWindowTextLengthA(edit), 4);
}

TEST_F(EditControl, AReadOnlyMultiLineEditShowsTextButRefusesTyping)
{
    HWND about = makeChild(dialog, 1001, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                           RECT{10, 70, 200, 150}, "EDIT");
    SetWindowTextA(about, "line one\r\nline two");
    EXPECT_EQ(notifications(about), (std::vector<WORD>{EN_CHANGE}));
    tubrix_test::focus(about);
    tubrix_test::typeText("x");
    EXPECT_EQ(tubrix_test::controlState(about)["readonly"], "1");
    // The text set by the program holds no "x", so finding one would mean the typed key got
    // through.
    EXPECT_EQ(tubrix_test::text(about).find('x'), std::string::npos);
}

}  // namespace
