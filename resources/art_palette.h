// The colours the program's drawn-in-code pictures share, 0x00RRGGBB, so
// that the toolbar, the About picture and the joints' pictures match.
#pragma once

#include <cstdint>

namespace art_palette {
inline constexpr std::uint32_t PAPER = 0xFFFFFF;
inline constexpr std::uint32_t INK = 0x202020;
inline constexpr std::uint32_t BLUE = 0x2060C0;  // also the cut lines
inline constexpr std::uint32_t GREY = 0x909090;
}  // namespace art_palette
