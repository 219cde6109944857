// The point of one line whose parameter lies nearest each of many angles.
#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"
#include "geometry/template_seam.h"
#include "model3d/nearest_search.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace nearest_search;

namespace {

// A parameter this far out (a few turns) keeps its wrapped distance within
// far less than kParamMargin of the true one.
constexpr float kParamReach = 64.0f;
constexpr double kParamMargin = 1e-3;
constexpr double kTurn = 6.283185307179586476925286766559;

// The distance nearestParam measures from point i to the angle a (already
// brought near 0).
float paramDistance(const CutPath& path, int i, float a)
{
    return std::fabs(seam_angle_into_turn(path.points[static_cast<size_t>(i)]->param - a));
}

}  // namespace

ParamNearestIndex::ParamNearestIndex(const CutPath& path) : path_(&path)
{
    const int n = path.count();
    if (n < 2)
        return;
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float v = path.points[static_cast<size_t>(i)]->param;
        if (std::isfinite(v) && std::fabs(v) <= kParamReach)
            keyed.emplace_back(withinHalfTurn(v, kTurn), i);
        else
            outliers_.push_back(i);
    }
    std::sort(keyed.begin(), keyed.end());
    keys_.reserve(keyed.size());
    order_.reserve(keyed.size());
    for (const auto& [key, i] : keyed) {
        keys_.push_back(key);
        order_.push_back(i);
    }
}

int ParamNearestIndex::nearest(float angle) const
{
    if (!path_)
        return 0;
    if (path_->count() < 2)
        return 0;
    const float a = seam_angle_near(angle, 0.0f);
    if (!std::isfinite(a) || std::fabs(a) > 4.0f)
        return path_->nearestParam(angle);
    // The first of equal distances wins, as in index order; no distance
    // beyond the first infinite one wins at all.
    int best = -9999;
    float bestDistance = INFINITY;
    const auto offer = [&](int i) {
        const float d = paramDistance(*path_, i, a);
        if (d < bestDistance || (d == bestDistance && best != -9999 && i < best)) {
            bestDistance = d;
            best = i;
        }
    };
    for (const int i : outliers_)
        offer(i);
    const size_t n = keys_.size();
    if (n == 0)
        return best;
    // Walking up, a key's distance from a forward round the turn, and down,
    // backward, only grows; a point farther both ways than the nearest so
    // far (by more than the margin) is farther, never equal.
    const auto reachable = [&](double gap) { return gap - kParamMargin <= double(bestDistance); };
    const size_t start = static_cast<size_t>(std::lower_bound(keys_.begin(), keys_.end(), double(a)) - keys_.begin());
    size_t up = start % n, down = (start + n - 1) % n;
    bool upOpen = true, downOpen = true;
    for (size_t steps = 0; (upOpen || downOpen) && steps < n; ) {
        if (upOpen) {
            double gap = keys_[up] - double(a);
            if (gap < 0.0)
                gap += kTurn;
            if (!reachable(gap)) {
                upOpen = false;
            } else {
                offer(order_[up]);
                up = (up + 1) % n;
                ++steps;
            }
        }
        if (downOpen && steps < n) {
            double gap = double(a) - keys_[down];
            if (gap < 0.0)
                gap += kTurn;
            if (!reachable(gap)) {
                downOpen = false;
            } else {
                offer(order_[down]);
                down = (down + n - 1) % n;
                ++steps;
            }
        }
    }
    return best;
}
