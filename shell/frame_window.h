// The frame window "mdiframe": its procedure, its bars, its menu upkeep and
// the subclass of its MDI client that shows the start screen.
#pragma once

#include "platform/wintypes.h"

LRESULT frame_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mdiclient_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The status bar (id 55) and the toolbar (id 44) with its 13 images and 18 buttons.
void frame_createbars();
// Places the MDI client between toolbar and status bar and sets the status parts.
void frame_layout(HWND frame);
// The popup about to open is brought up to date (File, Open Recent, Print
// with Report and Export DXF, Options).
void frame_initmenupopup(HWND frame, HMENU popup);
// The tooltip of a toolbar command; null for an id not on the toolbar.
const char* frame_tooltip(UINT_PTR command);
// Opens the dropped files in order and stops at the first that fails.
void frame_dropfiles(HDROP drop);
// The frame's commands (menus, toolbar, accelerators below 0x8000).
LRESULT frame_command(HWND frame, int id);
// The accelerator-only commands 0x8000 + n.
void frame_acceleratorcommand(HWND frame, int n);
// Dialog procedure of IDD_DLG_ABOUT.
INT_PTR about_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
