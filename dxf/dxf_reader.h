// The reader's walk through a DXF file: sections, tables and their records,
// blocks and entities, as read from the file with names where the store
// keeps handles. Each reader stands at the start of the pair that ended its
// record when it returns. The section kinds are those of the writer, with
// DXF_READ_OTHER_SECTION for a section of any other name.
#pragma once

#include "dxf/dxf_read_file.h"
#include "dxf/dxf_records.h"

#include <string>

inline constexpr int DXF_READ_OTHER_SECTION = 64;
inline constexpr int DXF_READ_OTHER_TABLE = 512;

// One table record as read; `lineTypeName` is a LAYER's group 6.
struct DxfReadRecord {
    int kind = 0;
    DxfTableRecord record;
    std::string lineTypeName;
};

// One block header as read; `layerName` is its group 8.
struct DxfReadBlock {
    DxfBlock block;
    std::string layerName;
};

// The properties every entity has, as read, and the names its payload refers
// to: a TEXT's style (7), an INSERT's or DIMENSION's block (2) and a
// DIMENSION's style (3).
struct DxfReadEntity {
    std::uint16_t kind = 0;
    std::string layerName;
    std::string lineTypeName;
    std::int16_t color = DXF_COLOR_BYLAYER;
    double thickness = 0;
    double lineTypeScale = 1.0;
    std::array<double, 3> extrusion{0, 0, 1};
    std::string styleName;
    std::string blockName;
};

// Finds the next SECTION and answers its kind, 0 when there is none.
int dxfread_nextsection(DxfFileHandle* file);
// Inside TABLES, finds the next TABLE and answers its kind (a table kind or
// DXF_READ_OTHER_TABLE), 0 when there is none.
int dxfread_nexttable(DxfFileHandle* file);
// Inside TABLES, reads the next record of the current table; answers its
// kind, 0 when there is none. An ENDTAB after it ends the table, an ENDSEC
// after that the section.
int dxfread_tableentry(DxfFileHandle* file, DxfReadRecord& record);
// Inside BLOCKS, finds the next BLOCK and reads its header; 1 or 0. The
// block's entities follow unless it was empty.
int dxfread_nextblock(DxfFileHandle* file, DxfReadBlock& block);
// In ENTITIES or inside a block, reads the next entity of a known kind,
// passing over others; 1, or 0 at the end of the block or section.
int dxfread_entity(DxfFileHandle* file, DxfReadEntity& entity, DxfPayload& payload);

// Readers that expect their pair at the read position: a TABLE (answers the
// current table kind) and a BLOCK (1 or 0). Otherwise they read nothing.
int dxfread_tablehead(DxfFileHandle* file);
int dxfread_blockhead(DxfFileHandle* file, DxfReadBlock& block);

// The state of the walk: the section kind, the table kind (0 outside
// TABLES) and whether a block's entities are being read.
int dxfread_section(const DxfFileHandle* file);
int dxfread_table(const DxfFileHandle* file);
int dxfread_inblock(const DxfFileHandle* file);
