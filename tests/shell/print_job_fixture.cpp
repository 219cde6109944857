/*
 * Puts a wrapper in place of a module's Proc, so that a test can follow a print job while it runs.
 * miterOf installs the wrapper in the moduleTable entry; from then on watchProc calls the real
 * procedure and passes label layouts to onLabels and print-flags questions to onFlags, which
 * record them and run the test's hooks. The saved procedure and the watching test are file-wide,
 * so one module can be watched at a time, and TearDown has to put the real Proc back.
 */
#include "print_job_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/printer_records.h"
#include "support/current_printer.h"

#include <cstdio>

namespace {

PrintJobTest* watching = nullptr;
ModuleProcFn watchedProc = nullptr;

INT_PTR watchProc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The real procedure runs first, because onLabels copies the lines it has put into the layout.
    const INT_PTR result = watchedProc(joint, dialog, message, wParam, lParam);
    PrintJobTest* t = watching;
    if (!t)
        return result;
    if (message == WM_USER_GET_PRINTLABELS)
        t->onLabels(reinterpret_cast<PrintLayout*>(lParam));
    // An open progress dialog is the sign that a job is running; questions asked at other times
    // are not recorded.
    if (message == WM_USER_GET_PRINTFLAGS && printProgressDlg)
        t->onFlags(dialog);
    return result;
}

}  // namespace

void PrintJobTest::SetUp()
{
    FrameCommandsTest::SetUp();
}

void PrintJobTest::TearDown()
{
    // The table entry outlives the test, so the wrapper must be out of it before the next one.
    // Without a miter, watched is null and nothing was replaced.
    if (watched)
        watched->Proc = watchedProc;
    watching = nullptr;
    watched = nullptr;
    printerScope.reset();
    FrameCommandsTest::TearDown();
}

void PrintJobTest::usePrinters(std::vector<tubrix_platform::PrinterModel> printers)
{
    printerScope = std::make_unique<tubrix_platform::testing::PrinterScope>(std::move(printers));
    tubrix_test::retakeDefaultPrinter();
}

JointWindow* PrintJobTest::miterOf(const char* od)
{
    JointWindow* joint = newMiter();
    if (!joint)
        return nullptr;
    joint->paramS("MainOD", od, 0);
    pumpOut();
    watched = moduleTable[joint->moduleIndex];
    if (watched->Proc != watchProc) {  // a second joint of the module is watched already
        // Saving the wrapper as the real procedure would make it call itself without end.
        watchedProc = watched->Proc;
        watched->Proc = watchProc;
    }
    watching = this;
    return joint;
}

bool PrintJobTest::printFromMenu(int component)
{
    return choose(1, 3100 + static_cast<UINT>(component));
}

std::vector<std::string> PrintJobTest::textsOf(const tubrix_platform::CapturedPage& page)
{
    std::vector<std::string> texts;
    for (const auto& r : page.records)
        if (r.op == tubrix_platform::DrawOp::Text)
            texts.push_back(r.text);
    return texts;
}

bool PrintJobTest::hasText(const tubrix_platform::CapturedPage& page, const std::string& text)
{
    for (const std::string& t : textsOf(page))
        if (t == text)
            return true;
    return false;
}

int PrintJobTest::pageNumberOf(const tubrix_platform::CapturedPage& page)
{
    for (const std::string& t : textsOf(page)) {
        int n = 0, m = 0;
        // Both numbers must be read: "page 2 of 6" gives 2, while "page 2" alone is passed over.
        if (std::sscanf(t.c_str(), "page %d of %d", &n, &m) == 2)
            return n;
    }
    return 0;
}

void PrintJobTest::onLabels(PrintLayout* layout)
{
    labels = layout->labels;
}

void PrintJobTest::onFlags(HWND dialog)
{
    if (duringJob)
        duringJob();
    // The template drawing asks without a dialog, the page drawing with one.
    if (!dialog) {
        ++templatePasses;
        return;
    }
    Sheet sheet;
    char text[64] = "";
    GetDlgItemTextA(printProgressDlg, IDC_PRINT_PROGRESS, text, sizeof text);
    // The job's own question before its first sheet finds the dialog's first text.
    if (std::string(text) == "please wait")
        return;
    sheet.progress = text;
    sheet.frameEnabled = IsWindowEnabled(frameWindow) != FALSE;
    sheets.push_back(sheet);
    // Runs after the sheet is stored, so the hook can read its record; the third sheet gets index
    // 2.
    if (duringSheet)
        duringSheet(static_cast<int>(sheets.size()) - 1);
}
