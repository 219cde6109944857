// Resources (dialogs, menus, accelerator tables, string tables, bitmaps,
// icons) are C++ tables that register themselves with the instance that owns
// them: the program (null instance) or a module library. The layer's Load*
// and CreateDialog* calls find them here by name or ordinal.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <string>
#include <vector>

// An ordinal travels in a name pointer, as the program expects.
inline LPCSTR MAKEINTRESOURCEA(WORD ordinal)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(ordinal));
}
#define MAKEINTRESOURCE MAKEINTRESOURCEA
inline bool IS_INTRESOURCE(LPCSTR name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

namespace tubrix_platform {

enum class ResourceKind { Dialog, Menu, Accelerators, String, Bitmap, Icon };

// A resource's identity: an ordinal, or a name compared case-insensitively.
struct ResourceId {
    WORD ordinal = 0;
    std::string name;  // empty for an ordinal

    static ResourceId of(LPCSTR nameOrOrdinal);
    bool operator<(const ResourceId& other) const;
};

// `data` points to the table of that kind (owned by its registrant, which
// keeps it alive for the life of the instance). A second registration of the
// same instance, kind and id replaces the first.
void registerResource(HINSTANCE instance, ResourceKind kind, const ResourceId& id, const void* data);
// A resource made when it is first looked up (a picture drawn in code):
// `make` runs once, at the first findResource of it, and returns the table,
// which its maker keeps alive like any registered table.
void registerResourceMaker(HINSTANCE instance, ResourceKind kind, const ResourceId& id,
                           std::function<const void*()> make);
// True while a resource registered with a maker has not been made yet.
bool resourceMadeLater(HINSTANCE instance, ResourceKind kind, LPCSTR nameOrOrdinal);
// Null when the instance has no such resource.
const void* findResource(HINSTANCE instance, ResourceKind kind, LPCSTR nameOrOrdinal);
// The ids of an instance's resources of one kind, names upper-cased.
std::vector<ResourceId> resourceIds(HINSTANCE instance, ResourceKind kind);
// Drops every resource of an instance (a library being unloaded).
void unregisterInstance(HINSTANCE instance);

}  // namespace tubrix_platform
