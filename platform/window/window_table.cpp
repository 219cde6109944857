// The handle table. Handles come from a counter that never repeats, so a stale
// copy of a destroyed window's handle can never reach a newer window.
#include "platform/window/internal_window.h"
#include "platform/window/window_table.h"

#include <QVariant>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace tubrix_platform {

namespace {
struct Table {
    std::uintptr_t nextHandle = 0x10000;
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows;  // ordered by creation
    // The same windows by handle: every message, paint and tree walk looks
    // windows up, and a program of many joints holds thousands.
    std::unordered_map<std::uintptr_t, Window*> byHandle;
    std::vector<std::uintptr_t> dead;  // marked dead, perhaps erased since
};
Table& table()
{
    static Table t;
    return t;
}
}  // namespace

Window& allocateWindow()
{
    Table& t = table();
    t.nextHandle += 0x10;
    auto w = std::make_unique<Window>();
    w->handle = reinterpret_cast<HWND>(t.nextHandle);
    Window& ref = *w;
    t.windows.emplace(t.nextHandle, std::move(w));
    t.byHandle.emplace(t.nextHandle, &ref);
    return ref;
}

void eraseWindow(HWND hwnd)
{
    Table& t = table();
    t.byHandle.erase(reinterpret_cast<std::uintptr_t>(hwnd));
    t.windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

void markWindowDead(Window& w)
{
    w.alive = false;
    table().dead.push_back(reinterpret_cast<std::uintptr_t>(w.handle));
}

std::vector<Window*> deadWindows()
{
    Table& t = table();
    std::sort(t.dead.begin(), t.dead.end());
    t.dead.erase(std::unique(t.dead.begin(), t.dead.end()), t.dead.end());
    std::vector<Window*> dead;
    std::vector<std::uintptr_t> still;
    for (std::uintptr_t key : t.dead) {
        auto it = t.windows.find(key);
        if (it != t.windows.end() && !it->second->alive) {
            dead.push_back(it->second.get());
            still.push_back(key);
        }
    }
    t.dead = std::move(still);
    return dead;
}

Window* findWindowEvenDying(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto& byHandle = table().byHandle;
    auto it = byHandle.find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == byHandle.end() || !it->second->alive)
        return nullptr;
    return it->second;
}

// A window stays reachable while its destruction runs (WM_DESTROY handlers may
// still talk to it); it dies when DestroyWindow has finished.
Window* findWindow(HWND hwnd) { return findWindowEvenDying(hwnd); }

std::vector<HWND> allWindows()
{
    std::vector<HWND> out;
    for (auto& [key, w] : table().windows)
        if (w->alive && !w->destroying)
            out.push_back(w->handle);
    return out;
}

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> out;
    for (auto& [key, w] : table().windows)
        if (w->alive && !w->destroying && !w->parent)
            out.push_back(w->handle);
    return out;
}

HWND hwndOfWidget(const QWidget* widget)
{
    for (const QWidget* wd = widget; wd; wd = wd->parentWidget()) {
        QVariant v = wd->property("tubrixHwnd");
        if (v.isValid()) {
            HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
            if (findWindowEvenDying(h))
                return h;
        }
    }
    return nullptr;
}

}  // namespace tubrix_platform

BOOL IsWindow(HWND hwnd) { return tubrix_platform::findWindow(hwnd) ? TRUE : FALSE; }
