// Test support for printing: install virtual printers (chosen resolution,
// paper, unprintable strips, landscape rotation) or a PDF file printer for
// the duration of a test, and read the captured documents.
#pragma once

#include "platform/gdi/internal_print_devices.h"

#include <string>
#include <vector>

namespace tubrix_platform::testing {

// A Letter-sized virtual printer at the given resolution, 0.25-inch strips.
PrinterModel letterPrinter(const std::string& name, int dpiX = 600, int dpiY = 600);
// A PDF file printer writing to `file`, Letter paper at 600 dpi, no strips.
PrinterModel pdfPrinter(const std::string& name, const std::string& file);

// A pixel of a captured page raster (printers with rasterPages), or CLR_INVALID.
COLORREF capturedPixel(const CapturedPage& page, int x, int y);

// Installs the printers (the first is the default) and empties the capture;
// the destructor empties the capture and forgets the printers again.
class PrinterScope {
public:
    explicit PrinterScope(std::vector<PrinterModel> printers);
    ~PrinterScope();
    PrinterScope(const PrinterScope&) = delete;
    PrinterScope& operator=(const PrinterScope&) = delete;

    const CapturedDocument& document(std::size_t index) const { return *capturedDocuments().at(index); }
    std::size_t documentCount() const { return capturedDocuments().size(); }
};

// Stands in for the print system's queues: the printer list is made afresh
// of these (the first is the default) and the built-in PDF file printer, as
// the program makes it from the real queues. The destructor goes back to the
// real queues and empties the capture.
class QueueScope {
public:
    explicit QueueScope(std::vector<PrinterModel> queues);
    ~QueueScope();
    QueueScope(const QueueScope&) = delete;
    QueueScope& operator=(const QueueScope&) = delete;
};

}  // namespace tubrix_platform::testing
