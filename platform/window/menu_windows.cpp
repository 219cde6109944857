/*
 * Ties menus to windows, with one record per window for its system menu and its menu bar. SetMenu
 * stores the handle in the window, and attachWindowMenu then creates, reuses or drops the bar and
 * sets the height reserved for it. From the bar, an opening popup is sent to the window as
 * WM_INITMENUPOPUP and a choice is posted as WM_COMMAND. The system menu is made on first request
 * and destroyed with the record.
 */
#include "platform/window/internal_menu_windows.h"
#include "platform/window/internal_menu_model.h"
#include "platform/window/internal_menu_qt.h"
#include "platform/window/internal_window.h"

#include <QEvent>
#include <QMenuBar>

#include <map>
#include <memory>

namespace tubrix_platform::shellarea {

namespace {
// Either member may be empty, as a record is made by whichever is needed first. The system menu is
// destroyed with the record, the menu shown in the bar is not.
struct WindowMenus {
    HMENU system = nullptr;
    std::unique_ptr<MenuBarBinding> bar;
};

// Keeps a menu bar as wide as its window.
class BarFollower : public QObject {
public:
    // The bar is the parent, so the follower is deleted with it and bar_ does not outlive its
    // target.
    BarFollower(QMenuBar* bar, QWidget* window) : QObject(bar), bar_(bar) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto* window = qobject_cast<QWidget*>(watched))
                bar_->setGeometry(0, 0, window->width(), bar_->height());
        // The event is only watched; returning true would keep the resize from the window.
        return false;
    }

private:
    QMenuBar* bar_;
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
    // The stored handle may be null after a reset or dead after DestroyMenu, so it is checked
    // before use and replaced if needed.
    if (it != windows().end() && findMenu(it->second.system))
        return it->second.system;
    if (!create)
        return nullptr;
    HMENU menu = makeSystemMenu();
    windows()[window].system = menu;
    return menu;
}

// Only a Close item that is present and grayed or disabled blocks closing. A window without a
// system menu, or whose menu lost that item, can still be closed.
bool systemCloseEnabled(HWND window)
{
    HMENU menu = systemMenu(window, false);
    if (!menu)
        return true;
    UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    return state == 0xFFFFFFFFu || !(state & (MF_GRAYED | MF_DISABLED));
}

void forgetMenuWindow(HWND window)
{
    auto it = windows().find(window);
    if (it == windows().end())
        return;
    // The handle is null if only a bar was attached; DestroyMenu then finds no menu and does
    // nothing.
    DestroyMenu(it->second.system);
    windows().erase(it);
}

void resetSystemMenu(HWND window)
{
    auto it = windows().find(window);
    if (it == windows().end())
        return;
    DestroyMenu(it->second.system);
    // The record stays because it may also hold the bar. The next systemMenu call with create set
    // builds a default menu.
    it->second.system = nullptr;
}

MenuBarBinding* menuBarOf(HWND window)
{
    auto it = windows().find(window);
    return it == windows().end() ? nullptr : it->second.bar.get();
}

void attachWindowMenu(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w || w->parent || !w->widget)
        return;
    WindowMenus& menus = windows()[hwnd];
    if (!w->menu) {
        menus.bar.reset();
        // Without a menu the reserved strip goes back to the client area; the geometry is left
        // alone if there was none.
        if (w->menuBarHeight) {
            w->menuBarHeight = 0;
            applyGeometry(*w);
        }
        return;
    }
    // The bar is a child of the widget and can go before the binding does, so both are tested.
    if (!menus.bar || !menus.bar->bar()) {
        auto* bar = new QMenuBar(w->widget);
        // Keeps the bar inside the window, where the height below is reserved, even on desktops
        // with a global menu bar.
        bar->setNativeMenuBar(false);
        MenuSink sink;
        // Sent, not posted: the submenu is filled as soon as this returns, so the window must have
        // updated its items by then.
        sink.initPopup = [hwnd](HMENU popup, int position) {
            SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                         MAKELPARAM(static_cast<WORD>(position), 0));
        };
        // Posted, so the command runs from the message loop and not inside Qt's signal. Capturing
        // the handle means that a choice for a destroyed window is refused by PostMessageA.
        sink.choose = [hwnd](UINT command) {
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
        };
        menus.bar = std::make_unique<MenuBarBinding>(bar, std::move(sink));
        new BarFollower(bar, w->widget);
    }
    w->menuBarHeight = GetSystemMetrics(SM_CYMENU);
    menus.bar->bar()->setGeometry(0, 0, w->widget->width(), w->menuBarHeight);
    menus.bar->setMenu(w->menu);
    menus.bar->bar()->show();
    applyGeometry(*w);
}

}  // namespace tubrix_platform::shellarea

using namespace tubrix_platform;
using namespace tubrix_platform::shellarea;

HMENU GetMenu(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && !w->parent ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = findWindow(hwnd);
    if (!w || w->parent || (menu && !findMenu(menu)))
        return FALSE;
    w->menu = menu;
    attachWindowMenu(hwnd);
    // The client area changed: the window lays itself out again.
    if ((w = findWindow(hwnd))) {
        RECT client = clientRectOf(*w);
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    MenuBarBinding* binding = menuBarOf(hwnd);
    if (!binding)
        return FALSE;
    binding->redraw();
    return TRUE;
}

// With revert set, the changed menu is destroyed and null is returned; the default menu is only
// built by the next call without revert.
HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    if (!findWindow(hwnd))
        return nullptr;
    if (revert) {
        resetSystemMenu(hwnd);
        return nullptr;
    }
    return systemMenu(hwnd, true);
}
