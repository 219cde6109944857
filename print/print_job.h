// The print job shared by the printed pages and the report: the job state,
// the abort procedure that keeps the program's messages flowing while the
// spooler works, the progress dialog with its Cancel button, and the start
// and end of a job (frame disabled, dialog up, abort procedure installed).
#pragma once

#include "platform/win.h"

#include <string>

class PrintLayout;

// 1 once the user has cancelled the job in progress (kept until the next job starts).
extern int printCancelled;
// The job's progress dialog while it is up, else null.
extern HWND printProgressDlg;

inline constexpr int IDC_PRINT_PROGRESS = 1000;
inline constexpr int IDC_PRINT_CANCEL = 1050;

// The spooler's abort procedure: nonzero while the job may go on.
BOOL print_abortproc(HDC dc, int error);
INT_PTR print_progressdlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Every field 0 but the size (20) and the document name.
void print_initdocinfo(DOCINFOA* record, const char* name);
// What the Cancel button does: the job marked cancelled, the frame enabled,
// the progress dialog gone.
void print_canceljob();

// Starts a job on layout.hdc: frame disabled, job state cleared, progress
// dialog created, abort procedure installed. False (after the "Error
// setting up AbortProc" box, with everything undone) when it cannot be installed.
bool print_jobstart(PrintLayout& layout);
// Ends a job on every path: the frame enabled, the dialog gone, both handles cleared.
void print_jobend(PrintLayout& layout);

inline constexpr const char* PRINT_FILE_FAILED_CAPTION = "Failed";
// After a StartDoc, StartPage or EndDoc that failed, the last error cleared
// before the call: when the current printer's file could not be written,
// the text that says so with the file's path and why; else empty.
std::string print_filefailure();
