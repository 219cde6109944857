// Which menus belong to which windows: the menu bar (shown by a
// MenuBarBinding the window core attaches) and the system menu.
#pragma once

#include "platform/win_menu.h"

namespace tubrix_platform::shellarea {

class MenuBarBinding;

// The window's system menu, made on first use.
HMENU systemMenu(HWND window, bool create);
// False while the window's system menu has SC_CLOSE greyed or disabled: its
// close box and Alt+F4 then do nothing.
bool systemCloseEnabled(HWND window);
// Forgets the window's menus (it is being destroyed). Its system menu is
// destroyed; its menu bar is not (the program owns it).
void forgetMenuWindow(HWND window);
// Drops the window's system menu (the next request makes a standard one).
void resetSystemMenu(HWND window);

// Shows a top-level window's menu (Window::menu) as its menu bar; called by
// the window core when it creates a top-level window with a menu.
void attachWindowMenu(HWND window);
MenuBarBinding* menuBarOf(HWND window);

}  // namespace tubrix_platform::shellarea
