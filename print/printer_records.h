// The current printer (a DEVMODE and DEVNAMES pair in movable memory), the
// common-dialog records, and the operations behind Printer Setup, Page Setup
// and the report's print dialog. Every change ends in fresh page metrics.
#pragma once

#include "platform/win.h"

extern HGLOBAL devModeHandle;
extern HGLOBAL devNamesHandle;
extern PRINTDLGA printDlg;
extern PAGESETUPDLGA pageSetupDlg;
extern char printerName[512];
extern RECT savedMargins;

// Dialog control ids of the page-selection dialog read here.
inline constexpr int IDC_PRINTER_NAME = 1001;
inline constexpr int IDC_PRINTER_WHERE = 1002;
inline constexpr int IDC_PRINT_COPIES = 1007;
// Printer-name combo boxes of the system's print dialogs.
inline constexpr int IDC_SETUP_PRINTER_COMBO1 = 1136;
inline constexpr int IDC_SETUP_PRINTER_COMBO2 = 1139;

// Largest copy count taken from the Copies field.
inline constexpr int PRINT_MAX_COPIES = 9999;

// Takes the default printer; leaves the handles null when there is none.
void print_initprinter();
// The default printer is asked for when first needed, not at start-up:
// start-up lets go of any printer taken before (print_deferprinter); the
// first operation after it that reads the printer or its page metrics takes
// the default printer (print_initprinter, then print_getdevicemetrics with
// null) by print_requireprinter, which otherwise does nothing.
void print_deferprinter();
void print_requireprinter();
// Frees the printer's records at the program's end; nothing is asked after.
void print_releaseprinter();
// Recomputes pageMetrics from dc, or from a context made for the current
// printer when dc is null. Without a printer the metrics stay as they are.
void print_getdevicemetrics(HDC dc);
// Copies the names (at most 260 characters each) into the non-null outputs
// and the orientation; empty names and orientation 0 for null handles.
int print_readdevnames(HGLOBAL devMode, HGLOBAL devNames, char* driver, char* device, char* port, int* orientation);

// Margins turned with the paper when only the orientation changed.
RECT print_turnmargins(const RECT& margins, int before, int after, int landscapeRotation);

HDC print_printdialog(unsigned flags, int* fromPage, int* toPage);
int print_setupdialog();
int print_pagesetupdialog();

int print_showprinter(HWND dialog);
void print_readcopies(HWND dialog);
int combo_selectedtext(HWND dialog, int controlId, char* out);
UINT_PTR print_setuphook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void print_saveprinter();
void print_loadprinter();
