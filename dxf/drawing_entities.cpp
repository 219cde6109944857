// Adding, reading, erasing and replacing the entities of a drawing.
#include "dxf/dimension_block.h"
#include "dxf/drawing_store.h"
#include "dxf/dxf_text.h"

#include <algorithm>
#include <new>

namespace {

// The kind must be one of the entity kinds and the payload of that kind.
bool isStorable(const EntityHeader& header, const DxfPayload& payload)
{
    // Kind 0 is refused even if the payload's kind were 0 too.
    return header.kind != 0 && dxf_payload_kind(payload) == header.kind;
}

// The answer points into the style table itself, so it must be used before that table changes.
// Handle 0 means no style.
const DxfDimStyle* findDimStyle(const Drawing& drawing, std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (const auto& style : drawing.dimStyles.records) {
        if (style.handle == handle)
            return &style;
    }
    return nullptr;
}

// Builds the anonymous block "*D<n>" that draws the dimension and answers its
// handle, or 0 when the dimension has no existing style or the block is refused.
std::uint32_t makeDimensionBlock(Drawing& drawing, const EntityHeader& header,
                                 const DxfDimension& dimension)
{
    // The style is looked up first, so a dimension without one leaves no empty block and uses no
    // number.
    const DxfDimStyle* style = findDimStyle(drawing, dimension.dimStyle);
    if (!style)
        return 0;
    // The number is spent even if the block is then refused. After 3 the next name is "*D4".
    ++drawing.lastAnonBlock;
    DxfBlock block;
    block.name = "*D" + std::to_string(drawing.lastAnonBlock);
    block.flags = 1;
    block.layer = header.layer;
    const int handle = drawing_newblock(drawing, block);
    if (handle == 0)
        return 0;
    // The parts take the dimension's header, and so its layer, with their own kinds, colours and
    // handles.
    drawing_dimblock(drawing, static_cast<std::uint32_t>(handle), header, dimension, *style);
    return static_cast<std::uint32_t>(handle);
}

// Texts longer than their fields are cut.
void cutTexts(DxfPayload& payload)
{
    if (auto* text = std::get_if<DxfText>(&payload))
        dxf_cut_utf8(text->text, DXF_TEXT_MAX);
    if (auto* dimension = std::get_if<DxfDimension>(&payload))
        dxf_cut_utf8(dimension->text, DXF_DIMENSION_TEXT_MAX);
}

} // namespace

int drawing_storeentity(Drawing& drawing, EntityStore& store, EntityHeader& header,
                        const DxfPayload& payload)
{
    if (!isStorable(header, payload))
        return 0;
    // Work is done on a copy, so the caller's payload shows neither the cut text nor the handle of
    // a block made here.
    DxfPayload stored;
    try {
        stored = payload; // a POLYLINE's vertices become the store's own copy here
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Cutting comes before the block is built, so the text drawn in the block is the same as the
    // text stored.
    cutTexts(stored);
    if (auto* dimension = std::get_if<DxfDimension>(&stored)) {
        // A block handle already given is kept. Building one adds to drawing.blocks while store
        // may belong to one of those blocks; the list holds pointers, so the reference stays
        // valid. If no block can be made, the dimension is stored with 0.
        if (dimension->block == 0)
            dimension->block = makeDimensionBlock(drawing, header, *dimension);
    }
    return entitystore_append(store, header, stored);
}

EntityStore* drawing_entitystore(Drawing& drawing, const char* blockName)
{
    // A null name means the drawing's own entities, while an unknown name gives null.
    if (!blockName)
        return &drawing.entities;
    const int index = drawing_blockindexbyname(drawing, blockName);
    return index < 0 ? nullptr : &drawing.blocks[static_cast<std::size_t>(index)]->entities;
}

int drawing_putentity(Drawing& drawing, std::uint32_t block, EntityHeader& header,
                      const DxfPayload& payload)
{
    EntityStore* store = &drawing.entities;
    // Block 0 stands for the drawing's own entities.
    if (block != 0) {
        const int index = drawing_blockindex(drawing, block);
        if (index < 0)
            return 0;
        store = &drawing.blocks[static_cast<std::size_t>(index)]->entities;
    }
    // Checked before the counter moves, so a mismatched kind costs no handle.
    if (!isStorable(header, payload))
        return 0;
    // The counter advances as the handle is given, so the block and entities
    // that a DIMENSION brings with it take handles after the dimension's own.
    header.handle = ++drawing.lastHandle;
    header.erased = 0;
    // With lastHandle at 40, a DIMENSION that needs a block gets 41, its block 42 and the block's
    // parts 43 onwards. A failure here does not give the handle back.
    if (!drawing_storeentity(drawing, *store, header, payload))
        return 0;
    return static_cast<int>(header.handle);
}

int drawing_addentity(DrawingHandle drawing, std::uint32_t block, EntityHeader& header,
                      const DxfPayload& payload)
{
    return drawing ? drawing_putentity(*drawing, block, header, payload) : 0;
}

// The flags are tested as bits in a fixed order: by handle, first, last, next. The header gives
// the wanted handle and receives the entity read.
int drawing_seekentity(Drawing& drawing, const char* blockName, EntityHeader& header,
                       DxfPayload& payload, int flags)
{
    EntityStore* store = drawing_entitystore(drawing, blockName);
    if (!store || store->count() == 0)
        return 0;
    // The cursor is the offset after the entity last read, unlike the block cursor, which stands
    // on the block itself.
    auto readAt = [&](std::uint32_t offset, std::uint32_t cursorAfter) {
        entitystore_read(*store, offset, header, payload);
        store->cursor = cursorAfter;
        return static_cast<int>(header.handle);
    };
    if (flags & DXF_SEEK_BYHANDLE) {
        const auto wanted = header.handle;
        for (std::uint32_t i = 0; i < store->count(); ++i) {
            // A failed search leaves the cursor at the end, so a following DXF_SEEK_NEXT answers
            // 0. A match leaves it one past the entity, and erasing and replacing rely on that.
            store->cursor = i + 1;
            if (store->records[i].header.handle == wanted)
                return readAt(i, i + 1);
        }
        return 0;
    }
    if (flags & DXF_SEEK_FIRST)
        return readAt(0, 1);
    if (flags & DXF_SEEK_LAST)
        return readAt(store->lastOffset, store->count());
    if ((flags & DXF_SEEK_NEXT) && !(flags & DXF_SEEK_PREV)) {
        // With two entities, FIRST leaves the cursor at 1, NEXT reads offset 1 and leaves 2, and
        // another NEXT answers 0.
        if (store->cursor >= store->count())
            return 0;
        return readAt(store->cursor, store->cursor + 1);
    }
    return 0; // reading backwards is not offered
}

int drawing_findentity(DrawingHandle drawing, const char* blockName, EntityHeader& header,
                       DxfPayload& payload, int flags)
{
    return drawing ? drawing_seekentity(*drawing, blockName, header, payload, flags) : 0;
}

int drawing_eraseentity(DrawingHandle drawing, const char* blockName, std::uint32_t handle)
{
    if (!drawing)
        return 0;
    EntityHeader header;
    header.handle = handle;
    DxfPayload payload;
    // Reads the whole entity so that writing it back changes only the erased mark. The record
    // keeps its place, and a search by handle still finds it.
    if (!drawing_seekentity(*drawing, blockName, header, payload, DXF_SEEK_BYHANDLE))
        return 0;
    EntityStore* store = drawing_entitystore(*drawing, blockName);
    header.erased = 1;
    return entitystore_write(*store, store->cursor - 1, header, payload);
}

int drawing_updateentity(Drawing& drawing, const char* blockName, const EntityHeader& header,
                         const DxfPayload& payload)
{
    EntityHeader stored;
    stored.handle = header.handle;
    DxfPayload old;
    if (!drawing_seekentity(drawing, blockName, stored, old, DXF_SEEK_BYHANDLE))
        return 0;
    // An entity cannot change its kind: the stored header, the new header and the new payload must
    // agree.
    if (stored.kind != header.kind || dxf_payload_kind(payload) != header.kind)
        return 0;
    EntityHeader replacement = header;
    // The links come from the stored entity, since the caller's may be out of date. The erased
    // mark comes from the caller, so a replacement can set or clear it.
    replacement.prevOffset = stored.prevOffset;
    replacement.nextOffset = stored.nextOffset;
    EntityStore* store = drawing_entitystore(drawing, blockName);
    try {
        // Overwriting the payload copies a new POLYLINE's vertices and drops the old ones.
        DxfPayload kept = payload;
        // This path does not pass through drawing_storeentity, so the texts are cut here too. Nor
        // is a DIMENSION's block built again; its handle is taken from the payload as given.
        cutTexts(kept);
        return entitystore_write(*store, store->cursor - 1, replacement, kept);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int drawing_replaceentity(DrawingHandle drawing, const char* blockName, const EntityHeader& header,
                          const DxfPayload& payload)
{
    return drawing ? drawing_updateentity(*drawing, blockName, header, payload) : 0;
}
