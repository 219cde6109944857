/*
 * Keeps a table from window handle to that window's system menu and menu bar binding. The system
 * menu is made on first request and destroyed by forgetMenuWindow(), whereas the binding is just a
 * stored pointer that is never deleted here.
 */
#include "platform/internal_menu_windows.h"
#include "platform/internal_menu_model.h"
#include "platform/internal_menu_qt.h"

#include <map>

namespace tubrix_platform::shellarea {

namespace {
struct WindowMenus {
    HMENU system = nullptr;
    MenuBarBinding* bar = nullptr;
};

std::map<HWND, WindowMenus>& windows()
{
    static std::map<HWND, WindowMenus> table;
    return table;
}

HMENU makeSystemMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenuA(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}
}  // namespace

HMENU systemMenu(HWND window, bool create)
{
    if (!window)
        return nullptr;
    auto it = windows().find(window);
    // An entry may exist for its menu bar alone, so the menu handle is checked as well; one that
    // findMenu() does not recognise is replaced.
    if (it != windows().end() && findMenu(it->second.system))
        return it->second.system;
    if (!create)
        return nullptr;
    HMENU menu = makeSystemMenu();
    windows()[window].system = menu;
    return menu;
}

bool systemCloseEnabled(HWND window)
{
    // Merely asking must not create a menu; a window without one counts as closable.
    HMENU menu = systemMenu(window, false);
    if (!menu)
        return true;
    UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    // 0xFFFFFFFF means the item was not found. It has the grey bits set too, so it needs its own
    // test.
    return state == 0xFFFFFFFFu || !(state & (MF_GRAYED | MF_DISABLED));
}

void forgetMenuWindow(HWND window)
{
    auto it = windows().find(window);
    if (it == windows().end())
        return;
    DestroyMenu(it->second.system);
    windows().erase(it);
}

void attachMenuBar(HWND window, MenuBarBinding* binding)
{
    if (window)
        windows()[window].bar = binding;
}

MenuBarBinding* menuBarOf(HWND window)
{
    auto it = windows().find(window);
    return it == windows().end() ? nullptr : it->second.bar;
}

}  // namespace tubrix_platform::shellarea
