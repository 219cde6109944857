// The bevel's and the cone bevel's pictures, drawn in code when first loaded:
// the pictures of their prompt tabs (122, 138), their thumbnails (123, 139)
// and the small icons of their joint windows (421, 430). A pipe, or a cone,
// standing on a tilted plate, the cut where they meet in blue.
#include <cmath>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double TILT = 28 * GEOM_PI_D / 180;  // the plate leans this far off square
constexpr double PLATE_HALF = 1.9;
constexpr double PLATE_THICK = 0.18;
constexpr double PIPE_TOP = 2.6;

// The pipe stands along +y; the plate's top face holds the points with
// y cos(tilt) - z sin(tilt) = 0. A surface point at radius r and angle phi
// (z = r cos phi) meets it at station r cos(phi) tan(tilt).
double faceStation(double radius, double phi)
{
    return radius * std::cos(phi) * std::tan(TILT);
}

// The plate: its top face's outline and the edges of its thickness.
void plate(std::vector<WireLine>& lines)
{
    const double c = std::cos(TILT), s = std::sin(TILT);
    auto at = [&](double x, double along, double down) {
        // along runs in the face (z c + y s), down along the face's normal.
        return WirePoint{x, along * s - down * c, along * c + down * s};
    };
    const double corners[5][2] = {{-PLATE_HALF, -PLATE_HALF},
                                  {PLATE_HALF, -PLATE_HALF},
                                  {PLATE_HALF, PLATE_HALF},
                                  {-PLATE_HALF, PLATE_HALF},
                                  {-PLATE_HALF, -PLATE_HALF}};
    for (double down : {0.0, PLATE_THICK}) {
        WireLine face{WireRole::Outline, {}};
        for (const auto& corner : corners)
            face.points.push_back(at(corner[0], corner[1], down));
        lines.push_back(std::move(face));
    }
    for (int i = 0; i < 4; ++i)
        lines.push_back(WireLine{WireRole::Outline,
                                 {at(corners[i][0], corners[i][1], 0), at(corners[i][0], corners[i][1], PLATE_THICK)}});
}

// A body of revolution about +y from the plate up to PIPE_TOP, radius
// r(station): a pipe for a constant radius, else a cone drawn as rings.
std::vector<WireLine> joint(const WireView& view, bool cone)
{
    std::vector<WireLine> lines;
    plate(lines);
    const WirePoint origin{}, up{0, 1, 0}, across{0, 0, 1};
    const double r0 = 0.7;
    const double r1 = cone ? 0.38 : r0;
    auto radius = [&](double station) { return r0 + (r1 - r0) * station / PIPE_TOP; };
    if (!cone) {
        wire_cylinder(lines, view, origin, up, across, r0, [&](double phi) { return faceStation(r0, phi); },
                      [](double) { return PIPE_TOP; });
    } else {
        // The cone's two silhouette lines and its top rim.
        for (double side : {-1.0, 1.0}) {
            WireLine edge{WireRole::Outline, {}};
            for (double station : {faceStation(r0, GEOM_PI_D / 2), PIPE_TOP})
                edge.points.push_back(WirePoint{side * radius(station), station, 0});
            lines.push_back(std::move(edge));
        }
        WireLine rim{WireRole::Outline, {}};
        for (int i = 0; i <= 64; ++i)
            rim.points.push_back(wire_cylinder_point(origin, up, across, r1, PIPE_TOP, 2 * GEOM_PI_D * i / 64));
        lines.push_back(std::move(rim));
    }
    WireLine cut{WireRole::Cut, {}};
    for (int i = 0; i <= 96; ++i) {
        const double phi = 2 * GEOM_PI_D * i / 96;
        // The cone's radius where it meets the face, found by a few steps.
        double station = 0;
        for (int k = 0; k < 8; ++k)
            station = faceStation(radius(station), phi);
        cut.points.push_back(wire_cylinder_point(origin, up, across, radius(station), station, phi));
    }
    lines.push_back(std::move(cut));
    return lines;
}

LineArt drawn(int which, bool cone)
{
    const JointPictureStyle style = wire_picture_style(which, -30, 32);
    return wire_render(joint(style.view, cone), style.view, style.pens, style.framed);
}

LineArt pipeBevel(int which) { return drawn(which, false); }
LineArt coneBevel(int which) { return drawn(which, true); }

}  // namespace

void resources_register_bevel_bitmaps()
{
    wire_register_art(pipeBevel, BEVEL_PICTURE_ID, BEVEL_THUMBNAIL_ID, BEVEL_ICON_ID);
    wire_register_art(coneBevel, CONEBEVEL_PICTURE_ID, CONEBEVEL_THUMBNAIL_ID, CONEBEVEL_ICON_ID);
}
