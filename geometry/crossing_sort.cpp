#include "geometry/crossing_sort.h"

#include <algorithm>
#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/shape_params.h"

namespace {

bool lessByTail(const CutPoint& a, const CutPoint& b)
{
    if (a.param != b.param)
        return a.param < b.param;
    return a.z < b.z;
}

bool distOrder(const CutPoint* a, const CutPoint* b, bool descending)
{
    if (!a)
        return true;
    if (!b)
        return false;
    const float da = a->x * a->x + a->y * a->y;
    const float db = b->x * b->x + b->y * b->y;
    if (da != db)
        return descending ? da > db : da < db;
    return lessByTail(*a, *b);
}

}  // namespace

bool cutpoint_less_dist(const CutPoint* a, const CutPoint* b) { return distOrder(a, b, false); }

bool cutpoint_greater_dist(const CutPoint* a, const CutPoint* b) { return distOrder(a, b, true); }

int cutpath_sortcrossings(CutPath* records, const ShapeParams* S, int /*extra*/)
{
    auto& pts = records->points;
    if (S->radius1 == S->radius2) {
        std::stable_sort(pts.begin(), pts.end(), [](const CutPoint* a, const CutPoint* b) {
            if (a->x != b->x)
                return a->x < b->x;
            if (a->y != b->y)
                return a->y < b->y;
            return lessByTail(*a, *b);
        });
    } else {
        // Measured from the apex of the development.
        const float e = S->eval(11, 0.0f);
        for (CutPoint* p : pts)
            p->x += e;
        if (S->radius1 > S->radius2)
            std::stable_sort(pts.begin(), pts.end(), cutpoint_greater_dist);
        else
            std::stable_sort(pts.begin(), pts.end(), cutpoint_less_dist);
        for (CutPoint* p : pts)
            p->x -= e;
    }
    if (pts.size() >= 2) {
        const float d = S->radius1 * 2.0f / 10000.0f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            CutPoint& a = *pts[i];
            CutPoint& b = *pts[i + 1];
            if (std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d && a.param != b.param &&
                a.z != b.z) {
                a.param = CUTPOINT_DELETE;
                b.param = CUTPOINT_DELETE;
            }
        }
    }
    auto gone = std::stable_partition(pts.begin(), pts.end(),
                                      [](const CutPoint* p) { return p->param != CUTPOINT_DELETE; });
    for (auto it = gone; it != pts.end(); ++it)
        delete *it;
    pts.erase(gone, pts.end());
    records->cachedLength = -1.0f;
    return 0;
}
