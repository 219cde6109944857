// Menus (menu bars, popups, the system menu) and accelerator tables.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"  // MSG, SC_CLOSE

#include <vector>

// Item flags. MF_BYCOMMAND, MF_STRING, MF_ENABLED and MF_UNCHECKED are 0.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// System-menu commands (SC_CLOSE comes with the window core).
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_NEXTWINDOW = 0xF040;
constexpr UINT SC_RESTORE = 0xF120;

// Sent to the menu's window before a popup opens: wParam the popup,
// lParam MAKELPARAM(its position in the parent menu, 1 for the system menu).
constexpr UINT WM_INITMENUPOPUP = 0x0300;

// A menu resource: items in order; an item with MF_POPUP or with items of
// its own is a popup. A null text is a separator.
struct MenuResourceItem {
    const char* text = nullptr;
    UINT id = 0;
    UINT flags = 0;
    std::vector<MenuResourceItem> items;
};
using MenuResource = std::vector<MenuResourceItem>;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its popups.
BOOL DestroyMenu(HMENU menu);
// A menu bar built from the instance's MenuResource.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);

// With MF_POPUP, `item` is the popup's HMENU; otherwise the command id.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// DeleteMenu also destroys the item's popup; RemoveMenu keeps it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// By command the search goes into popups as well. Both return the previous
// state (MF_GRAYED/MF_DISABLED, resp. MF_CHECKED), or 0xFFFFFFFF when the
// item does not exist.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's state flags, 0xFFFFFFFF when it does not exist.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies at most capacity - 1 bytes (terminated); a null buffer asks the
// length. Returns the bytes copied, 0 when the item does not exist.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int capacity, UINT flags);
int GetMenuItemCount(HMENU menu);        // -1 for no menu
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a popup or no item

HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
// Shows the window's menu bar as its menu now stands.
BOOL DrawMenuBar(HWND window);
// The window's own system menu (Restore, Move, Size, Minimize, Maximize,
// Close); `revert` TRUE puts the standard one back and returns null.
HMENU GetSystemMenu(HWND window, BOOL revert);

// Accelerators.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using AcceleratorResource = std::vector<ACCEL>;

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);

// A key message that matches an entry of the table sends `window` WM_COMMAND
// with the entry's command in the low word and 1 in the high word, whatever
// window the key was for. TRUE when it did.
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* msg);
#define TranslateAccelerator TranslateAcceleratorA
