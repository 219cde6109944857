#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

#include <cmath>

namespace {

template <typename Distance>
int nearestBy(const CutPath* path, Distance distance)
{
    const int n = path->count();
    if (n < 2)
        return NEAREST_NONE;
    int best = NEAREST_NONE;
    float bestDistance = 1e8f;
    for (int i = 0; i <= n - 2; ++i) {
        const float d = distance(*path->points[static_cast<size_t>(i)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

float between(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

int model3d_nearestpoint(const CutPath* path, const CutPoint* p)
{
    return nearestBy(path, [p](const CutPoint& c) { return between(c, *p); });
}

int model3d_nearestoffsetpoint(const CutPath* path, const CutPoint* dir, const CutPoint* p)
{
    CutPoint far = *p;
    far.x += dir->x;
    far.y += dir->y;
    far.z += dir->z;
    return nearestBy(path, [p, &far](const CutPoint& c) { return point_line_distance3(*p, far, c); });
}

int model3d_nearestmappedpoint(const CutPath* path, const CutPoint* q)
{
    const ShapeParams* S = path->shape();
    return nearestBy(path, [S, q](const CutPoint& c) {
        CutPoint wrapped = c;
        if (S)
            seam_near_point(*S, &wrapped, q);
        return between(wrapped, *q);
    });
}
