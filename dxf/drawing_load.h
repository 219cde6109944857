// Reads an ASCII DXF file into a drawing: its line types, layers, text and
// dimension styles, its blocks with their entities, and the entities of its
// ENTITIES section, either into the drawing's ENTITIES section or into one
// block of the drawing (a whole file inserted as a block). The store checks
// every record; one it refuses is dropped and the load goes on.
#pragma once

#include "dxf/drawing_save.h"
#include "dxf/drawing_store.h"
#include "dxf/dxf_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Answers 1 once the file was read to its end, 0 for a null drawing or path,
// a file that cannot be opened, a binary DXF file, a target block that is
// not in the drawing, and a LAYER whose line type the file has not defined
// before it (what was stored until then stays). `reserved` is not read. The
// progress hears 0 first and 100 after a complete load.
int drawing_load(DrawingHandle drawing, std::uint32_t targetBlock, int reserved, const char* path,
                 const DxfProgress& progress = {});

// The same from bytes in memory.
int drawing_loadmemory(DrawingHandle drawing, std::uint32_t targetBlock, const void* data, std::size_t size,
                       const DxfProgress& progress = {});

// Tells the progress the percentage of the file read, each whole percentage
// once; nothing for an empty file.
class DxfLoadProgress {
public:
    DxfLoadProgress(const DxfProgress& progress, std::uint64_t fileLength);
    void reached(std::uint64_t offset);
    void finish();

private:
    const DxfProgress& progress_;
    std::uint64_t fileLength_;
    int last_ = 0;
};

// Reads entities until the reader has no more and adds each to the block
// (0: the ENTITIES section); with keep false they are read and dropped (the
// entities of a block the store refused).
void drawing_loadentities(Drawing& drawing, DxfFileHandle* file, std::uint32_t block, bool keep,
                          DxfLoadProgress& progress);

// A block name of two characters and a number ("*D7") raises the drawing's
// last anonymous block number to that number when it was lower.
void drawing_raiseanonblock(Drawing& drawing, const std::string& blockName);
