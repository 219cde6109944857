#include "geometry/crossing_sort.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Whether every record is there and has numbers in the fields the order
// reads: then the order is a strict weak one, and every stable sort gives
// the same sequence.
bool orderable(const std::vector<CutPoint*>& pts)
{
    for (const CutPoint* p : pts)
        if (!p || std::isnan(p->x) || std::isnan(p->y) || std::isnan(p->x * p->x + p->y * p->y) ||
            std::isnan(p->param) || std::isnan(p->z))
            return false;
    return true;
}

// std::stable_sort's order. Crossings mostly arrive in order or nearly so:
// an insertion sort (stable, no buffer to allocate) runs first and hands
// over to std::stable_sort once the records prove far from order, which
// leaves the order of equal records as it found it.
template <class Less>
void stableSort(std::vector<CutPoint*>& pts, Less less)
{
    if (!orderable(pts)) {
        std::stable_sort(pts.begin(), pts.end(), less);
        return;
    }
    const size_t n = pts.size();
    size_t budget = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        CutPoint* cur = pts[i];
        size_t j = i;
        while (j > 0 && less(cur, pts[j - 1])) {
            pts[j] = pts[j - 1];
            --j;
            if (--budget == 0) {
                pts[j] = cur;
                std::stable_sort(pts.begin(), pts.end(), less);
                return;
            }
        }
        pts[j] = cur;
    }
}

}  // namespace

bool cutpoint_less_dist(const CutPoint* a, const CutPoint* b) { return distOrder(a, b, false); }

bool cutpoint_greater_dist(const CutPoint* a, const CutPoint* b) { return distOrder(a, b, true); }

int cutpath_sortcrossings(CutPath* records, const ShapeParams* S, int /*extra*/)
{
    auto& pts = records->points;
    if (S->radius1 == S->radius2) {
        stableSort(pts, [](const CutPoint* a, const CutPoint* b) {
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
            stableSort(pts, cutpoint_greater_dist);
        else
            stableSort(pts, cutpoint_less_dist);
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
