// The printer list: the print system's queues (or a test's stand-ins for
// them) and the built-in PDF file printer, under a name no queue has.
#include "platform/gdi/internal_print_devices.h"
#include "platform/win_shell.h"

#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace tubrix_platform {

namespace {
// The cached list behind every lookup here. An unset value means it must be built on the next
// printers() call, while a set but empty list is a valid answer and is kept.
std::optional<std::vector<PrinterModel>>& installed()
{
    static std::optional<std::vector<PrinterModel>> list;
    return list;
}

// When set, even to an empty list, this replaces the system's queues; an empty one leaves just the
// file printer.
std::optional<std::vector<PrinterModel>>& queueStandIns()
{
    static std::optional<std::vector<PrinterModel>> queues;
    return queues;
}

// Measures the printer in portrait, in pixels at its own resolution. geometryOf() relies on that
// and derives landscape by turning these figures.
PrinterModel fromQtPrinter(QPrinter& printer, const std::string& name, const std::string& port, PrinterBackend backend)
{
    PrinterModel model;
    model.name = name;
    model.port = port;
    model.backend = backend;
    // In full-page mode the layout's paint rectangle is the whole paper, so the margins would be
    // lost and the strips would come out as zero.
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    int dpi = printer.resolution();
    model.dpiX = model.dpiY = dpi;
    QRect full = printer.pageLayout().fullRectPixels(dpi);
    QRect paint = printer.pageLayout().paintRectPixels(dpi);
    model.paperWidth = full.width();
    model.paperHeight = full.height();
    // QRect::right() and bottom() name the last pixel inside, hence the extra 1. On paper 5000
    // wide with a paint area of 4800 from 100, right() is 4899 and the right strip is 5000 - 4899
    // - 1 = 100.
    model.strips = RECT{paint.left(), paint.top(), full.width() - paint.right() - 1, full.height() - paint.bottom() - 1};
    return model;
}

// Puts the system's default queue first, because defaultPrinter() simply takes the front of the
// list; the others keep their order.
std::vector<PrinterModel> systemQueues()
{
    std::vector<PrinterModel> list;
    QPrinterInfo preferred = QPrinterInfo::defaultPrinter();
    QList<QPrinterInfo> queues = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& info : queues) {
        QPrinter printer(info, QPrinter::HighResolution);
        PrinterModel model = fromQtPrinter(printer, info.printerName().toStdString(), info.location().toStdString(),
                                           PrinterBackend::System);
        if (info.printerName() == preferred.printerName())
            list.insert(list.begin(), model);
        else
            list.push_back(model);
    }
    return list;
}

// The user's documents folder as the desktop names it, else the home folder.
std::string documentsFolder()
{
    char path[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK)
        return path;
    return QDir::homePath().toStdString();
}

// "PDF", unless a queue is called so: printers are known by name (the
// records and the program's calls carry nothing else), so the file printer
// takes one no queue has.
std::string filePrinterName(const std::vector<PrinterModel>& queues)
{
    auto taken = [&](const std::string& name) {
        for (const PrinterModel& queue : queues)
            if (queue.name == name)
                return true;
        return false;
    };
    if (!taken("PDF"))
        return "PDF";
    // If "PDF" and this name are both taken, the loop starts at 2 and tries "Print to File (PDF)
    // 2", then 3, and so on. The queue list is finite, so a free name is reached.
    const std::string name = "Print to File (PDF)";
    std::string candidate = name;
    for (int n = 2; taken(candidate); ++n)
        candidate = name + " " + std::to_string(n);
    return candidate;
}

// Always offered, so the program can print without a queue.
PrinterModel builtInFilePrinter(const std::vector<PrinterModel>& queues)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(600);
    bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    pdf.setPageSize(QPageSize(us ? QPageSize::Letter : QPageSize::A4));
    // Without margins the paint rectangle equals the paper, so all four strips of this printer are
    // zero.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return fromQtPrinter(pdf, filePrinterName(queues), documentsFolder() + "/Tubrix.pdf", PrinterBackend::Pdf);
}

std::vector<PrinterModel> systemPrinters()
{
    std::vector<PrinterModel> list = queueStandIns() ? *queueStandIns() : systemQueues();
    // The name is chosen against the queues alone, before the file printer joins them. Going last,
    // it becomes the default only when there is no queue.
    list.push_back(builtInFilePrinter(list));
    return list;
}

bool captureOn = false;
}  // namespace

PrinterGeometry geometryOf(const PrinterModel& printer, bool landscape)
{
    PrinterGeometry g;
    g.dpiX = printer.dpiX;
    g.dpiY = printer.dpiY;
    g.paperWidth = printer.paperWidth;
    g.paperHeight = printer.paperHeight;
    g.strips = printer.strips;
    if (!landscape)
        return g;
    // The paper turns; the strips turn with it the way the margins do.
    std::swap(g.paperWidth, g.paperHeight);
    // Each resolution belongs to a paper edge, so the two swap along with the width and height.
    std::swap(g.dpiX, g.dpiY);
    const RECT s = printer.strips;
    // With portrait strips of left 10, top 20, right 30 and bottom 40, a rotation of 270 gives 20,
    // 30, 40, 10 in the same order; any other value gives 40, 10, 20, 30.
    if (printer.landscapeRotation == 270)
        g.strips = RECT{s.top, s.right, s.bottom, s.left};
    else
        g.strips = RECT{s.bottom, s.left, s.top, s.right};
    return g;
}

// Builds the list on first use. The reference, and the pointers the find functions return, point
// into this cached list, so they must not be kept across setPrinters(), resetPrinters() or
// setQueueStandIns().
const std::vector<PrinterModel>& printers()
{
    auto& list = installed();
    if (!list)
        list = systemPrinters();
    return *list;
}

const PrinterModel* findPrinter(const std::string& name)
{
    for (const PrinterModel& printer : printers())
        if (printer.name == name)
            return &printer;
    return nullptr;
}

// Unlike findPrinter(), this skips the file printer even when the name matches.
const PrinterModel* findQueue(const std::string& name)
{
    for (const PrinterModel& printer : printers())
        if (printer.name == name && printer.backend != PrinterBackend::Pdf)
            return &printer;
    return nullptr;
}

const PrinterModel* filePrinter()
{
    for (const PrinterModel& printer : printers())
        if (printer.backend == PrinterBackend::Pdf)
            return &printer;
    return nullptr;
}

const PrinterModel* defaultPrinter()
{
    const auto& list = printers();
    return list.empty() ? nullptr : &list.front();
}

// The given list is used exactly as it stands: no file printer is added, and its first entry
// becomes the default.
void setPrinters(std::vector<PrinterModel> list) { installed() = std::move(list); }

void resetPrinters() { installed().reset(); }

void setQueueStandIns(std::optional<std::vector<PrinterModel>> queues)
{
    queueStandIns() = std::move(queues);
    installed().reset();
}

void setPrinterPort(const PrinterModel& which, const std::string& port)
{
    // Makes sure the list exists before it is dereferenced below.
    printers();
    for (PrinterModel& printer : *installed())
        if (&printer == &which)
            printer.port = port;
}

void setPrintCapture(bool on) { captureOn = on; }
bool printCapture() { return captureOn; }

std::vector<std::shared_ptr<CapturedDocument>>& capturedDocuments()
{
    static std::vector<std::shared_ptr<CapturedDocument>> documents;
    return documents;
}

}  // namespace tubrix_platform
