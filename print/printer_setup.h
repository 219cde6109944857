// The printer and page set-up kept for the run: the default printer fetched
// at start-up, the print dialog record and the printer and page dialogs.
#pragma once

#include "platform/win.h"

extern PRINTDLGA printDlgRecord;

void print_initprinter();
void print_getdevicemetrics(HDC dc);
// The page-selection dialog; a printer device context the caller owns, or null.
HDC print_selectdialog();
void print_setupdialog();
// 1 when the page set-up was accepted.
int print_pagesetupdialog();
