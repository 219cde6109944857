// MDI: the frame's default procedure, the "mdiclient" class that holds the
// children and the Window menu list, and the children's default procedure.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"

constexpr UINT WM_MDICREATE = 0x0310;       // lParam MDICREATESTRUCTA*; returns the child
constexpr UINT WM_MDIDESTROY = 0x0311;      // wParam the child
constexpr UINT WM_MDIACTIVATE = 0x0312;     // to the client: wParam the child to activate; to a child:
                                            // wParam the deactivated child, lParam the activated one
constexpr UINT WM_MDIRESTORE = 0x0313;      // wParam the child
constexpr UINT WM_MDINEXT = 0x0314;         // wParam a child (0: the active one), lParam non-zero: previous
constexpr UINT WM_MDIMAXIMIZE = 0x0315;     // wParam the child
constexpr UINT WM_MDITILE = 0x0316;         // wParam MDITILE_*
constexpr UINT WM_MDICASCADE = 0x0317;
constexpr UINT WM_MDIICONARRANGE = 0x0318;
constexpr UINT WM_MDIGETACTIVE = 0x0319;    // lParam BOOL* (may be null) receives "maximised"
constexpr UINT WM_MDISETMENU = 0x031A;      // wParam frame menu, lParam window menu (0 = keep)
constexpr UINT WM_MDIREFRESHMENU = 0x031B;

constexpr WPARAM MDITILE_VERTICAL = 0x0000;
constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

constexpr DWORD WS_EX_MDICHILD = 0x00000040;

// lpCreateParams of the client's CREATESTRUCT.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

// lParam of WM_MDICREATE; the child's CREATESTRUCT carries it in lpCreateParams.
struct MDICREATESTRUCTA {
    LPCSTR szClass;
    LPCSTR szTitle;
    HINSTANCE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};

// Everything a frame does not handle: Window-menu commands activate their
// child, WM_SIZE fills the frame with the client, the rest goes to
// DefWindowProcA.
LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// Everything an MDI child does not handle: its caption, WM_CLOSE through the
// client, title and Window-menu item, activation on click or focus,
// minimise/maximise/restore.
LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 closes the active child, Ctrl+F6 (Shift: backwards) moves to the
// next one. TRUE when the key was taken.
BOOL TranslateMDISysAccel(HWND client, MSG* msg);

#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
