/*
 * Turns polylines into blended RGB pixels. A stroke is first cut into its dashes, then the
 * strongest coverage of its segments is gathered per pixel in a buffer, and only then is the ink
 * mixed into the picture, once per pixel. A stroke crossing itself therefore gets no darker, while
 * separate strokes blend over earlier ones in call order. Clipping happens when a segment's pixel
 * range is worked out, so points may lie outside the picture.
 */
#include "resources/line_art.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Counts runs of the sizing constructor, so copying a picture adds nothing. Atomic, so that
// pictures started on several threads are all counted.
std::atomic<long> started{0};

// The square of a point's distance to the segment from a to b.
double squaredDistanceToSegment(double px, double py, ArtPoint a, ArtPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // t is the nearest point's place along the segment, and 0 for a segment without length.
    // Clamping it gives strokes round ends: from (0,0) to (10,0), the point (13,4) has t 1.3, cut
    // to 1, and a squared distance of 9 + 16 = 25.
    double t = lengthSquared > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return ex * ex + ey * ey;
}

// Blends each channel on its own. The amount must lie in 0 to 1, or a channel could spill into its
// neighbour. White to black by 0.5 gives 127.5, rounded to 128.
std::uint32_t mix(std::uint32_t from, std::uint32_t to, double amount)
{
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double f = (from >> shift) & 0xFF, t = (to >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(f + (t - f) * amount)) << shift;
    }
    return out;
}

// The drawn pieces of a polyline under a dash pattern, the pattern running
// on across its corners.
std::vector<std::vector<ArtPoint>> dashedPieces(const std::vector<ArtPoint>& line, const std::vector<double>& dashes)
{
    std::vector<std::vector<ArtPoint>> pieces;
    if (line.size() < 2)
        return pieces;
    if (dashes.empty()) {
        pieces.push_back(line);
        return pieces;
    }
    size_t dash = 0;
    double left = dashes[0];
    bool drawn = true;
    std::vector<ArtPoint> piece{line[0]};
    for (size_t i = 1; i < line.size(); ++i) {
        ArtPoint from = line[i - 1];
        const ArtPoint to = line[i];
        double length = std::hypot(to.x - from.x, to.y - from.y);
        // With dashes 4 and 2, a line of 10 yields pieces 0 to 4 and 6 to 10. At least one dash
        // length must be positive, as only that shortens the rest of the segment.
        while (length > left) {
            const double t = left / length;
            const ArtPoint cut{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            if (drawn) {
                piece.push_back(cut);
                pieces.push_back(piece);
            }
            // Restarting at the cut also during a gap gives the next dash its first point.
            piece = {cut};
            from = cut;
            length -= left;
            drawn = !drawn;
            dash = (dash + 1) % dashes.size();
            left = dashes[dash];
        }
        // The unused part of the dash carries over to the next segment.
        left -= length;
        if (drawn)
            piece.push_back(to);
    }
    if (drawn && piece.size() > 1)
        pieces.push_back(piece);
    return pieces;
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The pixel array relies on both sizes
// being set before it, which follows from their order in the class.
LineArt::LineArt(int width, int height, std::uint32_t paper)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_, paper)
{
    ++started;
}

long LineArt::made() { return started; }

LineArt::Box LineArt::reach(ArtPoint a, ArtPoint b, double width) const
{
    // The extra pixel covers the soft edge. A segment outside the picture comes out as an empty
    // box, with a start beyond its end.
    const double half = width / 2;
    return Box{std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1))),
               std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1))),
               std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1))),
               std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)))};
}

void LineArt::cover(std::vector<float>& cover, const Box& box, ArtPoint a, ArtPoint b, double width) const
{
    // The given box must enclose this range, since the slot below is computed relative to it.
    const Box own = reach(a, b, width);
    const std::size_t stride = static_cast<std::size_t>(box.x1 - box.x0 + 1);
    // Coverage falls off over one pixel at the pen's edge; a pen thinner than
    // a pixel draws fainter instead of vanishing. Pixels plainly beyond the
    // reach are passed over by their squared distance, sparing the root.
    // The plain root of that square gives every picture the program draws
    // the same pixels std::hypot gave, at a fraction of its cost.
    const double reach = std::max(width / 2, 0.5) + 0.5;
    // The small allowance keeps rounding from skipping a pixel right at the edge.
    const double beyond = (reach + 1e-6) * (reach + 1e-6);
    for (int y = own.y0; y <= own.y1; ++y)
        for (int x = own.x0; x <= own.x1; ++x) {
            const double squared = squaredDistanceToSegment(x + 0.5, y + 0.5, a, b);
            if (squared > beyond)
                continue;
            const double d = std::sqrt(squared);
            // For a pen of 2 the reach is 1.5, so a pixel centre 1 away gets 0.5. A pen of 0.4
            // gives at most 0.4.
            const double c = std::clamp(reach - d, 0.0, 1.0) * std::min(width, 1.0);
            float& slot = cover[(y - box.y0) * stride + (x - box.x0)];
            slot = std::max(slot, static_cast<float>(c));
        }
}

void LineArt::stroke(const std::vector<ArtPoint>& line, double width, std::uint32_t ink,
                     const std::vector<double>& dashes)
{
    // Coverage is kept for the pixels the whole stroke may touch, not the picture.
    const std::vector<std::vector<ArtPoint>> pieces = dashedPieces(line, dashes);
    // Starts inside out, so the first segment's box replaces it and a stroke that touches nothing
    // leaves it empty.
    Box box{width_, height_, -1, -1};
    for (const std::vector<ArtPoint>& piece : pieces)
        for (size_t i = 1; i < piece.size(); ++i) {
            const Box own = reach(piece[i - 1], piece[i], width);
            // An empty box still has corners, which would stretch the union for nothing.
            if (own.x0 > own.x1 || own.y0 > own.y1)
                continue;
            box = Box{std::min(box.x0, own.x0), std::min(box.y0, own.y0), std::max(box.x1, own.x1),
                      std::max(box.y1, own.y1)};
        }
    if (box.x0 > box.x1 || box.y0 > box.y1)
        return;
    const int boxWidth = box.x1 - box.x0 + 1;
    std::vector<float> coverage(static_cast<std::size_t>(boxWidth) * (box.y1 - box.y0 + 1), 0.0f);
    for (const std::vector<ArtPoint>& piece : pieces)
        for (size_t i = 1; i < piece.size(); ++i)
            cover(coverage, box, piece[i - 1], piece[i], width);
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const float c = coverage[static_cast<std::size_t>(y - box.y0) * boxWidth + (x - box.x0)];
            if (c > 0)
                pixels_[index(x, y)] = mix(pixels_[index(x, y)], ink, c);
        }
}

void LineArt::border(std::uint32_t ink)
{
    // Overwrites without blending, so drawing the border last keeps strokes from showing over it.
    for (int x = 0; x < width_; ++x)
        pixels_[index(x, 0)] = pixels_[index(x, height_ - 1)] = ink;
    for (int y = 0; y < height_; ++y)
        pixels_[index(0, y)] = pixels_[index(width_ - 1, y)] = ink;
}
