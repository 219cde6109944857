// Solid extruded text written into one mesh of a joint's scene. Letters come
// from the built-in glyph table, are scaled to the letter size and laid out
// along two axes at an anchor point; the text's vertical middle lies on the
// line through the anchor along the reading direction.
#pragma once

#include "geometry/cut_point.h"

class JointFace;
class SceneModel;

// drawText flags.
inline constexpr int TEXT3D_RIGHT = 1;      // the text ends at the origin
inline constexpr int TEXT3D_CENTRE = 2;     // centred on the origin; wins over TEXT3D_RIGHT
inline constexpr int TEXT3D_FRONTONLY = 8;  // leave out the glyphs' back faces (all z > 0)

// A glyph's triangles run nine floats each (three x, y, z vertices, in units
// of the letter size) up to the first triangle whose first float is at least
// this value.
inline constexpr float TEXT3D_GLYPH_END = 100.0f;

// The glyph of a character code (taken as an unsigned byte): codes 1, 2 and
// 33 to 126 have one, every other code none (null).
const float* text3d_glyph(int code);

struct Text3D {
    // Writes into mesh of the joint's scene; depth 0.075, everything else 0.
    void init(JointFace* joint, int mesh);
    // Half the extrusion depth as a fraction of the size; 0 keeps the
    // glyphs' own depth.
    void setDepth(float d);
    // The advance of one character; size 0 means the current size.
    float charWidth(int code, float size) const;
    float textWidth(const char* text, float size) const;
    // Appends one character at pen position pen along the reading direction
    // and gives the pen position for the next.
    float drawChar(int code, float pen);
    // Writes text at origin in the plane of axisU (reading direction) and
    // axisV (up), both normalised; size 0 means height / 5. Axes of about
    // zero length, or about parallel, write nothing and change nothing.
    void drawText(const char* text, const CutPoint& origin, const CutPoint& axisU, const CutPoint& axisV,
                  float height, float size, int flags, int colour);

    int meshIndex = 0;
    SceneModel* scene = nullptr;  // not owned
    CutPoint origin;
    CutPoint axisU;
    CutPoint axisV;
    CutPoint normal;  // axisV x axisU; glyph depth runs along it
    int rightAlign = 0;
    int frontOnly = 0;
    int centred = 0;
    float size = 0;
    float height = 0;
    int colour = 0;
    float depth = 0.075f;
};
