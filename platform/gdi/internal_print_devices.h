// The printers the layer knows: the print system's queues (through Qt), a
// built-in PDF printer, and virtual printers that tests install with chosen
// resolution, paper, unprintable strips and landscape rotation. Printed
// documents can be captured page by page as recorded drawing calls.
#pragma once

#include "platform/gdi/internal_gdi_record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tubrix_platform {

enum class PrinterBackend { System, Pdf, Virtual };

struct PrinterModel {
    std::string name;
    std::string driver = "WINSPOOL";
    std::string port;  // a system queue's location; the PDF printer's output file
    PrinterBackend backend = PrinterBackend::Virtual;
    int dpiX = 600;
    int dpiY = 600;
    // Paper and unprintable strips in portrait, device pixels.
    int paperWidth = 5100;   // 8.5 in at 600 dpi
    int paperHeight = 6600;  // 11 in
    RECT strips{0, 0, 0, 0};  // left, top, right, bottom
    int landscapeRotation = 90;  // DC_ORIENTATION: 0, 90 or 270
    bool rasterPages = false;    // virtual printers: also paint each page on an image
};

// Page geometry of a printer in an orientation.
struct PrinterGeometry {
    int dpiX = 0, dpiY = 0;
    int paperWidth = 0, paperHeight = 0;
    RECT strips{0, 0, 0, 0};
    int printableWidth() const { return paperWidth - strips.left - strips.right; }
    int printableHeight() const { return paperHeight - strips.top - strips.bottom; }
};
PrinterGeometry geometryOf(const PrinterModel& printer, bool landscape);

// The printer list; filled from the print system on first use unless a test
// has installed printers of its own. The built-in file printer is "PDF", or
// when a queue is called so, a name no queue has.
const std::vector<PrinterModel>& printers();
const PrinterModel* findPrinter(const std::string& name);
// The first printer of the name that is not a PDF file printer.
const PrinterModel* findQueue(const std::string& name);
// The first PDF file printer, or null.
const PrinterModel* filePrinter();
const PrinterModel* defaultPrinter();  // null when there is no printer at all
// Replaces the list (tests): the first printer becomes the default.
void setPrinters(std::vector<PrinterModel> list);
// Forgets the list; the next use asks the print system again.
void resetPrinters();
// Tests: stand-ins for the print system's queues (nothing: the real ones).
// The list is then made afresh of them and the built-in file printer.
void setQueueStandIns(std::optional<std::vector<PrinterModel>> queues);
// A PDF file printer's output file, as chosen in the print dialog.
void setPrinterPort(const PrinterModel& printer, const std::string& port);

struct CapturedPage {
    std::vector<DrawRecord> records;
    std::shared_ptr<const void> raster;  // QImage of the printable area, when asked for
};

struct CapturedDocument {
    std::string name;
    std::string printer;
    std::string outputFile;
    std::vector<CapturedPage> pages;
    int abortProcedureCalls = 0;
    bool ended = false;
    bool aborted = false;
};

// Virtual printers always capture; other printers when this is on.
void setPrintCapture(bool on);
bool printCapture();
// Shared, so a job in progress keeps its document even if a test clears the list.
std::vector<std::shared_ptr<CapturedDocument>>& capturedDocuments();

}  // namespace tubrix_platform
