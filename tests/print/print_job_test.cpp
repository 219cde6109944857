// The print job's progress dialog and abort procedure on a stand-in frame:
// the dialog's caption, greyed Close and counter, the start and end of a
// job (frame disabled, then enabled on every way out), a failed abort
// procedure, the question asked for Escape or a click elsewhere, Cancel and
// Escape in the dialog, and a quit message kept for the main loop.
#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"
#include "platform/win.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "resources/program_resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tubrix_platform::testing::letterPrinter;
using tubrix_platform::testing::PrinterScope;

// The job's state lives in the globals frameWindow, printProgressDlg and printCancelled as well as
// in the layout, so each test gets a new frame and printer context and TearDown resets all three.
class PrintJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources_register_print_dialogs();
        frameWindow = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr, nullptr, nullptr);
        // A window outside the progress dialog to aim messages at. As a child of the frame it is
        // destroyed along with it, so TearDown has no call for it.
        other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, frameWindow, nullptr,
                                nullptr, nullptr);
        layout.hdc = CreateDCA("WINSPOOL", "Virtual", "", nullptr);
        printCancelled = 1;  // left over from an earlier job
    }
    void TearDown() override
    {
        // Still set only when a test stopped between the job's start and its end, for instance on
        // a failed ASSERT.
        if (printProgressDlg)
            DestroyWindow(printProgressDlg);
        printProgressDlg = nullptr;
        DeleteDC(layout.hdc);
        layout.hdc = nullptr;
        DestroyWindow(frameWindow);
        frameWindow = nullptr;
        printCancelled = 0;
    }
    // The buffer starts empty, so a failed read gives an empty string and the comparison fails
    // plainly.
    static std::string counter()
    {
        char text[32] = "";
        GetDlgItemTextA(printProgressDlg, IDC_PRINT_PROGRESS, text, sizeof text);
        return text;
    }
    // The state required after every way out of a job: frame usable again and no dialog handle
    // left in the global or in the layout.
    void expectJobOver()
    {
        EXPECT_TRUE(IsWindowEnabled(frameWindow));
        EXPECT_EQ(printProgressDlg, nullptr);
        EXPECT_EQ(layout.progressDialog, nullptr);
    }

    // Built with the fixture, before SetUp opens a context on "Virtual" by name, and destroyed
    // only after TearDown has deleted that context.
    PrinterScope printers{{letterPrinter("Virtual")}};
    PrintLayout layout{nullptr};
    HWND other = nullptr;
};

TEST_F(PrintJob, StartShowsTheDialogOverADisabledFrameAndTheEndUndoesIt)
{
    ASSERT_TRUE(print_jobstart(layout));
    EXPECT_EQ(printCancelled, 0);
    EXPECT_EQ(layout.cancelled, 0);
    EXPECT_FALSE(IsWindowEnabled(frameWindow));
    ASSERT_NE(printProgressDlg, nullptr);
    EXPECT_EQ(layout.progressDialog, printProgressDlg);
    EXPECT_EQ(tubrix_test::text(printProgressDlg), "Tubrix");
    EXPECT_EQ(GetParent(printProgressDlg), frameWindow);
    EXPECT_NE(GetMenuState(GetSystemMenu(printProgressDlg, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(counter(), "please wait");
    for (const auto& [page, pages, text] : {std::tuple{1, 1, "1 of 1"}, {3, 12, "3 of 12"}}) {
        // Page goes in wParam and the page count in lParam. The message is sent, not posted, so
        // the counter can be read at once.
        SendMessageA(printProgressDlg, WM_USER_PRINTPROGRESS, static_cast<WPARAM>(page), pages);
        EXPECT_EQ(counter(), text);
    }
    // Kept because the end of the job clears the global, and the window itself must be gone too.
    const HWND dialog = printProgressDlg;
    print_jobend(layout);
    EXPECT_FALSE(IsWindow(dialog));
    expectJobOver();
}

TEST_F(PrintJob, AnAbortProcedureThatCannotBeInstalledEndsTheJobWithItsBox)
{
    DeleteDC(layout.hdc);
    layout.hdc = nullptr;  // no printer context to install it on
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    // After a failed start the job is already undone: expectJobOver must hold here without a call
    // to print_jobend.
    EXPECT_FALSE(print_jobstart(layout));
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_EQ(script.transcript()[0].text, "Error setting up AbortProc");
    EXPECT_EQ(script.transcript()[0].owner, nullptr);
    EXPECT_EQ(script.transcript()[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    expectJobOver();
}

TEST_F(PrintJob, CancelOrEscapeInTheDialogCancelsWithoutAsking)
{
    // The second round begins with printCancelled and layout.cancelled at 1 from the first, so it
    // also shows that a start resets them.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        ASSERT_TRUE(print_jobstart(layout));
        EXPECT_EQ(printCancelled, 0) << "each job starts afresh";
        tubrix_test::ModalScript script;  // no question may come
        const std::size_t before = script.transcript().size();
        if (escape) {
            // The focus decides the outcome: Escape inside the dialog cancels at once, while
            // Escape in another window brings up the question.
            SetFocus(GetDlgItem(printProgressDlg, IDC_PRINT_CANCEL));
            tubrix_test::keyDown(VK_ESCAPE);
            EXPECT_FALSE(print_abortproc(layout.hdc, 0));
            tubrix_test::keyUp(VK_ESCAPE);
        } else {
            tubrix_test::clickCenter(GetDlgItem(printProgressDlg, IDC_PRINT_CANCEL));
            EXPECT_FALSE(print_abortproc(layout.hdc, 0));
        }
        EXPECT_EQ(printCancelled, 1);
        EXPECT_TRUE(IsWindowEnabled(frameWindow)) << "enabled as soon as cancelled";
        EXPECT_EQ(printProgressDlg, nullptr);
        // The dialog is already gone here, so the end of a job has to cope with a cleared handle
        // and still leave the result in the layout.
        print_jobend(layout);
        EXPECT_EQ(layout.cancelled, 1);
        expectJobOver();
        EXPECT_EQ(script.transcript().size(), before);
    }
}

TEST_F(PrintJob, EscapeOrAClickElsewhereAsksAndOnlyYesCancels)
{
    struct Case {
        bool key;
        int answer;
    } cases[] = {{true, IDNO}, {true, IDYES}, {false, IDNO}, {false, IDYES}};
    // Each kind of input is tried with both answers, and every round starts and ends a whole job.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.answer));
        ASSERT_TRUE(print_jobstart(layout));
        tubrix_test::ModalScript script;
        script.answer("MessageBox", c.answer, "Abort Print Job");
        const std::size_t before = script.transcript().size();
        if (c.key) {
            SetFocus(other);
            // A posted message reaches this window although its frame is disabled, since disabling
            // blocks only real mouse and keyboard input. It waits in the queue until
            // print_abortproc fetches it.
            PostMessageA(other, WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            PostMessageA(other, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
        }
        const BOOL goOn = print_abortproc(layout.hdc, 0);
        // One input must bring exactly one question.
        ASSERT_EQ(script.transcript().size(), before + 1);
        EXPECT_EQ(script.transcript().back().text, "Are you sure you want to cancel the print job?");
        EXPECT_EQ(script.transcript().back().owner, nullptr);
        EXPECT_EQ(script.transcript().back().flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        // Nonzero tells the system to go on printing, so No gives 1 and Yes gives 0.
        EXPECT_EQ(goOn, c.answer == IDNO);
        EXPECT_EQ(printCancelled, c.answer == IDYES ? 1 : 0);
        // After No the dialog stays up and the frame stays disabled until print_jobend; after Yes
        // both are undone before print_abortproc returns.
        EXPECT_EQ(printProgressDlg == nullptr, c.answer == IDYES);
        EXPECT_EQ(IsWindowEnabled(frameWindow) != FALSE, c.answer == IDYES);
        print_jobend(layout);
        expectJobOver();
    }
}

TEST_F(PrintJob, AQuitDuringTheJobIsPostedAgainForTheMainLoop)
{
    ASSERT_TRUE(print_jobstart(layout));
    PostQuitMessage(0);
    // A quit is not a cancel: printing goes on, and the message shows up only when the queue is
    // pumped after the job's end.
    EXPECT_TRUE(print_abortproc(layout.hdc, 0));
    EXPECT_FALSE(tubrix_test::quitSeen());
    print_jobend(layout);
    tubrix_test::pump();
    EXPECT_TRUE(tubrix_test::quitSeen());
    EXPECT_EQ(tubrix_test::quitCode(), 0);
}

TEST(PrintDocInfo, HoldsItsSizeAndTheNameOnly)
{
    DOCINFOA info;
    // Two members are filled beforehand so that the checks below prove they get cleared.
    info.lpszOutput = "stale";
    info.fwType = 7;
    print_initdocinfo(&info, "Tubrix");
    // Five members of four bytes each, which holds where pointers are 32 bits wide.
    EXPECT_EQ(info.cbSize, 20);
    EXPECT_STREQ(info.lpszDocName, "Tubrix");
    EXPECT_EQ(info.lpszOutput, nullptr);
    EXPECT_EQ(info.lpszDatatype, nullptr);
    EXPECT_EQ(info.fwType, 0u);
}

}  // namespace
