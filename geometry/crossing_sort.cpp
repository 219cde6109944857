#include "geometry/crossing_sort.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The most records an ordinate's crossings mostly come to: up to this many
// are put in order one by one.
constexpr size_t kFewRecords = 12;

// std::stable_sort's order. Crossings mostly arrive in runs already in
// order, or in the reverse order: the runs are found (a strictly falling
// one turned round, which holds no two equal records) and merged, each
// merge taking the earlier run's record first where two are equal. Records
// in many short runs go to std::stable_sort as they are, the order of equal
// records still as it came.
template <class Less>
void stableSort(std::vector<CutPoint*>& pts, Less less)
{
    if (!orderable(pts)) {
        std::stable_sort(pts.begin(), pts.end(), less);
        return;
    }
    const size_t n = pts.size();
    if (n <= kFewRecords) {
        // Each record moved back past those it goes before, never past an
        // equal one: the stable order, with no list to keep.
        for (size_t i = 1; i < n; ++i) {
            CutPoint* p = pts[i];
            size_t j = i;
            for (; j > 0 && less(p, pts[j - 1]); --j)
                pts[j] = pts[j - 1];
            pts[j] = p;
        }
        return;
    }
    thread_local std::vector<size_t> runs;  // where each run starts, then n
    runs.clear();
    for (size_t i = 0; i < n;) {
        runs.push_back(i);
        size_t j = i + 1;
        if (j < n && less(pts[j], pts[i])) {
            while (j + 1 < n && less(pts[j + 1], pts[j]))
                ++j;
            ++j;
            std::reverse(pts.begin() + static_cast<std::ptrdiff_t>(i), pts.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            while (j < n && !less(pts[j], pts[j - 1]))
                ++j;
        }
        i = j;
    }
    if (runs.size() <= 1)
        return;
    if (runs.size() > 8 && runs.size() > n / 8) {
        std::stable_sort(pts.begin(), pts.end(), less);
        return;
    }
    runs.push_back(n);
    thread_local std::vector<CutPoint*> merged;
    while (runs.size() > 2) {
        const size_t m = runs.size() - 1;  // runs
        size_t kept = 0;
        for (size_t k = 0; k < m; k += 2) {
            if (k + 1 < m) {
                const auto first = pts.begin() + static_cast<std::ptrdiff_t>(runs[k]);
                const auto middle = pts.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]);
                const auto last = pts.begin() + static_cast<std::ptrdiff_t>(runs[k + 2]);
                merged.resize(static_cast<size_t>(last - first));
                std::merge(first, middle, middle, last, merged.begin(), less);
                std::copy(merged.begin(), merged.end(), first);
            }
            runs[kept++] = runs[k];
        }
        runs[kept++] = n;
        runs.resize(kept);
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
