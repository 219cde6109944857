// Time and size of printing a miter's template to a PDF file through the
// program's Print command (every page of a template of some 45 sheets),
// beside two programs of QPdfWriter and QPainter:
// - the goal: the same joint's DXF export (its polylines and texts, each
//   template line one polyline) tiled at true scale onto pages of the same
//   printable area, each page drawing what meets it, clipped to it;
// - for comparison: a replay of a capture of the program's own print, stroke
//   for stroke as the program made them.
// Run: build/tests/print_pdf_benchmark [outside diameter] [runs]
#include "bench_figures.h"
#include "bench_program.h"

#include "dxf/dxf_read_file.h"
#include "dxf/dxf_reader.h"
#include "print/dxf_export.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"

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

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace tubrix_platform;

namespace {

// Prints through the menu as a user does and answers false when the print item could not be
// chosen. It serves both the captured print and the timed ones, so both take the same path through
// the dialog.
bool printFromMenu()
{
    // The script must know its answer before the item is chosen: a modal dialog keeps the call
    // that opened it from returning until someone presses a button.
    tubrix_test::ModalScript script;
    script.onDialog("IDD_DLG_PRINTSELECT", [](HWND dialog) {
        UpdateWindow(dialog);
        tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
    });
    tubrix_test::openMenuBarPopup(frameWindow, 1);
    if (!tubrix_test::chooseShownItem(frameWindow, 3100))
        return false;
    // Work still queued after the choice is run here, so it counts in the caller's time.
    bench::settle();
    return true;
}

QColor colorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The captured pages drawn again straight with Qt: each line, outline, fill
// and text where the program put it, with its pen colour and width.
void drawWithQt(const std::vector<CapturedPage>& pages, const QString& file)
{
    // The records' device points are passed on unscaled, so this resolution alone decides how
    // large they come out: 600 dots make one inch.
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    // A QPdfWriter already has its first page when painting begins; a newPage before it would
    // leave a blank sheet in front.
    bool first = true;
    for (const CapturedPage& page : pages) {
        if (!first)
            writer.newPage();
        first = false;
        bool clipped = false;
        for (const DrawRecord& r : page.records) {
            if (r.clipped && !clipped) {
                // A QRect made from two corners includes both, while the clip box ends before its
                // right and bottom. A box from 0 to 4800 becomes corners 0 and 4799, which is 4800
                // dots wide again.
                p.setClipRect(QRect(QPoint(r.clipBox.left, r.clipBox.top), QPoint(r.clipBox.right - 1, r.clipBox.bottom - 1)));
                clipped = true;
            }
            QPen pen(colorOf(r.pen.color));
            // Width 0 is Qt's cosmetic pen, one device dot wide. Wider pens take the device width
            // because the points are in device dots too.
            pen.setWidth(r.pen.width <= 0 ? 0 : r.pen.deviceWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            // Cleared for each record, or a polygon with a null brush would be filled with the
            // colour of an earlier one.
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
                // The rectangle needs exactly two opposite corners; a record with another number
                // of points draws nothing.
                if (points.size() == 2) {
                    if (!r.nullBrush)
                        p.setBrush(colorOf(r.brush.color));
                    p.drawRect(QRect(points[0], points[1]));
                }
                break;
            case DrawOp::Text:
                if (!points.isEmpty()) {
                    QFont font("Arial");
                    // Qt refuses a pixel size of 0 or less, so the height is held to at least 1.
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

// The DXF export's polylines, lines and texts in drawing units, y up.
struct ExportedText {
    QPointF at;
    double height = 0, rotation = 0;
    QString text;
};
// The box covers the lines only. Texts do not widen it, so they add no pages to the tiling.
struct ExportedDrawing {
    std::vector<QPolygonF> lines;
    std::vector<ExportedText> texts;
    QRectF box;
};

// A file that cannot be opened gives an empty drawing, which drawExportWithQt turns into a single
// blank page.
ExportedDrawing readExport(const std::string& path)
{
    ExportedDrawing drawing;
    DxfFileHandle* file = dxffile_openread(path.c_str());
    if (!file)
        return drawing;
    while (const int section = dxfread_nextsection(file)) {
        if (section != DXF_SECTION_ENTITIES)
            continue;
        DxfReadEntity entity;
        DxfPayload payload;
        while (dxfread_entity(file, entity, payload)) {
            if (const auto* polyline = std::get_if<DxfPolyline>(&payload)) {
                QPolygonF points;
                for (const DxfVertex& v : polyline->vertices)
                    points << QPointF(v.x, v.y);
                // Bit 1 of a DXF polyline's flags marks it closed. The first vertex is repeated
                // because drawPolyline does not join the ends: a closed square of 4 vertices
                // becomes 5 points.
                if (polyline->flags & 1)
                    points << points.first();
                drawing.lines.push_back(points);
            } else if (const auto* line = std::get_if<DxfLine>(&payload)) {
                // A single line is kept as a polyline of two points, so the page loop has one kind
                // of line to draw.
                drawing.lines.push_back(QPolygonF({QPointF(line->x1, line->y1), QPointF(line->x2, line->y2)}));
            } else if (const auto* text = std::get_if<DxfText>(&payload)) {
                drawing.texts.push_back(
                    ExportedText{QPointF(text->x, text->y), text->height, text->rotation, QString::fromStdString(text->text)});
            }
        }
    }
    dxffile_close(file);
    // The box starts null, and uniting a null rectangle with another gives the other, so the
    // origin is not pulled into the box.
    for (const QPolygonF& line : drawing.lines)
        drawing.box |= line.boundingRect();
    return drawing;
}

// The drawing at `dotsPerUnit`, cut into pages of the printable area, each
// page drawing the lines and texts whose box meets it. Answers the pages.
int drawExportWithQt(const ExportedDrawing& drawing, double dotsPerUnit, QSize printable, const QString& file)
{
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // On Letter these margins leave 8 by 10.5 inches, 4800 by 6300 dots, and the painter's origin
    // lies at the margins' corner.
    writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    QPainter p(&writer);
    // The drawing's y runs up and the page's down, so the largest y, which QRectF calls bottom,
    // becomes the top edge. With y from 2 to 5 at 600 dots per unit, the box starts at -3000 and
    // is 1800 high.
    const QRectF box(drawing.box.left() * dotsPerUnit, -drawing.box.bottom() * dotsPerUnit,
                     drawing.box.width() * dotsPerUnit, drawing.box.height() * dotsPerUnit);
    // A part of a page counts as a whole one: 10000 dots over a printable width of 4800 give 3
    // columns. The minimum of 1 keeps a page for a drawing without width or height.
    const int cols = std::max(1, static_cast<int>(std::ceil(box.width() / printable.width())));
    const int rows = std::max(1, static_cast<int>(std::ceil(box.height() / printable.height())));
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QFont font("Arial");
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (row || col)
                writer.newPage();
            const QRectF page(box.left() + col * printable.width(), box.top() + row * printable.height(),
                              printable.width(), printable.height());
            // The order matters: the clip is set while the origin is still the page's corner, and
            // only then is the tile moved there. Without the reset, each page's shift would add to
            // the one before.
            p.resetTransform();
            p.setClipRect(QRectF(QPointF(0, 0), page.size()));
            p.translate(-page.topLeft());
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            for (const QPolygonF& line : drawing.lines) {
                QPolygonF dots;
                for (const QPointF& point : line)
                    dots << QPointF(point.x() * dotsPerUnit, -point.y() * dotsPerUnit);
                // QRectF never intersects when its width or height is 0, so a level or upright
                // line would be left out without the extra dot on each side. A line across an edge
                // is drawn on both pages, each showing its own part.
                if (dots.boundingRect().adjusted(-1, -1, 1, 1).intersects(page))
                    p.drawPolyline(dots);
            }
            for (const ExportedText& text : drawing.texts) {
                const QPointF at(text.at.x() * dotsPerUnit, -text.at.y() * dotsPerUnit);
                const double height = text.height * dotsPerUnit;
                // The text is not measured; a square reaching 50 heights each way stands for its
                // extent at any rotation. A height of 60 dots reaches 3000 dots from the text's
                // point.
                if (!QRectF(at.x() - 50 * height, at.y() - 50 * height, 100 * height, 100 * height).intersects(page))
                    continue;
                font.setPixelSize(std::max(1, static_cast<int>(height)));
                p.setFont(font);
                // Save and restore keep one text's shift and turn from reaching the next text. The
                // angle is negated because DXF turns counterclockwise and Qt's rotate clockwise.
                p.save();
                p.translate(at);
                p.rotate(-text.rotation);
                p.drawText(QPointF(0, 0), text.text);
                p.restore();
            }
        }
    }
    return cols * rows;
}

}  // namespace

// The setup is done once and untimed: the program's print is captured, the DXF exported and read
// back. Then each run times the print, the tiled export and the replay in turn. A setup step that
// fails ends the program with 1.
int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    const char* od = argc > 1 ? argv[1] : "35";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir folder;
    const std::string ours = folder.filePath("ours.pdf").toStdString();
    const QString reference = folder.filePath("reference.pdf");
    const QString replay = folder.filePath("replay.pdf");
    const std::string exported = folder.filePath("export.dxf").toStdString();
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
    // Exactly one document must have come out, as document 0 is taken for the whole print.
    if (!printFromMenu() || printers.documentCount() != 1)
        return 1;
    // Capture ends before the timed runs, so recording strokes is no part of their time.
    setPrintCapture(false);
    const std::vector<CapturedPage> pages = printers.document(0).pages;

    // The print lines made and declared as the Export DXF command makes them.
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    // The paths must be made before they are declared, and declared before the export reads them;
    // 0 means they were made.
    if (joint->pathsFor(0, PS_PRINT) != 0)
        return 1;
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    if (int result = dxfexport_savefile(joint, 0, exported.c_str()); result != DXF_EXPORT_WRITTEN) {
        std::printf("the DXF export failed (%d)\n", result);
        return 1;
    }
    const ExportedDrawing drawing = readExport(exported);
    // The pages are at 600 dots per inch, so a millimetre is 600 / 25.4, about 23.6 dots, and any
    // other unit is taken as an inch.
    const double dotsPerUnit = std::string(joint->getS("Units")).starts_with("mm") ? 600 / 25.4 : 600;
    // This device context is opened only to ask for the printable area, which gives the tiled
    // pages the same size as the program's.
    HDC printer = CreateDCA("WINSPOOL", "PDF", nullptr, nullptr);
    const QSize printable(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
    DeleteDC(printer);

    std::vector<double> timesOurs, timesReference, timesReplay;
    int referencePages = 0;
    for (int i = 0; i < runs; ++i) {
        timesOurs.push_back(bench::millisecondsOf([] { printFromMenu(); }));
        timesReference.push_back(bench::millisecondsOf(
            [&] { referencePages = drawExportWithQt(drawing, dotsPerUnit, printable, reference); }));
        timesReplay.push_back(bench::millisecondsOf([&] { drawWithQt(pages, replay); }));
    }
    const auto megabytes = [](const QString& file) { return QFileInfo(file).size() / 1e6; };
    // Sizes are read after the loop, from the files the last run left.
    const double sizeOurs = megabytes(QString::fromStdString(ours));
    std::printf("%zu pages; reference: the DXF export's %zu lines and %zu texts on %d pages; median of %d runs\n",
                pages.size(), drawing.lines.size(), drawing.texts.size(), referencePages, runs);
    bench::printRatio("print template pages to PDF", bench::median(timesOurs), bench::median(timesReference), "ms", 2);
    bench::printRatio("PDF file size", sizeOurs, megabytes(reference), "MB", 1.5);
    std::printf("beside a replay of the program's own strokes:\n");
    bench::printRatio("print template pages to PDF", bench::median(timesOurs), bench::median(timesReplay), "ms", 2);
    bench::printRatio("PDF file size", sizeOurs, megabytes(replay), "MB", 1.5);
    // The copy has to be made before main returns, when the temporary folder is deleted with its
    // files. QFile::copy does not overwrite, so an existing file of that name stays as it is.
    if (const char* keep = std::getenv("TUBRIX_BENCH_KEEP_PDF"))
        QFile::copy(QString::fromStdString(ours), QString::fromUtf8(keep));
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
