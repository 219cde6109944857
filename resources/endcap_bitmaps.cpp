// The dead end cap joint's pictures, drawn in code when first loaded: the
// picture of its prompt tab (132), its thumbnail (133) and the small icon of
// its joint windows (427). A pipe standing on a larger pipe laid across its
// end, the saddle cut in blue.
#include <cmath>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double PIPE_RADIUS = 0.72;
constexpr double CAP_RADIUS = 1.0;
constexpr double PIPE_TOP = 2.4;
constexpr double CAP_HALF_LENGTH = 1.9;

// The pipe stands along +y on the cap, whose axis is x: the station where
// the pipe's surface line at phi reaches the cap's top.
double saddle(double phi)
{
    const double across = PIPE_RADIUS * std::sin(phi);
    return std::sqrt(CAP_RADIUS * CAP_RADIUS - across * across);
}

std::vector<WireLine> joint(const WireView& view)
{
    std::vector<WireLine> lines;
    const WirePoint origin{}, up{0, 1, 0}, along{1, 0, 0};
    wire_cylinder(lines, view, origin, along, up, CAP_RADIUS, [](double) { return -CAP_HALF_LENGTH; },
                  [](double) { return CAP_HALF_LENGTH; });
    wire_cylinder(lines, view, origin, up, along, PIPE_RADIUS, saddle, [](double) { return PIPE_TOP; });
    WireLine cut{WireRole::Cut, {}};
    for (int i = 0; i <= 96; ++i) {
        const double phi = 2 * GEOM_PI_D * i / 96;
        cut.points.push_back(wire_cylinder_point(origin, up, along, PIPE_RADIUS, saddle(phi), phi));
    }
    lines.push_back(std::move(cut));
    return lines;
}

LineArt drawn(int which)
{
    const JointPictureStyle style = wire_picture_style(which, -35, 22);
    return wire_render(joint(style.view), style.view, style.pens, style.framed);
}

}  // namespace

void resources_register_endcap_bitmaps()
{
    wire_register_art(drawn, ENDCAP_PICTURE_ID, ENDCAP_THUMBNAIL_ID, ENDCAP_ICON_ID);
}
