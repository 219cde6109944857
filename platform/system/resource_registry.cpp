#include "platform/resource_registry.h"

#include <cctype>
#include <map>
#include <tuple>

namespace tubrix_platform {

namespace {
using Key = std::tuple<HINSTANCE, ResourceKind, ResourceId>;

std::map<Key, const void*>& table()
{
    static std::map<Key, const void*> resources;
    return resources;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

ResourceId ResourceId::of(LPCSTR nameOrOrdinal)
{
    ResourceId id;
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
    ResourceId key = id;
    key.name = upper(key.name);
    table()[Key(instance, kind, key)] = data;
}

const void* findResource(HINSTANCE instance, ResourceKind kind, LPCSTR nameOrOrdinal)
{
    if (!nameOrOrdinal)
        return nullptr;
    auto it = table().find(Key(instance, kind, ResourceId::of(nameOrOrdinal)));
    return it == table().end() ? nullptr : it->second;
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
