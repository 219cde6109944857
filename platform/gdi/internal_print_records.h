// DEVMODE and DEVNAMES records in movable memory, as the print dialogs hand
// them out and the printer code reads them back.
#pragma once

#include "platform/gdi/internal_print_devices.h"
#include "platform/win_print.h"

#include <string>

namespace tubrix_platform {

struct PrinterChoice {
    std::string driver;
    std::string device;
    std::string port;
    short orientation = DMORIENT_PORTRAIT;
    short copies = 1;
};

HGLOBAL newDevMode(const PrinterModel& printer, short orientation, short copies);
HGLOBAL newDevNames(const PrinterModel& printer, bool isDefault);
// Reads both records; missing or malformed records leave the defaults.
// False when there is no usable device name.
bool readPrinterRecords(HGLOBAL devMode, HGLOBAL devNames, PrinterChoice& out);
// The printer the records name, or the default printer when they name none.
const PrinterModel* printerOfRecords(HGLOBAL devMode, HGLOBAL devNames, PrinterChoice& choice);

}  // namespace tubrix_platform
