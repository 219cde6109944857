// The glyph table of the 3D text, built once from the stroke paths: every
// stroke becomes a band of the stroke's thickness, filled on both faces and
// walled along its outline, each triangle wound so that its face normal
// (b - a) x (c - a) points out of the letter.
#include "geometry/geom_constants.h"
#include "model3d/glyph_strokes.h"
#include "model3d/text3d.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Turns each glyph's path text into a flat list of triangle corners, three floats a corner, and
// keeps the lists for the life of the program. readStrokes parses the text into centre lines,
// GlyphWriter gives each line its width and depth, and buildGlyph scales the result to the listed
// width and ends it with a marker. The table is filled on the first call of text3d_glyph, and
// later calls just look up a pointer into it.
constexpr float kDefaultThickness = 0.13f;
constexpr float kMiterLimit = 3.0f;  // longest corner offset, in half thicknesses

struct P2 {
    float x, y;
};

struct Stroke {
    std::vector<P2> points;
    bool closed = false;
    bool levelEnds = false;
    float thickness = kDefaultThickness;
};

// Walks the text through two pointers into it, so the text must outlive the reader.
class PathReader {
public:
    explicit PathReader(const char* text) : at_(text), end_(text + std::strlen(text)) {}

    // The next command letter, or 0 at the end.
    char command()
    {
        skipSpace();
        return at_ < end_ ? *at_++ : 0;
    }
    float number()
    {
        skipSpace();
        float value = 0;
        // When no number can be read, from_chars leaves the position where it was and value stays
        // 0. In "L 1 Z" the missing y is therefore 0 and Z is still read as a command.
        const auto result = std::from_chars(at_, end_, value);
        at_ = result.ptr;
        return value;
    }

private:
    void skipSpace()
    {
        while (at_ < end_ && *at_ == ' ')
            ++at_;
    }
    const char* at_;
    const char* end_;
};

// Drops a point within 1e-5 of the last one, such as an arc's first point where a line already
// ended. A segment of no length would make direction() divide by zero.
void addPoint(Stroke& s, P2 p)
{
    if (!s.points.empty()) {
        const P2& last = s.points.back();
        if (std::fabs(last.x - p.x) < 1e-5f && std::fabs(last.y - p.y) < 1e-5f)
            return;
    }
    s.points.push_back(p);
}

// Points every 10 degrees or less, the first joining the stroke so far.
void arc(Stroke& s, float cx, float cy, float rx, float ry, float a0, float a1)
{
    // A quarter circle gets 9 pieces and a whole one 36; a short arc gets at least 2. With a1
    // below a0 the arc runs clockwise.
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 10.0f)));
    for (int i = 0; i <= n; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * GEOM_PI / 180.0f;
        addPoint(s, {cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

// Needs at least one point. A full ellipse comes in with 37 points, the last back on the first,
// and leaves with 36, as the segment from last to first is implied by closed.
void closeRing(Stroke& s)
{
    const P2 first = s.points.front(), last = s.points.back();
    if (s.points.size() > 2 && std::fabs(first.x - last.x) < 1e-4f && std::fabs(first.y - last.y) < 1e-4f)
        s.points.pop_back();
    s.closed = true;
}

std::vector<Stroke> readStrokes(const char* text)
{
    std::vector<Stroke> strokes;
    PathReader in(text);
    float thickness = kDefaultThickness;
    bool open = false;  // a stroke is being added to
    // The thickness is copied here, so a W in the middle of a stroke takes effect from the next
    // one.
    auto start = [&](bool level) {
        strokes.emplace_back();
        strokes.back().levelEnds = level;
        strokes.back().thickness = thickness;
        open = true;
    };
    for (char c = in.command(); c; c = in.command()) {
        switch (c) {
        case 'W':
            thickness = in.number();
            break;
        case 'M':
        case 'N':
        case 'L': {
            // An L with no open stroke, as after Z or R, begins a new one at its own point.
            if (c != 'L' || !open)
                start(c == 'N');
            const float x = in.number();
            addPoint(strokes.back(), {x, in.number()});
            break;
        }
        case 'A': {
            if (!open)
                start(false);
            // Separate declarators are evaluated in order, which keeps the numbers in the order of
            // the text.
            const float cx = in.number(), cy = in.number(), rx = in.number(), ry = in.number();
            const float a0 = in.number(), a1 = in.number();
            arc(strokes.back(), cx, cy, rx, ry, a0, a1);
            break;
        }
        case 'R': {
            start(false);
            const float cx = in.number(), cy = in.number(), rx = in.number(), ry = in.number();
            arc(strokes.back(), cx, cy, rx, ry, 0, 360);
            closeRing(strokes.back());
            open = false;
            break;
        }
        case 'Z': {
            if (open)
                closeRing(strokes.back());
            open = false;
            break;
        }
        default:
            break;
        }
    }
    return strokes;
}

struct V3 {
    float x, y, z;
};

V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

class GlyphWriter {
public:
    GlyphWriter(std::vector<float>& out, float zLow, float zHigh) : out_(out), zLow_(zLow), zHigh_(zHigh) {}

    void stroke(const Stroke& s)
    {
        const int n = static_cast<int>(s.points.size());
        if (n < 2)
            return;
        const float h = s.thickness / 2;
        std::vector<P2> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
        // All outline points are found first, so neighbouring segments share them and the band has
        // no gaps at its corners.
        for (int j = 0; j < n; ++j)
            offsets(s, j, h, &left[static_cast<size_t>(j)], &right[static_cast<size_t>(j)]);

        // A ring has one segment more than an open stroke, from its last point back to point 0
        // through the % n below.
        const int segments = s.closed ? n : n - 1;
        for (int i = 0; i < segments; ++i) {
            const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
            const P2 d = direction(s.points[a], s.points[b]);
            const V3 outLeft{-d.y, d.x, 0};
            const V3 outRight{d.y, -d.x, 0};
            face(left[a], left[b], right[b], right[a]);
            wall(left[a], left[b], outLeft);
            wall(right[a], right[b], outRight);
        }
        if (!s.closed) {
            const P2 d0 = direction(s.points[0], s.points[1]);
            const P2 d1 = direction(s.points[static_cast<size_t>(n - 2)], s.points[static_cast<size_t>(n - 1)]);
            // An open stroke also needs its two ends walled, one facing back along the first
            // segment and one on along the last.
            wall(left[0], right[0], {-d0.x, -d0.y, 0});
            wall(left[static_cast<size_t>(n - 1)], right[static_cast<size_t>(n - 1)], {d1.x, d1.y, 0});
        }
    }

private:
    static P2 direction(P2 a, P2 b)
    {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        return {dx / len, dy / len};
    }

    // The two outline points beside point j: mitred at a corner, square or
    // level at an open end.
    static void offsets(const Stroke& s, int j, float h, P2* l, P2* r)
    {
        const int n = static_cast<int>(s.points.size());
        const P2 p = s.points[static_cast<size_t>(j)];
        const bool isEnd = !s.closed && (j == 0 || j == n - 1);
        if (isEnd) {
            const P2 d = j == 0 ? direction(p, s.points[1]) : direction(s.points[static_cast<size_t>(n - 2)], p);
            const P2 nrm{-d.y, d.x};
            float slide = 0;  // along d, so the end lies level
            // At 45 degrees the slide is h long and puts both end points at p's height, 1.41 h to
            // either side. A nearly flat stroke would slide very far, so below 0.2 its end stays
            // square.
            if (s.levelEnds && std::fabs(d.y) > 0.2f)
                slide = -nrm.y * h / d.y;
            *l = {p.x + nrm.x * h + d.x * slide, p.y + nrm.y * h + d.y * slide};
            *r = {p.x - nrm.x * h - d.x * slide, p.y - nrm.y * h - d.y * slide};
            return;
        }
        const P2 prev = s.points[static_cast<size_t>((j + n - 1) % n)];
        const P2 next = s.points[static_cast<size_t>((j + 1) % n)];
        const P2 d0 = direction(prev, p), d1 = direction(p, next);
        const P2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
        P2 m{n0.x + n1.x, n0.y + n1.y};
        float len = std::sqrt(m.x * m.x + m.y * m.y);
        // The stroke doubles back and the two normals cancel out, so the second one is used alone.
        if (len < 1e-6f) {
            m = n1;
            len = 1;
        }
        m = {m.x / len, m.y / len};
        // Lengthens the offset so that both edges keep their distance h: a right-angled corner
        // gives 1.41 h. Turns sharper than about 141 degrees reach the limit of 3 h.
        const float k = std::min(h / std::max(m.x * n1.x + m.y * n1.y, 1e-6f), kMiterLimit * h);
        *l = {p.x + m.x * k, p.y + m.y * k};
        *r = {p.x - m.x * k, p.y - m.y * k};
    }

    // The corners must run round the quad, since it is split along the line from a to c.
    void face(P2 a, P2 b, P2 c, P2 d)
    {
        for (const float z : {zLow_, zHigh_}) {
            const V3 out{0, 0, z == zLow_ ? -1.0f : 1.0f};
            triangle({a.x, a.y, z}, {b.x, b.y, z}, {c.x, c.y, z}, out);
            triangle({a.x, a.y, z}, {c.x, c.y, z}, {d.x, d.y, z}, out);
        }
    }

    void wall(P2 a, P2 b, V3 out)
    {
        const V3 a0{a.x, a.y, zLow_}, b0{b.x, b.y, zLow_}, a1{a.x, a.y, zHigh_}, b1{b.x, b.y, zHigh_};
        triangle(a0, b0, b1, out);
        triangle(a0, b1, a1, out);
    }

    void triangle(V3 a, V3 b, V3 c, V3 out)
    {
        // Corners may come in either order: if the normal points against out, swapping b and c
        // turns it round. Callers just need out on the right side.
        if (dot(cross(sub(b, a), sub(c, a)), out) < 0)
            std::swap(b, c);
        for (const V3& v : {a, b, c}) {
            out_.push_back(v.x);
            out_.push_back(v.y);
            out_.push_back(v.z);
        }
    }

    std::vector<float>& out_;
    float zLow_, zHigh_;
};

std::vector<float> buildGlyph(const GlyphStrokes& g)
{
    std::vector<float> tri;
    GlyphWriter writer(tri, g.zLow, g.zHigh);
    for (const Stroke& s : readStrokes(g.paths))
        writer.stroke(s);
    // Fit the widest point to the listed one so advances come out right.
    float widest = 0;
    for (size_t i = 0; i < tri.size(); i += 3)
        widest = std::max(widest, tri[i]);
    // Only x is scaled, about the left edge: 0.50 built against 0.55 listed gives 1.1. A glyph
    // without strokes skips this and its division by zero.
    if (widest > 0) {
        const float scale = g.widest / widest;
        for (size_t i = 0; i < tri.size(); i += 3)
            tri[i] *= scale;
    }
    // An end marker as long as one triangle, nine floats starting with 999, because text3d_glyph
    // hands out a pointer without a length.
    tri.push_back(999.0f);
    tri.insert(tri.end(), 8, 0.0f);
    return tri;
}

const std::array<std::vector<float>, 256>& table()
{
    // Built once, even if several threads ask first, and not changed afterwards, so the pointers
    // handed out stay valid. Codes must lie in 0 to 255.
    static const std::array<std::vector<float>, 256> glyphs = [] {
        std::array<std::vector<float>, 256> built;
        int count = 0;
        const GlyphStrokes* all = glyph_strokes(&count);
        for (int i = 0; i < count; ++i)
            built[static_cast<size_t>(all[i].code)] = buildGlyph(all[i]);
        return built;
    }();
    return glyphs;
}

}  // namespace

const float* text3d_glyph(int code)
{
    // The mask keeps the index in the table: a negative char such as -23 finds glyph 233. Codes
    // without an entry give null.
    const std::vector<float>& glyph = table()[static_cast<size_t>(code & 0xFF)];
    return glyph.empty() ? nullptr : glyph.data();
}
