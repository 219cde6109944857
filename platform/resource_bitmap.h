// The bitmap resource table: what a resource file registers with
// registerResource(instance, ResourceKind::Bitmap, id, &table) for LoadBitmap
// and LoadImage to find.
#pragma once

#include "platform/resource_registry.h"

#include <cstddef>
#include <cstdint>

namespace tubrix_platform {

struct BitmapResource {
    // Either the bytes of an image file (BMP or PNG)...
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // ...or raw pixels, 0x00RRGGBB, top row first.
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
};

}  // namespace tubrix_platform
