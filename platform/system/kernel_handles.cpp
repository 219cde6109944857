/*
 * Keeps the kernel objects in one table for the whole process, which owns them. An added object is
 * filed under a fresh number that becomes its handle. Lookups lend a plain pointer, valid until
 * removal destroys the object.
 */
#include "platform/system/internal_kernel_handles.h"

#include <map>

namespace tubrix_platform::shellarea {

namespace {
struct Table {
    std::uintptr_t next = 0x10000;
    std::map<std::uintptr_t, std::unique_ptr<KernelObject>> objects;
};

Table& table()
{
    static Table handles;
    return handles;
}
}  // namespace

HANDLE addKernelObject(std::unique_ptr<KernelObject> object)
{
    Table& t = table();
    std::uintptr_t id = t.next;
    // The counter only moves up: 0x10000 is followed by 0x10004.
    t.next += 4;
    t.objects[id] = std::move(object);
    return reinterpret_cast<HANDLE>(id);
}

KernelObject* findKernelObject(HANDLE handle)
{
    auto& objects = table().objects;
    auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects.end() ? nullptr : it->second.get();
}

bool removeKernelObject(HANDLE handle)
{
    return table().objects.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0;
}

}  // namespace tubrix_platform::shellarea
