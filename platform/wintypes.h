// Basic types of the windowing layer. Handles and message parameters are
// pointer-sized, so pointers travel in WPARAM and LPARAM on 64-bit Linux.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = unsigned char;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;

// Message numbers by area, so the areas of the layer never collide. No message
// the layer itself sends to a dialog lies in 0x8000-0x80FF (the program's own).
//   0x0000-0x013F  window messages (WM_*), static/button/edit/scroll bar messages
//   0x0140-0x018F  combo box (CB_*) and dialog manager (DM_*) messages
//   0x0190-0x02FF  further window messages of the window core
//   0x0300-0x033F  menu, MDI, drop and common-control window messages
//   0x0340-0x035F  drawing and printing window messages
//   0x0400         WM_USER; the program's private messages start here
//   0x1000-0x1FFF  common-control messages (toolbar, status bar, tab, trackbar, up-down)

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handle kinds. Each is a distinct pointer type so the compiler keeps
// windows, menus and drawing objects apart.
#define TUBRIX_DECLARE_HANDLE(name) \
    struct name##__ { int unused; };  \
    using name = name##__*
TUBRIX_DECLARE_HANDLE(HWND);
TUBRIX_DECLARE_HANDLE(HINSTANCE);
TUBRIX_DECLARE_HANDLE(HMENU);
TUBRIX_DECLARE_HANDLE(HACCEL);
TUBRIX_DECLARE_HANDLE(HDC);
TUBRIX_DECLARE_HANDLE(HGDIOBJ_);
TUBRIX_DECLARE_HANDLE(HICON);
TUBRIX_DECLARE_HANDLE(HCURSOR);
TUBRIX_DECLARE_HANDLE(HBRUSH);
TUBRIX_DECLARE_HANDLE(HPEN);
TUBRIX_DECLARE_HANDLE(HFONT);
TUBRIX_DECLARE_HANDLE(HBITMAP);
TUBRIX_DECLARE_HANDLE(HRGN);
TUBRIX_DECLARE_HANDLE(HKEY);
TUBRIX_DECLARE_HANDLE(HDROP);
TUBRIX_DECLARE_HANDLE(HGLOBAL_);
#undef TUBRIX_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HGLOBAL = void*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT { LONG x; LONG y; };
struct SIZE { LONG cx; LONG cy; };
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };

inline WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
inline WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
inline LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
