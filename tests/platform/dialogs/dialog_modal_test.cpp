/*
 * Opens modal and modeless dialogs through the Win32 calls and checks how they start, end and hand
 * back a result. Before each test the fixture registers one dialog table and creates an enabled
 * owner window. Most tests then install a script whose callback runs inside the blocking DialogBox
 * call, and compare what it captured once that call has returned. The result comes from EndDialog,
 * or from the scripted answer if the dialog is still open. Two tests clear the modal hook so that
 * the dialog's own message loop runs. Some procedures are plain functions, so they report through
 * namespace-level variables.
 */
#include "platform/dialogs/dialog_test_fixture.h"
#include "platform/dialogs/dialog_test_writer.h"
#include "platform/modal_hook.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/window/internal_window.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

using namespace dialog_test;
using tubrix_platform::DialogResource;
using tubrix_platform::ModalAnswer;

namespace {

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// A function-local static, so the reference handed to the registration stays valid across tests.
// Procedures and callbacks address the controls by these ids, and the edit 1047 is the first tab
// stop.
const DialogResource& optionsLike()
{
    static const DialogResource table = {
        "Settings", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 235, 235, "MS Sans Serif", 8,
        {
            {"EDIT", "0", 1047, kChildVisible | WS_BORDER | WS_TABSTOP, 10, 16, 35, 12},
            {"BUTTON", "Cancel", 1050, kChildVisible | WS_TABSTOP, 141, 215, 39, 14},
            {"BUTTON", "Accept", 1044, kChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 188, 215, 40, 14},
        },
    };
    return table;
}

// Ends with the button's id, reading the edit first, as an options dialog does.
std::string acceptedText;
INT_PTR optionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // TRUE lets the dialog give the focus to its first tab stop, the edit. The first test uses
    // that focus as proof that this message has run.
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == 1044 || LOWORD(wParam) == 1050)) {
        char text[260];
        // The size bounds the copy with its terminator, so at most 259 characters are kept.
        GetDlgItemTextA(dialog, 1047, text, sizeof text);
        acceptedText = text;
        // The button's id becomes the return value of DialogBoxParamA: 1044 for Accept, 1050 for
        // Cancel.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class DialogModal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name must match the one the tests pass to DialogBoxParamA and CreateDialogParamA.
        tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_OPTIONS", optionsLike());
        // The owner starts out enabled, so a test can tell that the dialog disabled it and that it
        // was enabled again afterwards.
        owner = CreateWindowExA(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 10, 10, 600, 500, nullptr, nullptr,
                                nullptr, nullptr);
        acceptedText.clear();
    }
    void TearDown() override
    {
        modal.reset();  // fails the test if an answer was left unused
        DestroyWindow(owner);
        // Runs whatever the test left queued, so that it does not reach the next test.
        drainQueue();
    }
    // A script with one answer for the next program dialog.
    void script(std::function<void(HWND)> onDialog, INT_PTR result = 0)
    {
        // The result counts only when the callback leaves the dialog open. If the dialog is ended
        // first, its EndDialog value wins: the Escape test scripts 7 and still gets 1050. The
        // member keeps the script installed until TearDown.
        modal = std::make_unique<tubrix_test::ModalScript>();
        ModalAnswer answer;
        answer.onDialog = std::move(onDialog);
        answer.result = result;
        // The answer is keyed by the kind of call, not by a resource name, so it also serves the
        // in-memory picker opened with DialogBoxIndirectParamA.
        modal->answer("DialogBox", answer);
    }
    const std::vector<tubrix_test::ModalRecord>& events() const { return tubrix_test::modalTranscript(); }

    HWND owner = nullptr;
    std::unique_ptr<tubrix_test::ModalScript> modal;
};

}  // namespace

TEST_F(DialogModal, ScriptCallbackRunsOnTheLiveDialogAndItsEndDialogValueIsReturned)
{
    HWND seen = nullptr;
    bool ownerDisabled = false, initialised = false;
    // The callback runs before DialogBoxParamA returns, so capturing the test's locals by
    // reference is enough.
    script([&](HWND dialog) {
        seen = dialog;
        ownerDisabled = !IsWindowEnabled(owner);
        initialised = GetFocus() == GetDlgItem(dialog, 1047);  // WM_INITDIALOG has run
        SetDlgItemTextA(dialog, 1047, "0.25");
        // Sent rather than posted: optionsProc has read the edit and called EndDialog by the time
        // the next line runs, yet the window must still exist.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1044, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1044)));
        EXPECT_TRUE(IsWindow(dialog)) << "EndDialog does not destroy at once";
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &optionsProc, 0), 1044);
    EXPECT_EQ(acceptedText, "0.25");
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(initialised);
    EXPECT_FALSE(IsWindow(seen)) << "destroyed when its loop ended";
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, "DialogBox");
    // For a dialog opened by name, the transcript's caption holds the resource name and its text
    // holds the dialog's title.
    EXPECT_EQ(events()[0].caption, "IDD_TEST_OPTIONS");
    EXPECT_EQ(events()[0].text, "Settings");
    EXPECT_EQ(events()[0].owner, owner);
    EXPECT_TRUE(events()[0].scripted);
}

TEST_F(DialogModal, TheDialogStaysInFrontOfItsDisabledOwner)
{
    QWindow* inFrontOf = nullptr;
    script([&](HWND dialog) {
        QWidget* widget = tubrix_platform::findWindow(dialog)->widget;
        // Qt keeps a window above its transient parent. A widget without a native window has no
        // handle, and the null stored then fails the assertion after the call.
        inFrontOf = widget->windowHandle() ? widget->windowHandle()->transientParent() : nullptr;
        EndDialog(dialog, 3);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &optionsProc, 0), 3);
    ASSERT_NE(inFrontOf, nullptr);
    EXPECT_EQ(inFrontOf, tubrix_platform::findWindow(owner)->widget->windowHandle());
}

TEST_F(DialogModal, MessagesPostedByTheScriptRunBeforeTheDialogIsJudged)
{
    script([&](HWND dialog) {
        // The dialog is still open when the script returns; the posted
        // Cancel click then ends it.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1050, BN_CLICKED), 0);
        EXPECT_TRUE(IsWindow(dialog));
    });
    // The scripted result is 0, so 1050 can only come from the posted click, dispatched after the
    // callback returned and before the scripted result would apply.
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &optionsProc, 0), 1050);
}

// Escape typed into the field, as the window system has it, presses the
// dialog's Cancel button (1050), which ends it.
TEST_F(DialogModal, EscapeInAFieldEndsTheDialogThroughItsCancelButton)
{
    // The 7 is the fallback for a dialog left open. Getting 1050 instead shows that the key
    // reached the Cancel button.
    script([](HWND dialog) { tubrix_test::windowSystemKey(GetDlgItem(dialog, 1047), VK_ESCAPE); }, 7);
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &optionsProc, 0), 1050);
}

TEST_F(DialogModal, ADialogTheScriptLeavesOpenEndsWithTheScriptedResult)
{
    script([](HWND) {}, 7);
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &optionsProc, 0), 7);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogModal, InMemoryPickerIsNamedByItsTitleAndEscapeEndsItNegative)
{
    // The picker's rule: control c up to 999 ends with c - 10, so Escape
    // (IDCANCEL, 2) gives -8.
    static auto pickerProc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            return TRUE;
        // Ids above 999, such as the Close button's 1050, are left unhandled. The button with id
        // 10 would end the dialog with 10 - 10 = 0.
        if (message == WM_COMMAND && LOWORD(wParam) <= 999) {
            EndDialog(dialog, static_cast<INT_PTR>(LOWORD(wParam)) - 10);
            return TRUE;
        }
        return FALSE;
    };
    TemplateWriter w;
    w.header(0x80E80040, 2, 2, 200, 262, "Open New Joint", "MS Sans Serif", 8);
    w.item(0x50000000, 10, 25, 110, 12, 10, Field::of("button"), Field::of("Miter"));
    w.item(0x50004001, 10, 83, 83, 14, 1050, Field::of(WORD(0x80)), Field::of("Close"));
    // The dialog call gets only a pointer and a length, so this buffer has to outlive it.
    std::vector<BYTE> bytes = w.finish();

    script([](HWND dialog) {
        // IsDialogMessageA turns an Escape key press into WM_COMMAND with IDCANCEL, although this
        // template has no control with id 2.
        MSG escape{};
        escape.hwnd = dialog;
        escape.message = WM_KEYDOWN;
        escape.wParam = VK_ESCAPE;
        IsDialogMessageA(dialog, &escape);
    });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner,
                                      +pickerProc, 0, bytes.size()),
              -8);
    ASSERT_EQ(events().size(), 1u);
    // A template in memory has no resource name, so the title takes its place in the transcript.
    EXPECT_EQ(events()[0].caption, "Open New Joint");
}

namespace {
// State shared between loopProc and the tests. Each test sets all three before it opens the
// dialog, because values from an earlier test would persist.
std::vector<std::string> loopEvents;
HWND loopOwner = nullptr;
bool endOnPosted = false;
INT_PTR loopProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // Posted, not sent, so it is handled only once something dispatches the queue. The timer
        // started next is the second way out, with result 99 instead of 98.
        PostMessageA(dialog, WM_USER + 1, 0, 0);
        SetTimer(dialog, 1, 450, nullptr);
        return TRUE;
    case WM_USER + 1:
        loopEvents.push_back(IsWindowEnabled(loopOwner) ? "posted, owner enabled" : "posted, owner disabled");
        if (endOnPosted)
            EndDialog(dialog, 98);
        return TRUE;
    case WM_TIMER:
        loopEvents.push_back("timer");
        // For WM_TIMER, wParam is the timer's id, here 1. Without this the timer would go on
        // repeating.
        KillTimer(dialog, wParam);
        EndDialog(dialog, 99);
        return TRUE;
    default:
        return FALSE;
    }
}
}  // namespace

// Without a hook (the program) the dialog runs its own loop, which
// dispatches what was posted.
TEST_F(DialogModal, OwnLoopRunsPostedMessagesUntilEndDialog)
{
    // An empty hook removes any scripted or failing answer, so DialogBoxParamA has to run its own
    // loop.
    tubrix_platform::setModalHook({});
    loopEvents.clear();
    loopOwner = owner;
    endOnPosted = true;
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &loopProc, 0), 98);
    // No "timer" entry: the posted message ends the dialog before the 450 ms are over.
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"posted, owner disabled"}));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// Timers keep running while a modal dialog is up: the script lets the clock
// run on inside the dialog.
TEST_F(DialogModal, TimersFireWhileTheDialogIsUp)
{
    loopEvents.clear();
    loopOwner = owner;
    endOnPosted = false;
    // This local hides the fixture's script() helper. Its answer is keyed by resource name and
    // gives no result, so the 99 below comes from the timer's EndDialog.
    tubrix_test::ModalScript script;
    // Advancing by exactly the timer's period makes it due once, without waiting in real time.
    script.onDialog("IDD_TEST_OPTIONS", [](HWND) { tubrix_test::advance(450); });
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &loopProc, 0), 99);
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"posted, owner disabled", "timer"}));
}

TEST_F(DialogModal, UnscriptedDialogFailsTheTestInsteadOfHanging)
{
    tubrix_test::installFailingModalHook();
    INT_PTR result = 0;
    // The macro passes only if the call reports exactly one nonfatal failure whose message
    // contains the resource name.
    EXPECT_NONFATAL_FAILURE(result = DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, &optionsProc, 0),
                            "IDD_TEST_OPTIONS");
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_FALSE(tubrix_test::modalTranscript().empty());
    EXPECT_EQ(tubrix_test::modalTranscript().back().kind, "DialogBox");
    EXPECT_FALSE(tubrix_test::modalTranscript().back().scripted);
}

TEST_F(DialogModal, QuitEndsTheOwnLoopAndStaysQueuedForTheOuterOne)
{
    tubrix_platform::setModalHook({});
    static auto quitProc = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // Quits while the dialog is still being initialised, and never calls EndDialog, so only
        // the quit message can end the loop.
        if (message == WM_INITDIALOG)
            PostQuitMessage(3);
        return message == WM_INITDIALOG;
    };
    DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, +quitProc, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg{};
    // The dialog's loop must leave WM_QUIT, with its exit code 3, for the caller's loop. If it
    // were swallowed, the program would go on running after the dialog.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

// A procedure that destroys its own modal dialog ends the loop; the owner
// must come back all the same.
TEST_F(DialogModal, DialogDestroyedInsideItsProcedureEndsTheLoop)
{
    static auto selfDestroying = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && LOWORD(wParam) == 1044) {
            DestroyWindow(dialog);
            return TRUE;
        }
        return message == WM_INITDIALOG;
    };
    HWND seen = nullptr;
    script([&](HWND dialog) {
        seen = dialog;
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1044, BN_CLICKED), 0);
        EXPECT_FALSE(IsWindow(dialog));
        // A message sent to a handle that no longer exists yields 0.
        EXPECT_EQ(SendMessageA(dialog, WM_GETTEXTLENGTH, 0, 0), 0);
    });
    // EndDialog was never called, and the scripted result of 0 is not used for a destroyed dialog
    // either, hence -1.
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, +selfDestroying, 0), -1);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogModal, EndDialogOnAModelessDialogHidesIt)
{
    static auto endOnClose = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_CLOSE) {
            EndDialog(dialog, -1);
            return TRUE;
        }
        return message == WM_INITDIALOG;
    };
    // A modeless dialog returns at once and runs no modal loop, so no script is needed.
    HWND dialog = CreateDialogParamA(nullptr, "IDD_TEST_OPTIONS", owner, +endOnClose, 0);
    ASSERT_NE(dialog, nullptr);
    // The table's style lacks WS_VISIBLE. Without this call the later visibility check would pass
    // even if EndDialog did nothing.
    ShowWindow(dialog, SW_SHOWNORMAL);
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog)) << "its owner destroys it";
    EXPECT_FALSE(IsWindowVisible(dialog));
    DestroyWindow(dialog);
}

TEST_F(DialogModal, InitDialogAnsweringZeroLeavesTheFocusAloneWhenShown)
{
    // Answers 0 to everything, WM_INITDIALOG included.
    static auto noFocus = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    // A placeholder that is neither null nor the edit's handle. The check on editSeen below shows
    // that the callback really ran.
    HWND focusSeen = reinterpret_cast<HWND>(1);
    HWND editSeen = nullptr;
    script([&](HWND dialog) {
        focusSeen = GetFocus();
        editSeen = GetDlgItem(dialog, 1047);
    }, 5);
    // Clears the focus first, so that a focus found on the edit could only have been set by the
    // dialog.
    SetFocus(nullptr);
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_TEST_OPTIONS", owner, +noFocus, 0), 5);
    EXPECT_NE(editSeen, nullptr);
    EXPECT_NE(focusSeen, editSeen) << "no control was given the focus";
}
