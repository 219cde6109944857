/*
 * Stores every live menu in one map keyed by handle number and finds menus and items in it.
 * Submenus are linked by handle, so each step down goes through findMenu again and a dead handle
 * ends that branch. Pointers and ItemRefs lead into the stored menus, so they must not be kept
 * across a destroy or a change of the item list.
 */
#include "platform/window/internal_menu_model.h"

#include <map>

namespace tubrix_platform::shellarea {

namespace {
struct Menus {
    std::uintptr_t next = 0x50000;
    std::map<std::uintptr_t, Menu> live;
};

Menus& menus()
{
    static Menus table;
    return table;
}

// Checks the whole level before going down, so a direct item wins over one with the same id in a
// submenu. The depth limit ends the search even if menus contain each other.
ItemRef findByCommand(Menu* menu, UINT id, int depth)
{
    if (!menu || depth > 32)
        return ItemRef{};
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id)
            return ItemRef{menu, i};
    }
    for (MenuItem& item : menu->items)
        if (item.popup)
            if (ItemRef found = findByCommand(findMenu(item.popup), id, depth + 1); found.menu)
                return found;
    return ItemRef{};
}
}  // namespace

HMENU addMenu(bool bar)
{
    Menus& table = menus();
    std::uintptr_t id = table.next;
    table.next += 4;
    table.live[id].bar = bar;
    return reinterpret_cast<HMENU>(id);
}

Menu* findMenu(HMENU menu)
{
    auto& live = menus().live;
    auto it = live.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == live.end() ? nullptr : &it->second;
}

void destroyMenuTree(HMENU handle)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return;
    // The handles are gathered first because the erase destroys the item list. Erasing before the
    // recursion also ends a cycle, as a menu reached again is no longer found.
    std::vector<HMENU> popups;
    for (const MenuItem& item : menu->items)
        if (item.popup)
            popups.push_back(item.popup);
    menus().live.erase(reinterpret_cast<std::uintptr_t>(handle));
    for (HMENU popup : popups)
        destroyMenuTree(popup);
}

ItemRef findItem(HMENU handle, UINT item, UINT flags)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return ItemRef{};
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? ItemRef{menu, item} : ItemRef{};
    return findByCommand(menu, item, 0);
}

// Scans the items of all live menus, as a menu stores no link to its parent. When nothing holds
// the popup the result is -1 and parent is not written.
int positionInParent(HMENU popup, HMENU* parent)
{
    for (auto& [id, menu] : menus().live)
        for (std::size_t i = 0; i < menu.items.size(); ++i)
            if (menu.items[i].popup == popup) {
                if (parent)
                    *parent = reinterpret_cast<HMENU>(id);
                return static_cast<int>(i);
            }
    return -1;
}

}  // namespace tubrix_platform::shellarea
