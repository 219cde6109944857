// The node's and the mitered node's pictures, drawn in code when first loaded:
// the prompt-tab picture (142, 147), the thumbnail (143, 148) and the small
// icon of the joint windows (432, 433). Branches rise from a straight header
// (node) or from a header bent at a miter (mitered node) like the members of
// a truss; each branch's cut against the header, and the miter, in blue.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

constexpr double HEADER_RADIUS = 0.5;
constexpr double HEADER_HALF = 2.4;
constexpr double BRANCH_LENGTH = 2.2;
constexpr int STEPS = 96;

WirePoint scaled(WirePoint a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(WirePoint a, WirePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
WirePoint unit(WirePoint a) { return scaled(a, 1 / std::sqrt(dot(a, a))); }
WirePoint inPlane(double degrees)
{
    const double a = degrees * GEOM_PI_D / 180;
    return {std::cos(a), std::sin(a), 0};
}

const WirePoint ACROSS_Z{0, 0, 1};

// A header piece: the cylinder about the line through the origin along axis,
// its material on the side of the miter plane x = 0 that side gives (0: no miter).
struct Piece {
    WirePoint axis;
    int side;
};

// The station where the branch's surface line (through p0 along d) meets the
// piece's surface on the far side from the branch's outer end.
double meets(const Piece& h, WirePoint p0, WirePoint d)
{
    const double du = dot(d, h.axis), qu = dot(p0, h.axis);
    const double A = 1 - du * du, B = 2 * (dot(p0, d) - qu * du);
    const double C = dot(p0, p0) - qu * qu - HEADER_RADIUS * HEADER_RADIUS;
    const double disc = std::max(0.0, B * B - 4 * A * C);
    return (-B + std::sqrt(disc)) / (2 * A);
}

struct Branch {
    WirePoint base, axis, across;
    double radius;
    WirePoint at(double s, double phi) const { return wire_cylinder_point(base, axis, across, radius, s, phi); }
    // The cut station at phi on whichever header piece the line meets.
    double cut(const std::vector<Piece>& header, double phi) const
    {
        const WirePoint p0 = at(0, phi);
        double best = 0;
        bool found = false;
        for (const Piece& h : header) {
            const double s = meets(h, p0, axis);
            const double x = p0.x + s * axis.x;
            if (h.side == 0 || x * h.side >= 0) {
                best = found ? std::max(best, s) : s;
                found = true;
            }
        }
        return best;
    }
};

Branch branchAt(double x, double degrees, double radius)
{
    const WirePoint axis = inPlane(degrees);
    return {{x, 0, 0}, axis, ACROSS_Z, radius};
}

void addBranch(std::vector<WireLine>& lines, const WireView& view, const Branch& b,
               const std::vector<Piece>& header)
{
    auto from = [&](double phi) { return b.cut(header, phi); };
    wire_cylinder(lines, view, b.base, b.axis, b.across, b.radius, from, [](double) { return BRANCH_LENGTH; });
    WireLine cut{WireRole::Cut, {}};
    for (int i = 0; i <= STEPS; ++i) {
        const double phi = 2 * GEOM_PI_D * i / STEPS;
        cut.points.push_back(b.at(from(phi), phi));
    }
    lines.push_back(std::move(cut));
}

std::vector<WireLine> node(const WireView& view)
{
    std::vector<WireLine> lines;
    const std::vector<Piece> header{{{1, 0, 0}, 0}};
    wire_cylinder(lines, view, {-HEADER_HALF, 0, 0}, {1, 0, 0}, ACROSS_Z, HEADER_RADIUS,
                  [](double) { return 0.0; }, [](double) { return 2 * HEADER_HALF; });
    addBranch(lines, view, branchAt(0.9, 55, 0.35), header);
    addBranch(lines, view, branchAt(0, 90, 0.25), header);
    addBranch(lines, view, branchAt(-0.9, 125, 0.3), header);
    return lines;
}

std::vector<WireLine> mitered(const WireView& view)
{
    std::vector<WireLine> lines;
    constexpr double BEND = 16;  // each piece falls this many degrees from level
    const std::vector<Piece> header{{inPlane(180 + BEND), -1}, {inPlane(-BEND), 1}};
    WireLine miter{WireRole::Cut, {}};
    for (const Piece& h : header) {
        const WirePoint across = unit({h.axis.y, -h.axis.x, 0});
        auto onMiter = [&](double phi) {
            const WirePoint p0 = wire_cylinder_point({}, h.axis, across, HEADER_RADIUS, 0, phi);
            return -p0.x / h.axis.x;
        };
        wire_cylinder(lines, view, {}, h.axis, across, HEADER_RADIUS, onMiter,
                      [](double) { return HEADER_HALF; });
        if (h.side == 1)
            for (int i = 0; i <= STEPS; ++i) {
                const double phi = 2 * GEOM_PI_D * i / STEPS;
                miter.points.push_back(wire_cylinder_point({}, h.axis, across, HEADER_RADIUS, onMiter(phi), phi));
            }
    }
    lines.push_back(std::move(miter));
    addBranch(lines, view, branchAt(0, 90, 0.3), header);
    addBranch(lines, view, branchAt(1.3, 50, 0.28), header);
    addBranch(lines, view, branchAt(-1.3, 130, 0.28), header);
    return lines;
}

LineArt drawn(int which, std::vector<WireLine> (*joint)(const WireView&))
{
    JointPictureStyle style = wire_picture_style(which, -28, 16);
    style.pens.centre = 0;  // a node's pictures leave the centre lines out
    return wire_render(joint(style.view), style.view, style.pens, style.framed);
}

LineArt plainNode(int which) { return drawn(which, node); }
LineArt miteredNode(int which) { return drawn(which, mitered); }

}  // namespace

void resources_register_node_pictures()
{
    wire_register_art(plainNode, NODE_PICTURE_ID, NODE_THUMBNAIL_ID, NODE_ICON_ID);
    wire_register_art(miteredNode, MITERED_NODE_PICTURE_ID, MITERED_NODE_THUMBNAIL_ID, MITERED_NODE_ICON_ID);
}
