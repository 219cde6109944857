// The 256 colours of the DXF colour numbers (the AutoCAD Color Index), as
// the renderer draws them.
#pragma once

#include <cstdint>

struct DxfRgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const DxfRgb&) const = default;
};

// Entry 0 is white; 1 to 9 the named colours; 10 to 249 the 24 hues in 15°
// steps at five brightness levels, each full and pale; 250 to 255 greys.
// A number outside 0 to 255 gives entry 0.
DxfRgb dxf_aci_color(int index);
