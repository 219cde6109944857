// Common controls: toolbar, status bar, tab control, trackbar, up-down, and
// the toolbar's tooltips. Each is a predefined window class; its messages
// and notifications are below.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"  // WM_NOTIFY, NMHDR

// Notifications reach the parent as WM_NOTIFY with an NMHDR (or a larger
// record that starts with one) in lParam.

// ---- Toolbar "ToolbarWindow32" ------------------------------------------
#define TOOLBARCLASSNAMEA "ToolbarWindow32"

constexpr UINT TB_ENABLEBUTTON = 0x1001;     // wParam command, lParam enable
constexpr UINT TB_CHECKBUTTON = 0x1002;      // wParam command, lParam check
constexpr UINT TB_PRESSBUTTON = 0x1003;      // wParam command, lParam press
constexpr UINT TB_HIDEBUTTON = 0x1004;
constexpr UINT TB_ISBUTTONENABLED = 0x1009;
constexpr UINT TB_ISBUTTONCHECKED = 0x100A;
constexpr UINT TB_ISBUTTONPRESSED = 0x100B;
constexpr UINT TB_SETSTATE = 0x1011;
constexpr UINT TB_GETSTATE = 0x1012;         // -1 for an unknown command
constexpr UINT TB_ADDBITMAP = 0x1013;        // wParam image count, lParam TBADDBITMAP*; index of the first
constexpr UINT TB_ADDBUTTONSA = 0x1014;      // wParam count, lParam TBBUTTON*
constexpr UINT TB_BUTTONCOUNT = 0x1018;
constexpr UINT TB_COMMANDTOINDEX = 0x1019;
constexpr UINT TB_BUTTONSTRUCTSIZE = 0x101E; // wParam sizeof(TBBUTTON)
constexpr UINT TB_AUTOSIZE = 0x1021;

// Window styles.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

// Button states and styles.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;

struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    UINT_PTR dwData;
    INT_PTR iString;
};

// hInst null: nID is an HBITMAP; otherwise a bitmap resource of hInst.
struct TBADDBITMAP {
    HINSTANCE hInst;
    UINT_PTR nID;
};

// CreateMappedBitmap: a bitmap resource with colours replaced.
struct COLORMAP {
    COLORREF from;
    COLORREF to;
};
HBITMAP CreateMappedBitmap(HINSTANCE instance, INT_PTR bitmapId, UINT flags, COLORMAP* colorMap, int mapCount);

// Tooltips: the toolbar asks its parent for a button's text.
constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
struct NMTTDISPINFOA {
    NMHDR hdr;        // idFrom: the button's command
    LPSTR lpszText;   // text, or a string resource number of hinst
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXTA = NMTTDISPINFOA;

// ---- Status bar "msctls_statusbar32" --------------------------------------
#define STATUSCLASSNAMEA "msctls_statusbar32"

constexpr UINT SB_SETTEXTA = 0x1101;        // wParam part, lParam text
constexpr UINT SB_GETTEXTA = 0x1102;        // wParam part, lParam buffer; MAKELONG(length, 0)
constexpr UINT SB_GETTEXTLENGTHA = 0x1103;  // wParam part; MAKELONG(length, 0)
constexpr UINT SB_SETPARTS = 0x1104;        // wParam count, lParam int* right edges (-1 = to the end)
constexpr UINT SB_GETPARTS = 0x1106;        // wParam capacity, lParam int*; returns the count
constexpr UINT SB_GETRECT = 0x110A;

constexpr DWORD SBARS_SIZEGRIP = 0x0100;

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id);

// ---- Tab control "SysTabControl32" ------------------------------------------
#define WC_TABCONTROLA "SysTabControl32"

constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_GETITEMA = 0x1305;     // wParam index, lParam TCITEMA*
constexpr UINT TCM_SETITEMA = 0x1306;
constexpr UINT TCM_INSERTITEMA = 0x1307;  // wParam position; index, or -1 when refused
constexpr UINT TCM_DELETEITEM = 0x1308;   // TRUE, or FALSE when refused
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
constexpr UINT TCM_GETITEMRECT = 0x130A;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;    // selects without notifying
constexpr UINT TCM_ADJUSTRECT = 0x1328;   // wParam TRUE: display area -> window; FALSE: window -> display area
constexpr UINT TCM_GETCURFOCUS = 0x132F;
constexpr UINT TCM_SETCURFOCUS = 0x1330;  // selects and notifies TCN_SELCHANGING, TCN_SELCHANGE

constexpr DWORD TCS_BUTTONS = 0x0100;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

// ---- Trackbar "msctls_trackbar32" -------------------------------------------
#define TRACKBAR_CLASSA "msctls_trackbar32"

constexpr UINT TBM_GETPOS = 0x1400;
constexpr UINT TBM_GETRANGEMIN = 0x1401;
constexpr UINT TBM_GETRANGEMAX = 0x1402;
constexpr UINT TBM_SETPOS = 0x1405;       // wParam redraw, lParam position
constexpr UINT TBM_SETRANGE = 0x1406;     // wParam redraw, lParam MAKELONG(min, max)
constexpr UINT TBM_SETRANGEMIN = 0x1407;
constexpr UINT TBM_SETRANGEMAX = 0x1408;
constexpr UINT TBM_SETPAGESIZE = 0x1415;  // returns the previous page size
constexpr UINT TBM_GETPAGESIZE = 0x1416;
constexpr UINT TBM_SETLINESIZE = 0x1417;
constexpr UINT TBM_GETLINESIZE = 0x1418;
constexpr UINT TBM_SETBUDDY = 0x1420;     // wParam TRUE above/left, FALSE below/right; lParam the buddy
constexpr UINT TBM_GETBUDDY = 0x1421;

constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_NOTICKS = 0x0010;

// Scroll codes in LOWORD of the WM_VSCROLL/WM_HSCROLL the trackbar sends.
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

// ---- Up-down "msctls_updown32" ----------------------------------------------
#define UPDOWN_CLASSA "msctls_updown32"

constexpr UINT UDM_SETRANGE = 0x1501;  // lParam MAKELONG(max, min)
constexpr UINT UDM_GETRANGE = 0x1502;  // MAKELONG(max, min)
constexpr UINT UDM_SETPOS = 0x1503;    // lParam position; returns the previous one
constexpr UINT UDM_GETPOS = 0x1504;
constexpr UINT UDM_SETBUDDY = 0x1505;  // wParam the buddy; returns the previous one
constexpr UINT UDM_GETBUDDY = 0x1506;

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;

constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
// Before the position moves: a non-zero answer keeps it where it is.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int position);
