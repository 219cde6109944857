// The rolling offset joint's pictures, drawn in code when first loaded: the
// picture of its prompt tab (107), its thumbnail (108) and the small icon of
// its joint windows (406). A pipe rises into the joint, the travel leaves it
// up, sideways and back at once, and the second pipe rises on from its top,
// parallel to the first; both miter cuts are drawn in blue.
#include <cmath>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double RADIUS = 0.45;
constexpr double END_LENGTH = 1.6;
// The travel in the picture's frame: the pipes stand along +y.
constexpr WirePoint TRAVEL{1.3, 2.2, -0.9};

WirePoint add(WirePoint a, WirePoint b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
WirePoint scaled(WirePoint a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(WirePoint a, WirePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
WirePoint cross(WirePoint a, WirePoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
WirePoint unit(WirePoint a) { return scaled(a, 1 / std::sqrt(dot(a, a))); }

const WirePoint UP{0, 1, 0};
const WirePoint ACROSS{1, 0, 0};

// A cylinder about the line through base along axis, its angle phi measured
// from across.
struct Pipe {
    WirePoint base, axis, across;
    WirePoint at(double s, double phi) const { return wire_cylinder_point(base, axis, across, RADIUS, s, phi); }
    // The station at phi where the surface line meets the miter plane
    // through the joint at point.
    double onCut(WirePoint point, double phi) const
    {
        const WirePoint normal = unit(add(UP, unit(TRAVEL)));
        const WirePoint rim = add(at(0, phi), scaled(base, -1));
        const WirePoint toPoint = add(point, scaled(base, -1));
        return (dot(toPoint, normal) - dot(rim, normal)) / dot(axis, normal);
    }
};

void cutLine(std::vector<WireLine>& lines, const Pipe& pipe, WirePoint joint)
{
    WireLine cut{WireRole::Cut, {}};
    for (int i = 0; i <= 96; ++i) {
        const double phi = 2 * GEOM_PI_D * i / 96;
        cut.points.push_back(pipe.at(pipe.onCut(joint, phi), phi));
    }
    lines.push_back(std::move(cut));
}

std::vector<WireLine> joint(const WireView& view)
{
    std::vector<WireLine> lines;
    const WirePoint origin{};
    const WirePoint along = unit(TRAVEL);
    const Pipe first{{0, -END_LENGTH, 0}, UP, ACROSS};
    const Pipe travel{origin, along, unit(cross(along, UP))};
    const Pipe second{TRAVEL, UP, ACROSS};
    wire_cylinder(lines, view, first.base, first.axis, first.across, RADIUS, [](double) { return 0.0; },
                  [&](double phi) { return first.onCut(origin, phi); });
    wire_cylinder(lines, view, travel.base, travel.axis, travel.across, RADIUS,
                  [&](double phi) { return travel.onCut(origin, phi); },
                  [&](double phi) { return travel.onCut(TRAVEL, phi); });
    wire_cylinder(lines, view, second.base, second.axis, second.across, RADIUS,
                  [&](double phi) { return second.onCut(TRAVEL, phi); }, [](double) { return END_LENGTH; });
    cutLine(lines, first, origin);
    cutLine(lines, second, TRAVEL);
    return lines;
}

LineArt drawn(int which)
{
    const JointPictureStyle style = wire_picture_style(which, -30, 18);
    return wire_render(joint(style.view), style.view, style.pens, style.framed);
}

}  // namespace

void resources_register_offset_bitmaps()
{
    wire_register_art(drawn, OFFSET_PICTURE_ID, OFFSET_THUMBNAIL_ID, OFFSET_ICON_ID);
}
