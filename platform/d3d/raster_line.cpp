// One-pixel lines: stepped along the major axis, colour and depth
// interpolated, depth-tested like triangles. The last pixel is left out so
// that connected segments do not draw their shared end twice.
#include "platform/d3d/raster_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tubrix_platform::raster {

// Samples the segment at t = i / steps, dropping samples that fall outside the scissor or fail the
// depth test and writing the rest as opaque pixels. The samples depend on the two ends alone, so
// drawLineList can pass the same line to several bands and each pixel comes out as in a single
// pass.
void rasterLine(const PipelineState& state, RenderTarget& target, const PixelRect& scissor,
                const ScreenVertex& a, const ScreenVertex& b, DrawStats& stats)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // At least one step, so a line shorter than half a pixel still draws its start and t never
    // divides by zero; dx = 5.4, dy = 2 gives 5 steps, t = 0 to 0.8.
    const int steps = std::max(1, static_cast<int>(std::lround(std::max(std::fabs(dx), std::fabs(dy)))));
    const bool testDepth = state.depthTest && target.depth;
    const bool writeDepth = testDepth && state.depthWrite;
    const bool flat = state.shade == D3DSHADE_FLAT;
    std::uint64_t written = 0;
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const int px = static_cast<int>(std::floor(a.x + dx * t));
        const int py = static_cast<int>(std::floor(a.y + dy * t));
        // Also keeps index inside the buffers, as the scissor lies within the target.
        if (px < scissor.x0 || px >= scissor.x1 || py < scissor.y0 || py >= scissor.y1) continue;
        const std::size_t index = static_cast<std::size_t>(py) * target.width + px;
        const float z = a.z + (b.z - a.z) * t;
        if (testDepth) {
            const float stored = target.depth[index];
            bool pass = true;
            switch (state.depthFunc) {
            case D3DCMP_NEVER: pass = false; break;
            case D3DCMP_LESS: pass = z < stored; break;
            case D3DCMP_EQUAL: pass = z == stored; break;
            case D3DCMP_GREATER: pass = z > stored; break;
            case D3DCMP_NOTEQUAL: pass = z != stored; break;
            case D3DCMP_GREATEREQUAL: pass = z >= stored; break;
            case D3DCMP_ALWAYS: pass = true; break;
            // D3DCMP_LESSEQUAL lands here.
            default: pass = z <= stored; break;
            }
            if (!pass) continue;
        }
        // Flat shading holds the first end's colour; depth still follows t.
        const float s = flat ? 0.0f : t;
        auto channel = [s](float c0, float c1, float s0, float s1) {
            const float v = (c0 + (c1 - c0) * s) + (s0 + (s1 - s0) * s);
            // Clamped after adding specular, so 200 + 100 gives 255 and cannot spill into the
            // neighbouring channel.
            return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
        };
        target.color[index] = 0xFF000000u | (channel(a.r, b.r, a.sr, b.sr) << 16) |
                              (channel(a.g, b.g, a.sg, b.sg) << 8) | channel(a.b, b.b, a.sb, b.sb);
        if (writeDepth) target.depth[index] = z;
        ++written;
    }
    stats.pixelsWritten += written;
}

}  // namespace tubrix_platform::raster
