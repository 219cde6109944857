// What the shell calls of the printer: the default printer deferred at start-up,
// the Printer Setup and Page Setup commands, and the page-selection dialog.
#pragma once

#include "print/printer_records.h"

// The page-selection dialog; a printer device context the caller owns, or null.
HDC print_selectdialog();
