// The union's pictures, drawn in code when first loaded: the prompt picture
// (104), the thumbnail (105) and the small icon of its joint windows (403).
// One header pipe carrying the holes of two branch joints side by side,
// the lines gathered from both onto the one pipe, in blue.
#include <cmath>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double HEADER_RADIUS = 4, HALF_LENGTH = 12;
constexpr double HOLE_RADII[2] = {2.4, 1.6};
constexpr double HOLE_CENTRES[2] = {-5.0, 5.0};

std::vector<WireLine> joint(const WireView& view)
{
    std::vector<WireLine> lines;
    wire_cylinder(lines, view, WirePoint{-HALF_LENGTH, 0, 0}, WirePoint{1, 0, 0}, WirePoint{0, 1, 0}, HEADER_RADIUS,
                  [](double) { return 0.0; }, [](double) { return 2 * HALF_LENGTH; });
    // Each hole: where a branch of that radius standing up y meets the header.
    for (int h = 0; h < 2; ++h) {
        WireLine hole{WireRole::Cut, {}};
        for (int k = 0; k <= 96; ++k) {
            const double phi = 2 * GEOM_PI_D * k / 96;
            const double x = HOLE_CENTRES[h] + HOLE_RADII[h] * std::cos(phi);
            const double z = HOLE_RADII[h] * std::sin(phi);
            hole.points.push_back(WirePoint{x, std::sqrt(HEADER_RADIUS * HEADER_RADIUS - z * z), z});
        }
        lines.push_back(std::move(hole));
    }
    return lines;
}

LineArt drawn(int which)
{
    const JointPictureStyle style = wire_picture_style(which, -30, 35);
    return wire_render(joint(style.view), style.view, style.pens, style.framed);
}

}  // namespace

void resources_register_union_bitmaps()
{
    wire_register_art(drawn, UNION_PICTURE_ID, UNION_THUMBNAIL_ID, UNION_ICON_ID);
}
