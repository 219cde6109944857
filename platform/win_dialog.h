// Dialogs: templates in memory and in resource tables, the dialog manager,
// dialog units.
#pragma once

#include "platform/resource_registry.h"  // MAKEINTRESOURCE for ordinals in tables
#include "platform/wintypes.h"

#include <cstddef>
#include <vector>

// Dialog styles.
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Fixed parts of the binary templates. Every record is little-endian and
// 2-byte packed; the variable fields (menu, class, title, font, creation
// data) follow them as 16-bit units, and each item starts on a 4-byte
// boundary counted from the template's start. The layer reads x, y, cx
// and cy as unsigned 16-bit values (0..65535 dialog units), so a dialog
// taller than 32767 units keeps its height; no template uses negative ones.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;  // item count
    short x, y, cx, cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x, y, cx, cy;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
using LPCDLGTEMPLATEA = const DLGTEMPLATE*;
using LPDLGTEMPLATEA = DLGTEMPLATE*;
#define LPCDLGTEMPLATE LPCDLGTEMPLATEA
#define LPDLGTEMPLATE LPDLGTEMPLATEA

struct MSG;

// Dialog manager messages (the dialog range 0x0140-0x018F).
constexpr UINT DM_GETDEFID = 0x0170;
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID) when a default button exists, else 0.
constexpr WORD DC_HASDEFID = 0x4446;

// Dialogs from resources (by name, or by ordinal through MAKEINTRESOURCE).
// A name the instance does not hold gives NULL (or -1 from DialogBoxParam).
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM initParam);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM initParam);
// Dialogs from an in-memory DLGTEMPLATE or DLGTEMPLATEEX. Unlike the
// original calls these take the template's size in bytes: every field is
// checked against it, and a truncated or malformed template gives NULL (or
// -1) without anything past the size being read.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM initParam, std::size_t templateSize);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM initParam, std::size_t templateSize);
// Ends a dialog with `result`: a modal dialog's loop ends and the dialog is
// destroyed then; a modeless dialog is hidden, and its owner destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result);
// Takes the dialog keyboard (Tab and Shift+Tab as WM_NEXTDLGCTL, Enter for
// the default button, Escape for the Cancel button) and dispatches
// every other message meant for the dialog or one of its controls itself:
// TRUE when the message was the dialog's.
BOOL IsDialogMessageA(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
#define CreateDialogParam CreateDialogParamA
#define DialogBoxParam DialogBoxParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define IsDialogMessage IsDialogMessageA

// Controls by id. A missing control makes them do nothing: text reads as
// empty, numbers and check states as 0.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int capacity);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
#define SendDlgItemMessage SendDlgItemMessageA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA

// Dialog units: x·baseX/4 and y·baseY/8 with the dialog's base units,
// rounded to nearest. Headless, the base units are fixed at 6 × 13 pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The system font's base units: MAKELONG(baseX, baseY).
LONG GetDialogBaseUnits();

namespace tubrix_platform {

// A dialog resource: the C++ table form the program's resources declare.
// Positions and sizes are dialog units. A class or a text may also be an
// ordinal given with MAKEINTRESOURCE (a predefined class 0x80..0x85, or the
// bitmap resource a picture shows).
struct DialogItemResource {
    LPCSTR windowClass;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", ...
    LPCSTR text;         // may be null
    int id;
    DWORD style;
    int x, y, cx, cy;
    DWORD exStyle = 0;
};

struct DialogResource {
    LPCSTR caption;      // may be null
    DWORD style;
    int x, y, cx, cy;
    LPCSTR faceName;     // the font, counted only with DS_SETFONT
    int pointSize;
    std::vector<DialogItemResource> items;  // in creation (= tab) order
    DWORD exStyle = 0;
};

// Makes `dialog` findable by CreateDialogParam and DialogBoxParam of that
// instance (null: the program). The table must outlive the instance.
void registerDialogResource(HINSTANCE instance, LPCSTR nameOrOrdinal, const DialogResource& dialog);

}  // namespace tubrix_platform
