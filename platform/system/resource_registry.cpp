/*
 * Holds the resources registered for each module instance in one process-wide table, keyed by
 * instance, kind and id. An entry starts with either a ready pointer or a maker, which
 * findResource runs on the first lookup and whose result it keeps. Names are upper-cased both on
 * registering and on looking up, so letter case does not matter. Removing an instance drops its
 * entries but frees no resource data.
 */
#include "platform/resource_registry.h"

#include <cctype>
#include <map>
#include <tuple>

namespace tubrix_platform {

namespace {
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

using Key = std::tuple<HINSTANCE, ResourceKind, ResourceId>;

struct Entry {
    const void* data = nullptr;
    std::function<const void*()> make;  // until first looked up
};

std::map<Key, Entry>& table()
{
    static std::map<Key, Entry> resources;
    return resources;
}

Key keyOf(HINSTANCE instance, ResourceKind kind, const ResourceId& id)
{
    ResourceId key = id;
    key.name = upper(key.name);
    return Key(instance, kind, key);
}

}  // namespace

ResourceId ResourceId::of(LPCSTR nameOrOrdinal)
{
    ResourceId id;
    // A pointer whose value fits in 16 bits is an ordinal, so 101 cast to a pointer gives ordinal
    // 101. Null would pass as ordinal 0, which is why the lookups turn it away first.
    if (IS_INTRESOURCE(nameOrOrdinal))
        id.ordinal = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(nameOrOrdinal));
    else
        id.name = upper(nameOrOrdinal);
    return id;
}

bool ResourceId::operator<(const ResourceId& other) const
{
    return std::tie(ordinal, name) < std::tie(other.ordinal, other.name);
}

void registerResource(HINSTANCE instance, ResourceKind kind, const ResourceId& id, const void* data)
{
    table()[keyOf(instance, kind, id)] = Entry{data, {}};
}

void registerResourceMaker(HINSTANCE instance, ResourceKind kind, const ResourceId& id,
                           std::function<const void*()> make)
{
    table()[keyOf(instance, kind, id)] = Entry{nullptr, std::move(make)};
}

bool resourceMadeLater(HINSTANCE instance, ResourceKind kind, LPCSTR nameOrOrdinal)
{
    if (!nameOrOrdinal)
        return false;
    auto it = table().find(Key(instance, kind, ResourceId::of(nameOrOrdinal)));
    return it != table().end() && it->second.make != nullptr;
}

const void* findResource(HINSTANCE instance, ResourceKind kind, LPCSTR nameOrOrdinal)
{
    if (!nameOrOrdinal)
        return nullptr;
    const Key key(instance, kind, ResourceId::of(nameOrOrdinal));
    auto it = table().find(key);
    if (it == table().end())
        return nullptr;
    if (it->second.make) {
        // The maker may register other resources: the entry is found again after it.
        std::function<const void*()> make = std::move(it->second.make);
        // Cleared before the call, so a maker that looks up its own resource gets null instead of
        // running itself again without end.
        it->second.make = nullptr;
        const void* made = make();
        it = table().find(key);
        if (it == table().end())
            return nullptr;
        // If the maker registered this key again with data or a new maker, that entry wins over
        // the return value. A null result stays null, and the maker is not run again.
        if (!it->second.make && !it->second.data)
            it->second.data = made;
    }
    return it->second.data;
}

std::vector<ResourceId> resourceIds(HINSTANCE instance, ResourceKind kind)
{
    std::vector<ResourceId> ids;
    for (const auto& [key, data] : table())
        if (std::get<0>(key) == instance && std::get<1>(key) == kind)
            ids.push_back(std::get<2>(key));
    return ids;
}

void unregisterInstance(HINSTANCE instance)
{
    auto& resources = table();
    for (auto it = resources.begin(); it != resources.end();)
        it = std::get<0>(it->first) == instance ? resources.erase(it) : std::next(it);
}

}  // namespace tubrix_platform
