// The standard controls of the window core: static, button, edit and scroll
// bar, with the scroll bar calls of windows.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"

// ---- dialog codes controls answer to WM_GETDLGCODE ----
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Shares bit 0x0004 with DLGC_WANTALLKEYS, so an answer cannot tell the two apart and a switch may
// not list both as cases.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// ---- static ----
constexpr DWORD SS_LEFT = 0x00000000;
// The types up to SS_ETCHEDFRAME are plain numbers, not flags: SS_ICON (3) has the bits of
// SS_CENTER and SS_RIGHT together, so a test with & alone picks the wrong kind.
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD SS_ICON = 0x00000003;
constexpr DWORD SS_BLACKRECT = 0x00000004;
constexpr DWORD SS_WHITERECT = 0x00000006;
constexpr DWORD SS_BLACKFRAME = 0x00000007;
constexpr DWORD SS_SIMPLE = 0x0000000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C;
constexpr DWORD SS_OWNERDRAW = 0x0000000D;
constexpr DWORD SS_BITMAP = 0x0000000E;
constexpr DWORD SS_ETCHEDHORZ = 0x00000010;
constexpr DWORD SS_ETCHEDVERT = 0x00000011;
constexpr DWORD SS_ETCHEDFRAME = 0x00000012;
// Mask first, then compare: SS_ETCHEDHORZ | SS_SUNKEN is 0x1010, and 0x1010 & 0x1F gives 0x10
// again. The modifier styles below start at 0x80, clear of these five bits.
constexpr DWORD SS_TYPEMASK = 0x0000001F;
constexpr DWORD SS_NOPREFIX = 0x00000080;
constexpr DWORD SS_NOTIFY = 0x00000100;
constexpr DWORD SS_CENTERIMAGE = 0x00000200;
constexpr DWORD SS_SUNKEN = 0x00001000;

// Control message numbers differ from those of the Windows SDK, so send them by name. Static
// (0x0100 to 0x0103), button (0x0104 to 0x010B), edit (0x0110 to 0x0118) and scroll bar (0x0120 to
// 0x0127) keep separate ranges, and a new message must not run into the next one.
constexpr UINT STM_SETICON = 0x0100;
constexpr UINT STM_GETICON = 0x0101;
constexpr UINT STM_SETIMAGE = 0x0102;
constexpr UINT STM_GETIMAGE = 0x0103;
constexpr WORD STN_CLICKED = 0;
constexpr WORD STN_DBLCLK = 1;

constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;
constexpr WPARAM IMAGE_CURSOR = 2;

// ---- button ----
constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr DWORD BS_CHECKBOX = 0x00000002;
constexpr DWORD BS_AUTOCHECKBOX = 0x00000003;
constexpr DWORD BS_RADIOBUTTON = 0x00000004;
constexpr DWORD BS_3STATE = 0x00000005;
constexpr DWORD BS_AUTO3STATE = 0x00000006;
constexpr DWORD BS_GROUPBOX = 0x00000007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x00000009;
constexpr DWORD BS_OWNERDRAW = 0x0000000B;
// Button kinds are numbers as well: & BS_CHECKBOX (2) would also match BS_AUTOCHECKBOX (3) and
// BS_GROUPBOX (7). Masked, BS_AUTORADIOBUTTON | BS_PUSHLIKE (0x1009) gives 9 and compares equal.
constexpr DWORD BS_TYPEMASK = 0x0000000F;
constexpr DWORD BS_LEFTTEXT = 0x00000020;
constexpr DWORD BS_ICON = 0x00000040;
constexpr DWORD BS_BITMAP = 0x00000080;
constexpr DWORD BS_PUSHLIKE = 0x00001000;
constexpr DWORD BS_NOTIFY = 0x00004000;

constexpr UINT BM_GETCHECK = 0x0104;
constexpr UINT BM_SETCHECK = 0x0105;
constexpr UINT BM_GETSTATE = 0x0106;
constexpr UINT BM_SETSTATE = 0x0107;
constexpr UINT BM_SETSTYLE = 0x0108;
constexpr UINT BM_CLICK = 0x0109;
constexpr UINT BM_GETIMAGE = 0x010A;
constexpr UINT BM_SETIMAGE = 0x010B;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_INDETERMINATE = 2;
// A bit clear of the check values 0 to 2, so both fit in one state: 5 is checked and pushed, and 5
// & 3 gives BST_CHECKED back.
constexpr WPARAM BST_PUSHED = 4;
constexpr WORD BN_CLICKED = 0;

// ---- edit ----
constexpr DWORD ES_LEFT = 0x00000000;
constexpr DWORD ES_CENTER = 0x00000001;
constexpr DWORD ES_RIGHT = 0x00000002;
constexpr DWORD ES_MULTILINE = 0x00000004;
constexpr DWORD ES_UPPERCASE = 0x00000008;
constexpr DWORD ES_LOWERCASE = 0x00000010;
constexpr DWORD ES_PASSWORD = 0x00000020;
constexpr DWORD ES_AUTOVSCROLL = 0x00000040;
constexpr DWORD ES_AUTOHSCROLL = 0x00000080;
constexpr DWORD ES_NOHIDESEL = 0x00000100;
constexpr DWORD ES_READONLY = 0x00000800;
constexpr DWORD ES_WANTRETURN = 0x00001000;
constexpr DWORD ES_NUMBER = 0x00002000;

constexpr UINT EM_GETSEL = 0x0110;
constexpr UINT EM_SETSEL = 0x0111;
constexpr UINT EM_REPLACESEL = 0x0112;
constexpr UINT EM_LIMITTEXT = 0x0113;
// Second name for the same number; a switch with both names as cases does not compile.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_GETLIMITTEXT = 0x0114;
constexpr UINT EM_SETREADONLY = 0x0115;
constexpr UINT EM_GETMODIFY = 0x0116;
constexpr UINT EM_SETMODIFY = 0x0117;
constexpr UINT EM_GETLINECOUNT = 0x0118;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;

// ---- scroll bars ----
constexpr DWORD SBS_HORZ = 0x00000000;
constexpr DWORD SBS_VERT = 0x00000001;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
// The bar selectors are numbers, not flags: SB_HORZ | SB_VERT is 1, which is SB_VERT, and not
// SB_BOTH.
constexpr int SB_BOTH = 3;

// WM_HSCROLL / WM_VSCROLL codes (LOWORD of wParam)
constexpr WORD SB_LINEUP = 0;
// Horizontal and vertical codes come in pairs with equal values, so one handler can serve both
// messages; only the message tells left from up.
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr UINT SBM_SETPOS = 0x0120;
constexpr UINT SBM_GETPOS = 0x0121;
constexpr UINT SBM_SETRANGE = 0x0122;
constexpr UINT SBM_SETRANGEREDRAW = 0x0123;
constexpr UINT SBM_GETRANGE = 0x0124;
constexpr UINT SBM_SETSCROLLINFO = 0x0125;
constexpr UINT SBM_GETSCROLLINFO = 0x0126;
constexpr UINT SBM_ENABLE_ARROWS = 0x0127;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
// Adds up to 0x17. SIF_DISABLENOSCROLL (0x0008) stays out because it names no field of SCROLLINFO,
// so a caller who wants it must add it.
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// By the Win32 convention the caller fills in cbSize and fMask before a get as well as a set,
// since fMask chooses the fields that take part.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    // Unsigned, unlike its neighbours: with nMax 5 and nPage 10, nMax - nPage comes out as
    // 4294967291 and not -5. Cast to int before doing arithmetic with it.
    UINT nPage;
    int nPos;
    int nTrackPos;
};

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);  // returns the new position
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // returns the previous position
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
