/*
 * Packs a printer into the two global memory blocks that print dialogs exchange, DEVMODE for
 * settings and DEVNAMES for names, and reads them back into a PrinterChoice. On the way back the
 * device name from DEVNAMES selects an entry in the printer list, while DEVMODE supplies just
 * orientation and copies. Each block is locked while it is used, and its size is checked before it
 * is read.
 */
#include "platform/gdi/internal_print_records.h"

#include "platform/win_kernel.h"

#include <algorithm>
#include <cstring>

namespace tubrix_platform {

namespace {
constexpr UINT movableZeroed = 0x0002 | 0x0040;

// A text at an offset inside a block, never read past the block's end.
std::string textAt(const unsigned char* block, std::size_t size, std::size_t offset)
{
    // This test also keeps the subtraction below from wrapping round.
    if (offset >= size)
        return std::string();
    const char* start = reinterpret_cast<const char*>(block + offset);
    std::size_t limit = size - offset;
    return std::string(start, strnlen(start, limit));
}
}  // namespace

HGLOBAL newDevMode(const PrinterModel& printer, short orientation, short copies)
{
    HGLOBAL handle = GlobalAlloc(movableZeroed, sizeof(DEVMODEA));
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(handle));
    if (!mode)
        return handle;
    // Longer names are cut here, and the zeroed block supplies the final null. The whole name
    // travels in DEVNAMES, which is where readPrinterRecords() takes it from.
    std::strncpy(mode->dmDeviceName, printer.name.c_str(), CCHDEVICENAME - 1);
    mode->dmSpecVersion = 0x401;
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY |
                     DM_YRESOLUTION;
    mode->dmOrientation = orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_USER;
    // Paper sizes are in tenths of a millimetre, 254 to the inch: 4960 pixels at 600 dpi give
    // 2099. They stay portrait whatever the orientation, and the lower bound of 1 avoids dividing
    // by zero.
    mode->dmPaperWidth = static_cast<short>(printer.paperWidth * 254 / std::max(1, printer.dpiX));
    mode->dmPaperLength = static_cast<short>(printer.paperHeight * 254 / std::max(1, printer.dpiY));
    mode->dmScale = 100;
    mode->dmCopies = copies < 1 ? 1 : copies;
    mode->dmPrintQuality = static_cast<short>(printer.dpiX);
    mode->dmYResolution = static_cast<short>(printer.dpiY);
    mode->dmColor = 2;
    GlobalUnlock(handle);
    return handle;
}

HGLOBAL newDevNames(const PrinterModel& printer, bool isDefault)
{
    std::size_t header = sizeof(DEVNAMES);
    std::size_t size = header + printer.driver.size() + 1 + printer.name.size() + 1 + printer.port.size() + 1;
    if (size > 0xFFFF)
        return nullptr;  // offsets are 16-bit
    HGLOBAL handle = GlobalAlloc(movableZeroed, size);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(handle));
    if (!bytes)
        return handle;
    auto* names = reinterpret_cast<DEVNAMES*>(bytes);
    std::size_t at = header;
    // Copies a text with its null, moves on past it and returns where it began. With an 8-byte
    // header and a three-letter driver, the driver sits at 8 and the device name at 12.
    auto put = [&](const std::string& text) {
        WORD offset = static_cast<WORD>(at);
        std::memcpy(bytes + at, text.c_str(), text.size() + 1);
        at += text.size() + 1;
        return offset;
    };
    names->wDriverOffset = put(printer.driver);
    names->wDeviceOffset = put(printer.name);
    names->wOutputOffset = put(printer.port);
    names->wDefault = isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(handle);
    return handle;
}

// A block that cannot be locked or is too small leaves its fields in the choice as the caller set
// them. Success depends only on having a device name, so a missing DEVMODE is not a failure.
bool readPrinterRecords(HGLOBAL devMode, HGLOBAL devNames, PrinterChoice& out)
{
    if (auto* names = static_cast<const unsigned char*>(GlobalLock(devNames))) {
        std::size_t size = GlobalSize(devNames);
        if (size >= sizeof(DEVNAMES)) {
            DEVNAMES header;
            std::memcpy(&header, names, sizeof(header));
            out.driver = textAt(names, size, header.wDriverOffset);
            out.device = textAt(names, size, header.wDeviceOffset);
            out.port = textAt(names, size, header.wOutputOffset);
        }
        GlobalUnlock(devNames);
    }
    if (auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devMode))) {
        if (GlobalSize(devMode) >= sizeof(DEVMODEA)) {
            out.orientation = mode->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            out.copies = mode->dmCopies < 1 ? 1 : mode->dmCopies;
        }
        GlobalUnlock(devMode);
    }
    return !out.device.empty();
}

// Falls back to the default printer when the records name none or an unknown one. The choice still
// holds what was read, so its device name may differ from the returned printer's. The result is
// null only if the printer list is empty.
const PrinterModel* printerOfRecords(HGLOBAL devMode, HGLOBAL devNames, PrinterChoice& choice)
{
    const PrinterModel* printer = readPrinterRecords(devMode, devNames, choice) ? findPrinter(choice.device) : nullptr;
    return printer ? printer : defaultPrinter();
}

}  // namespace tubrix_platform
