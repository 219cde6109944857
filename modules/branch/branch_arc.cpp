// Two plane-path primitives of the branch family: a circular arc appended to
// a path (the pad's and the crotch plate's outlines use it), and where a
// template line crosses a height.
#include "modules/branch/branch.h"

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"

void branch_addarc(CutPath* path, float radius, float cx, float cy, float start, float end, int count)
{
    if (!path || count < 0)
        return;
    // count 0 is the start point alone: there is no step to divide by.
    for (int i = 0; i <= count; ++i) {
        const float angle = count == 0 ? start : start + (end - start) * static_cast<float>(i) / static_cast<float>(count);
        path->pushXYZ(cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0.0f, 0.0f, 0.0f, 0.0f, 0);
    }
    path->cachedLength = -1.0f;
}

namespace {

// The x where segment P-Q crosses the probe A-B, or no value.
bool crossing(const float a[2], const float b[2], const CutPoint& p, const CutPoint& q, float* x)
{
    CutPoint hit;
    if (seg_cross_point(&hit, a, b, &p, &q) < 0.0f)
        return false;
    *x = hit.x;
    return true;
}

CutPoint extended(const CutPoint& from, const CutPoint& toward)
{
    CutPoint p = from;
    p.x = from.x + 100.0f * (toward.x - from.x);
    p.y = from.y + 100.0f * (toward.y - from.y);
    return p;
}

}  // namespace

float branch_pathcrossing(const CutPath* path, float y)
{
    const int n = path ? path->count() : 0;
    if (n < 2)
        return 0.0f;
    const auto& pts = path->points;
    const float m = max_f(pts.front()->y, pts.back()->y);
    const float a[2] = {100.0f * m, y};
    const float b[2] = {-100.0f * m, y};
    float x = 0.0f;
    for (int i = n - 2; i >= 0; --i)
        if (crossing(a, b, *pts[static_cast<size_t>(i)], *pts[static_cast<size_t>(i + 1)], &x))
            return x;
    // Past either end: the end segments drawn out a hundred times.
    const CutPoint& last = *pts[static_cast<size_t>(n - 1)];
    const CutPoint& beforeLast = *pts[static_cast<size_t>(n - 2)];
    if (crossing(a, b, beforeLast, extended(beforeLast, last), &x))
        return x;
    const CutPoint& first = *pts[0];
    const CutPoint& second = *pts[1];
    if (crossing(a, b, extended(second, first), second, &x))
        return x;
    return 0.0f;
}
