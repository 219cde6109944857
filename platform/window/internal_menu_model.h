// The menus behind HMENU handles: plain item lists, shown by the Qt binding
// (menu_qt_*.cpp), which rebuilds a popup from here each time it opens.
#pragma once

#include "platform/win_menu.h"

#include <string>
#include <vector>

namespace tubrix_platform::shellarea {

struct MenuItem {
    UINT flags = 0;        // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
    UINT id = 0;           // command; 0 for popups and separators
    std::string text;
    HMENU popup = nullptr;
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

HMENU addMenu(bool bar);
Menu* findMenu(HMENU menu);
// Destroys the menu and every popup it holds.
void destroyMenuTree(HMENU menu);

// An item by position, or by command searched depth-first into popups.
struct ItemRef {
    Menu* menu = nullptr;
    std::size_t index = 0;
    MenuItem* item() const { return menu ? &menu->items[index] : nullptr; }
};
ItemRef findItem(HMENU menu, UINT item, UINT flags);

// The popup's position in its parent menu, or -1.
int positionInParent(HMENU popup, HMENU* parent);

}  // namespace tubrix_platform::shellarea
