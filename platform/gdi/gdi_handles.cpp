/*
 * Keeps one process-wide table that gives each registered object a numeric handle and turns
 * handles back into shared objects. Registering stores a reference under a fresh value, and
 * unregistering drops only the table's reference, so an object still held elsewhere lives on. A
 * bitmap registered with a deferred drawing gets its pixels during its first lookup.
 */
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/win_window.h"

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
    if (it == objects.end())
        return nullptr;
    if (it->second->kind == GdiKind::Bitmap) {
        auto& bitmap = static_cast<BitmapObject&>(*it->second);
        if (bitmap.drawLater) {
            // The callback is moved out and cleared before it runs, so a lookup of the same handle
            // from inside the drawing does not start it again.
            std::function<QImage()> draw = std::move(bitmap.drawLater);
            bitmap.drawLater = nullptr;
            bitmap.image = draw().convertToFormat(QImage::Format_RGB32);
        }
    }
    return it->second;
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

COLORREF gdiSystemColor(int index) { return GetSysColor(index); }

std::shared_ptr<BrushObject> resolveBrush(HBRUSH brush)
{
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // A small value is a system colour index plus one, not a table handle: 6 gives colour 5.
    // Registered values start at 0x10000 and cannot fall in this range.
    if (value >= 1 && value <= 31) {
        auto system = std::make_shared<BrushObject>();
        system->color = gdiSystemColor(static_cast<int>(value) - 1);
        return system;
    }
    return findObjectAs<BrushObject>(brush, GdiKind::Brush);
}

}  // namespace tubrix_platform
