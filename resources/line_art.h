// A small raster for the line pictures the program draws in code: strokes of
// any width, solid or dashed, anti-aliased onto a plain paper colour.
// Pixels are 0x00RRGGBB, top row first, as the bitmap tables take them.
#pragma once

#include <cstdint>
#include <vector>

struct ArtPoint {
    double x = 0, y = 0;
};

class LineArt {
public:
    LineArt(int width, int height, std::uint32_t paper);

    // How many pictures have been started in this run: shows what a step of
    // the program drew.
    static long made();

    // Strokes the polyline with a pen of `width` pixels. `dashes` alternates
    // drawn and skipped lengths in pixels along the line; empty draws solid.
    void stroke(const std::vector<ArtPoint>& line, double width, std::uint32_t ink,
                const std::vector<double>& dashes = {});
    // A one-pixel frame around the edge.
    void border(std::uint32_t ink);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t at(int x, int y) const { return pixels_[index(x, y)]; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    // Pixels from (x0, y0) to (x1, y1), both included; empty when x0 > x1 or y0 > y1.
    struct Box {
        int x0, y0, x1, y1;
    };
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    // The pixels a segment's pen may touch, within the picture.
    Box reach(ArtPoint a, ArtPoint b, double width) const;
    // Adds one segment's coverage to `cover`, which holds the pixels of
    // `box` row by row, keeping the larger value so that joints of a
    // polyline are not darkened twice.
    void cover(std::vector<float>& cover, const Box& box, ArtPoint a, ArtPoint b, double width) const;

    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};
