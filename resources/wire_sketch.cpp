/*
 * Turns 3D lines of cylinder joints into flat pictures. A drawing function takes its view and pens
 * from wire_picture_style, collects lines with wire_cylinder, then passes them to wire_render,
 * which projects, fits and strokes them. The same view must go to both wire_cylinder and
 * wire_render, because the silhouette lines are worked out for one viewing direction. Nothing is
 * kept between calls.
 */
#include "resources/wire_sketch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/geom_constants.h"
#include "resources/art_palette.h"
#include "resources/program_resources.h"

namespace {

using V = WirePoint;

V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

constexpr int STEPS = 96;
constexpr double CENTRE_OVERRUN = 0.35;  // in radii, past each end
constexpr std::uint32_t CUT_INK = art_palette::BLUE;
constexpr std::uint32_t CENTRE_INK = art_palette::GREY;
constexpr std::uint32_t FRAME_INK = 0xA0A0A0;

double radians(double degrees) { return degrees * GEOM_PI_D / 180; }

struct Projection {
    double cy, sy, cp, sp;
    explicit Projection(const WireView& view)
        : cy(std::cos(radians(view.yaw))), sy(std::sin(radians(view.yaw))), cp(std::cos(radians(view.pitch))),
          sp(std::sin(radians(view.pitch)))
    {
    }
    V turn(V p) const
    {
        // Yaw comes first, then pitch. wire_toward_viewer undoes the two in reverse order, so a
        // change here must be mirrored there or the silhouettes drift off the cylinder's edge.
        const double x = p.x * cy + p.z * sy, z = -p.x * sy + p.z * cy;
        return {x, p.y * cp - z * sp, p.y * sp + z * cp};
    }
    ArtPoint flat(V p) const
    {
        const V t = turn(p);
        // Dropping z makes the projection parallel; y is negated because picture rows grow
        // downward.
        return {t.x, -t.y};
    }
};

}  // namespace

WirePoint wire_toward_viewer(const WireView& view)
{
    // The inverse of the turn applied to (0, 0, 1).
    const Projection p(view);
    // Undoing the pitch gives (0, sin, cos), then undoing the yaw swings z into x. With yaw 0 and
    // pitch 90 the result is (0, 1, 0), a view from straight above.
    const double y = p.sp, z = p.cp;
    return {-z * p.sy, y, z * p.cy};
}

WirePoint wire_cylinder_point(WirePoint base, WirePoint axis, WirePoint across, double radius, double s, double phi)
{
    // Of unit length only while axis and across are unit and square to each other. Axis x with
    // across y gives up z, so phi 90 degrees lies on +z.
    const V up = cross(axis, across);
    return base + axis * s + across * (radius * std::cos(phi)) + up * (radius * std::sin(phi));
}

void wire_cylinder(std::vector<WireLine>& out, const WireView& view, WirePoint base, WirePoint axis,
                   WirePoint across, double radius, const std::function<double(double)>& from,
                   const std::function<double(double)>& to)
{
    auto at = [&](double s, double phi) { return wire_cylinder_point(base, axis, across, radius, s, phi); };
    for (const auto* end : {&from, &to}) {
        WireLine ring{WireRole::Outline, {}};
        // The last step repeats the first angle, a full turn later, which closes the ring.
        for (int i = 0; i <= STEPS; ++i) {
            const double phi = 2 * GEOM_PI_D * i / STEPS;
            ring.points.push_back(at((*end)(phi), phi));
        }
        out.push_back(std::move(ring));
    }
    const V d = wire_toward_viewer(view);
    const V up = cross(axis, across);
    const double a = dot(across, d), b = dot(up, d);
    // Both are near zero when the axis points at the viewer; there is no silhouette then and the
    // end rings alone show the cylinder.
    if (std::abs(a) > 1e-9 || std::abs(b) > 1e-9) {
        // The surface normal is square to the view where a cos(phi) + b sin(phi) = 0. With a = 1,
        // b = 0 this gives -90 degrees, and the other edge is half a turn on. So from and to must
        // accept angles from -pi to 2 pi.
        const double phi = std::atan2(-a, b);
        for (double edge : {phi, phi + GEOM_PI_D})
            out.push_back(WireLine{WireRole::Outline, {at(from(edge), edge), at(to(edge), edge)}});
    }
    // Slanted ends vary with phi, so the centre line spans the extremes. For radius 4 and stations
    // 0 to 24 it runs from -1.4 to 25.4.
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (int i = 0; i < STEPS; ++i) {
        const double phi = 2 * GEOM_PI_D * i / STEPS;
        lo = std::min(lo, from(phi));
        hi = std::max(hi, to(phi));
    }
    out.push_back(WireLine{WireRole::Centre,
                           {base + axis * (lo - CENTRE_OVERRUN * radius), base + axis * (hi + CENTRE_OVERRUN * radius)}});
}

LineArt wire_render(const std::vector<WireLine>& lines, const WireView& view, const WirePens& pens, bool framed)
{
    const Projection projection(view);
    std::vector<std::vector<ArtPoint>> flat;
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const WireLine& line : lines) {
        // One entry per line, even for a line without points, keeps flat[i] matched to lines[i]
        // below.
        flat.emplace_back();
        for (const WirePoint& p : line.points) {
            const ArtPoint f = projection.flat(p);
            flat.back().push_back(f);
            // Centre lines count towards the extent even when their pen is 0 and they are not
            // drawn.
            x0 = std::min(x0, f.x), x1 = std::max(x1, f.x);
            y0 = std::min(y0, f.y), y1 = std::max(y1, f.y);
        }
    }
    LineArt art(view.width, view.height, art_palette::PAPER);
    // No points, or no extent in one direction, would spoil the divisions below; the picture then
    // stays plain paper, with its frame if asked for.
    if (x1 > x0 && y1 > y0) {
        const double roomX = view.width - 2 * view.margin, roomY = view.height - 2 * view.margin;
        // The smaller ratio keeps the proportions. A 28 x 14 drawing in a 64 x 64 box with margin
        // 4 gets min(2, 4) = 2, becomes 56 x 28, and is centred with 4 pixels at the sides and 18
        // above and below.
        const double scale = std::min(roomX / (x1 - x0), roomY / (y1 - y0));
        const double dx = (view.width - (x1 - x0) * scale) / 2 - x0 * scale;
        const double dy = (view.height - (y1 - y0) * scale) / 2 - y0 * scale;
        for (auto& points : flat)
            for (ArtPoint& p : points)
                p = {p.x * scale + dx, p.y * scale + dy};
        const std::vector<double> centreDash{pens.dash * 3, pens.dash * 0.7, pens.dash * 0.6, pens.dash * 0.7};
        // Faint lines first, so the outlines and the cut lines stay on top.
        for (WireRole role : {WireRole::Centre, WireRole::Outline, WireRole::Cut})
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].role != role)
                    continue;
                // A centre line with pen 0 fails the two role tests that follow as well, so it is
                // skipped.
                if (role == WireRole::Centre && pens.centre > 0)
                    art.stroke(flat[i], pens.centre, CENTRE_INK, centreDash);
                else if (role == WireRole::Outline)
                    art.stroke(flat[i], pens.outline, art_palette::INK);
                else if (role == WireRole::Cut)
                    art.stroke(flat[i], pens.cut, CUT_INK);
            }
    }
    // Drawn last, so the frame covers any line that reaches the edge.
    if (framed)
        art.border(FRAME_INK);
    return art;
}

JointPictureStyle wire_picture_style(int which, double yaw, double pitch)
{
    JointPictureStyle style;
    style.view.yaw = yaw;
    style.view.pitch = pitch;
    switch (which) {
    case JOINT_PICTURE:
        style.view.width = MITER_PICTURE_WIDTH;
        style.view.height = MITER_PICTURE_HEIGHT;
        style.view.margin = 16;
        style.pens = WirePens{2.2, 3.0, 1.1, 7};
        break;
    case JOINT_THUMBNAIL:
        style.view.width = style.view.height = MITER_THUMBNAIL_SIZE;
        style.view.margin = 4;
        style.pens = WirePens{1.3, 1.8, 0, 3};
        break;
    // JOINT_ICON and any other value land here; this is the one style that turns off the default
    // frame.
    default:
        style.view.width = style.view.height = MITER_ICON_SIZE;
        style.view.margin = 0.5;
        style.pens = WirePens{1.0, 1.4, 0, 2};
        style.framed = false;
        break;
    }
    return style;
}

void wire_register_art(ArtDrawing draw, int pictureId, int thumbnailId, int iconId)
{
    using tubrix_platform::ResourceKind;
    // One draw function serves all three ids; the last argument is the which it receives, from
    // which wire_picture_style picks the size and pens.
    register_drawn(ResourceKind::Bitmap, pictureId, draw, JOINT_PICTURE);
    register_drawn(ResourceKind::Bitmap, thumbnailId, draw, JOINT_THUMBNAIL);
    register_drawn(ResourceKind::Icon, iconId, draw, JOINT_ICON);
}
