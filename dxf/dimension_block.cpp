/*
 * Turns a dimension into the points, lines, text and arrowheads that show it, and stores them in a
 * block. dimension_parts finds the foot of each measured point on the dimension line and works out
 * the rest from there, while dimension_arrow places arrowheads from a small table. Both only
 * return parts; drawing_dimblock and drawing_dimarrow pass these one by one to drawing_putentity.
 * Undefined geometry travels as NaN or infinity until the part it reaches is dropped.
 */
#include "dxf/dimension_block.h"

#include "dxf/dxf_text.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

double radians(double degrees) { return degrees * pi / 180; }

// a with the sign of b, where a difference of exactly 0 counts as positive.
double withSignOf(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

struct Vec {
    double x, y;
};

// A row is chosen by kind and end together. Only the first pointCount points are given; the rest
// are zero.
struct ArrowRow {
    const char* kind;
    int end;
    std::uint16_t drawnAs;
    int pointCount;
    Vec points[4];
};

// Points in units of the arrow size, tip at the origin, pointing along +x.
constexpr ArrowRow arrowTable[] = {
    {"ClosedFilled", 1, DXF_SOLID, 4, {{0, 0}, {-1, -0.1667}, {-1, 0.1667}, {-1, 0.1667}}},
    {"ClosedFilled", 2, DXF_SOLID, 4, {{0, 0}, {-1, -0.1667}, {-1, 0.1667}, {-1, 0.1667}}},
    {"Oblique", 1, DXF_LINE, 2, {{-0.5, -0.5}, {0.5, 0.5}}},
    {"Oblique", 2, DXF_LINE, 2, {{-0.5, -0.5}, {0.5, 0.5}}},
};

bool finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// A line with a NaN or infinite coordinate is dropped silently, so callers need no checks of their
// own.
void addLine(std::vector<DimensionPart>& parts, Vec from, Vec to, std::int16_t color)
{
    if (finite({from.x, from.y, to.x, to.y}))
        parts.push_back({DxfLine{from.x, from.y, 0, to.x, to.y, 0}, color});
}

void addPoint(std::vector<DimensionPart>& parts, Vec at, std::int16_t color)
{
    if (finite({at.x, at.y}))
        parts.push_back({DxfPoint{at.x, at.y, 0}, color});
}

// Unit vector from a measured point towards its foot on the dimension line.
Vec towards(Vec from, Vec to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    // From (0, 0) to (3, 4) the length is 5 and the result (0.6, 0.8).
    const double length = std::hypot(dx, dy);
    return {dx / length, dy / length}; // 0/0 when the point lies on the line
}

} // namespace

std::vector<DimensionPart> dimension_arrow(double tipX, double tipY, double angle, double size,
                                           const std::string& kind, int end, std::int16_t color)
{
    std::vector<DimensionPart> parts;
    const double c = std::cos(angle), s = std::sin(angle);
    for (const auto& row : arrowTable) {
        if (kind != row.kind || end != row.end)
            continue;
        Vec placed[4];
        bool ok = true;
        for (int i = 0; i < row.pointCount; ++i) {
            const Vec p = row.points[i];
            // Rotate, scale, then move to the tip. With tip (10, 5), angle 0 and size 2, the
            // "ClosedFilled" corner (-1, -0.1667) lands at (8, 4.6666).
            placed[i] = {(p.x * c - p.y * s) * size + tipX, (p.x * s + p.y * c) * size + tipY};
            ok = ok && finite({placed[i].x, placed[i].y});
        }
        if (!ok)
            continue;
        if (row.drawnAs == DXF_LINE) {
            addLine(parts, placed[0], placed[1], color);
        } else {
            // A solid reads all four placed points, so a table row drawn as one must fill all
            // four. The triangle does this by repeating its third corner.
            DxfSolid solid;
            for (int i = 0; i < 4; ++i)
                solid.corners[static_cast<std::size_t>(i)] = {placed[i].x, placed[i].y, 0};
            parts.push_back({solid, color});
        }
    }
    return parts;
}

std::vector<DimensionPart> dimension_parts(const DxfDimension& dim, std::int16_t color,
                                           const DxfDimStyle& style)
{
    const Vec p1{dim.x1, dim.y1}, p2{dim.x2, dim.y2}, d{dim.dimLineX, dim.dimLineY};
    // Only an exact 0 takes the simple branch. 180 degrees goes the general way, because the
    // tangent of the rounded pi is tiny but not 0.
    const double t = std::tan(radians(dim.angle));
    Vec a, b, e1, n1, e2, n2;
    if (t == 0) {
        a = {p1.x, d.y};
        b = {p2.x, d.y};
        // The signs push e1 past the dimension line and n1 off the measured point. With p1.y 0,
        // d.y 10, dimexe 1 and dimexo 0.5 the extension line runs from y 11 to 0.5; with p1.y 20
        // it runs from 9 to 19.5.
        e1 = {p1.x, d.y + withSignOf(style.dimexe, d.y - p1.y)};
        n1 = {p1.x, p1.y + withSignOf(style.dimexo, d.y - p1.y)};
        e2 = {p2.x, d.y + withSignOf(style.dimexe, d.y - p2.y)};
        n2 = {p2.x, p2.y + withSignOf(style.dimexo, d.y - p2.y)};
    } else {
        // The feet of the perpendiculars from the measured points onto the
        // line through D, found by projecting onto its direction: the slope
        // form loses all precision for a line near the vertical.
        const double theta = radians(dim.angle);
        const Vec along{std::cos(theta), std::sin(theta)};
        // s is the signed distance from D along the line. At 90 degrees with D (5, 0), the point
        // (2, 3) gives s = 3 and the foot (5, 3).
        auto foot = [&](Vec p) {
            const double s = (p.x - d.x) * along.x + (p.y - d.y) * along.y;
            return Vec{d.x + s * along.x, d.y + s * along.y};
        };
        a = foot(p1);
        b = foot(p2);
        // The extension lines run from each measured point towards its foot
        // (also when the foot lies straight above or below the point).
        const Vec u1 = towards(p1, a), u2 = towards(p2, b);
        // For p1 (2, 3) and foot (5, 3), u1 is (1, 0): dimexe 1 puts e1 at (6, 3) and dimexo 0.5
        // puts n1 at (2.5, 3).
        e1 = {a.x + style.dimexe * u1.x, a.y + style.dimexe * u1.y};
        n1 = {p1.x + style.dimexo * u1.x, p1.y + style.dimexo * u1.y};
        e2 = {b.x + style.dimexe * u2.x, b.y + style.dimexe * u2.y};
        n2 = {p2.x + style.dimexo * u2.x, p2.y + style.dimexo * u2.y};
    }
    const Vec m{(a.x + b.x) / 2, (a.y + b.y) / 2};

    std::vector<DimensionPart> parts;
    addPoint(parts, p1, color);
    addPoint(parts, p2, color);

    auto addText = [&](Vec at) {
        if (!finite({at.x, at.y}))
            return;
        // The rotation stays in degrees as the dimension holds it, unlike the arrow angles, which
        // are radians.
        DxfText text;
        text.x = text.alignX = at.x;
        text.y = text.alignY = at.y;
        text.height = style.dimtxt;
        text.rotation = dim.angle;
        text.justification = 4;
        text.style = style.dimtxsty;
        text.text = dim.text;
        parts.push_back({text, style.dimclrt});
    };
    const double theta = radians(dim.angle);
    if (style.dimtad == 0) {
        // w is the distance from the middle at which each half of the line stops, leaving room for
        // the text. Four characters at dimtxt 2.5 and dimgap 0.5 give 3 + 1 = 4, so a line from
        // (0, 10) to (20, 10) is drawn from x 0 to 6 and from 14 to 20.
        const double w = static_cast<double>(dxf_char_count(dim.text)) * style.dimtxt * 0.3 + 2 * style.dimgap;
        const Vec g1{m.x + w * withSignOf(std::cos(theta), a.x - b.x), m.y + w * withSignOf(std::sin(theta), a.x - b.x)};
        const Vec g2{m.x + w * withSignOf(std::cos(theta), b.x - a.x), m.y + w * withSignOf(std::sin(theta), b.x - a.x)};
        addLine(parts, a, g1, style.dimclrd);
        addLine(parts, g2, b, style.dimclrd);
        addText(m);
    } else if (style.dimtad == 1) {
        addLine(parts, a, b, style.dimclrd);
        // The line stays whole here and the text moves off it at right angles. A dimgap of 0.5 and
        // dimtxt of 2.5 lift it by 1.75, straight up at angle 0.
        const double lift = style.dimgap + style.dimtxt / 2;
        const double up = radians(dim.angle + 90);
        addText({m.x + lift * std::cos(up), m.y + lift * std::sin(up)});
    }

    // Each arrowhead points away from the other end, so its body lies on the
    // dimension line. Two ends at one place have no direction: no arrowheads.
    if (a.x != b.x || a.y != b.y) {
        const double along = std::atan2(b.y - a.y, b.x - a.x);
        // A kind missing from the arrow table yields no parts, so that end stays bare.
        for (auto& part : dimension_arrow(a.x, a.y, along + pi, style.dimasz, style.dimblk1, 1, style.dimclrd))
            parts.push_back(std::move(part));
        for (auto& part : dimension_arrow(b.x, b.y, along, style.dimasz, style.dimblk2, 2, style.dimclrd))
            parts.push_back(std::move(part));
    }

    // In the sloped case a measured point lying on the dimension line has made e and n NaN, and
    // its extension line is dropped here.
    addLine(parts, e1, n1, style.dimclre);
    addLine(parts, e2, n2, style.dimclre);
    return parts;
}

int drawing_dimblock(Drawing& drawing, std::uint32_t block, const EntityHeader& header,
                     const DxfDimension& dimension, const DxfDimStyle& style)
{
    for (const auto& part : dimension_parts(dimension, header.color, style)) {
        // Each part needs its own copy, because drawing_putentity writes the new handle into the
        // header it gets. No part is a DIMENSION, so storing them cannot start another block.
        EntityHeader partHeader = header;
        partHeader.kind = dxf_payload_kind(part.payload);
        partHeader.color = part.color;
        drawing_putentity(drawing, block, partHeader, part.payload);
    }
    return 1;
}

int drawing_dimarrow(Drawing& drawing, std::uint32_t block, const EntityHeader& header,
                     double tipX, double tipY, double angle, double size, const char* kind, int end)
{
    // A null kind becomes an empty name, which matches no table row: nothing is added and the
    // answer is still 1.
    for (const auto& part : dimension_arrow(tipX, tipY, angle, size, kind ? kind : "", end, header.color)) {
        EntityHeader partHeader = header;
        partHeader.kind = dxf_payload_kind(part.payload);
        drawing_putentity(drawing, block, partHeader, part.payload);
    }
    return 1;
}
