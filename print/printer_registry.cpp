// The printer and margins in the registry section "Printer". No command
// saves or loads them; the printer is taken afresh at each start.
#include "print/printer_records.h"

#include "app/settings/registry_access.h"
#include "print/page_metrics.h"

#include <cstdio>
#include <cstdlib>

namespace {
const char* const kSection = "Printer";

void writeMargin(const char* name, LONG value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    reg_write(kSection, name, text);
}

LONG readMargin(const char* name)
{
    char text[61];
    reg_read(kSection, name, "0", text, sizeof text);
    return static_cast<LONG>(std::strtod(text, nullptr));
}
}  // namespace

void print_saveprinter()
{
    print_requireprinter();
    reg_write(kSection, "printername", printerName);
    writeMargin("marginleft", pageMetrics.margins.left);
    writeMargin("marginright", pageMetrics.margins.right);
    writeMargin("margintop", pageMetrics.margins.top);
    writeMargin("marginbottom", pageMetrics.margins.bottom);
}

void print_loadprinter()
{
    reg_read(kSection, "printername", "", printerName, 256);
    savedMargins.left = readMargin("marginleft");
    savedMargins.right = readMargin("marginright");
    savedMargins.top = readMargin("margintop");
    savedMargins.bottom = readMargin("marginbottom");
}
