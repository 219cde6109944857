// The menu calls on the item lists of internal_menu_model.h.
#include "platform/window/internal_menu_model.h"
#include "platform/system/internal_shell_text.h"
#include "platform/resource_registry.h"

using namespace tubrix_platform;
using namespace tubrix_platform::shellarea;

namespace {
// The state bits copied from callers and resources. Position bits such as MF_BYPOSITION must not
// end up in an item, because GetMenuState returns the stored flags as they are.
constexpr UINT stateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// A new item from the call's flags; false when a popup handle is not a menu
// or already belongs to another menu.
bool makeItem(UINT flags, UINT_PTR item, LPCSTR text, MenuItem& out)
{
    out = MenuItem{};
    out.flags = flags & (stateFlags | MF_POPUP | MF_SEPARATOR);
    // A separator drops its text, id and state bits, even if the caller passed some.
    if (flags & MF_SEPARATOR) {
        out.flags = MF_SEPARATOR;
        return true;
    }
    out.text = text ? text : "";
    // With MF_POPUP the item argument is a menu handle instead of a command id. Refusing a popup
    // that already has a parent keeps each one in a single place, so destroying one menu cannot
    // take away a submenu that another still shows.
    if (flags & MF_POPUP) {
        HMENU popup = reinterpret_cast<HMENU>(item);
        if (!findMenu(popup) || positionInParent(popup, nullptr) >= 0)
            return false;
        out.popup = popup;
    } else {
        out.id = static_cast<UINT>(item);
    }
    return true;
}

// Works depth first: a popup is filled by the recursive call before it is appended. That works
// because a fresh popup is a live menu with no parent, which is what makeItem asks for.
void build(HMENU menu, const std::vector<MenuResourceItem>& items)
{
    for (const MenuResourceItem& source : items) {
        // An entry without text becomes a separator whatever its other fields say, so this test
        // has to come before the popup test.
        if (!source.text || (source.flags & MF_SEPARATOR)) {
            // An entry with children becomes a popup even if MF_POPUP is not set.
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if ((source.flags & MF_POPUP) || !source.items.empty()) {
            HMENU popup = CreatePopupMenu();
            build(popup, source.items);
            AppendMenuA(menu, MF_POPUP | (source.flags & stateFlags), reinterpret_cast<UINT_PTR>(popup), source.text);
        } else {
            AppendMenuA(menu, MF_STRING | (source.flags & stateFlags), source.id, source.text);
        }
    }
}

BOOL removeItem(HMENU menu, UINT position, UINT flags, bool destroyPopup)
{
    // When searching by command, ref.menu may be a submenu of the given menu, so the erase goes
    // through ref.menu and not through the handle passed in.
    ItemRef ref = findItem(menu, position, flags);
    if (!ref.menu)
        return FALSE;
    // The popup handle is read before the erase, which destroys the item that holds it.
    HMENU popup = ref.item()->popup;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    if (destroyPopup && popup)
        destroyMenuTree(popup);
    return TRUE;
}
}  // namespace

HMENU CreateMenu()
{
    return addMenu(true);
}

HMENU CreatePopupMenu()
{
    return addMenu(false);
}

BOOL DestroyMenu(HMENU menu)
{
    if (!findMenu(menu))
        return FALSE;
    // A popup still held by a menu is taken out of it first.
    HMENU parent = nullptr;
    int position = positionInParent(menu, &parent);
    // RemoveMenu rather than DeleteMenu, since the latter would destroy the popup as well. Without
    // this step the parent would keep an item with a dead handle.
    if (position >= 0)
        RemoveMenu(parent, static_cast<UINT>(position), MF_BYPOSITION);
    destroyMenuTree(menu);
    return TRUE;
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name)
{
    auto* resource = static_cast<const MenuResource*>(findResource(instance, ResourceKind::Menu, name));
    if (!resource)
        return nullptr;
    HMENU menu = CreateMenu();
    build(menu, *resource);
    return menu;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text)
{
    Menu* target = findMenu(menu);
    MenuItem made;
    // The last test refuses a menu as an item of itself.
    if (!target || !makeItem(flags, item, text, made) || made.popup == menu)
        return FALSE;
    target->items.push_back(std::move(made));
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text)
{
    MenuItem made;
    if (!findMenu(menu) || !makeItem(flags, item, text, made) || made.popup == menu)
        return FALSE;
    // A position counts only in the given menu, while a command id is also looked for in its
    // submenus.
    if (flags & MF_BYPOSITION) {
        // A position past the end (0xFFFFFFFF included) appends.
        Menu* target = findMenu(menu);
        // With three items, position 1 inserts before the second and position 7 is cut to 3, which
        // is the end.
        std::size_t at = position < target->items.size() ? position : target->items.size();
        target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
        return TRUE;
    }
    // The new item goes in front of the one found, in whichever submenu that is. An unknown id
    // fails and does not append.
    ItemRef ref = findItem(menu, position, MF_BYCOMMAND);
    if (!ref.menu)
        return FALSE;
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index), std::move(made));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return removeItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return removeItem(menu, position, flags, false);
}

// Returns the earlier grayed and disabled bits, or 0xFFFFFFFF if there is no such item. Both bits
// are replaced together, so flags holding neither of them enable the item.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* target = findItem(menu, item, flags).item();
    if (!target)
        return 0xFFFFFFFFu;
    DWORD previous = target->flags & (MF_GRAYED | MF_DISABLED);
    target->flags = (target->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

// Works like EnableMenuItem for the check mark: flags without MF_CHECKED clear it, and the earlier
// bit is returned.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* target = findItem(menu, item, flags).item();
    if (!target)
        return 0xFFFFFFFFu;
    DWORD previous = target->flags & MF_CHECKED;
    target->flags = (target->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* target = findItem(menu, item, flags).item();
    if (!target)
        return 0xFFFFFFFFu;
    return target->flags;
}

// A null buffer asks for the text length, without room for a terminator. A missing item gives 0
// and an empty string, so callers do not read old buffer contents.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int capacity, UINT flags)
{
    MenuItem* target = findItem(menu, item, flags).item();
    if (!target) {
        if (buffer && capacity > 0)
            buffer[0] = '\0';
        return 0;
    }
    if (!buffer)
        return static_cast<int>(target->text.size());
    if (capacity <= 0)
        return 0;
    return static_cast<int>(copyToBuffer(target->text, buffer, static_cast<std::size_t>(capacity)));
}

int GetMenuItemCount(HMENU menu)
{
    Menu* target = findMenu(menu);
    // An empty menu gives 0, and -1 is kept for a handle that is not a menu.
    return target ? static_cast<int>(target->items.size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    if (position < 0)
        return nullptr;
    MenuItem* target = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION).item();
    return target ? target->popup : nullptr;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    if (position < 0)
        return 0xFFFFFFFFu;
    MenuItem* target = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION).item();
    // An item that opens a submenu has no command id, so it gives the same value as a missing
    // position.
    if (!target || target->popup)
        return 0xFFFFFFFFu;
    return target->id;
}
