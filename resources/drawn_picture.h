// Pictures drawn in code, registered so that each is drawn when the program
// first loads it rather than at start-up. The drawing function keeps what it
// drew in static storage (the table points into it for the program's life).
#pragma once

#include "platform/resource_bitmap.h"
#include "resources/line_art.h"

#include <functional>

// The bitmap or icon `id` (an ordinal or a name); `table` draws on its first call.
void register_drawn(tubrix_platform::ResourceKind kind, LPCSTR id,
                    std::function<const tubrix_platform::BitmapResource*()> table);
void register_drawn(tubrix_platform::ResourceKind kind, int id,
                    std::function<const tubrix_platform::BitmapResource*()> table);

// The table of raw pixels of a drawn picture.
tubrix_platform::BitmapResource table_of(const LineArt& art);
