/*
 * Adds, finds and deletes owned parameters, moving the parameter revision whenever the set may
 * have changed.
 */
#include "app/params/param_map.h"

void ParamMap::add(Param* param)
{
    if (!param)
        return;
    auto found = find(param->name);
    if (found != end()) {
        // Adding the same object again must stop here, or it would be deleted and then reinserted.
        if (found->second == param)
            return;
        delete found->second;
        erase(found);  // the key pointed into the deleted parameter
    }
    emplace(param->name, param);
    param_revision_next();
}

Param* ParamMap::get(const char* name) const
{
    if (!name)
        return nullptr;
    auto found = find(name);
    return found == end() ? nullptr : found->second;
}

void ParamMap::clear()
{
    for (auto& entry : *this)
        delete entry.second;
    // Qualified to reach the base map's clear; the plain name would call this method again.
    std::map<const char*, Param*, ParamNameLess>::clear();
    param_revision_next();
}
