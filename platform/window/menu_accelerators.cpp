// Accelerator tables as data; TranslateAcceleratorA matches key messages
// against them (menu_translate_accelerator.cpp).
#include "platform/window/internal_menu_accelerators.h"
#include "platform/resource_registry.h"

#include <map>

using namespace tubrix_platform;

namespace tubrix_platform::shellarea {

namespace {
// Handles are counters, not addresses: the first table gets 0x60000, the next 0x60004. The counter
// only grows, so a destroyed table's number is not handed out again.
struct Tables {
    std::uintptr_t next = 0x60000;
    std::map<std::uintptr_t, std::vector<ACCEL>> live;
};

Tables& tables()
{
    static Tables t;
    return t;
}
}  // namespace

// The pointer leads into the map itself. It survives the creation of other tables but dies with
// DestroyAcceleratorTable on this one.
const std::vector<ACCEL>* findAccelerators(HACCEL table)
{
    auto& live = tables().live;
    auto it = live.find(reinterpret_cast<std::uintptr_t>(table));
    return it == live.end() ? nullptr : &it->second;
}

// The first matching entry wins, and command is left untouched when nothing matches. Modifiers
// must agree both ways: an entry with FCONTROL alone does not match Ctrl+Shift with the same key.
bool matchAccelerator(const std::vector<ACCEL>& table, WORD virtualKey, bool control, bool shift, bool alt,
                      WORD& command)
{
    for (const ACCEL& entry : table) {
        // Entries without FVIRTKEY hold a character, which must not be compared with a virtual key
        // code.
        if (!(entry.fVirt & FVIRTKEY) || entry.key != virtualKey)
            continue;
        if (bool(entry.fVirt & FCONTROL) != control || bool(entry.fVirt & FSHIFT) != shift ||
            bool(entry.fVirt & FALT) != alt)
            continue;
        command = entry.cmd;
        return true;
    }
    return false;
}

}  // namespace tubrix_platform::shellarea

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    auto& t = shellarea::tables();
    std::uintptr_t id = t.next;
    t.next += 4;
    t.live[id].assign(entries, entries + count);
    return reinterpret_cast<HACCEL>(id);
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    auto* resource =
        static_cast<const AcceleratorResource*>(findResource(instance, ResourceKind::Accelerators, name));
    if (!resource || resource->empty())
        return nullptr;
    return CreateAcceleratorTableA(resource->data(), static_cast<int>(resource->size()));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return shellarea::tables().live.erase(reinterpret_cast<std::uintptr_t>(table)) ? TRUE : FALSE;
}
