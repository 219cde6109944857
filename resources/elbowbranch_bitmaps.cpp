// The elbow branch's pictures, drawn in code when first loaded, for each of
// its three classes: the prompt-tab picture, the thumbnail and the small
// icon of its joint windows. A quarter bend of pipe (a torus segment seen
// as its section rings and four lines along it) with the branch standing
// on it, the cut in blue: out of the open end's outer wall, out of the
// side, or in from the inner wall.
#include <cmath>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

enum class Kind { End, Side, Inside };

struct Shape {
    Kind kind;
    double R, rho, r, axial;  // bend radius, tube radius, branch radius, axial offset
};

const Shape SHAPES[] = {{Kind::End, 8, 4, 3, 0}, {Kind::Side, 8, 4, 3, 0}, {Kind::Inside, 13, 4, 3, -8}};

WirePoint add(WirePoint a, WirePoint b, double k)
{
    return {a.x + b.x * k, a.y + b.y * k, a.z + b.z * k};
}

// A point of the tube at arc angle t along the bend and angle u round the tube.
WirePoint torusPoint(const Shape& s, double t, double u)
{
    const double w = s.R + s.rho * std::cos(u);  // distance from the bend's axis
    if (s.kind == Kind::Side)  // bend axis x = 0, y = -R, along z
        return {w * std::sin(t), w * std::cos(t) - s.R, s.rho * std::sin(u)};
    // bend axis y = -R, z = 0, along x; the open end at t = 0
    return {s.rho * std::sin(u), w * std::cos(t) - s.R, w * std::sin(t)};
}

// The depth at which the branch's surface line through (x, y) meets the tube.
double depth(const Shape& s, double x, double y)
{
    if (s.kind == Kind::Side) {
        const double d = std::hypot(x, y + s.R) - s.R;
        return std::sqrt(std::fmax(0.0, s.rho * s.rho - d * d));
    }
    const double half = std::sqrt(std::fmax(0.0, s.rho * s.rho - x * x));
    const double c = s.kind == Kind::End ? s.R + half : s.R - half;
    return std::sqrt(std::fmax(0.0, c * c - (s.R + y) * (s.R + y)));
}

std::vector<WireLine> joint(const Shape& s, const WireView& view)
{
    std::vector<WireLine> lines;
    const double t0 = s.kind == Kind::Side ? -GEOM_PI_D / 4 : 0.0, t1 = t0 + GEOM_PI_D / 2;
    for (int i = 0; i <= 4; ++i) {  // section rings
        WireLine ring{WireRole::Outline, {}};
        for (int k = 0; k <= 48; ++k)
            ring.points.push_back(torusPoint(s, t0 + (t1 - t0) * i / 4, 2 * GEOM_PI_D * k / 48));
        lines.push_back(std::move(ring));
    }
    for (int j = 0; j < 4; ++j) {  // lines along the bend
        WireLine along{WireRole::Outline, {}};
        for (int k = 0; k <= 48; ++k)
            along.points.push_back(torusPoint(s, t0 + (t1 - t0) * k / 48, GEOM_HALF_PI * j));
        lines.push_back(std::move(along));
    }
    // The branch along z through (0, axial); the inside one reaches towards -z.
    const WirePoint base{0, s.axial, 0}, axis{0, 0, 1}, across{0, 1, 0};
    auto cut = [&](double phi) {
        const WirePoint p = wire_cylinder_point(base, axis, across, s.r, 0, phi);
        return depth(s, p.x, p.y);
    };
    const double length = 2.2 * s.r;
    if (s.kind == Kind::Inside)
        wire_cylinder(lines, view, base, axis, across, s.r, [](double) { return -0.6 * 3.0; }, cut);
    else
        wire_cylinder(lines, view, base, axis, across, s.r, cut, [&](double) { return s.rho + s.R / 2 + length; });
    WireLine seam{WireRole::Cut, {}};
    for (int k = 0; k <= 96; ++k) {
        const double phi = 2 * GEOM_PI_D * k / 96;
        seam.points.push_back(add(wire_cylinder_point(base, axis, across, s.r, 0, phi), axis, cut(phi)));
    }
    lines.push_back(std::move(seam));
    return lines;
}

template <int Index>
LineArt drawn(int which)
{
    const JointPictureStyle style = wire_picture_style(which, -40, 25);
    return wire_render(joint(SHAPES[Index], style.view), style.view, style.pens, style.framed);
}

}  // namespace

void resources_register_elbowbranch_bitmaps()
{
    wire_register_art(drawn<0>, ELBOWBRANCH_PICTURE_ID, ELBOWBRANCH_THUMBNAIL_ID, ELBOWBRANCH_ICON_ID);
    wire_register_art(drawn<1>, ELBOWSIDEBRANCH_PICTURE_ID, ELBOWSIDEBRANCH_THUMBNAIL_ID, ELBOWSIDEBRANCH_ICON_ID);
    wire_register_art(drawn<2>, ELBOWINSIDEBRANCH_PICTURE_ID, ELBOWINSIDEBRANCH_THUMBNAIL_ID,
                      ELBOWINSIDEBRANCH_ICON_ID);
}
