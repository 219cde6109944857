// Entities read from a file become store records: names become handles, an
// INSERT of a block the drawing does not have is dropped.
#include "dxf/drawing_load.h"

#include "dxf/dxf_reader.h"

#include <algorithm>
#include <cstdint>

namespace {

// Finds a record by exact, case-sensitive name, the first match winning. An empty or unknown name
// gives 0, so the entity is still passed on, with no reference.
template <typename Record>
std::uint32_t handleByName(const DxfTable<Record>& table, const std::string& name)
{
    if (name.empty())
        return 0;
    for (const auto& r : table.records) {
        if (r.name == name)
            return r.handle;
    }
    return 0;
}

std::uint32_t blockByName(const Drawing& drawing, const std::string& name)
{
    // Index 0 is a valid block, so only a negative index means not found.
    const int index = drawing_blockindexbyname(drawing, name.c_str());
    return index < 0 ? 0 : drawing.blocks[static_cast<std::size_t>(index)]->record.handle;
}

// Fills in the handles the payload refers to by name; false when the entity
// cannot be stored.
bool resolveNames(Drawing& drawing, const DxfReadEntity& read, DxfPayload& payload)
{
    if (auto* text = std::get_if<DxfText>(&payload)) {
        text->style = handleByName(drawing.textStyles, read.styleName);
    } else if (auto* insert = std::get_if<DxfInsert>(&payload)) {
        insert->block = blockByName(drawing, read.blockName);
        return insert->block != 0;
    } else if (auto* dimension = std::get_if<DxfDimension>(&payload)) {
        // Without its block the store builds one from the style.
        dimension->block = blockByName(drawing, read.blockName);
        // Done even when the block was not found, so the number counts as taken either way.
        drawing_raiseanonblock(drawing, read.blockName);
        dimension->dimStyle = handleByName(drawing.dimStyles, read.styleName);
    }
    return true;
}

} // namespace

// Only the third character onward is examined: "*D12x" gives 12, and "*Dx" leaves the drawing
// unchanged.
void drawing_raiseanonblock(Drawing& drawing, const std::string& blockName)
{
    if (blockName.size() <= 2 || blockName[2] < '0' || blockName[2] > '9')
        return;
    std::uint64_t number = 0;
    // Capping at UINT32_MAX on every digit keeps the 64-bit product from overflowing, however long
    // the digit run, and makes the later narrowing exact.
    for (std::size_t i = 2; i < blockName.size() && blockName[i] >= '0' && blockName[i] <= '9'; ++i)
        number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(blockName[i] - '0'), UINT32_MAX);
    if (drawing.lastAnonBlock < number)
        drawing.lastAnonBlock = static_cast<std::uint32_t>(number);
}

// Names are looked up in the drawing's tables as each entity arrives, so layers, line types,
// styles and referenced blocks must be stored beforehand.
void drawing_loadentities(Drawing& drawing, DxfFileHandle* file, std::uint32_t block, bool keep,
                          DxfLoadProgress& progress)
{
    DxfReadEntity read;
    DxfPayload payload;
    while (dxfread_entity(file, read, payload)) {
        EntityHeader header;
        header.kind = read.kind;
        header.color = read.color;
        header.thickness = read.thickness;
        header.lineTypeScale = read.lineTypeScale;
        header.extrusion = read.extrusion;
        header.layer = handleByName(drawing.layers, read.layerName);
        header.lineType = handleByName(drawing.lineTypes, read.lineTypeName);
        // resolveNames stands first because it must run even when keep is false: a dropped
        // DIMENSION still raises the anonymous block number.
        if (resolveNames(drawing, read, payload) && keep)
            drawing_putentity(drawing, block, header, payload);
        progress.reached(file->mark);
    }
}
