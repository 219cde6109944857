// The reader's sections, tables, table records and block headers.
#include "dxf/dxf_reader.h"

#include "dxf/dxf_read_values.h"
#include "dxf/dxf_text.h"

#include <algorithm>

namespace {

// The match is exact and case-sensitive. Any other name, even an empty one, gives a nonzero kind,
// because 0 is kept for "no section" and would end the caller's walk.
int sectionKind(const std::string& name)
{
    if (name == "HEADER") return DXF_SECTION_HEADER;
    if (name == "TABLES") return DXF_SECTION_TABLES;
    if (name == "BLOCKS") return DXF_SECTION_BLOCKS;
    if (name == "ENTITIES") return DXF_SECTION_ENTITIES;
    return DXF_READ_OTHER_SECTION;
}

int tableKind(const std::string& name)
{
    if (name == "LAYER") return DXF_TABLE_LAYER;
    if (name == "LTYPE") return DXF_TABLE_LTYPE;
    if (name == "STYLE") return DXF_TABLE_STYLE;
    if (name == "DIMSTYLE") return DXF_TABLE_DIMSTYLE;
    return DXF_READ_OTHER_TABLE;
}

// Null for DXF_READ_OTHER_TABLE, which makes dxfread_tableentry stop before it searches for a
// record.
const char* recordName(int kind)
{
    switch (kind) {
    case DXF_TABLE_DIMSTYLE: return "DIMSTYLE";
    case DXF_TABLE_LAYER: return "LAYER";
    case DXF_TABLE_LTYPE: return "LTYPE";
    case DXF_TABLE_STYLE: return "STYLE";
    default: return nullptr;
    }
}

std::string name(const std::string& value) { return dxf_read_text(value, DXF_NAME_MAX); }
// Out-of-range numbers stop at the bounds of the field instead of wrapping: "300" gives 255 and
// "-1" gives 0.
std::uint8_t int8(const std::string& value) { return dxf_clamp_int<std::uint8_t>(dxf_parse_int(value)); }
std::int16_t int16(const std::string& value) { return dxf_clamp_int<std::int16_t>(dxf_parse_int(value)); }
double real(const std::string& value) { return dxf_parse_real(value); }

DxfLineType readLineType(DxfFileHandle* file)
{
    DxfLineType lineType;
    // The declared count and the elements may come in either order, so both are held until the
    // record ends and the smaller one wins. A group 73 of 4 with two group 49 lines gives 2; a
    // group 73 of 1 with three gives 1; without group 73 the count is 0.
    std::uint16_t declared = 0;
    std::size_t kept = 0;
    dxffile_readrecord(file, [&](int code, const std::string& value) {
        switch (code) {
        case 2: lineType.name = name(value); break;
        case 3: lineType.description = dxf_read_text(value, DXF_DESCRIPTION_MAX); break;
        case 70: lineType.flags = int8(value); break;
        case 73: declared = dxf_clamp_int<std::uint16_t>(dxf_parse_int(value)); break;
        case 40: lineType.patternLength = real(value); break;
        case 49:
            // Guards the fixed array: kept stops at DXF_DASH_MAX, while the remaining pairs are
            // still read so that the position reaches the next group 0.
            if (kept < DXF_DASH_MAX) // further elements are ignored
                lineType.dashes[kept++] = real(value);
            break;
        default: break;
        }
    });
    // The count never claims more elements than the record holds.
    lineType.dashCount = static_cast<std::uint16_t>(std::min<std::size_t>(declared, kept));
    return lineType;
}

// The line type comes back as a name and layer.lineType stays 0. Without a group 6, lineTypeName
// is left as the caller passed it, so it has to be empty beforehand.
DxfLayer readLayer(DxfFileHandle* file, std::string& lineTypeName)
{
    DxfLayer layer;
    dxffile_readrecord(file, [&](int code, const std::string& value) {
        switch (code) {
        case 2: layer.name = name(value); break;
        case 6: lineTypeName = name(value); break;
        // Kept signed, since a negative colour marks a layer that is off.
        case 62: layer.color = int16(value); break;
        case 70: layer.flags = int8(value); break;
        default: break;
        }
    });
    return layer;
}

// A group missing from the record leaves its field at zero, so a widthFactor of 0 can simply mean
// that group 41 was absent.
DxfTextStyle readTextStyle(DxfFileHandle* file)
{
    DxfTextStyle style;
    dxffile_readrecord(file, [&](int code, const std::string& value) {
        switch (code) {
        case 2: style.name = name(value); break;
        case 3: style.fontFile = dxf_read_text(value, DXF_FONT_FILE_MAX); break;
        case 40: style.height = real(value); break;
        case 41: style.widthFactor = real(value); break;
        case 42: style.lastHeight = real(value); break;
        case 50: style.obliqueAngle = real(value); break;
        case 70: style.flags = int8(value); break;
        case 71: style.generationFlags = int8(value); break;
        default: break;
        }
    });
    return style;
}

// Group 340 (a reference to a text style by handle) is passed over: the
// handles of another file mean nothing in this drawing.
DxfDimStyle readDimStyle(DxfFileHandle* file)
{
    DxfDimStyle style;
    dxffile_readrecord(file, [&](int code, const std::string& value) {
        switch (code) {
        case 2: style.name = name(value); break;
        case 6: style.dimblk1 = dxf_read_text(value, DXF_ARROW_NAME_MAX); break;
        case 7: style.dimblk2 = dxf_read_text(value, DXF_ARROW_NAME_MAX); break;
        case 41: style.dimasz = real(value); break;
        case 42: style.dimexo = real(value); break;
        case 44: style.dimexe = real(value); break;
        case 46: style.dimdle = real(value); break;
        case 70: style.flags = int8(value); break;
        case 77: style.dimtad = int8(value); break;
        case 140: style.dimtxt = real(value); break;
        case 147: style.dimgap = real(value); break;
        case 176: style.dimclrd = int16(value); break;
        case 177: style.dimclre = int16(value); break;
        case 178: style.dimclrt = int16(value); break;
        default: break;
        }
    });
    return style;
}

// The table name follows the TABLE pair (its code is not checked).
int readTableName(DxfFileHandle* file)
{
    int code = 0;
    std::string value;
    // At the end of the file the value is empty, which still yields DXF_READ_OTHER_TABLE rather
    // than 0.
    dxffile_getgroup(file, code, value);
    file->readTable = tableKind(value);
    return file->readTable;
}

void readBlockHeader(DxfFileHandle* file, DxfReadBlock& read)
{
    // Clears what a caller's reused object holds from the previous block, as absent groups assign
    // nothing.
    read = DxfReadBlock{};
    dxffile_readrecord(file, [&](int code, const std::string& value) {
        switch (code) {
        case 2:
        case 3: read.block.name = name(value); break; // the later one wins
        case 8: read.layerName = name(value); break;
        case 10: read.block.baseX = real(value); break;
        case 20: read.block.baseY = real(value); break;
        case 30: read.block.baseZ = real(value); break;
        case 70: read.block.flags = int8(value); break;
        default: break;
        }
    });
    // A block with no entities ends at once; so may the section after it.
    if (dxffile_takegroup(file, 0, "ENDBLK")) {
        file->inBlock = 0;
        // ENDBLK can carry pairs of its own. They are dropped here so that the next group 0 is at
        // the read position when ENDSEC is tested.
        dxffile_readrecord(file, [](int, const std::string&) {});
        if (dxffile_takegroup(file, 0, "ENDSEC"))
            file->readSection = 0;
    } else {
        // The pair after the header is left unread and is the first one of the block's contents.
        file->inBlock = 1;
    }
}

} // namespace

int dxfread_nextsection(DxfFileHandle* file)
{
    if (!file)
        return 0;
    // The state is cleared before the search, so a failed search reports no section, table or
    // block instead of the previous ones.
    file->readSection = 0;
    file->readTable = 0;
    file->inBlock = 0;
    // findgroup stops just behind the SECTION pair, so the next pair holds the name. If the file
    // ends there, the answer is 0 and not DXF_READ_OTHER_SECTION.
    if (dxffile_findgroup(file, 0, "SECTION") && !dxffile_eof(file)) {
        int code = 0;
        std::string value;
        dxffile_getgroup(file, code, value); // the name's code is not checked
        file->readSection = sectionKind(value);
    }
    return file->readSection;
}

int dxfread_nexttable(DxfFileHandle* file)
{
    if (!file || file->readSection != DXF_SECTION_TABLES)
        return 0;
    // On failure the read position is back where it was and readTable keeps its earlier value.
    if (!dxffile_findgroup(file, 0, "TABLE"))
        return 0;
    return readTableName(file);
}

int dxfread_tableentry(DxfFileHandle* file, DxfReadRecord& record)
{
    if (!file || file->readSection != DXF_SECTION_TABLES)
        return 0;
    // No table is open at the start of the section or after an ENDTAB, so the next one is opened
    // here. When none is left, the section is closed as well.
    if (file->readTable == 0 && !dxfread_nexttable(file)) {
        file->readSection = 0;
        return 0;
    }
    const int kind = file->readTable;
    const char* wanted = recordName(kind);
    // A 0 from here leaves readTable set, so calling again does not move on to another table;
    // dxfread_nexttable does.
    if (!wanted || !dxffile_findgroup(file, 0, wanted))
        return 0;
    // Resets lineTypeName too, which only the LAYER case fills and which would otherwise survive
    // from an earlier record.
    record = DxfReadRecord{};
    record.kind = kind;
    switch (kind) {
    case DXF_TABLE_LTYPE: record.record = readLineType(file); break;
    case DXF_TABLE_LAYER: record.record = readLayer(file, record.lineTypeName); break;
    case DXF_TABLE_STYLE: record.record = readTextStyle(file); break;
    // Only DIMSTYLE reaches the default, since recordName has already turned away unknown kinds.
    default: record.record = readDimStyle(file); break;
    }
    // The end of the table is noticed along with its last record. With two layers before ENDTAB,
    // the first call leaves readTable at 8 and the second sets it to 0, yet both return 8.
    if (dxffile_takegroup(file, 0, "ENDTAB")) {
        file->readTable = 0;
        if (dxffile_takegroup(file, 0, "ENDSEC"))
            file->readSection = 0;
    }
    // The local copy is returned because readTable may already be 0. The section may be closed
    // too, so the record must be used before the state is consulted.
    return kind;
}

// Returns 1 for an empty block as well; dxfread_inblock tells whether entities follow. The search
// passes over whatever is unread of the current block.
int dxfread_nextblock(DxfFileHandle* file, DxfReadBlock& block)
{
    if (!file || file->readSection != DXF_SECTION_BLOCKS)
        return 0;
    if (!dxffile_findgroup(file, 0, "BLOCK"))
        return 0;
    readBlockHeader(file, block);
    return 1;
}

// The answer does not show whether a TABLE pair was taken: without one, it is the kind of the
// table already open, or 0.
int dxfread_tablehead(DxfFileHandle* file)
{
    if (!file || file->readSection != DXF_SECTION_TABLES)
        return 0;
    if (dxffile_takegroup(file, 0, "TABLE"))
        readTableName(file);
    return file->readTable;
}

// Unlike dxfread_nextblock, it never skips ahead: if the next pair is not BLOCK, the position and
// the caller's block stay unchanged.
int dxfread_blockhead(DxfFileHandle* file, DxfReadBlock& block)
{
    if (!file || file->readSection != DXF_SECTION_BLOCKS || !dxffile_takegroup(file, 0, "BLOCK"))
        return 0;
    readBlockHeader(file, block);
    return 1;
}

int dxfread_section(const DxfFileHandle* file)
{
    return file ? file->readSection : 0;
}

int dxfread_table(const DxfFileHandle* file)
{
    return file && file->readSection == DXF_SECTION_TABLES ? file->readTable : 0;
}

int dxfread_inblock(const DxfFileHandle* file)
{
    return file ? file->inBlock : 0;
}
