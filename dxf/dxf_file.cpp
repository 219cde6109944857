/*
 * Writes a DXF file as pairs of a group code and a value, and lets it appear under its real name
 * only once it is complete. Opening creates a temporary file beside the target; sections and
 * tables are then begun and ended in turn, with state in the handle refusing wrong nesting and
 * repeats; closing adds the end mark and renames. The writers for strings, integers and reals meet
 * in one pair function, whose failures stick in the handle until the close reads them. The setters
 * only change names and colour for later entity records.
 */
#include "dxf/dxf_file.h"

#include "dxf/dxf_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <new>

std::string dxf_format_real(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // Large enough for any double in fixed notation with six decimals.
    char buffer[400];
    // The longest finite double has 309 digits before the point, so sign, point and six decimals
    // make 317 characters at most and the call cannot run out of room. 2.5 becomes "2.500000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

namespace {

// A name beside the target that no other writer picks: "<path>.<n>.tmp",
// created only when it does not exist yet.
std::FILE* openTemporary(const std::string& path, std::string& tempPath)
{
    // The x in the mode makes fopen fail if the file exists, so testing and creating are one step.
    // Only that failure moves on to the next number; others, such as a missing directory, would
    // repeat for every name.
    for (int n = 0; n < 1000; ++n) {
        tempPath = path + "." + std::to_string(n) + ".tmp";
        if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// The flag is never cleared, so one short write makes dxffile_close discard the file even if the
// caller ignored the 0.
bool writeRaw(DxfFileHandle* file, const std::string& lines)
{
    if (std::fwrite(lines.data(), 1, lines.size(), file->file) != lines.size()) {
        file->failed = true;
        return false;
    }
    return true;
}

// One pair of lines, each ended by CR LF as the format asks.
int writePair(DxfFileHandle* file, int code, std::string_view value)
{
    // Code and value are joined and written in one call: code 8 with value "0" becomes "8", CR LF,
    // "0", CR LF.
    if (!file || !file->file)
        return 0;
    std::string lines = std::to_string(code);
    lines += "\r\n";
    lines += value;
    lines += "\r\n";
    return writeRaw(file, lines) ? 1 : 0;
}

// Matches whole values, not bits, so the combined 24 of an open block has no name and
// dxffile_beginsection refuses it.
const char* sectionName(int section)
{
    switch (section) {
    case DXF_SECTION_HEADER: return "HEADER";
    case DXF_SECTION_TABLES: return "TABLES";
    case DXF_SECTION_BLOCKS: return "BLOCKS";
    case DXF_SECTION_ENTITIES: return "ENTITIES";
    default: return nullptr;
    }
}

const char* tableName(int kind)
{
    switch (kind) {
    case DXF_TABLE_LTYPE: return "LTYPE";
    case DXF_TABLE_LAYER: return "LAYER";
    case DXF_TABLE_STYLE: return "STYLE";
    case DXF_TABLE_DIMSTYLE: return "DIMSTYLE";
    default: return nullptr;
    }
}

} // namespace

DxfFileHandle* dxffile_open(const char* path)
{
    if (!path)
        return nullptr;
    auto* handle = new (std::nothrow) DxfFileHandle;
    if (!handle)
        return nullptr;
    handle->path = path;
    handle->file = openTemporary(handle->path, handle->tempPath);
    if (!handle->file) {
        delete handle;
        return nullptr;
    }
    return handle;
}

// Once past the open-section refusal the handle is freed whatever the result, so it must not be
// used again after a failed close.
int dxffile_close(DxfFileHandle* file)
{
    if (!file)
        return 0;
    if (!file->writing) {
        const bool closed = !file->file || std::fclose(file->file) == 0;
        delete file;
        return closed ? 1 : 0;
    }
    if (file->section != 0)
        return 0;
    writePair(file, 0, "EOF");
    bool ok = !file->failed;
    // Flushing brings buffered write errors to light before the result is decided. The file is
    // closed even after an error, and before the rename, since Windows does not rename an open
    // file.
    if (std::fflush(file->file) != 0 || std::ferror(file->file))
        ok = false;
    if (std::fclose(file->file) != 0)
        ok = false;
    // Only a complete file takes the target's name; a broken one is removed
    // and whatever stood at the target before stays as it was.
    if (ok && std::rename(file->tempPath.c_str(), file->path.c_str()) != 0)
        ok = false;
    if (!ok)
        std::remove(file->tempPath.c_str());
    delete file;
    return ok ? 1 : 0;
}

// Sections do not nest, and each may be written once: doneSections keeps the bit of every section
// already ended.
int dxffile_beginsection(DxfFileHandle* file, int section)
{
    const char* name = sectionName(section);
    if (!file || !name || file->section != 0 || (file->doneSections & section))
        return 0;
    file->section = section;
    int ok = writePair(file, 0, "SECTION");
    ok &= writePair(file, 2, name);
    return ok;
}

// For an open block only the BLOCKS bit is recorded. Recording 24 would also mark ENTITIES as
// done, and dxffile_beginsection would then refuse that section.
int dxffile_endsection(DxfFileHandle* file)
{
    if (!file || file->section == 0)
        return 0;
    // Ending BLOCKS with a block still open ends both.
    file->doneSections |= file->section == DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES ? DXF_SECTION_BLOCKS : file->section;
    file->section = 0;
    file->table = 0;
    return writePair(file, 0, "ENDSEC");
}

int dxffile_begintable(DxfFileHandle* file, int kind)
{
    const char* name = tableName(kind);
    if (!file || !name || file->section != DXF_SECTION_TABLES || file->table != 0 || (file->doneTables & kind))
        return 0;
    file->table = kind;
    int ok = writePair(file, 0, "TABLE");
    ok &= writePair(file, 2, name);
    return ok;
}

int dxffile_endtable(DxfFileHandle* file)
{
    if (!file || file->table == 0)
        return 0;
    file->doneTables |= file->table;
    file->table = 0;
    return writePair(file, 0, "ENDTAB");
}

int dxffile_writestring(DxfFileHandle* file, int code, std::string_view value)
{
    return writePair(file, code, dxf_file_text(value));
}

int dxffile_writeint(DxfFileHandle* file, int code, int value)
{
    return writePair(file, code, std::to_string(value));
}

int dxffile_writereal(DxfFileHandle* file, int code, double value)
{
    return writePair(file, code, dxf_format_real(value));
}

int dxffile_setlayer(DxfFileHandle* file, const char* layer, const char* lineType)
{
    if (!file || !layer)
        return 0;
    file->layerName = layer;
    // A std::string must not be assigned a null pointer, so null becomes the empty name.
    file->lineTypeName = lineType ? lineType : "";
    return 1;
}

int dxffile_settextstyle(DxfFileHandle* file, const char* name)
{
    if (!file)
        return 0;
    file->textStyleName = name ? name : "";
    return 1;
}

// On refusal the former name stays current, and dxffile_writedimension goes on with it.
int dxffile_setdimstyle(DxfFileHandle* file, const char* name)
{
    if (!file || !name)
        return 0;
    const bool cached = std::any_of(file->dimStyles.begin(), file->dimStyles.end(),
                                    [&](const CachedDimStyle& c) { return c.style.name == name; });
    if (!cached)
        return 0;
    file->dimStyleName = name;
    return 1;
}

int dxffile_setcolor(DxfFileHandle* file, std::int32_t color)
{
    if (!file)
        return 0;
    file->color = color;
    return 1;
}
