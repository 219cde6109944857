// The print job's progress dialog, abort procedure and start and end.
#include "print/print_job.h"

#include "app/common/frame_windows.h"
#include "app/common/product_identity.h"
#include "app/host/module_messages.h"
#include "print/print_layout.h"
#include "print/printer_records.h"

#include <cstring>
#include <string>

// Cleared by print_jobstart, set on cancelling, polled by print_abortproc and copied to the layout
// by print_jobend.
int printCancelled = 0;
HWND printProgressDlg = nullptr;

namespace {

// Sees only messages the progress dialog did not take, so its own Cancel button works without the
// question.
bool asksToCancel(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN: return msg.wParam == VK_ESCAPE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return true;
    default: return false;
    }
}

}  // namespace

// With the dialog up, its WM_COMMAND handler does the work; SendMessageA returns after that, with
// the flag set and the dialog gone. Without a dialog the same state is set here.
void print_canceljob()
{
    if (printProgressDlg) {
        SendMessageA(printProgressDlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    printCancelled = 1;
    EnableWindow(frameWindow, TRUE);
}

BOOL print_abortproc(HDC, int)
{
    MSG msg;
    // PeekMessageA does not wait, so an empty queue returns control to the printing. The flag is
    // tested on each turn because a dispatched message may cancel the job.
    while (!printCancelled && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (printProgressDlg && IsDialogMessageA(printProgressDlg, &msg))
            continue;
        TranslateMessage(&msg);
        if (msg.message == WM_QUIT) {
            // The main loop still ends once the job is over.
            PostQuitMessage(0);
            // Leaving is necessary: the quit message just posted would be fetched again at once,
            // without end.
            break;
        }
        if (asksToCancel(msg)) {
            if (MessageBoxA(nullptr, "Are you sure you want to cancel the print job?", "Abort Print Job", MB_YESNO) ==
                IDYES)
                print_canceljob();
            // The key or click is used up, also after a No, and does not reach the program's
            // windows.
            continue;
        }
        DispatchMessageA(&msg);
    }
    return printCancelled ? FALSE : TRUE;
}

INT_PTR print_progressdlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextA(dialog, productName);
        // Closing by the system menu is greyed, which leaves the commands below as the way to
        // cancel.
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
        return 1;
    case WM_USER_PRINTPROGRESS: {
        std::string text = std::to_string(static_cast<long long>(wParam));
        text += " of ";
        text += std::to_string(static_cast<long long>(lParam));
        SetDlgItemTextA(dialog, IDC_PRINT_PROGRESS, text.c_str());
        return 1;
    }
    // Any command cancels, whatever its id.
    case WM_COMMAND: {
        // The Cancel button, or Escape and Enter through the dialog manager.
        printCancelled = 1;
        HWND owner = GetParent(dialog);
        // The owner is enabled before the dialog goes; a disabled owner could not be activated,
        // and another program's window might come to the front.
        EnableWindow(owner ? owner : frameWindow, TRUE);
        // Cleared before the window is destroyed, so that print_jobend does not destroy it a
        // second time.
        if (printProgressDlg == dialog)
            printProgressDlg = nullptr;
        DestroyWindow(dialog);
        return 1;
    }
    default:
        return 0;
    }
}

void print_initdocinfo(DOCINFOA* record, const char* name)
{
    // The zeroed lpszOutput sends the output to the device of the context. The name is stored as a
    // pointer and must stay valid while the record is used.
    std::memset(record, 0, sizeof *record);
    record->cbSize = 20;
    record->lpszDocName = name;
}

bool print_jobstart(PrintLayout& layout)
{
    EnableWindow(frameWindow, FALSE);
    // Reset before the abort procedure is installed; a 1 left from the last job would make it stop
    // this one at once.
    printCancelled = 0;
    layout.cancelled = 0;
    printProgressDlg = CreateDialogParamA(programInstance, "IDD_DLG_PRINT", frameWindow, print_progressdlgproc, 0);
    layout.progressDialog = printProgressDlg;
    if (SetAbortProc(layout.hdc, print_abortproc) == SP_ERROR) {
        MessageBoxA(nullptr, "Error setting up AbortProc", "Error", MB_OK);
        print_jobend(layout);
        return false;
    }
    return true;
}

void print_jobend(PrintLayout& layout)
{
    // A cancelled job has enabled the frame and closed the dialog already;
    // enabling once more is harmless and covers every other way out.
    EnableWindow(frameWindow, TRUE);
    // Null after a cancel, since the dialog's own handler has cleared it.
    if (printProgressDlg)
        DestroyWindow(printProgressDlg);
    printProgressDlg = nullptr;
    layout.progressDialog = nullptr;
    // Kept in the layout because the global is reset when the next job starts.
    layout.cancelled = printCancelled;
}

std::string print_filefailure()
{
    const char* why = nullptr;
    // Read before any other call can replace the last error.
    switch (GetLastError()) {
    case ERROR_PATH_NOT_FOUND: why = "its folder does not exist"; break;
    case ERROR_ACCESS_DENIED: why = "there is no permission to write it there"; break;
    case ERROR_WRITE_FAULT: why = "writing it failed"; break;
    default: return std::string();
    }
    char port[261];
    // The port name serves as the file's path in the message.
    print_readdevnames(devModeHandle, devNamesHandle, nullptr, nullptr, port, nullptr);
    return std::string("The print file could not be written:\n") + port + "\n(" + why + ")\nPrint aborted.";
}
