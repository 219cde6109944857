// The colour replacement of CreateMappedBitmap, on plain pixels.
#pragma once

#include "platform/win_commctrl.h"

#include <cstddef>
#include <cstdint>

namespace tubrix_platform::shellarea {

// Replaces every pixel (0xAARRGGBB) equal to a map entry's `from` colour
// (a COLORREF, red in the low byte) by its `to` colour; alpha is kept.
void mapPixels(std::uint32_t* pixels, std::size_t count, const COLORMAP* map, int entries);

}  // namespace tubrix_platform::shellarea
