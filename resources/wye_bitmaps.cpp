// The wye's and the cross's pictures, drawn in code when first loaded: the
// picture of the prompt tab, the thumbnail and the small icon of the joint
// windows. Pipes of one size meet at the joint's centre, each cut where the
// planes halving the angles to its neighbours pass; the cuts are in blue.
#include <cmath>
#include <vector>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double RADIUS = 1.0;
constexpr double PIPE_LENGTH = 3.0;  // each pipe's length from the centre, in radii

double dot(const WirePoint& a, const WirePoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The pipes' unit axes in the picture's x-y plane, out from the centre.
std::vector<WirePoint> wyeAxes(double thetaDegrees)
{
    const double t = thetaDegrees * GEOM_PI_D / 180;
    return {{0, -1, 0}, {std::sin(t), std::cos(t), 0}, {-std::sin(t), std::cos(t), 0}};
}

std::vector<WirePoint> crossAxes()
{
    return {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
}

std::vector<WireLine> joint(const std::vector<WirePoint>& axes, const WireView& view)
{
    std::vector<WireLine> lines;
    for (size_t i = 0; i < axes.size(); ++i) {
        const WirePoint u = axes[i];
        const WirePoint across{-u.y, u.x, 0};
        // The station where the surface line at phi meets the deepest of the
        // planes halving the angles to the other pipes.
        auto cut = [axes, u, across, i](double phi) {
            double station = 0;
            for (size_t k = 0; k < axes.size(); ++k) {
                const double cosine = dot(u, axes[k]);
                if (k == i || cosine <= -0.999)
                    continue;
                station = std::fmax(station, RADIUS * std::cos(phi) * dot(across, axes[k]) / (1 - cosine));
            }
            return station;
        };
        wire_cylinder(lines, view, WirePoint{}, u, across, RADIUS, cut, [](double) { return PIPE_LENGTH; });
        WireLine line{WireRole::Cut, {}};
        for (int step = 0; step <= 96; ++step) {
            const double phi = 2 * GEOM_PI_D * step / 96;
            line.points.push_back(wire_cylinder_point(WirePoint{}, u, across, RADIUS, cut(phi), phi));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

LineArt drawn(int which, const std::vector<WirePoint>& axes)
{
    const JointPictureStyle style = wire_picture_style(which, -30, 20);
    return wire_render(joint(axes, style.view), style.view, style.pens, style.framed);
}

LineArt wye(int which) { return drawn(which, wyeAxes(45)); }
LineArt cross(int which) { return drawn(which, crossAxes()); }

}  // namespace

void resources_register_wye_bitmaps()
{
    wire_register_art(wye, WYE_PICTURE_ID, WYE_THUMBNAIL_ID, WYE_ICON_ID);
    wire_register_art(cross, CROSS_PICTURE_ID, CROSS_THUMBNAIL_ID, CROSS_ICON_ID);
}
