// The geometry of the ordinate picture, free of any drawing: template points
// at an axial position and angle, the step of a ring, where an ordinate
// meets a closed line, and where a number goes beside its base.
#pragma once

#include "geometry/cut_point.h"

class CutPath;
class ShapeParams;

// Crossings kept per ordinate position (one crossing list each).
inline constexpr int ORDINATE_CROSSINGS_MAX = 4;

// The template point of the shape's surface at radius1, the true axial
// position and the angle: the surface point unrolled, then (with wrap) moved
// by whole turns near the angle.
CutPoint ordinate_flatpoint(const ShapeParams* shape, float axial, float angle, bool wrap);

// The step of a ring over [angleMin, angleMax]: pi * K / 180, halved while it
// is greater than the range. 0 when the range is not positive or not finite:
// such a ring has nothing to draw.
float ordinate_ringstep(int K, float angleMin, float angleMax);

// The crossings of a closed (hole or plug) line with the ordinate at angle a
// (on a plate the raw position), in the order its segments are searched.
// Each crossing lies on its segment, carries param j and the shape's radius1
// and is wrapped near a. At most ORDINATE_CROSSINGS_MAX are written to out;
// later ones are left out. Returns how many were written.
int ordinate_closedcrossings(const CutPath& line, const ShapeParams& shape, float a, int j, CutPoint* out);

// Where an end cut passes angle a: true with *out the point on the line,
// wrapped near a on the shape, false when the line does not pass it. The line's lookup answers -1 both
// for nothing found (out zeroed) and for the nearer end of the segment that
// closes the line (read cyclically); only the first is a miss.
bool ordinate_endcutcrossing(const CutPath& line, const ShapeParams& shape, float a, CutPoint* out);

// Erases (x and y NaN) every crossing that lies within tol in both x and y
// of another crossing of the list.
void ordinate_erasenear(CutPoint* crossings, int count, float tol);

// A number's box on the template: arc from u0 to u1, axial from v0 to v1.
struct NumberBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Whether any corner of other lies inside this box, bounds included.
    bool holdsCornerOf(const NumberBox& other) const;
};

// The corner (least arc u, least axial v) of a number box w wide and h high
// beside the base point n1, on the side the tick t points to, between n1 and
// the next base point n2. drop is how far the box moves up for a tick
// pointing up when the base line runs straight along either axis.
void ordinate_numbercorner(float t, const CutPoint& n1, const CutPoint& n2, float w, float h, float drop, float* u,
                           float* v);
