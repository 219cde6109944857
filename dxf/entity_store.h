// One list of entities (the ENTITIES section or one block). Records are only
// appended; erasing sets a flag and replacing overwrites a record in place.
// Offsets are record positions: a header's prevOffset is the position of the
// record before it and nextOffset the position just past it.
#pragma once

#include "dxf/dxf_records.h"

#include <cstdint>
#include <vector>

struct StoredEntity {
    EntityHeader header;
    DxfPayload payload;
};

struct EntityStore {
    std::vector<StoredEntity> records;
    std::uint32_t lastOffset = 0; // position of the last record
    std::uint32_t cursor = 0;     // position of the next record to read

    std::uint32_t count() const { return static_cast<std::uint32_t>(records.size()); }
};

// Appends header and payload, setting the header's offsets; 0 when memory
// runs out.
int entitystore_append(EntityStore& store, EntityHeader& header, const DxfPayload& payload);

// Copies the record at the offset out; 0 when there is none.
int entitystore_read(const EntityStore& store, std::uint32_t offset, EntityHeader& header,
                     DxfPayload& payload);

// Overwrites the record at the offset; 0 when there is none.
int entitystore_write(EntityStore& store, std::uint32_t offset, const EntityHeader& header,
                      const DxfPayload& payload);
