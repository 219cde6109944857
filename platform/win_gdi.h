// Drawing services: device contexts, mapping modes, pens, brushes, fonts and
// text, shapes, clip regions, bitmaps and enhanced metafiles.
#pragma once

#include "platform/win_controls.h"  // IMAGE_BITMAP and its kin
#include "platform/wintypes.h"

#include <cstddef>

// Each metafile kind has its own tag struct, so the compiler rejects an HENHMETAFILE where an
// HMETAFILE is expected, and the other way round.
struct HENHMETAFILE__ { int unused; };
using HENHMETAFILE = HENHMETAFILE__*;
struct HMETAFILE__ { int unused; };
using HMETAFILE = HMETAFILE__*;

using RECTL = RECT;
using SIZEL = SIZE;
using ULONG_PTR = std::uintptr_t;

// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF. Each channel is cut to 8 bits
// before the shift, so it wraps instead of clamping (256 becomes 0, -1 becomes 255) and cannot
// spill into its neighbour. The top byte stays 0, which keeps every result different from
// CLR_INVALID.
inline COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
// The mask drops the top byte, so CLR_INVALID splits into 255, 255, 255 and looks like white.
// Compare with CLR_INVALID before taking a colour apart.
inline BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu
// All bits set at full pointer width, so it is not null and a plain null check lets it through.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1)))

// Object kinds (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METADC 4
// Memory and metafile contexts have kinds of their own; a check for OBJ_DC (3) alone misses 4, 10
// and 12.
#define OBJ_MEMDC 10
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
// Brushes, pens and fonts share one index space, so the number alone decides what kind of object
// GetStockObject is asked for.
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// Styles are numbers within these four bits: PS_DASHDOT (3) equals PS_DASH | PS_DOT. Mask and
// compare for equality.
#define PS_STYLE_MASK 0x0000000F

// Brush styles and hatches.
#define BS_SOLID 0
// These brush styles share the BS_ prefix with the button styles of win_controls.h, and the values
// overlap: BS_HATCHED and BS_CHECKBOX are both 2. The compiler will not notice a mix-up.
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Mapping modes.
#define MM_TEXT 1
// In Win32 the modes from here to MM_TWIPS have fixed physical units and y grows upward, so points
// below the origin have negative y. MM_TEXT counts pixels with y growing downward.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Text alignment (TA_RIGHT and TA_CENTER are the values the program passes).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the bit of TA_RIGHT, so align & TA_RIGHT is also true for centred text. Mask with
// TA_CENTER (6) and compare the result with 0, 2 or 6.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
// Contains TA_BOTTOM in the same way, so mask with 24. TA_CENTER | TA_BASELINE is 30: 30 & 6 gives
// 6 and 30 & 24 gives 24.
#define TA_BASELINE 24

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Binary raster operations.
#define R2_BLACK 1
// Each code less 1 is a four-bit truth table, where bit 2 * pen + destination holds the result.
// R2_XORPEN is 7, so 6 or binary 0110: set just where pen and destination differ. R2_COPYPEN gives
// 12, binary 1100: set wherever the pen bit is.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations of the block transfers.
#define SRCCOPY 0x00CC0020u
// Bits 16 to 23 are the truth table over pattern (0xF0), source (0xCC) and destination (0xAA):
// 0xCC | 0xAA is the 0xEE here, and 0xCC & 0xAA is the 0x88 of SRCAND. Where the source plays no
// part, as in PATCOPY (0xF0), the table has no trace of it.
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define NOTSRCCOPY 0x00330008u
#define DSTINVERT 0x00550009u
#define PATCOPY 0x00F00021u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Stretch modes (COLORONCOLOR is 3, as the program states).
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

// Font request values.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
// Pitch takes the low bits and the FF_ family the high four, so one byte holds both: FIXED_PITCH |
// FF_MODERN is 0x31.
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// DrawText formats.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// Win32 honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
// Measures instead of drawing: the rectangle passed to DrawText is changed to fit the text, so
// pass a copy if the original is still needed.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// Clip region results.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// First region minus second, so unlike RGN_AND, RGN_OR and RGN_XOR the order of the sources
// matters.
#define RGN_DIFF 4
#define RGN_COPY 5

// Bitmaps and device-independent bitmaps.
#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_LOADMAP3DCOLORS 0x1000
#define LR_CREATEDIBSECTION 0x2000

// Device capabilities (GetDeviceCaps).
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
// Distance in device units from the paper's edge to the printable area, where the printer's device
// origin lies. To print 300 units from the edge with an offset of 75, draw at 225.
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
// Technology values reuse the DT_ prefix of the DrawText formats; DT_RASPRINTER and DT_RIGHT are
// both 2, so keep them to their own calls.
#define DT_RASPRINTER 2
#define DT_METAFILE 5

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x is the width; y is unused
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // Holds an HS_ value when lbStyle is BS_HATCHED. It is pointer-sized because other Win32 brush
    // styles keep a handle or pointer here.
    ULONG_PTR lbHatch;
};

struct LOGFONTA {
    // For a size in points under MM_TEXT use -(points * LOGPIXELSY / 72): 10 points at 96 dpi is
    // 13.3, so -13.
    LONG lfHeight;  // > 0 cell height, < 0 character height, logical units
    LONG lfWidth;   // average character width, 0 = natural
    LONG lfEscapement;  // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Room for 31 characters and the closing NUL; longer names must be cut before copying.
    char lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    char tmFirstChar;
    char tmLastChar;
    char tmDefaultChar;
    char tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    // Rows of a device-independent bitmap are padded to 4 bytes: 5 pixels of 24 bits need 15 bytes
    // but take ((5 * 24 + 31) / 32) * 4 = 16. Stepping by width times pixel size would skew the
    // picture.
    LONG biWidth;
    LONG biHeight;  // > 0 bottom row first, < 0 top row first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
// Fails the build if LONG or DWORD ever stops being 32 bits, for instance where long has 64.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the info header is 40 bytes");

#pragma pack(push, 2)
// Without the 2-byte packing two bytes of padding would follow bfType, making the struct 16 bytes
// and shifting every later field away from the file format.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "the file header is 14 bytes");

// Blue comes first in memory, while a COLORREF has red in its lowest byte. Convert channel by
// channel; copying the raw value swaps red and blue.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Only the first entry of the colour table. The struct is 44 bytes, but a 256-colour table
    // needs 40 + 256 * 4 = 1064, so allocate that before a call that may fill in the table.
    RGBQUAD bmiColors[1];
};

struct ENHMETAHEADER {
    DWORD iType;
    DWORD nSize;
    // Being inclusive, the width is right - left + 1: 0 to 99 is 100 pixels.
    RECTL rclBounds;  // inclusive device bounds of what was drawn
    RECTL rclFrame;
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
};

// Device contexts.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// A positive value is the number SaveDC returned; going back to it also discards the states saved
// after it.
BOOL RestoreDC(HDC dc, int saved);  // saved < 0: relative to the latest
int GetDeviceCaps(HDC dc, int index);
BOOL GdiFlush();

// Objects.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Select the previous object back into the device context first: Win32 does not allow deleting a
// pen, brush, font or bitmap that is still selected.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);
int GetObjectA(HGDIOBJ object, int size, void* out);
inline int GetObject(HGDIOBJ object, int size, void* out) { return GetObjectA(object, size, out); }
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
DWORD GetObjectType(HGDIOBJ object);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectA(const LOGFONTA* font);
inline HFONT CreateFontIndirect(const LOGFONTA* font) { return CreateFontIndirectA(font); }
// Parameters follow the field order of LOGFONTA, so the two forms can be checked against each
// other one by one.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face);

// Mapping.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Window values are logical, viewport values are device units: device = (logical - window origin)
// * viewport extent / window extent + viewport origin. With origins 0 and 10 and extents 1000 and
// 200, logical 500 becomes 500 * 200 / 1000 + 10 = 110.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
// Choose MM_ISOTROPIC or MM_ANISOTROPIC before setting extents, as Win32 ignores them in the other
// modes. For MM_ISOTROPIC set the window extent before the viewport extent, which is then adjusted
// to keep both axes in scale.
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* out);
BOOL GetWindowExtEx(HDC dc, SIZE* out);
BOOL GetViewportOrgEx(HDC dc, POINT* out);
BOOL GetViewportExtEx(HDC dc, SIZE* out);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// Drawing state.
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Lines and shapes (logical coordinates).
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws from the current position up to, but not including, the end point, which then becomes the
// current position.
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, POINT* out);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
// Right and bottom edges are excluded: in MM_TEXT, 0 to 10 covers pixels 0 to 9.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);  // brush may be a system colour index + 1
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// Text.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
inline BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) { return TextOutA(dc, x, y, text, length); }
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);  // length -1: up to the NUL
inline int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) { return DrawTextA(dc, text, length, rect, format); }
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* out);
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, SIZE* out) { return GetTextExtentPoint32A(dc, text, length, out); }
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* out);
inline BOOL GetTextMetrics(HDC dc, TEXTMETRICA* out) { return GetTextMetricsA(dc, out); }

// Regions and clipping (device units).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The destination must be an existing region, whose old content is replaced; it may also be one of
// the sources.
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
int SelectClipRgn(HDC dc, HRGN region);  // copies the region; null removes clipping
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);  // logical units
int GetClipBox(HDC dc, RECT* out);  // logical units

// Bitmaps.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// On success *bits points at the pixels, which belong to the bitmap when section is null: do not
// free them, and do not use them after DeleteObject. Call GdiFlush before touching them directly,
// so that pending drawing has landed.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop);
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
inline HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) { return LoadBitmapA(instance, name); }
void* LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
inline void* LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    return LoadImageA(instance, name, type, width, height, flags);
}

// Enhanced metafiles: a recorded display list, replayed through the target's mapping.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* bounds, LPCSTR description);
// Ends the recording and uses up the device context, so the handle from CreateEnhMetaFileA must
// not be used afterwards. The returned metafile belongs to the caller until DeleteEnhMetaFile.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* out);
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The old-style metafile calls share the same recorder.
HDC CreateMetaFileA(LPCSTR file);
HMETAFILE CloseMetaFile(HDC dc);
// Takes no rectangle, unlike PlayEnhMetaFile, so position and size come from the mapping set on dc
// before the call.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
BOOL DeleteMetaFile(HMETAFILE metafile);
