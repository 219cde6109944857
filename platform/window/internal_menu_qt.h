// Shows a menu bar of the model (internal_menu_model.h) on a QMenuBar. The
// bar's titles are rebuilt by DrawMenuBar/SetMenu; each popup is rebuilt from
// the model every time it is about to open, right after its window has had
// WM_INITMENUPOPUP, so the program's upkeep shows at once.
#pragma once

#include "platform/window/internal_menu_model.h"

#include <functional>
#include <vector>

#include <QMenuBar>
#include <QPointer>

class QMenu;

namespace tubrix_platform::shellarea {

struct MenuSink {
    // WM_INITMENUPOPUP, sent before a popup opens (wParam popup, lParam position).
    std::function<void(HMENU popup, int position)> initPopup;
    // A chosen command (posted by the window core as WM_COMMAND).
    std::function<void(UINT command)> choose;
};

class MenuBarBinding {
public:
    MenuBarBinding(QMenuBar* bar, MenuSink sink);
    ~MenuBarBinding();
    MenuBarBinding(const MenuBarBinding&) = delete;
    MenuBarBinding& operator=(const MenuBarBinding&) = delete;

    void setMenu(HMENU menu);
    HMENU menu() const { return menu_; }
    // Rebuilds the bar's titles from the model.
    void redraw();
    QMenuBar* bar() const { return bar_; }

private:
    QPointer<QMenuBar> bar_;
    MenuSink sink_;
    HMENU menu_ = nullptr;
    // What the bar shows now: rebuilding only on a change keeps an open
    // popup alive when the program redraws the bar from its upkeep.
    std::vector<MenuItem> shown_;
    std::vector<QMenu*> popups_;
};

// Fills `target` with the items of `source` (popups become submenus that fill
// themselves when they open). Shared by menu bars and the system menu.
void fillMenu(QMenu* target, HMENU source, const MenuSink& sink);

}  // namespace tubrix_platform::shellarea
