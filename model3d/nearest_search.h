// What the nearest-point searches share: the nearest so far with its rule
// for equal distances, the leaf size of their trees, and the distances they
// measure. For model3d's nearest-point files only.
#pragma once

#include <cmath>

#include "geometry/cut_point.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "model3d/nearest_points.h"

namespace nearest_search {

inline float between(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

constexpr int kLeafPoints = 8;

// The nearest point so far of an index's search: the first of equal
// distances wins, as in index order (ties go to the lower index), in
// whatever order the points are offered.
struct Nearest {
    int best = NEAREST_NONE;
    float distance = 1e8f;
    void offer(int i, float d)
    {
        if (d < distance || (d == distance && best != NEAREST_NONE && i < best)) {
            distance = d;
            best = i;
        }
    }
};

inline bool taperedCone(const ShapeParams* S)
{
    return S && S->getType() == SHAPE_CONE && S->radius1 != S->radius2;
}

// c brought round within half a turn of q, and its distance from q.
inline float mappedDistance(const ShapeParams* S, const CutPoint& c, const CutPoint& q)
{
    CutPoint wrapped = c;
    if (S)
        seam_near_point(*S, &wrapped, &q);
    return between(wrapped, q);
}

}  // namespace nearest_search
