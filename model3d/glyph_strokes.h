// The letter shapes of the 3D text as stroke paths, one text per character
// code, and the widest point each glyph is fitted to (its advance is that
// plus a small gap). Coordinates are in units of the letter size: baseline
// 0, cap height 1, x from the glyph's left edge.
//
// A path text is a list of commands:
//   W t            stroke thickness for the paths that follow (0.13 at first)
//   M x y          starts an open path with ends cut square to the stroke
//   N x y          starts an open path with ends cut level (for slanted strokes)
//   L x y          straight on to the point
//   A cx cy rx ry a0 a1   along the ellipse from angle a0 to a1 (degrees)
//   Z              closes the path into a ring
//   R cx cy rx ry  a ring of its own along the whole ellipse
#pragma once

struct GlyphStrokes {
    int code;
    float widest;  // the glyph's greatest x once built
    const char* paths;
    float zLow, zHigh;  // the two faces (the relief symbols lie wholly in front)
};

// Every glyph, in code order; count receives their number.
const GlyphStrokes* glyph_strokes(int* count);
