// The nearest template point of one line asked for many: its points by x,
#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/pipe_params.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "model3d/nearest_search.h"

#include <algorithm>
#include <cmath>

using namespace nearest_search;

namespace {

// The round tree's leaves: its boxes are bounded by their diagonals, made
// in one pass over their points.
constexpr int kRoundLeafPoints = 16;

}  // namespace

MappedNearestIndex::MappedNearestIndex(const CutPath& path) : path_(&path)
{
    const int n = path.count();
    if (n < 2)
        return;
    for (int i = 0; i <= n - 2; ++i)
        if (!std::isfinite(path.points[static_cast<size_t>(i)]->x))
            return;  // no order to search by: every point is measured
    order_.resize(static_cast<size_t>(n - 1));
    for (int i = 0; i <= n - 2; ++i)
        order_[static_cast<size_t>(i)] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return path.points[static_cast<size_t>(a)]->x < path.points[static_cast<size_t>(b)]->x;
    });
    keys_.reserve(order_.size());
    ordered_.reserve(order_.size());
    for (const int i : order_) {
        keys_.push_back(path.points[static_cast<size_t>(i)]->x);
        ordered_.push_back(*path.points[static_cast<size_t>(i)]);
    }
    // The tree round a pipe, for points all finite and few turns out.
    const PipeParams* pipe = dynamic_cast<const PipeParams*>(path.shape());
    if (!pipe)
        return;
    const float half = GEOM_PI * pipe->radius1;
    const double turn = double(2.0f * half);
    if (!(turn > 0.0) || !std::isfinite(turn))
        return;
    const int m = n - 1;
    round_.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        const CutPoint& c = *path.points[static_cast<size_t>(i)];
        if (!std::isfinite(c.y) || !std::isfinite(c.z) || std::fabs(c.y) > 16.0 * turn) {
            round_.clear();
            return;
        }
        round_[static_cast<size_t>(i)] = RoundPoint{{double(c.x), withinHalfTurn(c.y, turn), double(c.z)}, i};
    }
    roundNodes_.reserve(static_cast<size_t>(2 * m / kRoundLeafPoints + 2));
    buildRound(0, m);
    roundOrdered_.reserve(round_.size());
    for (const RoundPoint& r : round_)
        roundOrdered_.push_back(*path.points[static_cast<size_t>(r.index)]);
    roundShape_ = pipe;
    roundRadius_ = pipe->radius1;
    roundTurn_ = turn;
}

int MappedNearestIndex::buildRound(int begin, int end)
{
    const int index = static_cast<int>(roundNodes_.size());
    roundNodes_.push_back(RoundNode{begin, end});
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (int k = begin; k < end; ++k)
        for (int a = 0; a < 3; ++a) {
            const double v = round_[static_cast<size_t>(k)].at[a];
            lo[a] = v < lo[a] ? v : lo[a];
            hi[a] = v > hi[a] ? v : hi[a];
        }
    {
        // Every point of the box lies within half its diagonal of its middle.
        RoundNode& node = roundNodes_[static_cast<size_t>(index)];
        double square = 0.0;
        for (int a = 0; a < 3; ++a) {
            node.centre[a] = 0.5 * (lo[a] + hi[a]);
            square += 0.25 * (hi[a] - lo[a]) * (hi[a] - lo[a]);
        }
        node.ball = std::sqrt(square) * (1.0 + 1e-9);
    }
    if (end - begin <= kRoundLeafPoints)
        return index;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis])
            axis = a;
    if (!(hi[axis] > lo[axis]))
        return index;  // all at one place: a leaf
    const int mid = begin + (end - begin) / 2;
    std::nth_element(round_.begin() + begin, round_.begin() + mid, round_.begin() + end,
                     [axis](const RoundPoint& p, const RoundPoint& q) { return p.at[axis] < q.at[axis]; });
    const int low = buildRound(begin, mid);
    const int high = buildRound(mid, end);
    RoundNode& node = roundNodes_[static_cast<size_t>(index)];
    node.low = low;
    node.high = high;
    return index;
}

int MappedNearestIndex::nearestRound(const CutPoint& q, int hint) const
{
    const ShapeParams* S = roundShape_;
    const double turn = roundTurn_;
    const double qy = withinHalfTurn(q.y, turn);
    Nearest found;
    if (hint >= 0 && hint < static_cast<int>(order_.size()))
        found.offer(hint, mappedDistance(S, *path_->points[static_cast<size_t>(hint)], q));
    // A point of a ball lies no nearer round the pipe than the ball's centre
    // less its radius; the wrap and the distance lose far less to rounding
    // than the margin.
    const double spread = std::fabs(double(q.x)) + std::fabs(double(q.y)) + std::fabs(double(q.z)) + turn;
    const auto below = [&](const RoundNode& node) {
        const double dx = node.centre[0] - q.x, dz = node.centre[2] - q.z;
        double dy = std::fabs(node.centre[1] - qy);
        if (dy > 0.5 * turn)
            dy = turn - dy;
        const double apart = std::sqrt(dx * dx + dy * dy + dz * dz);
        return apart - node.ball - 1e-4 * (apart + node.ball + spread) - 1e-6;
    };
    walkNearestFirst(roundNodes_, found, below, [&](const RoundNode& node) {
        for (int k = node.begin; k < node.end; ++k)
            found.offer(round_[static_cast<size_t>(k)].index, mappedDistance(S, roundOrdered_[static_cast<size_t>(k)], q));
    });
    return found.best;
}

int MappedNearestIndex::nearest(const CutPoint& q, int hint) const
{
    if (!path_)
        return NEAREST_NONE;
    const ShapeParams* S = path_->shape();
    if (keys_.empty() || !std::isfinite(q.x) || taperedCone(S))
        return model3d_nearestmappedpoint(path_, &q);
    if (!roundNodes_.empty() && S == roundShape_ && S->radius1 == roundRadius_ && std::isfinite(q.y) &&
        std::isfinite(q.z) && std::fabs(q.y) <= 16.0 * roundTurn_)
        return nearestRound(q, hint);
    // The first of equal distances wins, as in index order: ties go to the
    // lower index. A point whose x alone lies farther than the best so far
    // (by far more than rounding) is farther, never equal.
    Nearest found;
    // On a pipe a point is brought round by whole turns of its y: it lies no
    // nearer than its gap round the turn, nor than its gaps in x and z. A
    // point whose gap already exceeds the nearest so far (by far more than
    // the turns and the distance lose to rounding) is passed over unturned.
    const PipeParams* pipe = dynamic_cast<const PipeParams*>(S);
    const float half = pipe ? GEOM_PI * pipe->radius1 : 0.0f;
    const double turn = double(2.0f * half);
    const bool roundGap = pipe && turn > 0.0 && std::isfinite(turn);
    const auto farther = [&](const CutPoint& c) {
        if (!roundGap)
            return false;
        double round = std::fabs(double(c.y) - double(q.y));
        if (round > 0.5 * turn)
            round = std::fabs(round - turn);
        if (!(round <= 0.5 * turn))
            round = 0.0;  // many turns off, or not a number: no bound from it
        const double gap = std::max({std::fabs(double(c.x) - double(q.x)), std::fabs(double(c.z) - double(q.z)), round});
        const double margin = 1e-4 * (gap + std::fabs(double(c.y)) + std::fabs(double(q.y)) + turn) + 1e-6;
        return gap - margin > double(found.distance);
    };
    auto look = [&](size_t k) {
        if (!farther(ordered_[k]))
            found.offer(order_[k], mappedDistance(S, ordered_[k], q));
    };
    // The answer is the first of the least distances below 1e8 whatever
    // point is measured first: a point is passed over only when its x alone
    // puts it farther than one already measured.
    if (hint >= 0 && hint < static_cast<int>(order_.size()))
        found.offer(hint, mappedDistance(S, *path_->points[static_cast<size_t>(hint)], q));
    auto beyond = [&](float key) {
        const float gap = std::fabs(key - q.x);
        return gap - 1e-4f * gap > found.distance;
    };
    const size_t n = keys_.size();
    size_t up = static_cast<size_t>(std::lower_bound(keys_.begin(), keys_.end(), q.x) - keys_.begin());
    size_t down = up;  // keys below: down - 1, down - 2, ...
    bool upOpen = up < n, downOpen = down > 0;
    while (upOpen || downOpen) {
        if (upOpen) {
            if (beyond(keys_[up])) {
                upOpen = false;
            } else {
                look(up);
                upOpen = ++up < n;
            }
        }
        if (downOpen) {
            if (beyond(keys_[down - 1])) {
                downOpen = false;
            } else {
                look(down - 1);
                downOpen = --down > 0;
            }
        }
    }
    return found.best;
}
