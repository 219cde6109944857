// Printing: printer records, printer device contexts, print jobs, spooler.
#pragma once

#include "platform/win_gdi.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// DEVMODE fields present (dmFields).
#define DM_ORIENTATION 0x00000001u
#define DM_PAPERSIZE 0x00000002u
#define DM_PAPERLENGTH 0x00000004u
#define DM_PAPERWIDTH 0x00000008u
#define DM_COPIES 0x00000100u
#define DM_PRINTQUALITY 0x00000400u
#define DM_YRESOLUTION 0x00002000u

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_USER 256

// A printer's settings. dmPaperLength and dmPaperWidth are in tenths of a
// millimetre; dmPrintQuality and dmYResolution in dots per inch.
struct DEVMODEA {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    char dmFormName[CCHFORMNAME];
};
using DEVMODE = DEVMODEA;

// Names of a printer: driver, device and output port, each found at its
// byte offset from the start of the record.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
#define DN_DEFAULTPRN 0x0001

struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;  // a file to print to, or null
    LPCSTR lpszDatatype;
    DWORD fwType;
};
using DOCINFO = DOCINFOA;

using ABORTPROC = BOOL (*)(HDC dc, int error);

#define SP_ERROR (-1)
#define SP_APPABORT (-2)

// Spooler capabilities (DeviceCapabilities).
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_COPIES 18
#define DC_ORIENTATION 17

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* mode);
inline HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* mode)
{
    return CreateDCA(driver, device, port, mode);
}
HDC ResetDCA(HDC dc, const DEVMODEA* mode);

int SetAbortProc(HDC dc, ABORTPROC procedure);
// A job that goes to a file (a PDF printer's port, or lpszOutput) readies the
// file at StartDoc: a file that cannot be written there fails StartDoc, and
// one that cannot be opened or finished fails StartPage or EndDoc, each with
// the last error set (ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_WRITE_FAULT). The user's documents folder is made when the file
// lies in it and it is missing.
int StartDocA(HDC dc, const DOCINFOA* info);
inline int StartDoc(HDC dc, const DOCINFOA* info) { return StartDocA(dc, info); }
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

int DeviceCapabilitiesA(LPCSTR device, LPCSTR port, WORD capability, LPSTR output, const DEVMODEA* mode);
inline int DeviceCapabilities(LPCSTR device, LPCSTR port, WORD capability, LPSTR output, const DEVMODEA* mode)
{
    return DeviceCapabilitiesA(device, port, capability, output, mode);
}
