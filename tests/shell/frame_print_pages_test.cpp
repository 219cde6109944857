// Print > component in the running program, printed to a virtual printer:
// the pages chosen in the page-selection dialog and the copies, sheet by
// sheet, with the progress dialog's counter, the footer and the labels; the
// refusals before the dialog, a cancelled dialog, and the job cancelled
// from its progress dialog or by the question. Every way out leaves
// "DOINGPRINTNOW" at "0", no layout and the frame enabled.
#include "print_job_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/frame_print_commands.h"
#include "shell/frame_window.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/page_selection.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/printer_records.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using tubrix_platform::testing::letterPrinter;

// Runs the print command against one virtual Letter printer and reads the outcome from three
// places: the captured documents, the per-sheet notes the base fixture keeps in sheets, and the
// painted window records. A test scripts the page dialog, may set duringSheet to act in the middle
// of a job, chooses the command, then calls expectEnded to prove that the shared print state was
// put back. record() has to come before the command whenever expectEnded is given a joint, because
// the repaint check reads what was recorded since.
class PrintPages : public PrintJobTest {
protected:
    void SetUp() override
    {
        PrintJobTest::SetUp();
        usePrinters({letterPrinter("Virtual Letter")});
    }
    void TearDown() override
    {
        // Recording is switched on by single tests and is a global setting, so it goes off here
        // before the base fixture takes down its own state, and the next test starts without it.
        tubrix_platform::setWindowRecording(false);
        PrintJobTest::TearDown();
    }
    static std::string printing() { return settings_text("DOINGPRINTNOW"); }

    // dropped: the display lines are still to be recomputed (no paint since).
    void expectEnded(JointWindow* joint, bool dropped = true)
    {
        // The first four checks are about global state and hold for any ending. The joint's own
        // checks are skipped for a null joint, which is how a test that never called record() uses
        // this.
        EXPECT_EQ(printing(), "0");
        EXPECT_EQ(currentPrintLayout, nullptr);
        EXPECT_EQ(printProgressDlg, nullptr);
        EXPECT_TRUE(IsWindowEnabled(frameWindow));
        if (joint) {
            // With dropped true, a result of 0 from isvalid means the display lines were thrown
            // away and nothing has rebuilt them. A test that pumps messages with the template tab
            // in front passes false, since that paint may have made them valid again.
            if (dropped) {
                EXPECT_EQ(joint->isvalid(PS_DISP, CV_PRINTPATHS, 0), 0);
            }
            EXPECT_NE(tubrix_platform::windowRecords(joint->hwndGraphics), nullptr) << "preview repainted";
        }
    }
    void record()
    {
        // Clearing after switching on leaves out paints from opening the joint, so a record found
        // later comes from the command under test.
        tubrix_platform::setWindowRecording(true);
        tubrix_platform::clearWindowRecords();
    }

    // The centre of tile k in the picture, from the corners the picture recorded.
    static POINT tileCentre(int k)
    {
        // Each tile owns two consecutive entries, its opposite corners: tile 4 uses points 8 and
        // 9. The points exist only once the picture has painted and while a layout is current, so
        // callers run inside the page dialog and call UpdateWindow first.
        const std::vector<POINT>& p = currentPrintLayout->pagePoints;
        return POINT{(p[2 * k].x + p[2 * k + 1].x) / 2, (p[2 * k].y + p[2 * k + 1].y) / 2};
    }
    static std::string countText(HWND dialog)
    {
        char text[32] = "";
        GetDlgItemTextA(dialog, IDC_SELECT_COUNT, text, sizeof text);
        return text;
    }
    static void clickTile(HWND dialog, int k)
    {
        // Tiles count from 0 while printed page numbers count from 1, so clicking tile 1 toggles
        // page 2. The centre is passed as a position within the picture control, not within the
        // dialog.
        const POINT c = tileCentre(k);
        tubrix_test::click(GetDlgItem(dialog, IDC_SELECT_PICTURE), c.x, c.y);
    }
    static void clickButton(HWND dialog, int id) { tubrix_test::clickCenter(GetDlgItem(dialog, id)); }
};

TEST_F(PrintPages, ChosenPagesAndCopiesPrintSheetBySheetWithCounterFooterAndLabels)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    // What the dialog shows is copied into these locals while it is open and compared after it has
    // closed, when its controls can no longer be read.
    std::string opened, afterClicks;
    bool printEnabled = false;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
            UpdateWindow(dialog);
            opened = countText(dialog);
            // All six tiles start selected, so these two clicks take out pages 2 and 5 and the
            // count falls from 6 to 4.
            clickTile(dialog, 1);
            clickTile(dialog, 4);
            UpdateWindow(dialog);
            afterClicks = countText(dialog);
            printEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_SELECT_PRINT)) != FALSE;
            SetDlgItemTextA(dialog, IDC_PRINT_COPIES, "2");
            clickButton(dialog, IDC_SELECT_PRINT);
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_EQ(opened, "6 of 6");
    EXPECT_EQ(afterClicks, "4 of 6");
    EXPECT_TRUE(printEnabled);

    ASSERT_EQ(printerScope->documentCount(), 1u);
    const auto& doc = printerScope->document(0);
    EXPECT_EQ(doc.name, "Tubrix");
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.aborted);
    std::vector<int> numbers;
    for (const auto& page : doc.pages)
        numbers.push_back(pageNumberOf(page));
    // Copies come out as whole sets: the four chosen pages in order, then the same four again, and
    // not each page twice in a row.
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 6, 1, 3, 4, 6}));

    std::vector<std::string> progress;
    for (const Sheet& s : sheets) {
        progress.push_back(s.progress);
        EXPECT_FALSE(s.frameEnabled) << "the frame is disabled while the job runs";
    }
    // The counter names the page and the total of the template, not the sheet within the job: the
    // second sheet reads \"3 of 6\" and the second copy begins again at \"1 of 6\".
    EXPECT_EQ(progress, (std::vector<std::string>{"1 of 6", "3 of 6", "4 of 6", "6 of 6", "1 of 6", "3 of 6",
                                                   "4 of 6", "6 of 6"}));
    EXPECT_EQ(templatePasses, 1) << "the template is drawn once, however many sheets";

    ASSERT_FALSE(labels.empty());
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        const auto& page = doc.pages[i];
        EXPECT_TRUE(hasText(page, joint->getS("JointName"))) << "footer on sheet " << i;
        // The two sides are compared for every sheet, so this demands the labels on both copies of
        // page 1 and equally demands that they are absent from the other pages.
        for (const std::string& label : labels)
            EXPECT_EQ(hasText(page, label), pageNumberOf(page) == 1) << label << " on sheet " << i;
    }
    expectEnded(joint);
}

// The alignment marks' crosses on a sheet: the horizontal arm of each,
// centred on a tile corner of page space.
int marksOn(const tubrix_platform::CapturedPage& page)
{
    // The arm length is a tenth of an inch rounded up to whole pixels; at 96 dots per inch 9.6
    // becomes 10. The match below is exact, so this has to round the same way as the drawing code.
    const int a = static_cast<int>(std::ceil(0.1 * pageMetrics.dpiX));
    const int W = pageMetrics.tileWidthPx, H = pageMetrics.tileHeightPx;
    const POINT corners[] = {{0, 0}, {0, H}, {W, 0}, {W, H}};
    int marks = 0;
    for (const auto& line : page.records) {
        if (line.op != tubrix_platform::DrawOp::LineTo || line.logical.size() != 2)
            continue;
        // Only a line running from a pixels left of a corner to a pixels right of it counts. The
        // vertical arm is ignored, so one cross adds one to the result, and a tile can reach four
        // at most if no cross is drawn twice.
        for (const POINT& c : corners)
            if (line.logical[0].x == c.x - a && line.logical[0].y == c.y && line.logical[1].x == c.x + a &&
                line.logical[1].y == c.y)
                ++marks;
    }
    return marks;
}

// The module procedure is a plain function pointer and cannot carry captured state, so the
// procedure it wraps and the flags to add are kept at namespace scope. Both must be set before
// allPagesProc is installed.
ModuleProcFn innerProc = nullptr;
int extraPrintFlags = 0;

INT_PTR allPagesProc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The module answers first and the extra bits are added to its answer afterwards; in the other
    // order the module could overwrite them. With extraPrintFlags at 0 the wrapper changes
    // nothing, which makes the first round the plain case.
    const INT_PTR result = innerProc(joint, dialog, message, wParam, lParam);
    if (message == WM_USER_GET_PRINTFLAGS)
        *reinterpret_cast<int*>(lParam) |= extraPrintFlags;
    return result;
}

TEST_F(PrintPages, MarksAtSharedCornersAndAModuleAskingForAllPagesGetsEveryPageWithoutMarks)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    for (const int flags : {0, PL_ALLPAGES}) {
        SCOPED_TRACE(flags);
        // Each round looks at document 0 and expects exactly one document, so the previous round's
        // capture has to go first.
        tubrix_platform::capturedDocuments().clear();
        record();
        // The real procedure is saved before the wrapper takes its place and is put back after the
        // command. Without that restore the second round would save the wrapper as innerProc, and
        // it would call itself without end.
        innerProc = watched->Proc;
        extraPrintFlags = flags;
        watched->Proc = allPagesProc;
        {
            tubrix_test::ModalScript script;
            script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
                UpdateWindow(dialog);
                // Such a module's picture shows no tiles to click: page 2 is
                // left out of the selection directly.
                if (flags == 0)
                    clickTile(dialog, 1);
                else
                    pageSelection.at(1) = 0;
                clickButton(dialog, IDC_SELECT_PRINT);
            });
            ASSERT_TRUE(printFromMenu(0));
        }
        watched->Proc = innerProc;
        ASSERT_EQ(printerScope->documentCount(), 1u);
        const auto& doc = printerScope->document(0);
        std::vector<int> numbers;
        for (const auto& page : doc.pages)
            numbers.push_back(pageNumberOf(page));
        if (flags == 0) {
            // Tile 1 was clicked away, so page 2 is missing. Marks go by a tile's place in the row
            // and not by which neighbours print: page 3 still carries four although page 2 beside
            // it was left out.
            EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 5, 6}));
            // Six columns in one row: the end tiles share two corners, the others four.
            const std::vector<int> expected = {2, 4, 4, 4, 2};
            for (std::size_t i = 0; i < doc.pages.size(); ++i)
                EXPECT_EQ(marksOn(doc.pages[i]), expected[i]) << "sheet " << i;
        } else {
            // Page 2 was cleared in pageSelection and is printed all the same: the module's flag
            // overrides the selection, and it also suppresses the marks.
            EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
            for (const auto& page : doc.pages)
                EXPECT_EQ(marksOn(page), 0);
        }
        expectEnded(joint);
    }
}

TEST_F(PrintPages, TooManyPagesStopsBeforeThePageDialogAndTheReasonStaysListed)
{
    JointWindow* joint = miterOf("1000");
    ASSERT_NE(joint, nullptr);
    // The template tab in front, so the preview shows the reason afterwards too.
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 1, 0);
    tubrix_test::pump();
    ASSERT_EQ(joint->currentView(), 0);
    record();
    std::vector<tubrix_platform::ModalEvent> shown;
    bool listedWhileShown = false;
    // A hook of its own is used here because the message list must be read at the moment the box
    // is up. It accepts every kind of modal event and notes it, so a page dialog opened by mistake
    // would show up as a second entry. It holds references to locals and is replaced right after
    // the command.
    tubrix_platform::setModalHook([&](const tubrix_platform::ModalEvent& event, tubrix_platform::ModalAnswer& answer) {
        shown.push_back(event);
        listedWhileShown = joint->messages.find(0, -1, 1) != 0;
        answer.result = IDOK;
        return true;
    });
    // The preview lists the reason already, which greys the menu item; the
    // command itself is still reached.
    frame_command(frameWindow, 3100);
    tubrix_test::installFailingModalHook();
    ASSERT_EQ(shown.size(), 1u) << "no page dialog";
    EXPECT_EQ(shown[0].kind, "MessageBox");
    EXPECT_EQ(shown[0].caption, "Too Many Pages");
    EXPECT_EQ(shown[0].text, PRINT_TOO_MANY_PAGES);
    EXPECT_EQ(shown[0].owner, joint->hwndChild);
    EXPECT_NE(shown[0].flags & MB_ICONINFORMATION, 0u);
    EXPECT_TRUE(listedWhileShown);
    tubrix_test::pump();
    EXPECT_NE(joint->messages.find(0, -1, 1), 0) << "the preview lists the reason again";
    EXPECT_EQ(printerScope->documentCount(), 0u);
    expectEnded(joint, false);
}

TEST_F(PrintPages, CancelledPageDialogPrintsNothing)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    std::string printingWhileAsked;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
            printingWhileAsked = printing();
            clickButton(dialog, IDC_SELECT_CANCEL);
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_EQ(printingWhileAsked, "1");
    EXPECT_EQ(printerScope->documentCount(), 0u);
    // Cancelling also resets the anchor of the page selection to -1, so the next dialog does not
    // start from a tile chosen in this one.
    EXPECT_EQ(pageSelectAnchor, -1);
    expectEnded(joint);
}

// A change just made, its recompute still to fall due when Print is chosen
// (a joint just opened, a value just typed): falling due while the page
// dialog is up, it leaves the command's lines alone and the chosen pages
// print, never "0 of 0" or "Nothing to print"; it runs once the command
// has ended.
TEST_F(PrintPages, ARecomputeFallingDueWhileThePageDialogIsUpWaitsForTheCommandsEnd)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    // This leaves a refresh pending. The test clock is moved on by 1000 only inside the dialog
    // callback, so the refresh falls due exactly while the command is waiting for its answer.
    SendMessageA(joint->hwndDialog, WM_USER_REFRESH, 0, 0);
    std::string shown;
    bool keptWhileAsked = false;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
            tubrix_test::advance(1000);
            tubrix_test::pump();
            UpdateWindow(dialog);
            shown = countText(dialog);
            // Read before Print is clicked: a nonzero result shows that the template lines the
            // command prepared are still there after the refresh came due.
            keptWhileAsked = joint->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 0) != 0;
            clickButton(dialog, IDC_SELECT_PRINT);
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_EQ(shown, "6 of 6");
    EXPECT_TRUE(keptWhileAsked);
    ASSERT_EQ(printerScope->documentCount(), 1u);
    EXPECT_TRUE(printerScope->document(0).ended);
    EXPECT_EQ(printerScope->document(0).pages.size(), 6u);
    expectEnded(joint);
    // The recompute comes once the command is over.
    joint->pathsFor(0, PS_PRINT);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 0), 0);
}

TEST_F(PrintPages, SelectNoneDisablesPrintAndOneTileEnablesItAgain)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    std::string none, one;
    // Each flag starts at the opposite of what is expected, so the test fails if the dialog
    // callback never runs.
    bool enabledNone = true, enabledOne = false;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
            UpdateWindow(dialog);
            clickButton(dialog, IDC_SELECT_NONE);
            UpdateWindow(dialog);
            none = countText(dialog);
            enabledNone = IsWindowEnabled(GetDlgItem(dialog, IDC_SELECT_PRINT)) != FALSE;
            clickTile(dialog, 2);
            UpdateWindow(dialog);
            one = countText(dialog);
            enabledOne = IsWindowEnabled(GetDlgItem(dialog, IDC_SELECT_PRINT)) != FALSE;
            clickButton(dialog, IDC_SELECT_CANCEL);
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_EQ(none, "0 of 6");
    EXPECT_FALSE(enabledNone);
    EXPECT_EQ(one, "1 of 6");
    EXPECT_TRUE(enabledOne);
    expectEnded(joint);
}

// Prints all six pages with the dialog's defaults.
void printAll(HWND dialog)
{
    UpdateWindow(dialog);
    tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
}

TEST_F(PrintPages, CancelInTheProgressDialogStopsTheJobAndLeavesNoDocument)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    // Sheets count from 0, so the click comes during the second one. The job notices it before a
    // third begins, which is why two sheets are expected below.
    duringSheet = [](int sheet) {
        if (sheet == 1)
            tubrix_test::clickCenter(GetDlgItem(printProgressDlg, IDC_PRINT_CANCEL));
    };
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", printAll);
        ASSERT_TRUE(printFromMenu(0));
        for (const auto& box : script.transcript())
            EXPECT_NE(box.caption, "Abort Print Job") << "the Cancel button asks nothing";
    }
    EXPECT_EQ(sheets.size(), 2u) << "no sheet after the cancel";
    EXPECT_EQ(printCancelled, 1);
    ASSERT_EQ(printerScope->documentCount(), 1u);
    EXPECT_TRUE(printerScope->document(0).aborted);
    EXPECT_FALSE(printerScope->document(0).ended);
    expectEnded(joint);

    // The next job starts afresh and prints every page.
    duringSheet = nullptr;
    sheets.clear();
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", printAll);
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_EQ(printCancelled, 0);
    ASSERT_EQ(printerScope->documentCount(), 2u);
    EXPECT_TRUE(printerScope->document(1).ended);
    EXPECT_EQ(printerScope->document(1).pages.size(), 6u);
    expectEnded(joint);
}

TEST_F(PrintPages, EscapeElsewhereAsksAndYesCancelsNoGoesOn)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        sheets.clear();
        tubrix_platform::capturedDocuments().clear();
        // Escape reaches the joint's window, not the progress dialog.
        duringSheet = [&](int sheet) {
            if (sheet != 0)
                return;
            SetFocus(joint->hwndChild);
            tubrix_test::keyDown(VK_ESCAPE);
        };
        {
            tubrix_test::ModalScript script;
            script.onDialog("IDD_DLG_PRINTSELECT", printAll);
            script.answer("MessageBox", answer, "Abort Print Job");
            ASSERT_TRUE(printFromMenu(0));
            bool asked = false;
            for (const auto& box : script.transcript())
                if (box.caption == "Abort Print Job") {
                    asked = true;
                    EXPECT_EQ(box.text, "Are you sure you want to cancel the print job?");
                    EXPECT_EQ(box.owner, nullptr);
                    EXPECT_EQ(box.flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
                }
            EXPECT_TRUE(asked);
        }
        // The key is released once the job is over, so that it is not still held down in the next
        // round.
        tubrix_test::keyUp(VK_ESCAPE);
        ASSERT_EQ(printerScope->documentCount(), 1u);
        const auto& doc = printerScope->document(0);
        EXPECT_EQ(doc.aborted, answer == IDYES);
        EXPECT_EQ(doc.ended, answer == IDNO);
        EXPECT_EQ(doc.pages.size(), answer == IDNO ? 6u : 1u);
        expectEnded(joint);
    }
}

TEST_F(PrintPages, EscapeInTheProgressDialogCancelsWithoutTheQuestion)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    duringSheet = [](int sheet) {
        if (sheet != 0)
            return;
        // Focus decides which window the key belongs to. With it on a control of the progress
        // dialog, Escape acts like the Cancel button and the question is not asked.
        SetFocus(GetDlgItem(printProgressDlg, IDC_PRINT_CANCEL));
        tubrix_test::keyDown(VK_ESCAPE);
    };
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", printAll);
        ASSERT_TRUE(printFromMenu(0));
        for (const auto& box : script.transcript())
            EXPECT_NE(box.caption, "Abort Print Job");
    }
    tubrix_test::keyUp(VK_ESCAPE);
    ASSERT_EQ(printerScope->documentCount(), 1u);
    EXPECT_TRUE(printerScope->document(0).aborted);
    expectEnded(joint);
}

TEST_F(PrintPages, WhileAJobRunsNoAcceleratorMenuOrToolbarCommandStarts)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    // Command 2023 would change the units to millimetres, so the joint must start in inches for an
    // unchanged value to prove anything.
    ASSERT_STREQ(joint->getS("Units"), "in");
    bool menuChosen = true;
    // Three routes are tried on separate sheets: the Ctrl+M keys on the first, the menu on the
    // third and the toolbar on the fourth. All six sheets must still print, so the attempts may
    // not disturb the job either.
    duringSheet = [&](int sheet) {
        if (sheet == 0) {
            // Queued: the abort procedure takes them, translating no accelerator.
            SetFocus(joint->hwndChild);
            tubrix_test::keyDown(VK_CONTROL);
            tubrix_test::keyDown('M');
            tubrix_test::keyUp('M');
            tubrix_test::keyUp(VK_CONTROL);
        } else if (sheet == 2) {
            menuChosen = choose(2, 2023);
        } else if (sheet == 3) {
            tubrix_test::clickToolbarButton(toolBar, 2023);
        }
    };
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", printAll);
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_FALSE(menuChosen);
    EXPECT_EQ(sheets.size(), 6u);
    ASSERT_EQ(printerScope->documentCount(), 1u);
    EXPECT_TRUE(printerScope->document(0).ended);
    // Anything still queued is delivered before the units are read; a command that was merely
    // delayed by the job would show itself here.
    pumpOut();
    EXPECT_STREQ(joint->getS("Units"), "in") << "no command ran while the job did";
    expectEnded(joint);
}

TEST_F(PrintPages, PictureHatchesExactlyTheTilesLeftOut)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    std::vector<RECT> hatched, tiles;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
            UpdateWindow(dialog);
            clickTile(dialog, 1);
            clickTile(dialog, 4);
            HWND picture = GetDlgItem(dialog, IDC_SELECT_PICTURE);
            // The records of the earlier clicks are dropped and the whole dialog is painted
            // afresh, so the rectangles found belong to one complete picture with both tiles left
            // out.
            tubrix_platform::clearWindowRecords();
            InvalidateRect(dialog, nullptr, FALSE);
            UpdateWindow(dialog);
            if (const auto* records = tubrix_platform::windowRecords(picture))
                for (const auto& r : *records)
                    if (r.op == tubrix_platform::DrawOp::Rectangle && r.brush.style == BS_HATCHED) {
                        EXPECT_EQ(r.brush.hatch, HS_DIAGCROSS);
                        EXPECT_EQ(r.brush.color, RGB(100, 100, 100));
                        EXPECT_EQ(r.pen.style, PS_NULL);
                        hatched.push_back(RECT{r.device[0].x, r.device[0].y, r.device[1].x, r.device[1].y});
                    }
            // The corners are copied while the dialog is open because the layout is gone once the
            // command returns. Tiles 1 and 4 are taken in ascending order to match the order of
            // painting, as the two lists are compared entry by entry.
            const std::vector<POINT>& p = currentPrintLayout->pagePoints;
            for (const int k : {1, 4})
                tiles.push_back(RECT{p[2 * k].x, p[2 * k].y, p[2 * k + 1].x, p[2 * k + 1].y});
            clickButton(dialog, IDC_SELECT_CANCEL);
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    ASSERT_EQ(hatched.size(), 2u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(hatched[i].left, tiles[i].left);
        EXPECT_EQ(hatched[i].top, tiles[i].top);
        EXPECT_EQ(hatched[i].right, tiles[i].right);
        EXPECT_EQ(hatched[i].bottom, tiles[i].bottom);
    }
    expectEnded(joint);
}

TEST_F(PrintPages, CopiesNeverFallBelowOne)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    std::vector<std::string> seen;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [&](HWND dialog) {
            HWND updown = GetDlgItem(dialog, IDC_SELECT_UPDOWN);
            auto copies = [&] {
                char text[16] = "";
                GetDlgItemTextA(dialog, IDC_PRINT_COPIES, text, sizeof text);
                seen.push_back(text);
            };
            copies();
            tubrix_test::clickUpDown(updown, false);
            copies();
            tubrix_test::clickUpDown(updown, true);
            tubrix_test::clickUpDown(updown, true);
            copies();
            // Setting the text from code does not move the focus, so the notification is sent by
            // hand to make the dialog correct the field. Zero, a negative number and plain letters
            // all come back as 1.
            for (const char* typed : {"0", "-5", "abc"}) {
                SetDlgItemTextA(dialog, IDC_PRINT_COPIES, typed);
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRINT_COPIES, EN_KILLFOCUS),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_PRINT_COPIES)));
                copies();
            }
            // No focus notification follows this one, so the value has to be corrected as the
            // dialog closes. That happens on Cancel too: nCopies is 1 and not -3.
            SetDlgItemTextA(dialog, IDC_PRINT_COPIES, "-3");
            clickButton(dialog, IDC_SELECT_CANCEL);
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "1", "3", "1", "1", "1"}));
    EXPECT_EQ(printDlg.nCopies, 1) << "read when the dialog closes";
    expectEnded(joint);
}

TEST_F(PrintPages, NothingToPrintRefusesBeforeThePageDialog)
{
    // The test module's joint has no lines; its component 2 has no template.
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    module.noTemplate = {2};
    struct Case {
        int component;
        const char* text;
        const char* caption;
        HWND owner;
    } cases[] = {{2, "Nothing to Print", "Nothing to Print", joint->hwndChild},
                 {0, "Nothing to print.\nPrint aborted.", "Nothing to print", joint->hwndDialog}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, c.caption);
        frame_command(frameWindow, 3100 + c.component);
        tubrix_test::pump();
        ASSERT_FALSE(script.transcript().empty());
        EXPECT_EQ(script.transcript().back().text, c.text);
        EXPECT_EQ(script.transcript().back().owner, c.owner);
        EXPECT_NE(script.transcript().back().flags & MB_ICONINFORMATION, 0u);
        EXPECT_EQ(printerScope->documentCount(), 0u);
        expectEnded(nullptr);
    }
}

ModuleProcFn startedProc = nullptr;

// The printer takes a document before the job's own: the job cannot start.
INT_PTR busyPrinterProc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR result = startedProc(joint, dialog, message, wParam, lParam);
    auto* layout = reinterpret_cast<PrintLayout*>(lParam);
    // The layout is touched only for the labels message, as lParam means something else in others.
    // The labels are fetched before the job starts its document, so a document opened here on the
    // same device context makes the job's own start fail.
    if (message == WM_USER_GET_PRINTLABELS && layout->hdc) {
        DOCINFOA other{};
        other.cbSize = sizeof other;
        other.lpszDocName = "other";
        StartDocA(layout->hdc, &other);
    }
    return result;
}

TEST_F(PrintPages, APrintJobThatCannotStartSaysSoAndPrintsNothing)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    startedProc = watched->Proc;
    watched->Proc = busyPrinterProc;
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", printAll);
        script.answer("MessageBox", IDOK, "Error");
        ASSERT_TRUE(printFromMenu(0));
        EXPECT_EQ(script.transcript().back().text, "Error starting print job");
        EXPECT_EQ(script.transcript().back().flags & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    }
    watched->Proc = startedProc;
    // The failure comes before the first sheet. The only captured document is the one the wrapper
    // opened, and it has no pages.
    EXPECT_TRUE(sheets.empty());
    ASSERT_EQ(printerScope->documentCount(), 1u) << "the other document only";
    EXPECT_EQ(printerScope->document(0).name, "other");
    EXPECT_TRUE(printerScope->document(0).pages.empty());
    expectEnded(joint);
}

TEST_F(PrintPages, APageThePrinterRefusesStopsTheJobAndSaysPrintAborted)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    record();
    // The printer ends the document under the job: its next page call fails.
    duringSheet = [](int sheet) {
        // The document is ended during the second sheet, so the job learns of it from a failing
        // page call and not from the user. That is why printCancelled stays 0 below, although the
        // job stops early just as it does after a cancel.
        if (sheet == 1)
            EndDoc(currentPrintLayout->hdc);
    };
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", printAll);
        script.answer("MessageBox", IDOK, "Too Many Pages");
        ASSERT_TRUE(printFromMenu(0));
        EXPECT_EQ(script.transcript().back().text, PRINT_ABORTED);
        EXPECT_EQ(script.transcript().back().owner, joint->hwndChild);
    }
    EXPECT_EQ(sheets.size(), 2u) << "no page after the refused one";
    EXPECT_EQ(printCancelled, 0);
    expectEnded(joint);
}

}  // namespace
