// Time and size of printing a miter's template to a PDF file through the
// program's Print command (every page of a template of some 45 sheets),
// beside QPdfWriter and QPainter drawing the same strokes, texts and fills
// on as many pages. The strokes come from a capture of the program's own
// print. Run: build/tests/print_pdf_benchmark [outside diameter] [runs]
#include "bench_figures.h"
#include "bench_program.h"

#include "platform/gdi/internal_print_devices.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/testing/virtual_printer.h"
#include "platform/win.h"
#include "print/page_selection.h"
#include "app/common/frame_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace tubrix_platform;

namespace {

bool printFromMenu()
{
    tubrix_test::ModalScript script;
    script.onDialog("IDD_DLG_PRINTSELECT", [](HWND dialog) {
        UpdateWindow(dialog);
        tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
    });
    tubrix_test::openMenuBarPopup(frameWindow, 1);
    if (!tubrix_test::chooseShownItem(frameWindow, 3100))
        return false;
    bench::settle();
    return true;
}

QColor colorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The captured pages drawn again straight with Qt: each line, outline, fill
// and text where the program put it, with its pen colour and width.
void drawWithQt(const std::vector<CapturedPage>& pages, const QString& file)
{
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    bool first = true;
    for (const CapturedPage& page : pages) {
        if (!first)
            writer.newPage();
        first = false;
        bool clipped = false;
        for (const DrawRecord& r : page.records) {
            if (r.clipped && !clipped) {
                p.setClipRect(QRect(QPoint(r.clipBox.left, r.clipBox.top), QPoint(r.clipBox.right - 1, r.clipBox.bottom - 1)));
                clipped = true;
            }
            QPen pen(colorOf(r.pen.color));
            pen.setWidth(r.pen.width <= 0 ? 0 : r.pen.deviceWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPolygon points;
            for (const POINT& d : r.device)
                points << QPoint(d.x, d.y);
            switch (r.op) {
            case DrawOp::LineTo:
            case DrawOp::Polyline:
                p.drawPolyline(points);
                break;
            case DrawOp::Polygon:
                if (!r.nullBrush)
                    p.setBrush(colorOf(r.brush.color));
                p.drawPolygon(points);
                break;
            case DrawOp::Rectangle:
            case DrawOp::FillRect:
                if (points.size() == 2) {
                    if (!r.nullBrush)
                        p.setBrush(colorOf(r.brush.color));
                    p.drawRect(QRect(points[0], points[1]));
                }
                break;
            case DrawOp::Text:
                if (!points.isEmpty()) {
                    QFont font("Arial");
                    font.setPixelSize(std::max(1, r.font.deviceHeight));
                    p.setFont(font);
                    p.setPen(colorOf(r.textColor));
                    p.drawText(points[0], QString::fromStdString(r.text));
                }
                break;
            default:
                break;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    const char* od = argc > 1 ? argv[1] : "35";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir folder;
    const std::string ours = folder.filePath("ours.pdf").toStdString();
    const QString reference = folder.filePath("reference.pdf");
    testing::PrinterScope printers({testing::pdfPrinter("PDF", ours)});
    if (!bench::startProgram())
        return 1;
    JointWindow* joint = bench::newJointOf("miter");
    if (!joint)
        return 1;
    joint->paramS("MainOD", od, 0);
    bench::settle();

    // Once captured, for the strokes the reference draws.
    setPrintCapture(true);
    if (!printFromMenu() || printers.documentCount() != 1)
        return 1;
    setPrintCapture(false);
    const std::vector<CapturedPage> pages = printers.document(0).pages;

    std::vector<double> timesOurs, timesReference;
    for (int i = 0; i < runs; ++i) {
        timesOurs.push_back(bench::millisecondsOf([] { printFromMenu(); }));
        timesReference.push_back(bench::millisecondsOf([&] { drawWithQt(pages, reference); }));
    }
    const double sizeOurs = QFileInfo(QString::fromStdString(ours)).size() / 1e6;
    const double sizeReference = QFileInfo(reference).size() / 1e6;
    std::printf("%zu pages, median of %d runs\n", pages.size(), runs);
    bench::printRatio("print template pages to PDF", bench::median(timesOurs), bench::median(timesReference), "ms", 2);
    bench::printRatio("PDF file size", sizeOurs, sizeReference, "MB", 1.5);
    if (const char* keep = std::getenv("TUBRIX_BENCH_KEEP_PDF"))
        QFile::copy(QString::fromStdString(ours), QString::fromUtf8(keep));
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
