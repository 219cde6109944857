#include "platform/testing/virtual_printer.h"

#include "platform/win_gdi.h"

#include <QImage>

namespace tubrix_platform::testing {

PrinterModel letterPrinter(const std::string& name, int dpiX, int dpiY)
{
    PrinterModel printer;
    printer.name = name;
    printer.port = "virtual:";
    printer.backend = PrinterBackend::Virtual;
    printer.dpiX = dpiX;
    printer.dpiY = dpiY;
    printer.paperWidth = dpiX * 17 / 2;
    printer.paperHeight = dpiY * 11;
    printer.strips = RECT{dpiX / 4, dpiY / 4, dpiX / 4, dpiY / 4};
    return printer;
}

PrinterModel pdfPrinter(const std::string& name, const std::string& file)
{
    PrinterModel printer;
    printer.name = name;
    printer.port = file;
    printer.backend = PrinterBackend::Pdf;
    printer.dpiX = printer.dpiY = 600;
    printer.paperWidth = 5100;
    printer.paperHeight = 6600;
    return printer;
}

COLORREF capturedPixel(const CapturedPage& page, int x, int y)
{
    auto image = std::static_pointer_cast<const QImage>(page.raster);
    if (!image || !image->valid(x, y))
        return CLR_INVALID;
    QRgb p = image->pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

PrinterScope::PrinterScope(std::vector<PrinterModel> list)
{
    setPrinters(std::move(list));
    capturedDocuments().clear();
}

PrinterScope::~PrinterScope()
{
    capturedDocuments().clear();
    resetPrinters();
}

QueueScope::QueueScope(std::vector<PrinterModel> queues)
{
    setQueueStandIns(std::move(queues));
    capturedDocuments().clear();
}

QueueScope::~QueueScope()
{
    capturedDocuments().clear();
    setQueueStandIns(std::nullopt);
}

}  // namespace tubrix_platform::testing
