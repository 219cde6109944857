// Which point of a path lies nearest to a point, a line or a template point.
// The last point is never a candidate (a closed line repeats its first point
// there); the first of equal distances wins; fewer than two points: -9999.
#pragma once

#include <vector>

class CutPath;
struct CutPoint;

inline constexpr int NEAREST_NONE = -9999;

int model3d_nearestpoint(const CutPath* path, const CutPoint* p);

// model3d_nearestpoint of one path asked for many points: the candidates
// sorted once along the coordinate the path spreads most in, so that each
// question looks only at those whose gap in that coordinate is within the
// nearest distance so far. The same answer bit for bit; it holds while the
// path is unchanged.
class NearestPointIndex {
public:
    NearestPointIndex() = default;
    explicit NearestPointIndex(const CutPath& path);
    int nearest(const CutPoint& p) const;

private:
    const CutPath* path_ = nullptr;
    int axis_ = 0;
    std::vector<float> keys_;  // the coordinate, ascending
    std::vector<int> order_;   // the point of each key
};
// Nearest to the 3D line through p along dir.
int model3d_nearestoffsetpoint(const CutPath* path, const CutPoint* dir, const CutPoint* p);
// Nearest to template point q once each path point is wrapped within half a
// turn of it on the path's surface.
int model3d_nearestmappedpoint(const CutPath* path, const CutPoint* q);
