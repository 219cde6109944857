// DXF text for reader tests, written pair by pair with the line end of the
// producer being imitated, and the records a drawing holds.
#pragma once

#include "dxf/drawing_store.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

struct Group {
    int code;
    std::string value;
};
using Groups = std::vector<Group>;

inline std::string dxfText(const Groups& groups, const std::string& lineEnd = "\r\n")
{
    std::string text;
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + lineEnd + value + lineEnd;
    return text;
}

inline Groups operator+(Groups a, const Groups& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One section holding the groups.
inline Groups section(const std::string& name, const Groups& body)
{
    return Groups{{0, "SECTION"}, {2, name}} + body + Groups{{0, "ENDSEC"}};
}

inline Groups table(const std::string& name, const Groups& body)
{
    return Groups{{0, "TABLE"}, {2, name}} + body + Groups{{0, "ENDTAB"}};
}

inline Groups block(const std::string& name, const Groups& body)
{
    return Groups{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0.0"}, {20, "0.0"}} + body +
           Groups{{0, "ENDBLK"}};
}

inline Groups withEof(const Groups& groups) { return groups + Groups{{0, "EOF"}}; }

// The records of the ENTITIES section, or of the named block.
inline std::vector<StoredEntity> entitiesOf(const Drawing& drawing, const char* blockName = nullptr)
{
    if (!blockName)
        return drawing.entities.records;
    for (const auto& b : drawing.blocks) {
        if (b->record.name == blockName)
            return b->entities.records;
    }
    return {};
}

inline const StoredBlock* blockNamed(const Drawing& drawing, const std::string& name)
{
    for (const auto& b : drawing.blocks) {
        if (b->record.name == name)
            return b.get();
    }
    return nullptr;
}

} // namespace dxftest
