// The segmented turn's and the segmented helix's pictures, drawn in code at
// registration: for each class the picture of its prompt tab, its thumbnail
// and the small icon of its joint windows (turn 111, 112, 409; helix 113,
// 114, 410). Straight segments follow a polygon round the centre line, a
// half segment at each end; every miter joint is drawn in blue.
#include <cmath>
#include <vector>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double RADIUS = 0.32;

WirePoint add(WirePoint a, WirePoint b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
WirePoint scaled(WirePoint a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(WirePoint a, WirePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
WirePoint cross(WirePoint a, WirePoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
WirePoint unit(WirePoint a) { return scaled(a, 1 / std::sqrt(dot(a, a))); }

// A plane through a point.
struct Plane {
    WirePoint point, normal;
};

// One straight piece between two cut planes.
struct Piece {
    WirePoint base, axis, across;
    WirePoint at(double s, double phi) const { return wire_cylinder_point(base, axis, across, RADIUS, s, phi); }
    // The station at phi where the surface line meets the plane.
    double on(const Plane& plane, double phi) const
    {
        const WirePoint rim = add(at(0, phi), scaled(base, -1));
        const WirePoint toPoint = add(plane.point, scaled(base, -1));
        return (dot(toPoint, plane.normal) - dot(rim, plane.normal)) / dot(axis, plane.normal);
    }
};

// The pieces along the centre-line polygon through the points: square cuts
// at both ends, a miter plane (normal the sum of both directions) at every
// corner between.
std::vector<WireLine> chain(const std::vector<WirePoint>& points, const WireView& view)
{
    std::vector<WireLine> lines;
    std::vector<WirePoint> directions;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        directions.push_back(unit(add(points[i + 1], scaled(points[i], -1))));
    std::vector<Plane> planes;
    planes.push_back({points.front(), directions.front()});
    for (size_t i = 1; i + 1 < points.size(); ++i)
        planes.push_back({points[i], unit(add(directions[i - 1], directions[i]))});
    planes.push_back({points.back(), directions.back()});
    for (size_t i = 0; i < directions.size(); ++i) {
        const WirePoint axis = directions[i];
        const WirePoint side = std::fabs(axis.z) > 0.9 ? WirePoint{0, 1, 0} : WirePoint{0, 0, 1};
        const Piece piece{points[i], axis, unit(cross(axis, side))};
        const Plane from = planes[i], to = planes[i + 1];
        wire_cylinder(lines, view, piece.base, piece.axis, piece.across, RADIUS,
                      [&](double phi) { return piece.on(from, phi); }, [&](double phi) { return piece.on(to, phi); });
        if (i == 0)
            continue;
        WireLine cut{WireRole::Cut, {}};
        for (int k = 0; k <= 96; ++k) {
            const double phi = 2 * GEOM_PI_D * k / 96;
            cut.points.push_back(piece.at(piece.on(from, phi), phi));
        }
        lines.push_back(std::move(cut));
    }
    return lines;
}

// The turn: a quarter circle of radius 2 in the picture's plane from the
// origin upward, four joints.
std::vector<WirePoint> turnPoints()
{
    const int joints = 4;
    const double R = 2, alpha = GEOM_PI_D / 2 / joints, rc = R / std::cos(alpha / 2);
    std::vector<WirePoint> points{{0, 0, 0}};
    for (int k = 1; k <= joints; ++k) {
        const double psi = (k - 0.5) * alpha;
        points.push_back({R - rc * std::cos(psi), rc * std::sin(psi), 0});
    }
    points.push_back({R, R, 0});
    return points;
}

// The helix: once round the vertical axis, rising.
std::vector<WirePoint> helixPoints()
{
    const int joints = 8;
    const double R = 1.6, alpha = 2 * GEOM_PI_D / joints, rc = R / std::cos(alpha / 2), h = 0.3;
    std::vector<WirePoint> points{{R, 0, 0}};
    for (int k = 1; k <= joints; ++k) {
        const double psi = (k - 0.5) * alpha;
        points.push_back({rc * std::cos(psi), h * (k - 0.5), -rc * std::sin(psi)});
    }
    const double last = joints * alpha;
    points.push_back({R * std::cos(last), h * joints, -R * std::sin(last)});
    return points;
}

LineArt drawn(int which, const std::vector<WirePoint>& points, double yaw, double pitch)
{
    const JointPictureStyle style = wire_picture_style(which, yaw, pitch);
    return wire_render(chain(points, style.view), style.view, style.pens, style.framed);
}

LineArt turn(int which) { return drawn(which, turnPoints(), -20, 12); }
LineArt helix(int which) { return drawn(which, helixPoints(), -15, 32); }

}  // namespace

void resources_register_segturn_bitmaps()
{
    wire_register_art(turn, SEGTURN_PICTURE_ID, SEGTURN_THUMBNAIL_ID, SEGTURN_ICON_ID);
    wire_register_art(helix, HELIX_PICTURE_ID, HELIX_THUMBNAIL_ID, HELIX_ICON_ID);
}
