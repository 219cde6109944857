/*
 * Keeps the current printer as two global memory handles, with the dialog records and page metrics
 * in step with them. After print_deferprinter the first print_requireprinter takes the default
 * printer and measures its page; later calls return at once. Measuring reads resolution and paper
 * size from a device context and hands them to print_computemetrics. The dialog records share the
 * global handles, so the memory is freed through the globals alone.
 */
#include "print/printer_records.h"

#include "app/common/frame_windows.h"
#include "print/page_metrics.h"

#include <cstring>

HGLOBAL devModeHandle = nullptr;
HGLOBAL devNamesHandle = nullptr;
PRINTDLGA printDlg{};
PAGESETUPDLGA pageSetupDlg{};
char printerName[512] = "";
RECT savedMargins{0, 0, 0, 0};

namespace {
constexpr std::size_t kNameCapacity = 261;  // 260 characters and the terminator

// Set by start-up until the default printer is first needed.
bool printerDeferred = false;

// DEVNAMES gives each name as an offset in characters from the start of the structure, which here
// are bytes. strncpy adds no terminator when the name fills the limit, so the last place is set by
// hand.
void copyName(char* out, const char* base, WORD offset)
{
    if (!out)
        return;
    std::strncpy(out, base + offset, kNameCapacity - 1);
    out[kNameCapacity - 1] = 0;
}
}  // namespace

void print_releaseprinter()
{
    for (HGLOBAL h : {devModeHandle, devNamesHandle})
        if (h)
            GlobalFree(h);
    devModeHandle = devNamesHandle = nullptr;
    // The records hold the handles just freed, so they are zeroed, not freed again.
    printDlg = PRINTDLGA{};
    pageSetupDlg = PAGESETUPDLGA{};
    printerDeferred = false;
}

void print_deferprinter()
{
    // Must come first, because the release clears printerDeferred.
    print_releaseprinter();
    printerDeferred = true;
}

void print_requireprinter()
{
    if (!printerDeferred)
        return;
    print_initprinter();
    print_getdevicemetrics(nullptr);
}

void print_initprinter()
{
    // Cleared here so that print_getdevicemetrics, which print_requireprinter calls next and which
    // calls it back, does not start this over again.
    printerDeferred = false;
    PAGESETUPDLGA request{};
    request.lStructSize = sizeof(PAGESETUPDLGA) < 84 ? sizeof(PAGESETUPDLGA) : 84;
    // PSD_RETURNDEFAULT fetches the default printer without showing a dialog. It demands that both
    // handles be null on entry, which the zeroed record provides.
    request.Flags = PSD_RETURNDEFAULT | PSD_MARGINS;
    if (!PageSetupDlgA(&request)) {
        request.hDevMode = nullptr;
        request.hDevNames = nullptr;
    }
    devModeHandle = request.hDevMode;
    devNamesHandle = request.hDevNames;

    printDlg = PRINTDLGA{};
    printDlg.lStructSize = 66;
    printDlg.hwndOwner = frameWindow;
    printDlg.hInstance = programInstance;
    printDlg.nCopies = 1;
    printDlg.Flags = PD_USEDEVMODECOPIESANDCOLLATE;
    printDlg.hDevMode = devModeHandle;
    printDlg.hDevNames = devNamesHandle;

    pageSetupDlg = PAGESETUPDLGA{};
    pageSetupDlg.lStructSize = 84;
    pageSetupDlg.hDevMode = devModeHandle;
    pageSetupDlg.hDevNames = devNamesHandle;
    pageSetupDlg.Flags = PSD_MARGINS;
    pageSetupDlg.rtMargin = RECT{0, 0, 0, 0};
}

int print_readdevnames(HGLOBAL devMode, HGLOBAL devNames, char* driver, char* device, char* port, int* orientation)
{
    // Cleared before the locks, so a handle that cannot be locked also leaves empty strings.
    for (char* out : {driver, device, port})
        if (out)
            out[0] = 0;
    if (orientation)
        *orientation = 0;
    // The memory is movable and the pointers hold only while it is locked, so everything is copied
    // out before the unlocks below.
    const auto* mode = devMode ? static_cast<const DEVMODEA*>(GlobalLock(devMode)) : nullptr;
    const auto* names = devNames ? static_cast<const DEVNAMES*>(GlobalLock(devNames)) : nullptr;
    if (names) {
        const char* base = reinterpret_cast<const char*>(names);
        copyName(driver, base, names->wDriverOffset);
        copyName(device, base, names->wDeviceOffset);
        copyName(port, base, names->wOutputOffset);
    }
    if (mode && orientation)
        *orientation = mode->dmOrientation;
    if (mode)
        GlobalUnlock(devMode);
    if (names)
        GlobalUnlock(devNames);
    return 0;
}

void print_getdevicemetrics(HDC dc)
{
    print_requireprinter();
    if (!devModeHandle || !devNamesHandle)
        return;  // no printer: the metrics keep their values
    char driver[kNameCapacity], device[kNameCapacity], port[kNameCapacity];
    int orientation = 0;
    print_readdevnames(devModeHandle, devNamesHandle, driver, device, port, &orientation);

    // Stays null when the caller passed a context, so only one created here is deleted at the end.
    HDC made = nullptr;
    if (!dc) {
        const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devModeHandle));
        made = CreateDCA(driver, device, port, mode);
        GlobalUnlock(devModeHandle);
        dc = made;
    }
    if (!dc)
        return;

    DevicePage page;
    // HORZRES and VERTRES cover the printable area, the PHYSICAL values the whole sheet and the
    // strip the device cannot reach. A sheet 5100 pixels wide at 600 dpi is 8.5 inches.
    page.horzRes = GetDeviceCaps(dc, HORZRES);
    page.vertRes = GetDeviceCaps(dc, VERTRES);
    page.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    page.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    page.physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    page.physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    page.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    page.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    // A context that reports no resolution would make every size infinite.
    if (page.dpiX > 0 && page.dpiY > 0) {
        pageMetrics.orientation = orientation;
        // The angle in degrees by which the driver turns portrait into landscape, 90 or 270, or 0
        // without landscape; print_turnmargins depends on it.
        pageMetrics.landscapeRotation = DeviceCapabilitiesA(device, port, DC_ORIENTATION, nullptr, nullptr);
        print_computemetrics(pageMetrics, page);
    }
    if (made)
        DeleteDC(made);
}

// Orientation 1 is portrait and 2 landscape. Left 1, top 2, right 3, bottom 4 turned to landscape
// at 270 becomes 2, 3, 4, 1, and turning back at 270 gives 1, 2, 3, 4 again. An unchanged
// orientation or another angle returns the margins as they came.
RECT print_turnmargins(const RECT& m, int before, int after, int rotation)
{
    // Left, top, right, bottom taken from the sides the paper turned past.
    const RECT fromTop{m.top, m.right, m.bottom, m.left};
    const RECT fromBottom{m.bottom, m.left, m.top, m.right};
    if (before == 1 && after == 2)
        return rotation == 270 ? fromTop : rotation == 90 ? fromBottom : m;
    if (before == 2 && after == 1)
        return rotation == 90 ? fromTop : rotation == 270 ? fromBottom : m;
    return m;
}
