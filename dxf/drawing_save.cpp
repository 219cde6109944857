/*
 * Writes a drawing out as DXF sections in the order HEADER, TABLES, BLOCKS, ENTITIES. One entity
 * loop serves both the blocks and the ENTITIES section, stepping through the store with the
 * drawing's own seek functions, so a save uses the drawing's cursors. Records hold handles, which
 * are turned back into names as the tables and block headers are written. A single counter runs
 * through both entity passes, measured against a total taken before the file is opened.
 */
#include "dxf/drawing_save.h"

#include "dxf/dxf_record_writer.h"

namespace {

class ProgressCounter {
public:
    ProgressCounter(const DxfProgress& progress, std::uint64_t total)
        : progress_(progress), total_(total)
    {
        send(0);
    }

    void recordHandled()
    {
        ++handled_;
        // Integer division rounds down: 3 entities report 33, 66 and 100, while the first of 200
        // gives 0 and sends nothing.
        const int percent = total_ ? static_cast<int>(handled_ * 100 / total_) : 100;
        if (percent > last_) {
            last_ = percent;
            send(percent);
        }
    }

    void finish()
    {
        last_ = 100;
        send(100);
    }

private:
    void send(int percent)
    {
        if (progress_)
            progress_(percent);
    }

    // Held by reference, so the callback object must outlive the counter.
    const DxfProgress& progress_;
    std::uint64_t total_;
    std::uint64_t handled_ = 0;
    int last_ = 0;
};

// The pointer leads into the record's own string and holds only while that record stays unchanged.
// Null means no record has the handle.
const char* nameByHandle(const auto& records, std::uint32_t handle)
{
    for (const auto& r : records) {
        if (r.handle == handle)
            return r.name.c_str();
    }
    return nullptr;
}

// Writes every entity of the store in stored order, erased ones skipped but
// counted.
void writeStore(Drawing& drawing, DxfFileHandle* file, const char* blockName, ProgressCounter& progress)
{
    EntityHeader header;
    DxfPayload payload;
    for (int found = drawing_seekentity(drawing, blockName, header, payload, DXF_SEEK_FIRST); found;
         found = drawing_seekentity(drawing, blockName, header, payload, DXF_SEEK_NEXT)) {
        if (!header.erased)
            dxffile_writeentity(drawing, file, header, payload);
        progress.recordHandled();
    }
}

void writeTables(Drawing& drawing, DxfFileHandle* file)
{
    dxffile_beginsection(file, DXF_SECTION_TABLES);

    // Line types go before layers because drawing_load refuses a LAYER whose line type is not yet
    // defined.
    dxffile_begintable(file, DXF_TABLE_LTYPE);
    for (const auto& lineType : drawing.lineTypes.records)
        dxffile_writeltype(file, lineType);
    dxffile_endtable(file);

    dxffile_begintable(file, DXF_TABLE_LAYER);
    for (const auto& layer : drawing.layers.records)
        dxffile_writelayer(file, layer, nameByHandle(drawing.lineTypes.records, layer.lineType));
    dxffile_endtable(file);

    dxffile_begintable(file, DXF_TABLE_STYLE);
    for (const auto& style : drawing.textStyles.records)
        dxffile_writestyle(file, style);
    dxffile_endtable(file);

    // Dimension styles are only kept for drawing the dimensions: the table
    // stays empty in the file.
    dxffile_begintable(file, DXF_TABLE_DIMSTYLE);
    for (const auto& style : drawing.dimStyles.records)
        dxffile_cachedimstyle(file, style, nameByHandle(drawing.textStyles.records, style.dimtxsty));
    dxffile_endtable(file);

    dxffile_endsection(file);
}

void writeBlocks(Drawing& drawing, DxfFileHandle* file, ProgressCounter& progress)
{
    dxffile_beginsection(file, DXF_SECTION_BLOCKS);
    DxfBlock block;
    for (int found = drawing_seekblock(drawing, DXF_SEEK_FIRST, block); found;
         found = drawing_seekblock(drawing, DXF_SEEK_NEXT, block)) {
        const char* layer = nameByHandle(drawing.layers.records, block.layer);
        dxffile_writeblock(file, block.name.c_str(), layer ? layer : "0", block.baseX, block.baseY, block.flags);
        // The block cursor is put back after the entity walk, so that DXF_SEEK_NEXT continues from
        // this block whatever the inner seeks did to it.
        const auto cursor = drawing.blockCursor;
        writeStore(drawing, file, block.name.c_str(), progress);
        drawing.blockCursor = cursor;
        dxffile_writeendblock(file);
    }
    dxffile_endsection(file);
}

} // namespace

int drawing_save(DrawingHandle drawing, const char* path, const DxfProgress& progress)
{
    if (!drawing || !path)
        return 0;
    std::uint64_t total = drawing->entities.count();
    for (const auto& block : drawing->blocks)
        total += block->entities.count();
    // Sends 0 at once, so the progress hears it even when the file then fails to open.
    ProgressCounter counter(progress, total);

    DxfFileHandle* file = dxffile_open(path);
    if (!file)
        return 0;

    // A header text has no variable value to go with it, so it is not
    // written: a lone group 9 would break the section. Variables with their
    // values are.
    dxffile_beginsection(file, DXF_SECTION_HEADER);
    for (const auto& [name, value] : drawing->headerVariables) {
        dxffile_writestring(file, 9, name);
        dxffile_writeint(file, 70, value);
    }
    dxffile_endsection(file);

    writeTables(*drawing, file);
    writeBlocks(*drawing, file, counter);

    dxffile_beginsection(file, DXF_SECTION_ENTITIES);
    writeStore(*drawing, file, nullptr, counter);
    dxffile_endsection(file);

    counter.finish();
    // The progress has heard 100 by now, but the answer still depends on the close.
    return dxffile_close(file);
}
