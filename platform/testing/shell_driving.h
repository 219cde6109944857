// Tests: driving the menus, common controls, MDI and drops as a user would,
// through the same Qt paths, and reading back what they show.
#pragma once

#include "platform/win.h"

#include <string>
#include <vector>

namespace tubrix_test {

// Keys, focus and the pump come with the window core's harness (harness.h).

struct ShownMenuItem {
    std::string text;   // with '&' marks and "\t" shortcut text
    UINT id = 0;        // 0 for separators and popups
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    bool popup = false;
};

// Opens popup `index` of the window's menu bar the way a click does: the
// window gets WM_INITMENUPOPUP, then the shown menu is built. Returns what
// the user sees (empty when there is no such popup, or the window is disabled).
std::vector<ShownMenuItem> openMenuBarPopup(HWND window, int index);
// Opens submenu `position` of the popup last opened by openMenuBarPopup (or
// by this call): the window gets WM_INITMENUPOPUP for it first.
std::vector<ShownMenuItem> openSubmenu(HWND window, int position);
// Chooses the item with this command in the popup last opened; false when
// it is not shown or greyed. The window then gets WM_COMMAND (posted).
bool chooseShownItem(HWND window, UINT command);
// The titles the menu bar shows now.
std::vector<std::string> menuBarTitles(HWND window);

// Toolbar: a click on the button with this command; its tooltip text now.
void clickToolbarButton(HWND toolbar, int command);
std::string toolbarTooltip(HWND toolbar, int command);
// Tab control: a click on tab `index`.
void clickTab(HWND tab, int index);
// Up-down: one click on the up (true) or down arrow.
void clickUpDown(HWND updown, bool up);
// MDI: the close button, a click on the caption, a double click on it.
void clickMdiClose(HWND child);
void clickMdiCaption(HWND child);

// Drops local files on the window's widget through Qt's drop events.
void dropFiles(HWND window, const std::vector<std::string>& paths);

}  // namespace tubrix_test
