// Which point of a path lies nearest to a point, a line or a template point.
// The last point is never a candidate (a closed line repeats its first point
// there); the first of equal distances wins; fewer than two points: -9999.
#pragma once

class CutPath;
struct CutPoint;

inline constexpr int NEAREST_NONE = -9999;

int model3d_nearestpoint(const CutPath* path, const CutPoint* p);
// Nearest to the 3D line through p along dir.
int model3d_nearestoffsetpoint(const CutPath* path, const CutPoint* dir, const CutPoint* p);
// Nearest to template point q once each path point is wrapped within half a
// turn of it on the path's surface.
int model3d_nearestmappedpoint(const CutPath* path, const CutPoint* q);
