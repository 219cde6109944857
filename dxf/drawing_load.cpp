// The section loop of the DXF reader: tables, blocks and entities into the
// drawing, with the progress of the file read.
#include "dxf/drawing_load.h"

#include "dxf/dxf_reader.h"

#include <algorithm>
#include <cstring>

DxfLoadProgress::DxfLoadProgress(const DxfProgress& progress, std::uint64_t fileLength)
    : progress_(progress), fileLength_(fileLength)
{
    if (progress_)
        progress_(0);
}

void DxfLoadProgress::reached(std::uint64_t offset)
{
    if (fileLength_ == 0)
        return;
    const auto percent = static_cast<int>(std::min<std::uint64_t>(offset, fileLength_) * 100 / fileLength_);
    if (percent > last_) {
        last_ = percent;
        if (progress_)
            progress_(percent);
    }
}

void DxfLoadProgress::finish()
{
    last_ = 100;
    if (progress_)
        progress_(100);
}

namespace {

constexpr char binarySentinel[] = "AutoCAD Binary DXF";

bool isBinary(DxfFileHandle* file)
{
    const std::size_t length = sizeof binarySentinel - 1;
    return file->bufferCount >= length && std::memcmp(file->buffer.data(), binarySentinel, length) == 0;
}

template <typename Record>
std::uint32_t handleByName(const DxfTable<Record>& table, const std::string& name)
{
    for (const auto& r : table.records) {
        if (r.name == name)
            return r.handle;
    }
    return 0;
}

// Adds one table record; false for a LAYER whose line type the drawing does
// not have, which ends the load.
bool addRecord(Drawing& drawing, DxfReadRecord& read)
{
    if (auto* layer = std::get_if<DxfLayer>(&read.record)) {
        // An empty name is looked up as it stands.
        layer->lineType = handleByName(drawing.lineTypes, read.lineTypeName);
        if (layer->lineType == 0)
            return false;
    } else if (auto* style = std::get_if<DxfDimStyle>(&read.record)) {
        // The file names no text style the drawing can use: the first one
        // serves, and with none the store refuses the style.
        if (!drawing.textStyles.records.empty())
            style->dimtxsty = drawing.textStyles.records.front().handle;
    }
    drawing_addtable(&drawing, read.kind, read.record); // a refused record is dropped
    return true;
}

bool readTables(Drawing& drawing, DxfFileHandle* file)
{
    while (dxfread_section(file) == DXF_SECTION_TABLES) {
        const int kind = dxfread_nexttable(file);
        if (kind == 0)
            break;
        if (kind == DXF_READ_OTHER_TABLE)
            continue; // passed over by the search for the next table
        DxfReadRecord read;
        while (dxfread_tableentry(file, read) == kind) {
            if (!addRecord(drawing, read))
                return false;
            if (dxfread_table(file) != kind)
                break;
        }
    }
    return true;
}

void readBlocks(Drawing& drawing, DxfFileHandle* file, DxfLoadProgress& progress)
{
    DxfReadBlock read;
    while (dxfread_nextblock(file, read)) {
        DxfBlock block = read.block;
        block.layer = read.layerName.empty() ? 0 : handleByName(drawing.layers, read.layerName);
        const int handle = drawing_newblock(drawing, block);
        // A loaded anonymous block keeps its number from the dimensions made later.
        if (read.block.name.compare(0, 2, "*D") == 0)
            drawing_raiseanonblock(drawing, read.block.name);
        drawing_loadentities(drawing, file, static_cast<std::uint32_t>(handle), handle != 0, progress);
        if (dxfread_section(file) != DXF_SECTION_BLOCKS)
            break;
    }
}

int loadFrom(DrawingHandle drawing, std::uint32_t targetBlock, DxfFileHandle* file, const DxfProgress& progress)
{
    if (!file)
        return 0;
    if (isBinary(file) || (targetBlock != 0 && drawing_blockindex(*drawing, targetBlock) < 0)) {
        dxffile_close(file);
        return 0;
    }
    DxfLoadProgress counter(progress, file->fileLength);
    while (const int section = dxfread_nextsection(file)) {
        switch (section) {
        case DXF_SECTION_TABLES:
            if (!readTables(*drawing, file)) {
                dxffile_close(file);
                return 0;
            }
            break;
        case DXF_SECTION_BLOCKS:
            readBlocks(*drawing, file, counter);
            break;
        case DXF_SECTION_ENTITIES:
            drawing_loadentities(*drawing, file, targetBlock, true, counter);
            break;
        default:
            break; // HEADER and unknown sections: the next search passes over them
        }
    }
    counter.finish();
    return dxffile_close(file);
}

} // namespace

int drawing_load(DrawingHandle drawing, std::uint32_t targetBlock, int, const char* path,
                 const DxfProgress& progress)
{
    if (!drawing || !path)
        return 0;
    return loadFrom(drawing, targetBlock, dxffile_openread(path), progress);
}

int drawing_loadmemory(DrawingHandle drawing, std::uint32_t targetBlock, const void* data, std::size_t size,
                       const DxfProgress& progress)
{
    if (!drawing)
        return 0;
    return loadFrom(drawing, targetBlock, dxffile_openmemory(data, size), progress);
}
