// Print and page-setup dialogs on QPrintDialog and QPageSetupDialog. Both
// hand back fresh DEVMODE and DEVNAMES records (freeing the ones given) and
// leave the caller's records untouched when cancelled.
#include "platform/dialogs/internal_commdlg.h"
#include "platform/win_kernel.h"
#include "platform/gdi/internal_print_file.h"
#include "platform/gdi/internal_print_records.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include <cctype>

using namespace tubrix_platform;

namespace {
// What the user or script has settled so far. It is worked on apart from the caller's request, so
// giving up midway costs the caller nothing; replaceRecords turns it into records at the end.
struct Selection {
    // Points to a printer model held elsewhere; null means that no printer was found, which must
    // be ruled out before replaceRecords, configure or makeDc dereference it.
    const PrinterModel* printer = nullptr;
    short orientation = DMORIENT_PORTRAIT;
    short copies = 1;
};

// Takes the DEVMODE number or the word in any case: "2" and "Landscape" both give landscape. Other
// text keeps the fallback, so a misspelt value changes nothing.
short orientationOf(const std::string& text, short fallback)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "2" || lower == "landscape")
        return DMORIENT_LANDSCAPE;
    if (lower == "1" || lower == "portrait")
        return DMORIENT_PORTRAIT;
    return fallback;
}

// Applies the scripted printer, orientation and copies. False (with the
// extended error set) when the script names a printer that does not exist.
bool applyScript(const ModalAnswer& answer, Selection& selection)
{
    // The printer comes first because it is the only field that can fail; on false the selection
    // is still as it was passed in.
    if (auto it = answer.fields.find("printer"); it != answer.fields.end()) {
        const PrinterModel* printer = findPrinter(it->second);
        if (!printer) {
            setExtendedError(PDERR_PRINTERNOTFOUND);
            return false;
        }
        selection.printer = printer;
    }
    if (auto it = answer.fields.find("orientation"); it != answer.fields.end())
        selection.orientation = orientationOf(it->second, selection.orientation);
    // Clamped to 1..9999 before the cast, so the value fits a short: 0 becomes 1 and 20000 becomes
    // 9999.
    if (auto copies = fieldNumber(answer, "copies"))
        selection.copies = static_cast<short>(*copies < 1 ? 1 : (*copies > 9999 ? 9999 : *copies));
    return true;
}

// Takes the handles by reference, so the caller's fields end up naming the new records and the old
// handles are dead. Whatever is wanted from the old records must be read first, as
// currentSelection does. Call it only once the outcome is certain, since there is no way back
// after the frees.
void replaceRecords(HGLOBAL& devMode, HGLOBAL& devNames, const Selection& selection)
{
    if (devMode)
        GlobalFree(devMode);
    if (devNames)
        GlobalFree(devNames);
    devMode = newDevMode(*selection.printer, selection.orientation, selection.copies);
    devNames = newDevNames(*selection.printer, selection.printer == defaultPrinter());
}

// Reads printer, orientation and copies from the caller's records through printerOfRecords. The
// printer may come back null, which PrintDlgA and PageSetupDlgA report as PDERR_NODEFAULTPRN.
Selection currentSelection(HGLOBAL devMode, HGLOBAL devNames)
{
    PrinterChoice choice;
    Selection selection;
    selection.printer = printerOfRecords(devMode, devNames, choice);
    selection.orientation = choice.orientation;
    selection.copies = choice.copies;
    return selection;
}

// A Qt printer set up as the selected one, for the real dialogs.
void configure(QPrinter& printer, const Selection& selection)
{
    // A system printer is chosen by its queue name. Any other is set up as PDF output, with the
    // model's port serving as the output file name; readBack is the reverse of this step.
    if (selection.printer->backend == PrinterBackend::System) {
        printer.setPrinterName(QString::fromStdString(selection.printer->name));
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(selection.printer->port));
    }
    printer.setCopyCount(selection.copies);
    printer.setPageOrientation(selection.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
}

// The dialog's file entry is the file printer itself and a queue it names is
// a queue, whatever either is called.
void readBack(const QPrinter& printer, Selection& selection)
{
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty()) {
        if (const PrinterModel* file = filePrinter()) {
            // The file picked in the dialog is stored as the file printer's port, so it outlives
            // this dialog. It has to be set before replaceRecords, which builds the new records
            // from the model.
            setPrinterPort(*file, printer.outputFileName().toStdString());
            selection.printer = file;
        }
    } else if (const PrinterModel* chosen = findQueue(printer.printerName().toStdString())) {
        selection.printer = chosen;
    }
    selection.copies = static_cast<short>(printer.copyCount() < 1 ? 1 : printer.copyCount());
    selection.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                                          : DMORIENT_PORTRAIT;
}

// Once the dialog is up: a PDF printer shows as the dialog's file entry with
// its file (the dialog itself picks the first queue when it has one), and
// Printer Setup, which only chooses, says OK rather than Print.
void showAsLeft(QPrintDialog& dialog, const Selection& selection, bool setup)
{
    if (selection.printer->backend == PrinterBackend::Pdf) {
        // The widgets are looked up by the object names inside Qt's own dialog. Each lookup is
        // tested, so a dialog without such a widget is simply left as Qt made it.
        if (auto* printers = dialog.findChild<QComboBox*>("printers"); printers && printers->count() > 0)
            printers->setCurrentIndex(printers->count() - 1);  // the file entry is always the last
        if (auto* file = dialog.findChild<QLineEdit*>("filename"))
            file->setText(QString::fromStdString(selection.printer->port));
    }
    if (setup)
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
}

// Answers the return-default flags without showing a dialog: the default printer with the portrait
// orientation and single copy that Selection starts with. On failure the reason is in the extended
// error and both handles are as they were.
BOOL returnDefault(HGLOBAL& devMode, HGLOBAL& devNames)
{
    // Only fresh records can be returned: the caller must pass none.
    if (devMode || devNames) {
        setExtendedError(PDERR_RETDEFFAILURE);
        return FALSE;
    }
    const PrinterModel* printer = defaultPrinter();
    if (!printer) {
        setExtendedError(PDERR_NODEFAULTPRN);
        return FALSE;
    }
    Selection selection;
    selection.printer = printer;
    replaceRecords(devMode, devNames, selection);
    return TRUE;
}

// Makes a device context from the selection and its DEVMODE. It needs the handle that
// replaceRecords has just stored, as the one the caller passed in may be freed by then. The record
// stays locked while CreateDCA reads it.
HDC makeDc(const Selection& selection, HGLOBAL devMode)
{
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(devMode));
    HDC dc = CreateDCA(selection.printer->driver.c_str(), selection.printer->name.c_str(),
                       selection.printer->port.c_str(), mode);
    GlobalUnlock(devMode);
    return dc;
}

// Margins in the record's units: thousandths of an inch, or hundredths of a millimetre.
double marginUnitsPerInch(DWORD flags) { return (flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 2540.0 : 1000.0; }

// Turns device pixels into the margin units, with 0.5 added to round to nearest. A width of 5100
// pixels at 600 dpi gives 5100 * 1000 / 600 = 8500 thousandths of an inch, or 21590 hundredths of
// a millimetre.
void fillPaperSize(PAGESETUPDLGA* request, const Selection& selection)
{
    PrinterGeometry g = geometryOf(*selection.printer, selection.orientation == DMORIENT_LANDSCAPE);
    double units = marginUnitsPerInch(request->Flags);
    request->ptPaperSize = POINT{static_cast<LONG>(g.paperWidth * units / g.dpiX + 0.5),
                                 static_cast<LONG>(g.paperHeight * units / g.dpiY + 0.5)};
    // The strips are converted with the dpi of their own axis, left and right with dpiX, top and
    // bottom with dpiY, as the two resolutions may differ.
    auto side = [&](LONG strip, int dpi) { return static_cast<LONG>(strip * units / dpi + 0.5); };
    request->rtMinMargin = RECT{side(g.strips.left, g.dpiX), side(g.strips.top, g.dpiY), side(g.strips.right, g.dpiX),
                                side(g.strips.bottom, g.dpiY)};
}
}  // namespace

// Reads the current selection, lets a script or the Qt dialog change it, and writes to the request
// only after that has succeeded. Cancelling therefore returns with the caller's handles, pages and
// copies unchanged. PD_RETURNDEFAULT takes a short way round without script or dialog.
BOOL PrintDlgA(PRINTDLGA* request)
{
    setExtendedError(0);
    if (!request)
        return FALSE;
    if (request->Flags & PD_RETURNDEFAULT) {
        if (!returnDefault(request->hDevMode, request->hDevNames))
            return FALSE;
        // Read back from the records just made, so the device context matches what the caller
        // receives.
        Selection selection = currentSelection(request->hDevMode, request->hDevNames);
        if (request->Flags & PD_RETURNDC)
            request->hDC = makeDc(selection, request->hDevMode);
        return TRUE;
    }
    Selection selection = currentSelection(request->hDevMode, request->hDevNames);
    if (!selection.printer) {
        setExtendedError(PDERR_NODEFAULTPRN);
        return FALSE;
    }
    // Page numbers are kept in locals until the end; if neither the script nor a page range in the
    // dialog sets them, the caller's own values go back.
    WORD fromPage = request->nFromPage, toPage = request->nToPage;

    ModalEvent event;
    event.kind = "PrintDlg";
    event.caption = (request->Flags & PD_PRINTSETUP) ? "Print Setup" : "Print";
    event.text = selection.printer->name;
    event.flags = request->Flags;
    event.owner = request->hwndOwner;
    ModalAnswer answer;
    switch (askScript(event, answer)) {
    case ScriptOutcome::Accepted:
        if (!applyScript(answer, selection))
            return FALSE;
        if (auto from = fieldNumber(answer, "fromPage"))
            fromPage = static_cast<WORD>(*from);
        if (auto to = fieldNumber(answer, "toPage"))
            toPage = static_cast<WORD>(*to);
        break;
    case ScriptOutcome::Failed:
    case ScriptOutcome::Cancelled:
        return FALSE;
    case ScriptOutcome::NoScript: {
        // The dialog takes a file only in a folder that exists.
        if (selection.printer->backend == PrinterBackend::Pdf)
            makeDocumentsFolderFor(QString::fromStdString(selection.printer->port));
        QPrinter printer(QPrinter::HighResolution);
        configure(printer, selection);
        QPrintDialog dialog(&printer, ownerWidget(request->hwndOwner));
        // The PDF printer is the dialog's file entry, so it is offered
        // whatever the flags say of a print-to-file box: every dialog then
        // shows where its output goes.
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile;
        if (!(request->Flags & PD_NOSELECTION))
            options |= QAbstractPrintDialog::PrintSelection;
        if (!(request->Flags & PD_NOPAGENUMS)) {
            options |= QAbstractPrintDialog::PrintPageRange;
            dialog.setMinMax(request->nMinPage, request->nMaxPage);
        }
        options |= QAbstractPrintDialog::PrintCollateCopies;
        dialog.setOptions(options);
        // A timer of zero fires once exec runs its event loop, when the dialog is already up. The
        // captured references stay valid because exec does not return before the dialog closes,
        // and the dialog as context object drops the call if it is gone.
        QTimer::singleShot(0, &dialog, [&dialog, &selection, request] {
            showAsLeft(dialog, selection, (request->Flags & PD_PRINTSETUP) != 0);
        });
        if (dialog.exec() != QDialog::Accepted)
            return FALSE;
        readBack(printer, selection);
        // Only an explicit page range updates the numbers. For other choices, such as printing
        // everything, Qt's from and to are not taken over.
        if (printer.printRange() == QPrinter::PageRange) {
            fromPage = static_cast<WORD>(printer.fromPage());
            toPage = static_cast<WORD>(printer.toPage());
        }
        break;
    }
    }
    // From here on nothing can turn back, so the caller's records are replaced first and the
    // device context is made from the new DEVMODE.
    replaceRecords(request->hDevMode, request->hDevNames, selection);
    request->nFromPage = fromPage;
    request->nToPage = toPage;
    // With PD_USEDEVMODECOPIESANDCOLLATE the copies live in the DEVMODE only.
    request->nCopies = (request->Flags & PD_USEDEVMODECOPIESANDCOLLATE) ? 1 : static_cast<WORD>(selection.copies);
    if (request->Flags & PD_RETURNDC)
        request->hDC = makeDc(selection, request->hDevMode);
    return TRUE;
}

// Follows the same course as PrintDlgA, with margins in place of pages and copies. Margins travel
// in the caller's units, and the request gets them, along with the paper size, only after
// acceptance.
BOOL PageSetupDlgA(PAGESETUPDLGA* request)
{
    setExtendedError(0);
    if (!request)
        return FALSE;
    if (request->Flags & PSD_RETURNDEFAULT) {
        if (!returnDefault(request->hDevMode, request->hDevNames))
            return FALSE;
        fillPaperSize(request, currentSelection(request->hDevMode, request->hDevNames));
        return TRUE;
    }
    Selection selection = currentSelection(request->hDevMode, request->hDevNames);
    if (!selection.printer) {
        setExtendedError(PDERR_NODEFAULTPRN);
        return FALSE;
    }
    // Without PSD_MARGINS the caller's rectangle is not read, and the margins start from zero.
    RECT margins = (request->Flags & PSD_MARGINS) ? request->rtMargin : RECT{0, 0, 0, 0};

    ModalEvent event;
    event.kind = "PageSetupDlg";
    event.caption = "Page Setup";
    event.text = selection.printer->name;
    event.flags = request->Flags;
    event.owner = request->hwndOwner;
    ModalAnswer answer;
    switch (askScript(event, answer)) {
    case ScriptOutcome::Accepted: {
        ModalAnswer scripted = answer;
        // Removing the field makes applyScript keep the current printer, and a name it does not
        // know cannot fail the call either.
        if (request->Flags & PSD_DISABLEPRINTER)
            scripted.fields.erase("printer");
        if (!applyScript(scripted, selection))
            return FALSE;
        // Overwrites a side only if the script gives a number for it; negative values become 0.
        // The numbers are taken in the request's own units, without conversion.
        auto set = [&](const char* key, LONG& side) {
            if (auto value = fieldNumber(answer, key))
                side = static_cast<LONG>(*value < 0 ? 0 : *value);
        };
        set("marginLeft", margins.left);
        set("marginTop", margins.top);
        set("marginRight", margins.right);
        set("marginBottom", margins.bottom);
        break;
    }
    case ScriptOutcome::Failed:
    case ScriptOutcome::Cancelled:
        return FALSE;
    case ScriptOutcome::NoScript: {
        QPrinter printer(QPrinter::HighResolution);
        configure(printer, selection);
        double units = marginUnitsPerInch(request->Flags);
        // One inch is 25.4 mm, so 1000 thousandths of an inch give 25.4 mm, and 1000 hundredths of
        // a millimetre give 1000 * 25.4 / 2540 = 10 mm.
        auto toMm = [&](LONG v) { return v * 25.4 / units; };
        printer.setPageMargins(QMarginsF(toMm(margins.left), toMm(margins.top), toMm(margins.right), toMm(margins.bottom)),
                               QPageLayout::Millimeter);
        QPageSetupDialog dialog(&printer, ownerWidget(request->hwndOwner));
        if (dialog.exec() != QDialog::Accepted)
            return FALSE;
        // With the printer locked only the orientation is read back, because readBack could also
        // change the printer and the copies.
        if (!(request->Flags & PSD_DISABLEPRINTER))
            readBack(printer, selection);
        else
            selection.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                                                  : DMORIENT_PORTRAIT;
        QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
        // The reverse of toMm, rounded to nearest: 25.4 mm becomes 1000 or 2540 units. Rounding
        // matters because a plain cast would turn 999.99 into 999.
        auto fromMm = [&](double mm) { return static_cast<LONG>(mm * units / 25.4 + 0.5); };
        margins = RECT{fromMm(chosen.left()), fromMm(chosen.top()), fromMm(chosen.right()), fromMm(chosen.bottom())};
        break;
    }
    }
    replaceRecords(request->hDevMode, request->hDevNames, selection);
    request->rtMargin = margins;
    // Uses the final printer and orientation, so a switch to landscape shows in the returned paper
    // size.
    fillPaperSize(request, selection);
    return TRUE;
}
