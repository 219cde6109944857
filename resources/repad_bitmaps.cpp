// The reinforcing pad's pictures, drawn in code when first loaded: the prompt
// picture (162), the thumbnail (163) and the small icon of its joint
// windows (439). A header pipe with a branch standing on it and the pad, a
// saddle of plate round the branch, drawn on the header's surface; the
// hole and the pad's edge in blue.
#include <cmath>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double HEADER_RADIUS = 4, BRANCH_RADIUS = 2.4, HALF_LENGTH = 11;
constexpr double PAD_HALF_LENGTH = 4.6, PAD_HALF_ANGLE = 1.05;  // along the header, round it (radians)
constexpr double PAD_RADIUS = HEADER_RADIUS + 0.35;

// A point of the pad's outer face at axial x and angle psi from the top.
WirePoint padPoint(double x, double psi)
{
    return {x, PAD_RADIUS * std::cos(psi), PAD_RADIUS * std::sin(psi)};
}

std::vector<WireLine> joint(const WireView& view)
{
    std::vector<WireLine> lines;
    // The header along x.
    wire_cylinder(lines, view, WirePoint{-HALF_LENGTH, 0, 0}, WirePoint{1, 0, 0}, WirePoint{0, 1, 0}, HEADER_RADIUS,
                  [](double) { return 0.0; }, [](double) { return 2 * HALF_LENGTH; });
    // The branch up y, standing on the pad: its surface line at phi meets the
    // pad's face where y^2 + z^2 = PAD_RADIUS^2.
    const WirePoint base{0, 0, 0}, axis{0, 1, 0}, across{1, 0, 0};
    auto foot = [&](double phi) {
        const WirePoint p = wire_cylinder_point(base, axis, across, BRANCH_RADIUS, 0, phi);
        return std::sqrt(std::fmax(0.0, PAD_RADIUS * PAD_RADIUS - p.z * p.z));
    };
    wire_cylinder(lines, view, base, axis, across, BRANCH_RADIUS, foot,
                  [](double) { return HEADER_RADIUS + 7.0; });
    WireLine hole{WireRole::Cut, {}};
    for (int k = 0; k <= 96; ++k) {
        const double phi = 2 * GEOM_PI_D * k / 96;
        WirePoint p = wire_cylinder_point(base, axis, across, BRANCH_RADIUS, 0, phi);
        p.y = foot(phi);
        hole.points.push_back(p);
    }
    lines.push_back(std::move(hole));
    // The pad's edge: a rectangle wrapped round the header.
    WireLine edge{WireRole::Cut, {}};
    const int steps = 24;
    for (int k = 0; k <= steps; ++k)
        edge.points.push_back(padPoint(PAD_HALF_LENGTH, -PAD_HALF_ANGLE + 2 * PAD_HALF_ANGLE * k / steps));
    for (int k = 0; k <= steps; ++k)
        edge.points.push_back(padPoint(PAD_HALF_LENGTH - 2 * PAD_HALF_LENGTH * k / steps, PAD_HALF_ANGLE));
    for (int k = 0; k <= steps; ++k)
        edge.points.push_back(padPoint(-PAD_HALF_LENGTH, PAD_HALF_ANGLE - 2 * PAD_HALF_ANGLE * k / steps));
    for (int k = 0; k <= steps; ++k)
        edge.points.push_back(padPoint(-PAD_HALF_LENGTH + 2 * PAD_HALF_LENGTH * k / steps, -PAD_HALF_ANGLE));
    lines.push_back(std::move(edge));
    return lines;
}

LineArt drawn(int which)
{
    const JointPictureStyle style = wire_picture_style(which, -35, 25);
    return wire_render(joint(style.view), style.view, style.pens, style.framed);
}

}  // namespace

void resources_register_repad_bitmaps()
{
    wire_register_art(drawn, REPAD_PICTURE_ID, REPAD_THUMBNAIL_ID, REPAD_ICON_ID);
}
