// The drawing's list of named blocks.
#include "dxf/drawing_store.h"

#include <algorithm>
#include <new>

// The index is a position in the list, good only until a block is removed; the handle is what
// stays with the block.
int drawing_blockindex(const Drawing& drawing, std::uint32_t handle)
{
    for (std::size_t i = 0; i < drawing.blocks.size(); ++i) {
        if (drawing.blocks[i]->record.handle == handle)
            return static_cast<int>(i);
    }
    return -1;
}

// Names are compared exactly, including case.
int drawing_blockindexbyname(const Drawing& drawing, const char* name)
{
    if (!name)
        return -1;
    for (std::size_t i = 0; i < drawing.blocks.size(); ++i) {
        if (drawing.blocks[i]->record.name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int drawing_blockcount(DrawingHandle drawing)
{
    // -1 tells a null drawing from one with 0 blocks.
    return drawing ? static_cast<int>(drawing->blocks.size()) : -1;
}

int drawing_newblock(Drawing& drawing, const DxfBlock& block)
{
    // These checks come before any change, so a refused block uses up no handle. The name check is
    // what keeps names unique.
    if (drawing.blocks.size() >= DXF_BLOCK_MAX || block.name.size() > DXF_NAME_MAX ||
        drawing_blockindexbyname(drawing, block.name.c_str()) >= 0)
        return 0;
    std::unique_ptr<StoredBlock> stored(new (std::nothrow) StoredBlock);
    if (!stored)
        return 0;
    try {
        stored->record = block;
        drawing.blocks.push_back(std::move(stored));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Replaces whatever handle the caller's record carried.
    drawing.blocks.back()->record.handle = ++drawing.lastHandle;
    return static_cast<int>(drawing.lastHandle);
}

int drawing_addblock(DrawingHandle drawing, const DxfBlock& block)
{
    return drawing ? drawing_newblock(*drawing, block) : 0;
}

// The block is both key and result: searches read its name or handle, and success overwrites it.
// On 0 both it and the cursor are unchanged.
int drawing_seekblock(Drawing& drawing, int flags, DxfBlock& block)
{
    const auto count = static_cast<std::uint32_t>(drawing.blocks.size());
    if (count == 0)
        return 0;
    auto& cursor = drawing.blockCursor;
    switch (flags) {
    case DXF_SEEK_FIRST:
        cursor = 0;
        break;
    case DXF_SEEK_LAST:
        cursor = count - 1;
        break;
    case DXF_SEEK_PREV:
        if (cursor == 0)
            return 0;
        // Removals can leave the cursor past the end. With cursor 4 and 3 blocks left, min(4, 3) -
        // 1 = 2 reads the last block.
        cursor = std::min(cursor, count) - 1;
        break;
    case DXF_SEEK_NEXT:
        // The cursor stands on the block last read, so stepping on from the last one is refused.
        if (cursor + 1 >= count)
            return 0;
        ++cursor;
        break;
    case DXF_SEEK_BYNAME:
    case DXF_SEEK_BYHANDLE: {
        const int index = flags == DXF_SEEK_BYNAME ? drawing_blockindexbyname(drawing, block.name.c_str())
                                                   : drawing_blockindex(drawing, block.handle);
        if (index < 0)
            return 0;
        cursor = static_cast<std::uint32_t>(index); // unlike the tables, a search moves the cursor
        break;
    }
    default:
        return 0;
    }
    block = drawing.blocks[cursor]->record;
    return static_cast<int>(block.handle);
}

int drawing_findblock(DrawingHandle drawing, int flags, DxfBlock& block)
{
    return drawing ? drawing_seekblock(*drawing, flags, block) : 0;
}

int drawing_removeblock(DrawingHandle drawing, std::uint32_t handle)
{
    if (!drawing || handle == 0)
        return 0;
    const int index = drawing_blockindex(*drawing, handle);
    if (index < 0)
        return 0;
    // The block's entities go with it and later blocks move down one index. The cursor is not
    // adjusted.
    drawing->blocks.erase(drawing->blocks.begin() + index);
    return 1;
}
