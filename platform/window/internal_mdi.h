// The state of an MDI client: its children in creation order (which is the
// order of the Window menu list and of Ctrl+F6), the active one, and the
// Window menu it keeps.
#pragma once

#include "platform/window/internal_window.h"
#include "platform/win_mdi.h"

#include <vector>

namespace tubrix_platform::shellarea {

struct MdiClientState : WindowAdapter {
    HMENU windowMenu = nullptr;
    UINT firstId = 0;
    std::vector<HWND> children;
    HWND active = nullptr;
    bool separatorAdded = false;
    std::size_t listed = 0;  // Window menu items of ours
    bool takesFocusOnClick() const override { return false; }
};

// Per child: its place before it was maximised or minimised.
struct MdiChildPlace {
    RECT restore{};
    bool hasRestore = false;
};

MdiClientState* mdiClientOf(HWND client);
// The client of an MDI child, or null.
HWND mdiClientOfChild(HWND child);

void activateChild(HWND client, HWND child);
// Before a child goes: the next one in the list becomes active.
void handOverActivation(HWND client, HWND child);
// After a child went: off the list, the others renumbered, the menu rebuilt.
void forgetChild(HWND client, HWND child);
void rebuildWindowMenu(HWND client);
void maximizeChild(HWND client, HWND child);
void minimizeChild(HWND client, HWND child);
void restoreChild(HWND client, HWND child);

// The caption strip the layer draws at the top of an MDI child.
void attachCaption(HWND child);
void refreshCaptions(HWND client);
constexpr int mdiCaptionHeight = 20;
// A cascaded child steps down and right by its top border and caption strip,
// so the one behind it shows its whole caption and none of its client.
constexpr int mdiCascadeStep = mdiCaptionHeight + 1;

}  // namespace tubrix_platform::shellarea
