// The in-memory drawing store: four tables, a list of named blocks with their
// own entities, and the entities of the ENTITIES section. Every operation
// answers an int: the handle of the record made or found, 1 for done, 0 for
// refused or not found. Handles come from one counter per drawing.
#pragma once

#include "dxf/drawing_view.h"
#include "dxf/dxf_records.h"
#include "dxf/entity_store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::size_t DXF_LAYER_MAX = 128;
inline constexpr std::size_t DXF_LTYPE_MAX = 128;
inline constexpr std::size_t DXF_STYLE_MAX = 128;
inline constexpr std::size_t DXF_DIMSTYLE_MAX = 64;
inline constexpr std::size_t DXF_BLOCK_MAX = 256;

// One table: its records in the order they were added and a read cursor.
template <typename Record>
struct DxfTable {
    std::vector<Record> records;
    std::uint32_t cursor = 0;
};

struct StoredBlock {
    DxfBlock record;
    EntityStore entities;
};

struct Drawing {
    DxfTable<DxfLayer> layers;
    DxfTable<DxfLineType> lineTypes;
    DxfTable<DxfTextStyle> textStyles;
    DxfTable<DxfDimStyle> dimStyles;
    EntityStore entities;
    // Blocks are held by pointer so a block's store stays put while another
    // block is added (a DIMENSION adds one while it is being stored).
    std::vector<std::unique_ptr<StoredBlock>> blocks;
    std::uint32_t blockCursor = 0;
    std::uint32_t lastHandle = 15;
    std::uint32_t lastAnonBlock = 0;
    DrawingView view;
    std::optional<std::string> headerText;
    // Header variables with a whole-number value (group 70), such as the
    // drawing's units, in the order they were first set.
    std::vector<std::pair<std::string, std::int16_t>> headerVariables;
};

using DrawingHandle = Drawing*;

DrawingHandle drawing_create();
int drawing_destroy(DrawingHandle drawing);

// Tables. For a search, `record` holds the name or handle to look for; the
// record found is copied out into it.
int drawing_findtable(DrawingHandle drawing, int kind, int flags, DxfTableRecord& record);
int drawing_seektable(Drawing& drawing, int kind, int flags, DxfTableRecord& record);
int drawing_addtable(DrawingHandle drawing, int kind, const DxfTableRecord& record);
int drawing_removetable(DrawingHandle drawing, int kind, std::uint32_t handle);
void drawing_setheader(DrawingHandle drawing, const char* text);
// Sets a header variable such as "$INSUNITS" to a group-70 value; a name set
// before keeps its place and takes the new value. A null or empty name, or
// one not starting with '$', changes nothing and answers 0.
int drawing_setheadervariable(DrawingHandle drawing, const char* name, std::int16_t value);

// Blocks.
int drawing_findblock(DrawingHandle drawing, int flags, DxfBlock& block);
int drawing_seekblock(Drawing& drawing, int flags, DxfBlock& block);
int drawing_blockcount(DrawingHandle drawing);
int drawing_addblock(DrawingHandle drawing, const DxfBlock& block);
int drawing_newblock(Drawing& drawing, const DxfBlock& block);
int drawing_removeblock(DrawingHandle drawing, std::uint32_t handle);
int drawing_blockindex(const Drawing& drawing, std::uint32_t handle);
int drawing_blockindexbyname(const Drawing& drawing, const char* name);

// Entities. A block handle of 0, or a null block name, means the ENTITIES
// section. The header receives the new handle.
int drawing_addentity(DrawingHandle drawing, std::uint32_t block, EntityHeader& header,
                      const DxfPayload& payload);
int drawing_putentity(Drawing& drawing, std::uint32_t block, EntityHeader& header,
                      const DxfPayload& payload);
int drawing_storeentity(Drawing& drawing, EntityStore& store, EntityHeader& header,
                        const DxfPayload& payload);
int drawing_findentity(DrawingHandle drawing, const char* blockName, EntityHeader& header,
                       DxfPayload& payload, int flags);
int drawing_seekentity(Drawing& drawing, const char* blockName, EntityHeader& header,
                       DxfPayload& payload, int flags);
int drawing_eraseentity(DrawingHandle drawing, const char* blockName, std::uint32_t handle);
int drawing_replaceentity(DrawingHandle drawing, const char* blockName, const EntityHeader& header,
                          const DxfPayload& payload);
int drawing_updateentity(Drawing& drawing, const char* blockName, const EntityHeader& header,
                         const DxfPayload& payload);

// The store of the named block, the ENTITIES store for a null name, or null.
EntityStore* drawing_entitystore(Drawing& drawing, const char* blockName);
