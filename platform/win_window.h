// Windows, messages, the message loop, timers, input, cursors and message
// boxes: the window core of the layer.
#pragma once

#include "platform/resource_registry.h"
#include "platform/wintypes.h"

// ---- window messages (window core range 0x0000-0x013F and 0x0190-0x02FF) ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
// From here on the values part from the Windows SDK numbering: WM_SIZE is 4 here and 5 there, and
// 0x000F, WM_PAINT in the SDK, is WM_QUIT here. Code has to use the names; a literal taken from
// Windows selects another message.
constexpr UINT WM_SIZE = 0x0004;
constexpr UINT WM_ACTIVATE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0006;
constexpr UINT WM_KILLFOCUS = 0x0007;
constexpr UINT WM_ENABLE = 0x0008;
constexpr UINT WM_SETTEXT = 0x0009;
constexpr UINT WM_GETTEXT = 0x000A;
constexpr UINT WM_GETTEXTLENGTH = 0x000B;
constexpr UINT WM_PAINT = 0x000C;
constexpr UINT WM_CLOSE = 0x000D;
constexpr UINT WM_QUERYENDSESSION = 0x000E;
constexpr UINT WM_QUIT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0010;
constexpr UINT WM_SHOWWINDOW = 0x0011;
constexpr UINT WM_SETCURSOR = 0x0012;
constexpr UINT WM_MOUSEACTIVATE = 0x0013;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0014;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0015;
constexpr UINT WM_NOTIFY = 0x0016;
constexpr UINT WM_SETFONT = 0x0017;
constexpr UINT WM_GETFONT = 0x0018;
constexpr UINT WM_SETICON = 0x0019;
constexpr UINT WM_GETICON = 0x001A;
constexpr UINT WM_DRAWITEM = 0x001B;
constexpr UINT WM_NCCREATE = 0x001C;
constexpr UINT WM_NCDESTROY = 0x001D;
constexpr UINT WM_NCHITTEST = 0x001E;
constexpr UINT WM_NCMOUSEMOVE = 0x001F;
constexpr UINT WM_GETDLGCODE = 0x0020;
// The six key messages must stay adjacent, 0x0021 to 0x0026, because WM_KEYFIRST and WM_KEYLAST
// describe them as one range. Another message numbered in between would pass as a key in every
// range test.
constexpr UINT WM_KEYDOWN = 0x0021;
constexpr UINT WM_KEYUP = 0x0022;
constexpr UINT WM_CHAR = 0x0023;
constexpr UINT WM_SYSKEYDOWN = 0x0024;
constexpr UINT WM_SYSKEYUP = 0x0025;
constexpr UINT WM_SYSCHAR = 0x0026;
constexpr UINT WM_INITDIALOG = 0x0027;
constexpr UINT WM_COMMAND = 0x0028;
constexpr UINT WM_SYSCOMMAND = 0x0029;
constexpr UINT WM_TIMER = 0x002A;
constexpr UINT WM_HSCROLL = 0x002B;
constexpr UINT WM_VSCROLL = 0x002C;
// To a dialog: moves its focus, when lParam's low word is 0 to the next
// (wParam 0) or previous (wParam non-zero) tab stop, else to the control
// wParam. A control that answers DLGC_HASSETSEL gets its whole text selected.
constexpr UINT WM_NEXTDLGCTL = 0x002D;
// Each button takes three values in the order down, up, double click, so the double click is the
// down message plus 2, for example 0x0034 and 0x0036 for the right button.
constexpr UINT WM_MOUSEMOVE = 0x0030;
constexpr UINT WM_LBUTTONDOWN = 0x0031;
constexpr UINT WM_LBUTTONUP = 0x0032;
constexpr UINT WM_LBUTTONDBLCLK = 0x0033;
constexpr UINT WM_RBUTTONDOWN = 0x0034;
constexpr UINT WM_RBUTTONUP = 0x0035;
constexpr UINT WM_RBUTTONDBLCLK = 0x0036;
constexpr UINT WM_MBUTTONDOWN = 0x0037;
constexpr UINT WM_MBUTTONUP = 0x0038;
constexpr UINT WM_MBUTTONDBLCLK = 0x0039;
constexpr UINT WM_MOUSEWHEEL = 0x003A;
// This lies one past WM_MOUSELAST, so a filter from WM_MOUSEFIRST to WM_MOUSELAST (0x0030 to
// 0x003A) does not pick it up.
constexpr UINT WM_MOUSELEAVE = 0x003B;
constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr UINT WM_MOUSELAST = WM_MOUSEWHEEL;
constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
constexpr UINT WM_KEYLAST = WM_SYSCHAR;
// Private messages start here, above the window core's ranges, the menu and drop messages at
// 0x0300 and 0x0301 and the MDI block that ends at 0x031B. A control's own message below this
// value could be taken for one of those.
constexpr UINT WM_USER = 0x0400;

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE wParam
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE answers (a module dialog answers 3 after activating its child itself)
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// WM_NCHITTEST answers
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTHSCROLL = 6;

// WM_SETICON
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// WM_SYSCOMMAND
constexpr WPARAM SC_CLOSE = 0xF060;

// Mouse key state in wParam of mouse messages
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
// The wheel distance of one notch. Finer wheels may report fractions of it, so a handler that
// divides by 120 should carry the remainder to the next message, or small turns are lost.
constexpr int WHEEL_DELTA = 120;

// The cast to short restores the sign: a low word of 0xFFF6 means -10, not 65526. Coordinates go
// negative left of or above the origin, so plain LOWORD gives a wrong position there.
inline int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lp))); }
inline int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lp))); }
// The distance is signed and shares wParam with the MK_ bits. For 0xFF880008 the high word 0xFF88
// gives -120, one notch backwards, while the low word says that Ctrl is held.
inline short GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<short>(HIWORD(wp)); }

// ---- window styles (the composites the program writes into templates OR to these) ----
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// This is the top bit, so a style held in a signed 32-bit LONG turns negative once it is set. Test
// it with a mask, not by comparing the style with zero.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
// Two bits, 0x00C00000 together. A test for a caption must compare the masked style with
// WS_CAPTION itself, since a window with just WS_BORDER also leaves a non-zero result.
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The bit means a group or
// tab stop on a control and a caption button on a framed window, so look at the kind of window
// before reading it.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Comes without WS_DLGFRAME and so has no full WS_CAPTION; a popup that needs a title bar must add
// WS_CAPTION itself.
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles live in a DWORD of their own (exStyle, GWL_EXSTYLE) and reuse the bit values of
// the plain ones: WS_EX_CONTROLPARENT equals WS_TABSTOP. Mixing the two sets compiles but sets
// unrelated options.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// Class styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// The most negative int, -2147483648, chosen from outside the range of real coordinates so that it
// can mark a position or size left to the system.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// System colours (a colour index + 1 is accepted as a class brush)
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
// Takes the plain index, without the 1 added for class brushes. The addition keeps index 0 from
// looking like a null brush; passed here, COLOR_BTNFACE + 1 is 16 and would fetch COLOR_BTNSHADOW.
DWORD GetSysColor(int index);

// ---- structures ----
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Extra room in each window of the class, reached through GetWindowLongPtrA and
    // SetWindowLongPtrA with indices from 0 up.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASS = WNDCLASSA;
using ATOM = WORD;

// Carries the arguments of CreateWindowExA to the WM_NCCREATE and WM_CREATE handlers, with `param`
// as lpCreateParams. The members run in the reverse order of those arguments (cy, cx, y, x), so
// filling it by position swaps sizes and coordinates.
struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;

// Mirrors the arguments of SetWindowPos for WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED. Check
// flags before using the numbers: with SWP_NOMOVE x and y carry no new position, with SWP_NOSIZE
// cx and cy no new size.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// lPrivate carries the character a key produced (0 when none), for
// TranslateMessage; lKeys the Shift, Ctrl and Alt keys held when an input
// message was queued, which GetKeyState reports while it is handled.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
    DWORD lPrivate;
    DWORD lKeys;
};

// Filled by BeginPaint and handed back unchanged to EndPaint. rcPaint bounds the part to redraw,
// and a non-zero fErase says that the background is still to be erased by the painter.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// The common head of WM_NOTIFY data. Larger notification structures must hold it as their first
// member, because the receiver reads lParam as NMHDR first and picks the full type from the sender
// and code.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// Owner drawing (owner-drawn statics send WM_DRAWITEM to their parent)
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
// The parent draws into hDC within rcItem. itemState is a set of bits, so a disabled item with the
// focus has 0x0014 and must be tested by mask, not by equality.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    UINT_PTR itemData;
};

constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
// Set cbSize to the structure's size before the call. A TME_LEAVE request is used up by the
// WM_MOUSELEAVE it produces, so a window asks again when the mouse comes back.
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};

// ---- classes, creation, destruction ----
ATOM RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc);
// menuOrId depends on the style: with WS_CHILD it is the control id cast to HMENU, which
// GetDlgItem later looks for, otherwise a menu. The window procedure already runs during this
// call, before the caller has the handle, so handlers must use the hwnd they are given.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     void* param);
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                           instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
int GetClassNameA(HWND hwnd, LPSTR buffer, int capacity);
// Plain macros, here and in the later groups: they replace the word wherever it appears after this
// header, also as a method name in another class. Declarations and uses of such a name must both
// see the macro, or they end up with different names.
#define RegisterClass RegisterClassA
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define CreateWindowEx CreateWindowExA
#define CreateWindow CreateWindowA
#define GetClassName GetClassNameA

// ---- procedures, window data ----
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// To subclass a window, set a new procedure at this index, keep the previous one that the call
// returns, and pass unhandled messages to it through CallWindowProcA. Dropping it loses the
// control's own behaviour.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
// Indices 0 and above address per-window values of the class's own (dialogs keep theirs there).
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// Narrows the value to LONG, which suits styles and ids. Pointers and handles, such as those under
// GWLP_USERDATA or GWLP_WNDPROC, need the Ptr call or may lose their upper half.
inline LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }
inline LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA

// ---- messages and the loop ----
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, unlike SendMessageA, which waits for the result. Memory
// that wParam or lParam points to must therefore outlive the caller's frame.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// A zero result means WM_QUIT and ends the loop. TranslateMDISysAccel and TranslateAcceleratorA
// come next; a message either one takes must skip TranslateMessage and DispatchMessageA, or the
// key acts twice.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL WaitMessage();
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA

// ---- timers (no timer procedures: WM_TIMER carries the id) ----
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- tree ----
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of an owned popup
HWND SetParent(HWND hwnd, HWND newParent);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
// Children are walked by taking GW_CHILD once and then GW_HWNDNEXT until null. Fetch the next one
// before destroying the current window, since a destroyed handle no longer leads anywhere.
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT relation);
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;
HWND GetAncestor(HWND hwnd, UINT flags);

// ---- text ----
BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
// The capacity counts the terminator, so a buffer for the whole text needs GetWindowTextLengthA
// plus 1 bytes.
int GetWindowTextA(HWND hwnd, LPSTR buffer, int capacity);
int GetWindowTextLengthA(HWND hwnd);
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA

// ---- geometry ----
constexpr UINT SWP_NOSIZE = 0x0001;
// The SWP_NO flags name what stays as it is. A call with flags 0 therefore moves, resizes,
// restacks and activates at once; a pure move needs SWP_NOSIZE, SWP_NOZORDER and SWP_NOACTIVATE.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
// Equal to null, so a null insertAfter raises the window to the top unless SWP_NOZORDER is given.
// The three values below are markers too and not windows.
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
// A null window stands for the screen. A RECT can be converted as two points with a count of 2.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL BringWindowToTop(HWND hwnd);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
HWND RealChildWindowFromPoint(HWND parent, POINT clientPoint);  // skips group boxes

// ---- visibility, enabled state, focus, activation ----
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = SW_SHOWNORMAL;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = SW_SHOWMAXIMIZED;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// ---- painting ----
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
// Marks the update region as painted, so a WM_PAINT handler must call it, and EndPaint after it,
// even when it draws nothing; otherwise the message keeps coming back.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);
// Most flags come with an opposite, such as RDW_INVALIDATE and RDW_VALIDATE or RDW_ERASE and
// RDW_NOERASE. RDW_UPDATENOW paints before the call returns; without it the painting waits for the
// message loop.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
// A null window redraws every window of the program.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Scrolls the client area and moves every child window by (dx, dy).
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);

// ---- input state, cursors ----
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
short GetAsyncKeyState(int virtualKey);
// For a long computation on the UI thread: TRUE when the user pressed Esc
// since the last look. Nothing is dispatched to any window meanwhile; the
// input that arrives is held and delivered, in order, when the message loop
// next runs. FALSE without looking inside the layer's own Qt processing.
BOOL PeekEscapeKey();
// Reports the keys as they were when the current message was queued, so a slow handler still sees
// the Shift that went with the click; GetAsyncKeyState asks about the present moment. A held key
// makes the result negative.
short GetKeyState(int virtualKey);
// The cursor names are numbers carried in a pointer type. They must not be read, copied or
// compared as strings.
inline LPCSTR const IDC_ARROW = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32512));
inline LPCSTR const IDC_IBEAM = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32513));
inline LPCSTR const IDC_WAIT = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32514));
inline LPCSTR const IDC_CROSS = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32515));
inline LPCSTR const IDC_HAND = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32649));
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);  // system cursors with a null instance
// Icons from an instance's icon resources; DestroyIcon frees one.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
HCURSOR SetCursor(HCURSOR cursor);                     // returns the previous cursor
HCURSOR GetCursor();
#define LoadCursor LoadCursorA

// Virtual keys
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
// Key codes are not characters, although the numbers overlap: VK_LEFT (0x25) is '%' and VK_DELETE
// (0x2E) is '.'. Compare them with wParam of the key-down and key-up messages, not with that of
// WM_CHAR.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their own codes.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;  // F1..F24 follow in order
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
// The plus of the main keyboard; the one on the number pad is VK_ADD. A shortcut meant for both
// has to test both, and likewise VK_OEM_MINUS and VK_SUBTRACT.
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;

// ---- message boxes ----
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
// The low four bits hold one number, not separate flags: MB_RETRYCANCEL is 5 and so contains the
// bit of MB_OKCANCEL. Mask first, then compare. The same holds for MB_ICONMASK, where 0x30 is a
// kind of its own and not 0x10 with 0x20.
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Returns the ID of the chosen button. The owner's windows can still receive messages such as
// WM_PAINT and WM_TIMER while the box is open, so state must be consistent before the call.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
#define MessageBox MessageBoxA

// ---- miscellany ----
DWORD GetVersion();  // low byte: major version (5 or more)
// Scales by a ratio, for example 10 points at 96 dots per inch: 10 * 96 / 72 is 13.33, giving 13.
// A result of -1 can also be a true value, so check the denominator beforehand.
int MulDiv(int number, int numerator, int denominator);  // rounded to nearest; -1 on a zero denominator
void InitCommonControls();
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
DWORD GetMessageTime();
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
int GetSystemMetrics(int index);

// Rectangle helpers
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
// The left and top edges belong to the rectangle, the right and bottom ones do not: in (0, 0, 10,
// 10) the point (9, 9) is inside and (10, 5) outside. Adjacent rectangles thus never share a
// point.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
// Moves each side, so a dx of 2 widens a rectangle from 10 to 14. Negative values shrink it and
// can turn it inside out.
BOOL InflateRect(RECT* rect, int dx, int dy);
// FALSE with an empty result when nothing overlaps, which includes rectangles that merely touch,
// such as (0, 0, 10, 10) and (10, 0, 20, 10).
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
// Gives the smallest rectangle around both, which may cover area that lies in neither. An empty
// input is left out, so a union can be built up from an empty rectangle.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL CopyRect(RECT* out, const RECT* in);
BOOL EqualRect(const RECT* a, const RECT* b);
