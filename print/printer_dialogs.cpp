/*
 * Runs the system's print, printer setup and page setup dialogs on the current printer and takes
 * back what the user accepted. Each of the three opening functions first makes sure a printer has
 * been taken, puts the global handles into the dialog's record and, after acceptance, copies the
 * record's handles back. The margins are settled next, and print_getdevicemetrics then works out
 * the page. A cancelled or failed dialog returns before any of that. The remaining functions carry
 * text between dialog controls and the printer's state.
 */
#include "print/printer_records.h"

#include "app/joint/open_joints.h"
#include "print/page_metrics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t kName = 261;

// A copy by value, taken before a dialog opens, because the dialog may change or replace the
// memory behind the handles. With null handles the names read as empty, so two absent printers
// compare as the same one.
struct PrinterIdentity {
    char driver[kName], device[kName], port[kName];
    int orientation = 0;
    void read(HGLOBAL mode, HGLOBAL names) { print_readdevnames(mode, names, driver, device, port, &orientation); }
    // Orientation is left out on purpose: a turned page on the same printer is a case of its own
    // in takeDialogPrinter.
    bool samePrinter(const PrinterIdentity& o) const
    {
        return !std::strcmp(driver, o.driver) && !std::strcmp(device, o.device) && !std::strcmp(port, o.port);
    }
};

void showCodeError(const char* text, DWORD code)
{
    char caption[32];
    std::snprintf(caption, sizeof caption, "%i", static_cast<int>(code));
    MessageBoxA(nullptr, text, caption, MB_OK);
}

// After an accepted print dialog: a new printer starts from zero margins
// (its strips become the margins); the same printer gets the accepted page
// setup margins back, turned when only the paper turned.
void takeDialogPrinter(const PrinterIdentity& before)
{
    PrinterIdentity after;
    after.read(printDlg.hDevMode, printDlg.hDevNames);
    if (!before.samePrinter(after)) {
        pageMetrics.margins = RECT{0, 0, 0, 0};
        joints_repaint(0);
    } else {
        pageMetrics.margins = pageSetupDlg.rtMargin;
        if (before.orientation != after.orientation)
            pageMetrics.margins = print_turnmargins(pageMetrics.margins, before.orientation, after.orientation,
                                                    pageMetrics.landscapeRotation);
    }
    // The dialog may have replaced the handles it was given, so the globals must follow the record
    // or they would point at freed memory.
    devModeHandle = printDlg.hDevMode;
    devNamesHandle = printDlg.hDevNames;
}

// Page Setup updates the globals but not printDlg, so the record has to be filled from them before
// each PrintDlgA call.
void handOverPrinter()
{
    printDlg.hDevMode = devModeHandle;
    printDlg.hDevNames = devNamesHandle;
}
}  // namespace

// The context returned belongs to the caller, who must delete it; null means cancelled or failed.
// Either page output may be null, and both are written only after acceptance.
HDC print_printdialog(unsigned flags, int* fromPage, int* toPage)
{
    print_requireprinter();
    printDlg.Flags = flags | PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
                     PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE;
    printDlg.nFromPage = 1;
    printDlg.nToPage = 1;
    // The field still holds the context of the previous call, which that caller may have deleted
    // by now.
    printDlg.hDC = nullptr;
    handOverPrinter();
    PrinterIdentity before;
    before.read(devModeHandle, devNamesHandle);
    if (!PrintDlgA(&printDlg)) {
        // The extended error is 0 when the user merely cancelled, so only a real failure brings up
        // a message.
        if (CommDlgExtendedError() != 0)
            MessageBoxA(nullptr, "Error selecting printer", "Error", MB_ICONINFORMATION);
        return nullptr;
    }
    if (fromPage)
        *fromPage = printDlg.nFromPage;
    if (toPage)
        *toPage = printDlg.nToPage;
    takeDialogPrinter(before);
    // The context just returned gives the metrics of the very printer about to be used. The two
    // setup functions have no context and pass null, which makes a temporary one.
    print_getdevicemetrics(printDlg.hDC);
    return printDlg.hDC;
}

int print_setupdialog()
{
    print_requireprinter();
    printDlg.Flags = PD_PRINTSETUP | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    handOverPrinter();
    PrinterIdentity before;
    before.read(devModeHandle, devNamesHandle);
    if (!PrintDlgA(&printDlg)) {
        if (const DWORD code = CommDlgExtendedError())
            showCodeError("Error in printer dialog", code);
        return 0;
    }
    takeDialogPrinter(before);
    print_getdevicemetrics(nullptr);
    joints_repaint(0);
    return 1;
}

int print_pagesetupdialog()
{
    print_requireprinter();
    pageSetupDlg.Flags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEPRINTER;
    // Margins go in and come out in thousandths of an inch, so 500 is half an inch. PSD_MARGINS
    // makes the dialog start from these values instead of its own defaults.
    pageSetupDlg.rtMargin = pageMetrics.margins;
    pageSetupDlg.hwndOwner = printDlg.hwndOwner;
    pageSetupDlg.hDevMode = devModeHandle;
    pageSetupDlg.hDevNames = devNamesHandle;
    if (!PageSetupDlgA(&pageSetupDlg)) {
        if (const DWORD code = CommDlgExtendedError())
            showCodeError("Error in page setup dialog", code);
        return 0;
    }
    // The dialog returns margins that already suit the accepted orientation, so print_turnmargins
    // has no part here.
    pageMetrics.margins = pageSetupDlg.rtMargin;
    devModeHandle = pageSetupDlg.hDevMode;
    devNamesHandle = pageSetupDlg.hDevNames;
    print_getdevicemetrics(nullptr);
    joints_repaint(0);
    return 1;
}

// Writes a field only where its text differs from the current printer's, and returns 1 if either
// field was rewritten. Without a printer both names are empty, so the fields are blanked.
int print_showprinter(HWND dialog)
{
    print_requireprinter();
    char device[kName], port[kName], shown[kName];
    print_readdevnames(devModeHandle, devNamesHandle, nullptr, device, port, nullptr);
    int changed = 0;
    GetDlgItemTextA(dialog, IDC_PRINTER_NAME, shown, static_cast<int>(kName));
    if (std::strcmp(shown, device)) {
        SetDlgItemTextA(dialog, IDC_PRINTER_NAME, device);
        changed = 1;
    }
    GetDlgItemTextA(dialog, IDC_PRINTER_WHERE, shown, static_cast<int>(kName));
    if (std::strcmp(shown, port)) {
        SetDlgItemTextA(dialog, IDC_PRINTER_WHERE, port);
        changed = 1;
    }
    return changed;
}

void print_readcopies(HWND dialog)
{
    char text[21] = "";
    GetDlgItemTextA(dialog, IDC_PRINT_COPIES, text, sizeof text);
    // Text without a leading number gives 0 and so one copy; 12000 becomes 9999.
    const long copies = std::strtol(text, nullptr, 10);
    // The count is a 16-bit field: keep it within what a print job can take.
    printDlg.nCopies = static_cast<WORD>(copies < 1 ? 1 : copies > PRINT_MAX_COPIES ? PRINT_MAX_COPIES : copies);
}

// Returns the selected index, or -1 when nothing is selected. CB_GETLBTEXT takes no length, so out
// must have room for the longest entry.
int combo_selectedtext(HWND dialog, int controlId, char* out)
{
    const auto index = SendDlgItemMessageA(dialog, controlId, CB_GETCURSEL, 0, 0);
    SendDlgItemMessageA(dialog, controlId, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out));
    return static_cast<int>(index);
}

// Returns 0 so that the dialog goes on to handle the message itself.
UINT_PTR print_setuphook(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    const int id = LOWORD(wParam);
    if (message == WM_COMMAND && (id == IDC_SETUP_PRINTER_COMBO1 || id == IDC_SETUP_PRINTER_COMBO2) &&
        HIWORD(wParam) == CBN_SELCHANGE) {
        char old[sizeof printerName];
        std::memcpy(old, printerName, sizeof old);
        char chosen[sizeof printerName] = "";
        if (combo_selectedtext(dialog, id, chosen) >= 0) {
            std::memcpy(printerName, chosen, sizeof printerName);
            printerName[sizeof printerName - 1] = 0;
        }
        // Choosing the same name again keeps the margins. Another name zeroes both copies, so that
        // neither brings back margins meant for the old printer.
        if (std::strcmp(old, printerName)) {
            pageSetupDlg.rtMargin = RECT{0, 0, 0, 0};
            pageMetrics.margins = RECT{0, 0, 0, 0};
        }
        print_getdevicemetrics(nullptr);
        joints_repaint(0);
    }
    return 0;
}
