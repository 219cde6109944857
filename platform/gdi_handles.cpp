#include "platform/internal_gdi_objects.h"

#include <unordered_map>

namespace tubrix_platform {

namespace {
struct HandleTable {
    std::unordered_map<std::uintptr_t, std::shared_ptr<GdiObject>> objects;
    std::uintptr_t next = 0x10000;
};

HandleTable& table()
{
    static HandleTable handles;
    return handles;
}
}  // namespace

void* registerObject(std::shared_ptr<GdiObject> object)
{
    auto& handles = table();
    // Steps of 16 keep handle values aligned like real pointers.
    std::uintptr_t value = handles.next;
    handles.next += 16;
    handles.objects.emplace(value, std::move(object));
    return reinterpret_cast<void*>(value);
}

std::shared_ptr<GdiObject> findObject(const void* handle)
{
    auto& objects = table().objects;
    auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects.end() ? nullptr : it->second;
}

bool unregisterObject(const void* handle)
{
    return table().objects.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0;
}

std::size_t liveObjectCount(GdiKind kind)
{
    std::size_t count = 0;
    for (const auto& entry : table().objects)
        if (entry.second->kind == kind && !entry.second->stock)
            ++count;
    return count;
}

COLORREF gdiSystemColor(int index)
{
    // Fixed colours, so layouts and tests see the same values everywhere.
    switch (index) {
    case 0: return RGB(200, 200, 200);   // scroll bar
    case 1: return RGB(0, 120, 215);     // desktop
    case 4: return RGB(240, 240, 240);   // menu
    case 5: return RGB(255, 255, 255);   // window
    case 6: return RGB(100, 100, 100);   // window frame
    case 7: return RGB(0, 0, 0);         // menu text
    case 8: return RGB(0, 0, 0);         // window text
    case 15: return RGB(240, 240, 240);  // button face (3D face)
    case 16: return RGB(160, 160, 160);  // button shadow
    case 17: return RGB(109, 109, 109);  // grey text
    case 18: return RGB(0, 0, 0);        // button text
    case 20: return RGB(255, 255, 255);  // button highlight
    case 21: return RGB(105, 105, 105);  // 3D dark shadow
    case 22: return RGB(227, 227, 227);  // 3D light
    default: return RGB(192, 192, 192);
    }
}

std::shared_ptr<BrushObject> resolveBrush(HBRUSH brush)
{
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= 31) {
        auto system = std::make_shared<BrushObject>();
        system->color = gdiSystemColor(static_cast<int>(value) - 1);
        return system;
    }
    return findObjectAs<BrushObject>(brush, GdiKind::Brush);
}

}  // namespace tubrix_platform
