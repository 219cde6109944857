#include "platform/gdi/internal_print_devices.h"

#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <optional>

namespace tubrix_platform {

namespace {
std::optional<std::vector<PrinterModel>>& installed()
{
    static std::optional<std::vector<PrinterModel>> list;
    return list;
}

PrinterModel fromQtPrinter(QPrinter& printer, const std::string& name, const std::string& port, PrinterBackend backend)
{
    PrinterModel model;
    model.name = name;
    model.port = port;
    model.backend = backend;
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    int dpi = printer.resolution();
    model.dpiX = model.dpiY = dpi;
    QRect full = printer.pageLayout().fullRectPixels(dpi);
    QRect paint = printer.pageLayout().paintRectPixels(dpi);
    model.paperWidth = full.width();
    model.paperHeight = full.height();
    model.strips = RECT{paint.left(), paint.top(), full.width() - paint.right() - 1, full.height() - paint.bottom() - 1};
    return model;
}

std::vector<PrinterModel> systemPrinters()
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
    // Always offer a PDF file printer, so the program can print without a queue.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(600);
    bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    pdf.setPageSize(QPageSize(us ? QPageSize::Letter : QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    list.push_back(fromQtPrinter(pdf, "PDF", (folder + "/Tubrix.pdf").toStdString(), PrinterBackend::Pdf));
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
    std::swap(g.dpiX, g.dpiY);
    const RECT s = printer.strips;
    if (printer.landscapeRotation == 270)
        g.strips = RECT{s.top, s.right, s.bottom, s.left};
    else
        g.strips = RECT{s.bottom, s.left, s.top, s.right};
    return g;
}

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

const PrinterModel* defaultPrinter()
{
    const auto& list = printers();
    return list.empty() ? nullptr : &list.front();
}

void setPrinters(std::vector<PrinterModel> list) { installed() = std::move(list); }

void resetPrinters() { installed().reset(); }

void setPrinterPort(const std::string& name, const std::string& port)
{
    printers();
    for (PrinterModel& printer : *installed())
        if (printer.name == name)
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
