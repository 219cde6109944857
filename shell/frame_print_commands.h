// The Print menu's commands: Printer Setup, Page Setup, printing the template
// in front, and the Export DXF of a component. They keep the previews from
// painting ("DOINGPRINTNOW" "1") while they run and set it back to "0" on
// every way out.
#pragma once

#include "platform/wintypes.h"

void command_printersetup(HWND frame);             // 2004
void command_pagesetup(HWND frame);                // 2005
void command_printfront(HWND frame);               // 2008: posts 3100 + the template in front
void command_print(HWND frame, int id);            // 3100 + component
void command_exportdxf(HWND frame, int id);        // 3200 + component
void command_report(HWND frame, int id);           // 3300 + component

// The box shown when validation lists an error for the component: its text
// is its caption too.
inline constexpr const char* PRINT_FIX_ERRORS = "Fix the errors in the settings first";

// A template the pages cannot take, before printing and when the printing
// itself lists an error.
inline constexpr const char* PRINT_TOO_MANY_PAGES =
    "This configuration would generate way too many pages or is too large to print accurately.\nTry a printer with a "
    "larger paper size.\nPrint aborted.";
inline constexpr const char* PRINT_ABORTED =
    "This configuration would generate way too many pages or is too large to print accurately.\nPrint aborted.";
