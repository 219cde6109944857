/*
 * Keeps entities in a growing vector and links each to its neighbours by position. Appending fills
 * in the links, while reading and overwriting check the offset first and leave everything
 * untouched when it is out of range.
 */
#include "dxf/entity_store.h"

#include <new>

std::uint16_t dxf_payload_kind(const DxfPayload& payload)
{
    // Must follow the order of the variant's alternatives; the assertion below catches a differing
    // count, not a swapped pair.
    static constexpr std::uint16_t kinds[] = {0,          DXF_LINE,   DXF_POINT, DXF_CIRCLE,
                                              DXF_ELLIPSE, DXF_TEXT,  DXF_ARC,   DXF_SOLID,
                                              DXF_INSERT, DXF_POLYLINE, DXF_DIMENSION};
    static_assert(std::size(kinds) == std::variant_size_v<DxfPayload>);
    return kinds[payload.index()];
}

int entitystore_append(EntityStore& store, EntityHeader& header, const DxfPayload& payload)
{
    const auto position = store.count();
    // The caller's header is changed too. The first record gets 0 and 1, the second 0 and 2.
    header.prevOffset = store.lastOffset;
    header.nextOffset = position + 1;
    try {
        store.records.push_back(StoredEntity{header, payload});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Moved only after the append succeeded, so a failure leaves the store's links as they were.
    store.lastOffset = position;
    return 1;
}

int entitystore_read(const EntityStore& store, std::uint32_t offset, EntityHeader& header,
                     DxfPayload& payload)
{
    if (offset >= store.count())
        return 0;
    header = store.records[offset].header;
    payload = store.records[offset].payload;
    return 1;
}

int entitystore_write(EntityStore& store, std::uint32_t offset, const EntityHeader& header,
                      const DxfPayload& payload)
{
    if (offset >= store.count())
        return 0;
    store.records[offset].header = header;
    store.records[offset].payload = payload;
    return 1;
}
