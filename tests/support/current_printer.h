// The program's current printer let go of and taken again from the printers
// installed now (a test's printer scope), with fresh page metrics.
#pragma once

#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/printer_records.h"

namespace tubrix_test {

inline void retakeDefaultPrinter()
{
    for (HGLOBAL h : {devModeHandle, devNamesHandle})
        if (h)
            GlobalFree(h);
    devModeHandle = devNamesHandle = nullptr;
    pageMetrics = print_defaultmetrics();
    print_initprinter();
    print_getdevicemetrics(nullptr);
}

}  // namespace tubrix_test
