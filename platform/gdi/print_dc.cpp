// Printer device contexts and print jobs. The device origin is the corner of
// the printable area and one device unit is one printer dot: nothing is ever
// fitted to the page, so a template prints at true scale.
#include "platform/gdi/internal_gdi_dc.h"
#include "platform/gdi/internal_print_devices.h"
#include "platform/gdi/internal_print_file.h"
#include "platform/win_kernel.h"
#include "platform/win_print.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTransform>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tubrix_platform {

namespace {
// Runs print jobs behind the GDI printer calls, painting pages on a QPrinter or an image, or only
// recording them. Calls on a handle are passed to the context behind it. A job goes from StartDoc
// through pairs of StartPage and EndPage to EndDoc; StartDoc, StartPage or EndPage out of turn
// returns SP_ERROR, and a cancelled or ended context may start a new job. Drawing reaches a page
// through the target, which hands out a painter only while a page is open. The abort procedure is
// polled around pages and during drawing, and may cancel the job or even delete the context.
enum class JobState { Idle, Started, InPage, Ended, Aborted };

// The abort procedure is polled after this many drawing calls.
constexpr int drawCallsPerPoll = 64;

// Contexts deleted from inside their own abort procedure live until the
// next printer context is made, so the call that polled never touches freed memory.
std::vector<std::shared_ptr<GdiObject>>& graveyard()
{
    static std::vector<std::shared_ptr<GdiObject>> dead;
    return dead;
}

class PrinterContext;

// Keeps no page state of its own except the short-lived image painter: its answers are read from
// the context that owns it, so they change as jobs and pages start and end.
class PrinterTarget : public PaintTarget {
public:
    explicit PrinterTarget(PrinterContext* dc) : dc_(dc) {}
    QPainter* begin() override;
    void end() override
    {
        // Closes just the image painter. The printer's own painter must stay active between
        // drawing calls, since ending it would end the document.
        if (imagePainter_) {
            imagePainter_->end();
            imagePainter_.reset();
        }
    }
    QImage* pixels() override;
    bool rasterOpsSupported() const override;
    bool keepsPainter() const override;
    bool keepsTextAsText() const override;
    int painterRun() const override;
    bool gathersLines() const override;
    QRect showingArea() const override;

private:
    PrinterContext* dc_;
    std::optional<QPainter> imagePainter_;
};

// The printer member tells the two sorts of job apart. It is set while a queue or PDF job runs; a
// virtual printer leaves it null and has only records and, when asked for, a page image.
class PrinterContext : public DeviceContext {
public:
    PrinterContext(const PrinterModel& model, bool landscape)
        : DeviceContext(DcKind::Printer), model(model), landscape(landscape)
    {
        applyGeometry();
        target = std::make_unique<PrinterTarget>(this);
    }
    // Runs while this class's members still exist, so a job left open can still end its painter
    // and remove its part file.
    ~PrinterContext() override { abandon(); }

    // Paper, strips and orientation onto a Qt printer. A PDF page is laid out
    // from our own geometry, so what is drawn matches the caps exactly; a
    // print queue gets its paper upright and Qt turns it.
    void applyLayout(QPrinter& printer, bool queue) const
    {
        // For example, 5100 dots at 600 dpi give 5100 * 25.4 / 600 = 215.9 mm.
        auto mm = [](int pixels, int dpi) { return pixels * 25.4 / dpi; };
        // A queue starts from portrait geometry because Qt turns the page below; taking the
        // landscape geometry here would turn it twice.
        PrinterGeometry g = queue ? geometryOf(model, false) : geometry;
        QPageSize paper(QSizeF(mm(g.paperWidth, g.dpiX), mm(g.paperHeight, g.dpiY)), QPageSize::Millimeter);
        QMarginsF margins(mm(g.strips.left, g.dpiX), mm(g.strips.top, g.dpiY), mm(g.strips.right, g.dpiX),
                          mm(g.strips.bottom, g.dpiY));
        printer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
        if (queue)
            printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Puts the painter's origin at the corner of the printable area, where the context has its
        // device origin.
        printer.setFullPage(false);
    }

    void applyGeometry()
    {
        // For PDF and virtual printers this is the final geometry; for a queue it is replaced
        // below by what Qt reports.
        geometry = geometryOf(model, landscape);
        if (model.backend == PrinterBackend::System) {
            // The queue's own idea of the turned page.
            QPrinter probe(QPrinter::HighResolution);
            probe.setPrinterName(QString::fromStdString(model.name));
            probe.setResolution(model.dpiX);
            applyLayout(probe, true);
            int dpi = model.dpiX;
            QRect full = probe.pageLayout().fullRectPixels(dpi);
            QRect paint = probe.pageLayout().paintRectPixels(dpi);
            // Qt's layout is asked in pixels at a single resolution, so both axes take dpiX.
            geometry.dpiX = geometry.dpiY = dpi;
            geometry.paperWidth = full.width();
            geometry.paperHeight = full.height();
            // QRect::right() is the last pixel inside, hence the extra 1. With a full width of
            // 5100 and a paint area from 150, 4800 wide, right() is 4949 and the right strip is
            // 5100 - 4949 - 1 = 150.
            geometry.strips = RECT{paint.left(), paint.top(), full.width() - paint.right() - 1, full.height() - paint.bottom() - 1};
        }
        // The base class works from its own copies of resolution and size, so they must follow
        // each change of geometry.
        dpiX = geometry.dpiX;
        dpiY = geometry.dpiY;
        deviceSize = QSize(geometry.printableWidth(), geometry.printableHeight());
    }

    int deviceCaps(int index) const override
    {
        switch (index) {
        case TECHNOLOGY: return DT_RASPRINTER;
        case HORZRES: return geometry.printableWidth();
        case VERTRES: return geometry.printableHeight();
        // Whole millimetres, rounded to nearest: 4800 dots at 600 dpi are 203.2 mm, reported as
        // 203.
        case HORZSIZE: return static_cast<int>(geometry.printableWidth() * 25.4 / geometry.dpiX + 0.5);
        case VERTSIZE: return static_cast<int>(geometry.printableHeight() * 25.4 / geometry.dpiY + 0.5);
        case LOGPIXELSX: return geometry.dpiX;
        case LOGPIXELSY: return geometry.dpiY;
        case PHYSICALWIDTH: return geometry.paperWidth;
        case PHYSICALHEIGHT: return geometry.paperHeight;
        case PHYSICALOFFSETX: return geometry.strips.left;
        case PHYSICALOFFSETY: return geometry.strips.top;
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        default: return 0;
        }
    }

    bool mayDraw() override
    {
        if (state_ == JobState::Aborted)
            return false;
        // Only calls inside a page are counted, and the count runs on across pages and jobs, so
        // polls come at the 64th, 128th and later calls. The call that polls is itself dropped
        // when the job gets cancelled.
        if (state_ == JobState::InPage && ++drawCalls_ % drawCallsPerPoll == 0)
            return poll();
        return true;
    }

    // Calls the abort procedure; false once the job is (or becomes) cancelled.
    bool poll()
    {
        if (state_ == JobState::Aborted)
            return false;
        if (!abortProc)
            return true;
        if (CapturedDocument* doc = document())
            ++doc->abortProcedureCalls;
        // The procedure may delete this very context. The reference taken here keeps it alive
        // during the call, and the graveyard keeps it after this function returns, because the
        // callers up the stack still use its members.
        auto keepAlive = findObject(handle);
        BOOL goOn = abortProc(handle, 0);
        if (keepAlive && !findObject(handle))
            graveyard().push_back(keepAlive);  // deleted by its own abort procedure
        // The state is read again after this, since the procedure may also have cancelled the job
        // itself through AbortDoc and still returned true.
        if (!goOn)
            abortJob();
        return state_ != JobState::Aborted;
    }

    // Returns a positive job number, counted across all printer contexts, or SP_ERROR while a job
    // is running. A null info or null strings count as empty.
    int startDoc(const DOCINFOA* info)
    {
        if (state_ == JobState::Started || state_ == JobState::InPage)
            return SP_ERROR;
        std::string name = info && info->lpszDocName ? info->lpszDocName : "";
        std::string output = info && info->lpszOutput ? info->lpszOutput : "";
        if (model.backend == PrinterBackend::Pdf && output.empty())
            output = model.port;
        if (model.backend != PrinterBackend::Virtual) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            // A queue job with an output file named in the DOCINFO takes the PDF branch as well,
            // and is then laid out from the context's geometry instead of as a queue.
            if (model.backend == PrinterBackend::System && output.empty()) {
                printer->setPrinterName(QString::fromStdString(model.name));
            } else {
                // A PDF written beside its final name, renamed once complete.
                printer->setOutputFormat(QPrinter::PdfFormat);
                finalFile = QString::fromStdString(output);
                partFile = finalFile + ".part";
                // On failure the names are cleared with the printer, so later calls do not take
                // this for a file job. The last error is already set, and the job state stays as
                // it was.
                if (!readyPrintFile(finalFile, partFile)) {
                    printer.reset();
                    finalFile.clear();
                    partFile.clear();
                    return SP_ERROR;
                }
                printer->setOutputFileName(partFile);
            }
            printer->setResolution(model.dpiX);
            printer->setCopyCount(1);  // the program prints its copies itself
            printer->setFullPage(false);
            printer->setDocName(QString::fromStdString(name));
            applyLayout(*printer, model.backend == PrinterBackend::System && output.empty());
        }
        bool capture = model.backend == PrinterBackend::Virtual || printCapture();
        // Lets go of the previous job's document, so this job cannot mark or extend it even when
        // it captures nothing itself.
        captured.reset();
        if (capture) {
            captured = std::make_shared<CapturedDocument>();
            captured->name = name;
            captured->printer = model.name;
            captured->outputFile = output;
            capturedDocuments().push_back(captured);
        }
        state_ = JobState::Started;
        pagesStarted = 0;
        return ++jobCounter;
    }

    int startPage()
    {
        if (state_ != JobState::Started)
            return SP_ERROR;
        // Polled before anything is opened, so a job cancelled here leaves no empty page in the
        // captured document.
        if (!poll())
            return SP_ERROR;
        if (printer) {
            // Beginning the painter opens the first page by itself; newPage() is for the later
            // ones, and calling it for the first would leave a blank sheet.
            bool ok = pagesStarted == 0 ? painter.begin(printer.get()) : printer->newPage();
            // Tells the base class that this is a fresh painter, so the clip it remembers having
            // set no longer holds.
            if (ok && pagesStarted == 0)
                ++painterRun;
            if (!ok) {
                if (!partFile.isEmpty())
                    SetLastError(ERROR_WRITE_FAULT);  // the file the job writes would not open
                abortJob();
                return SP_ERROR;
            }
            // If the caps report 600 dpi and the printer works at 1200, the scale is 2 and device
            // unit 100 lands on dot 200.
            pixelScale = printer->resolution() > 0 ? printer->resolution() / static_cast<double>(geometry.dpiX) : 1.0;
        }
        if (CapturedDocument* doc = document()) {
            doc->pages.emplace_back();
            // Points into an element of the pages vector, which may move when another page is
            // added. It is therefore taken after the page is appended and cleared when the page
            // finishes.
            records = &doc->pages.back().records;
            if (model.rasterPages) {
                pageImage = QImage(deviceSize, QImage::Format_RGB32);
                pageImage.fill(Qt::white);
            }
        }
        ++pagesStarted;
        state_ = JobState::InPage;
        return 1;
    }

    int endPage()
    {
        if (state_ != JobState::InPage)
            return SP_ERROR;
        // Must come before the state changes: once the page is no longer open, the target hands
        // out no painter and the gathered lines would have nowhere to go.
        flushLines();
        finishCapturedPage();
        state_ = JobState::Started;
        // The page is already complete and captured here. A cancel at this point still makes the
        // call fail, and the captured document keeps the page.
        if (!poll())
            return SP_ERROR;
        return 1;
    }

    // Accepts a page left open and closes it first, without polling. A job without pages succeeds
    // but leaves no file.
    int endDoc()
    {
        if (state_ == JobState::InPage) {
            flushLines();
            finishCapturedPage();
            state_ = JobState::Started;
        }
        if (state_ != JobState::Started)
            return SP_ERROR;  // never started, or cancelled: nothing to finish
        bool written = true;
        if (printer) {
            // The painter has to end before the printer is destroyed and before the rename, as
            // ending it is what completes the PDF.
            if (painter.isActive())
                written = painter.end();
            if (!partFile.isEmpty()) {
                if (written && pagesStarted > 0) {
                    // The final name appears only once the file is complete, so a failed or
                    // cancelled job leaves an earlier file of that name as it was.
                    written = ::rename(partFile.toLocal8Bit().constData(), finalFile.toLocal8Bit().constData()) == 0;
                    if (!written)
                        SetLastError(printFileError(errno));
                } else if (!written) {
                    SetLastError(ERROR_WRITE_FAULT);
                }
                // Reached after a failed write, a failed rename or a job with no pages; after a
                // successful rename the part file no longer exists.
                if (!written || pagesStarted == 0)
                    QFile::remove(partFile);
            }
            printer.reset();
        }
        if (CapturedDocument* doc = document())
            doc->ended = true;
        state_ = JobState::Ended;
        return written ? 1 : SP_ERROR;
    }

    // Works in any state and does nothing the second time. On a context with no running job it
    // still sets Aborted, which drops drawing calls until the next startDoc, but marks no captured
    // document.
    void abortJob()
    {
        if (state_ == JobState::Aborted)
            return;
        bool running = state_ == JobState::Started || state_ == JobState::InPage;
        // Gathered lines are thrown away before the painter closes, so that nothing tries to draw
        // them on a page that is gone.
        dropLines();
        records = nullptr;
        pageImage = QImage();
        if (printer) {
            printer->abort();
            if (painter.isActive())
                painter.end();
            if (!partFile.isEmpty())
                QFile::remove(partFile);
            printer.reset();
        }
        if (running)
            if (CapturedDocument* doc = document())
                doc->aborted = true;
        state_ = JobState::Aborted;
    }

    // A context deleted in the middle of a job discards it.
    void abandon()
    {
        if (state_ == JobState::Started || state_ == JobState::InPage)
            abortJob();
    }

    bool inPage() const { return state_ == JobState::InPage; }
    bool resettable() const { return state_ != JobState::InPage; }

    CapturedDocument* document() { return captured.get(); }

    // Safe to call when nothing is captured. Clearing records stops drawing calls between pages
    // from being added to the finished page.
    void finishCapturedPage()
    {
        if (CapturedDocument* doc = document(); doc && !doc->pages.empty() && !pageImage.isNull())
            doc->pages.back().raster = std::make_shared<QImage>(pageImage);
        pageImage = QImage();
        records = nullptr;
    }

    // A copy, so replacing the printer list later does not affect an existing context.
    PrinterModel model;
    bool landscape;
    PrinterGeometry geometry;
    ABORTPROC abortProc = nullptr;
    HDC handle = nullptr;
    std::unique_ptr<QPrinter> printer;
    // Declared after printer and so destroyed before it; a QPainter must not outlive the device it
    // paints on.
    QPainter painter;
    QImage pageImage;
    QString finalFile, partFile;
    std::shared_ptr<CapturedDocument> captured;
    int pagesStarted = 0;
    double pixelScale = 1.0;  // printer dots per device unit
    int painterRun = 0;       // painters begun on the printer so far

private:
    JobState state_ = JobState::Idle;
    long long drawCalls_ = 0;
    static inline int jobCounter = 0;
};

QPainter* PrinterTarget::begin()
{
    // Null between pages and outside a job, so drawing there leaves no mark.
    if (!dc_->inPage())
        return nullptr;
    if (dc_->printer) {
        if (!dc_->painter.isActive())
            return nullptr;
        // A queue may print at another resolution than asked for: one device
        // unit stays one dot of the resolution the caps report.
        const QTransform scale = QTransform::fromScale(dc_->pixelScale, dc_->pixelScale);
        if (dc_->painter.worldTransform() != scale)
            dc_->painter.setWorldTransform(scale);
        return &dc_->painter;
    }
    if (!dc_->pageImage.isNull()) {
        // A new painter for each drawing call, closed by end(), so the image can be read through
        // pixels() in between.
        imagePainter_.emplace(&dc_->pageImage);
        return &*imagePainter_;
    }
    return nullptr;
}

QImage* PrinterTarget::pixels() { return dc_->pageImage.isNull() ? nullptr : &dc_->pageImage; }

// Raster operations need pixels to combine with, which the page image has and a job on a QPrinter
// is not counted on to have.
bool PrinterTarget::rasterOpsSupported() const { return !dc_->printer; }

// The printer's painter lives from the first page to the end of the job.
bool PrinterTarget::keepsPainter() const { return dc_->printer != nullptr; }

int PrinterTarget::painterRun() const { return dc_->painterRun; }

bool PrinterTarget::keepsTextAsText() const { return dc_->printer != nullptr; }

// Between pages nothing is drawn, so nothing is gathered either.
bool PrinterTarget::gathersLines() const { return dc_->printer != nullptr && dc_->inPage(); }

// The whole paper, strips included, in device units.
QRect PrinterTarget::showingArea() const
{
    const PrinterGeometry& g = dc_->geometry;
    // The device origin is the printable corner, so the paper starts at negative coordinates: with
    // strips of 150 left and 100 top, a 5100 by 6600 sheet gives (-150, -100, 5100, 6600).
    return QRect(-g.strips.left, -g.strips.top, g.paperWidth, g.paperHeight);
}

PrinterContext* findPrinterDc(HDC dc)
{
    DeviceContext* context = findDc(dc);
    // The cast relies on the kind: a context marked DcKind::Printer must be a PrinterContext.
    return context && context->dcKind == DcKind::Printer ? static_cast<PrinterContext*>(context) : nullptr;
}

bool landscapeOf(const DEVMODEA* mode)
{
    return mode && mode->dmOrientation == DMORIENT_LANDSCAPE;
}
}  // namespace

}  // namespace tubrix_platform

using namespace tubrix_platform;

HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* mode)
{
    // No poll of a context in the graveyard is expected to be on the stack here, so the dead ones
    // can go; their destructors discard jobs still open.
    graveyard().clear();
    // A null or empty name means the default printer; an unknown name does not fall back to it and
    // gives a null handle.
    const PrinterModel* model = device && *device ? findPrinter(device) : defaultPrinter();
    if (!model)
        return nullptr;
    auto dc = std::make_shared<PrinterContext>(*model, landscapeOf(mode));
    HDC handle = registerDc(dc);
    // The context needs its own handle to pass to the abort procedure and to notice that it was
    // deleted.
    dc->handle = handle;
    return handle;
}

HDC ResetDCA(HDC dc, const DEVMODEA* mode)
{
    PrinterContext* printer = findPrinterDc(dc);
    // Refused while a page is open, since its caps and page image were sized by the present
    // geometry. On success the same handle stays in use.
    if (!printer || !mode || !printer->resettable())
        return nullptr;
    printer->landscape = landscapeOf(mode);
    printer->applyGeometry();
    return dc;
}

int SetAbortProc(HDC dc, ABORTPROC procedure)
{
    PrinterContext* printer = findPrinterDc(dc);
    if (!printer)
        return SP_ERROR;
    printer->abortProc = procedure;
    return 1;
}

int StartDocA(HDC dc, const DOCINFOA* info)
{
    PrinterContext* printer = findPrinterDc(dc);
    return printer ? printer->startDoc(info) : SP_ERROR;
}

int StartPage(HDC dc)
{
    // Holds the context for the whole call, because startPage polls the abort procedure, which may
    // delete it.
    auto keep = findObject(dc);
    PrinterContext* printer = findPrinterDc(dc);
    return printer ? printer->startPage() : SP_ERROR;
}

int EndPage(HDC dc)
{
    auto keep = findObject(dc);
    PrinterContext* printer = findPrinterDc(dc);
    return printer ? printer->endPage() : SP_ERROR;
}

int EndDoc(HDC dc)
{
    PrinterContext* printer = findPrinterDc(dc);
    return printer ? printer->endDoc() : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    PrinterContext* printer = findPrinterDc(dc);
    if (!printer)
        return SP_ERROR;
    printer->abortJob();
    return 1;
}

int DeviceCapabilitiesA(LPCSTR device, LPCSTR, WORD capability, LPSTR, const DEVMODEA*)
{
    const PrinterModel* model = device ? findPrinter(device) : nullptr;
    if (!model)
        return -1;
    switch (capability) {
    case DC_ORIENTATION: return model->landscapeRotation;
    // One copy, in line with startDoc: the program repeats its pages itself.
    case DC_COPIES: return 1;
    default: return -1;
    }
}
