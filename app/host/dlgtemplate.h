// Writers of in-memory dialog templates (DLGTEMPLATE, DLGITEMTEMPLATE and
// their extended forms), piece by piece. Each writer measures when given no
// buffer and writes when given one; both return the same byte count, always
// a multiple of 4, so pieces laid one after another from a 4-byte-aligned
// start stay aligned. The padding bytes are written as zeros.
//
// A variable field (menu, window class, title) is null, an ordinal made with
// MAKEINTRESOURCE (1..0xFFFF), or a UTF-8 text. Texts are written as UTF-16
// in both passes, so what is measured is what is written.
#pragma once

#include "platform/win.h"  // LOGFONTA; the umbrella keeps the area headers in their order

#include <cstdint>

// One variable field at *out (null *out measures; otherwise *out moves past
// the field). A null optional field is one 0 unit; a null required field
// (an item's window class) is the ordinal 0.
int dlgtemplate_sz(unsigned char** out, const char* field, bool required);

// DLGTEMPLATE header; item count 0 (the caller stores it). With DS_SETFONT and
// no font the font is "MS Shell Dlg".
int dlgtemplate_header(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                       const char* menu, const char* windowClass, const char* font, WORD pointSize);
// DLGTEMPLATEEX header; with DS_SETFONT the font record's height is the point
// size (no record: 8 points, weight 400, "MS Shell Dlg").
int dlgtemplate_headerex(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                         const char* menu, const char* windowClass, const LOGFONTA* font);
int dlgtemplate_item(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                     WORD id, const char* windowClass, const void* createData, WORD createDataSize);
int dlgtemplate_itemex(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                       DWORD id, const char* windowClass, const void* createData, WORD createDataSize);

// Predefined window classes as ordinals.
inline constexpr WORD DLG_CLASS_BUTTON = 128;
inline constexpr WORD DLG_CLASS_EDIT = 129;
inline constexpr WORD DLG_CLASS_STATIC = 130;
inline constexpr WORD DLG_CLASS_COMBOBOX = 133;
