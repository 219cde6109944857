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
// boundary counted from the template's start.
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
