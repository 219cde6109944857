// Which point of a path lies nearest to a point, a line or a template point.
#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/pipe_params.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

#include <algorithm>
#include <cmath>

namespace {

// The first nearest point by distance. A point whose bound (a gap no larger
// than its distance) already reaches the best so far is passed over without
// its distance being worked out: the margin is far beyond what the distance
// loses to rounding, so such a point could not have come out nearer.
template <typename Distance, typename Bound>
int nearestBy(const CutPath* path, Distance distance, Bound bound)
{
    const int n = path->count();
    if (n < 2)
        return NEAREST_NONE;
    int best = NEAREST_NONE;
    float bestDistance = 1e8f;
    for (int i = 0; i <= n - 2; ++i) {
        const CutPoint& c = *path->points[static_cast<size_t>(i)];
        const float gap = bound(c);
        if (gap - 1e-4f * gap >= bestDistance)
            continue;
        const float d = distance(c);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

template <typename Distance>
int nearestBy(const CutPath* path, Distance distance)
{
    return nearestBy(path, distance, [](const CutPoint&) { return 0.0f; });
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

namespace {

float coordinate(const CutPoint& c, int axis)
{
    return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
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

}  // namespace

NearestPointIndex::NearestPointIndex(const CutPath& path) : path_(&path)
{
    const int n = path.count();
    if (n < 2)
        return;
    for (int i = 0; i <= n - 2; ++i) {
        const CutPoint& c = *path.points[static_cast<size_t>(i)];
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
            return;  // no box to hold it: every point is measured
    }
    order_.resize(static_cast<size_t>(n - 1));
    for (int i = 0; i <= n - 2; ++i)
        order_[static_cast<size_t>(i)] = i;
    nodes_.reserve(static_cast<size_t>(2 * (n - 1) / kLeafPoints + 2));
    build(0, n - 1);
    ordered_.reserve(order_.size());
    for (const int i : order_)
        ordered_.push_back(*path.points[static_cast<size_t>(i)]);
    measureAll_ = false;
}

int NearestPointIndex::build(int begin, int end)
{
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{begin, end});
    const auto at = [this](int k) -> const CutPoint& {
        return *path_->points[static_cast<size_t>(order_[static_cast<size_t>(k)])];
    };
    // The points are finite (the index is made only then): plain
    // comparisons find their box.
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (int k = begin; k < end; ++k)
        for (int a = 0; a < 3; ++a) {
            const float v = coordinate(at(k), a);
            lo[a] = v < lo[a] ? v : lo[a];
            hi[a] = v > hi[a] ? v : hi[a];
        }
    {
        Node& node = nodes_[static_cast<size_t>(index)];
        for (int a = 0; a < 3; ++a)
            node.centre[a] = 0.5 * (double(lo[a]) + double(hi[a]));
        // The root of the largest square: a square root never falls as its
        // argument grows, so it is the largest of the roots.
        double farthest = 0.0;
        for (int k = begin; k < end; ++k) {
            const CutPoint& c = at(k);
            const double dx = c.x - node.centre[0], dy = c.y - node.centre[1], dz = c.z - node.centre[2];
            const double square = dx * dx + dy * dy + dz * dz;
            farthest = square > farthest ? square : farthest;
        }
        node.ball = std::sqrt(farthest) * (1.0 + 1e-9);
    }
    if (end - begin <= kLeafPoints)
        return index;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis])
            axis = a;
    if (!(hi[axis] > lo[axis]))
        return index;  // all at one place: a leaf
    const int mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int a, int b) {
        return coordinate(*path_->points[static_cast<size_t>(a)], axis) <
               coordinate(*path_->points[static_cast<size_t>(b)], axis);
    });
    const float split = coordinate(at(mid), axis);
    const int low = build(begin, mid);
    const int high = build(mid, end);
    Node& node = nodes_[static_cast<size_t>(index)];
    node.axis = axis;
    node.split = split;
    node.low = low;
    node.high = high;
    return index;
}

int NearestPointIndex::nearest(const CutPoint& p, int hint) const
{
    if (!path_)
        return NEAREST_NONE;
    if (measureAll_ || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return model3d_nearestpoint(path_, &p);
    // The first of equal distances wins, as in index order: ties go to the
    // lower index. A box whose gap alone exceeds the best so far (by far
    // more than rounding) holds only farther points, never equal ones; so
    // does a box whose ball lies that far.
    Nearest found;
    // The answer is the first of the least distances below 1e8 whatever
    // point is measured first: a box is passed over only when all it holds
    // is farther.
    if (hint >= 0 && hint < static_cast<int>(order_.size()))
        found.offer(hint, between(*path_->points[static_cast<size_t>(hint)], p));
    // A ball whose distance from p, less its radius, exceeds the best so far
    // (by far more than rounding) holds only farther points.
    const auto outside = [&](const Node& node) {
        const double dx = node.centre[0] - p.x, dy = node.centre[1] - p.y, dz = node.centre[2] - p.z;
        const double apart = std::sqrt(dx * dx + dy * dy + dz * dz);
        return apart - node.ball - 1e-4 * (apart + node.ball) - 1e-30 > double(found.distance);
    };
    const auto search = [&](const auto& self, int index) -> void {
        const Node& node = nodes_[static_cast<size_t>(index)];
        if (node.axis < 0) {
            for (int k = node.begin; k < node.end; ++k)
                found.offer(order_[static_cast<size_t>(k)], between(ordered_[static_cast<size_t>(k)], p));
            return;
        }
        const float x = coordinate(p, node.axis);
        const bool below = x < node.split;
        const int nearer = below ? node.low : node.high, farther = below ? node.high : node.low;
        if (!outside(nodes_[static_cast<size_t>(nearer)]))
            self(self, nearer);
        const float gap = std::fabs(node.split - x);
        if (!(gap - 1e-4f * gap > found.distance) && !outside(nodes_[static_cast<size_t>(farther)]))
            self(self, farther);
    };
    search(search, 0);
    return found.best;
}

int NearestPointIndex::nearestToLine(const CutPoint& p, const CutPoint& dir, int hint) const
{
    if (!path_)
        return NEAREST_NONE;
    CutPoint far = p;
    far.x += dir.x;
    far.y += dir.y;
    far.z += dir.z;
    // The line the distances are measured to, in doubles.
    const double ux = double(far.x) - p.x, uy = double(far.y) - p.y, uz = double(far.z) - p.z;
    const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
    if (measureAll_ || !std::isfinite(far.x) || !std::isfinite(far.y) || !std::isfinite(far.z) ||
        !std::isfinite(length) || !(length > 0.0))
        return model3d_nearestoffsetpoint(path_, &dir, &p);
    // A ball's distance from the line, less its radius, is no more than the
    // distance of any point in it; the margin is far beyond what the float
    // distance loses to rounding. It is measured against a reach no shorter
    // than the ball's farthest from p (the sum of the offsets bounds their
    // root), which only widens it.
    const auto below = [&](const Node& node) {
        const double wx = node.centre[0] - p.x, wy = node.centre[1] - p.y, wz = node.centre[2] - p.z;
        const double cx = wy * uz - wz * uy, cy = wz * ux - wx * uz, cz = wx * uy - wy * ux;
        const double apart = std::sqrt(cx * cx + cy * cy + cz * cz) / length;
        const double reach = std::fabs(wx) + std::fabs(wy) + std::fabs(wz) + node.ball;
        return apart - node.ball - 1e-4 * reach - 1e-30;
    };
    Nearest found;
    // The hint measured first, as in nearest.
    if (hint >= 0 && hint < static_cast<int>(order_.size()))
        found.offer(hint, point_line_distance3(p, far, *path_->points[static_cast<size_t>(hint)]));
    const auto search = [&](const auto& self, int index, double bound) -> void {
        if (bound > double(found.distance))
            return;
        const Node& node = nodes_[static_cast<size_t>(index)];
        if (node.axis < 0) {
            for (int k = node.begin; k < node.end; ++k)
                found.offer(order_[static_cast<size_t>(k)], point_line_distance3(p, far, ordered_[static_cast<size_t>(k)]));
            return;
        }
        const double low = below(nodes_[static_cast<size_t>(node.low)]);
        const double high = below(nodes_[static_cast<size_t>(node.high)]);
        if (low <= high) {
            self(self, node.low, low);
            self(self, node.high, high);
        } else {
            self(self, node.high, high);
            self(self, node.low, low);
        }
    };
    search(search, 0, below(nodes_[0]));
    return found.best;
}

int model3d_nearestoffsetpoint(const CutPath* path, const CutPoint* dir, const CutPoint* p)
{
    CutPoint far = *p;
    far.x += dir->x;
    far.y += dir->y;
    far.z += dir->z;
    return nearestBy(path, [p, &far](const CutPoint& c) { return point_line_distance3(*p, far, c); });
}

namespace {

// A point's distance from the apex of a cone's development, which turning
// it round the cone keeps.
double apexDistance(const ShapeParams& S, const CutPoint& p)
{
    return std::hypot(double(S.eval(11, p.x)), double(p.y));
}

// On a cone, a point turned near q lies no nearer to q than their two
// distances from the development's apex differ: a point farther off than
// that from the nearest so far is passed over without being turned (the
// margin is far beyond what the turn and the distance lose to rounding).
int nearestOnCone(const CutPath* path, const ShapeParams& S, const CutPoint* q)
{
    const int n = path->count();
    if (n < 2)
        return NEAREST_NONE;
    const double rq = apexDistance(S, *q);
    const double slack = std::fabs(double(S.eval(11, 0.0f)));
    int best = NEAREST_NONE;
    float bestDistance = 1e8f;
    for (int i = 0; i <= n - 2; ++i) {
        const CutPoint& c = *path->points[static_cast<size_t>(i)];
        const double rc = apexDistance(S, c);
        if (std::fabs(rc - rq) - 1e-4 * (rc + rq + slack) - 1e-6 >= bestDistance)
            continue;
        CutPoint wrapped = c;
        seam_near_point(S, &wrapped, q);
        const float d = between(wrapped, *q);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

namespace {

bool taperedCone(const ShapeParams* S)
{
    return S && S->getType() == SHAPE_CONE && S->radius1 != S->radius2;
}

// c brought round within half a turn of q, and its distance from q.
float mappedDistance(const ShapeParams* S, const CutPoint& c, const CutPoint& q)
{
    CutPoint wrapped = c;
    if (S)
        seam_near_point(*S, &wrapped, &q);
    return between(wrapped, q);
}

}  // namespace

int model3d_nearestmappedpoint(const CutPath* path, const CutPoint* q)
{
    const ShapeParams* S = path->shape();
    if (taperedCone(S))
        return nearestOnCone(path, *S, q);
    // Bringing a point round near q moves it round the surface, never along
    // the axis (x) or off the development (z).
    return nearestBy(
        path, [S, q](const CutPoint& c) { return mappedDistance(S, c, *q); },
        [q](const CutPoint& c) {
            const float dx = std::fabs(c.x - q->x), dz = std::fabs(c.z - q->z);
            return dx > dz ? dx : dz;
        });
}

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
    round_.resize(static_cast<size_t>(3 * m));
    for (int i = 0; i < m; ++i) {
        const CutPoint& c = *path.points[static_cast<size_t>(i)];
        if (!std::isfinite(c.y) || !std::isfinite(c.z) || std::fabs(c.y) > 16.0 * turn) {
            round_.clear();
            return;
        }
        double y = std::fmod(double(c.y) + 0.5 * turn, turn);
        if (y < 0.0)
            y += turn;
        round_[static_cast<size_t>(3 * i)] = c.x;
        round_[static_cast<size_t>(3 * i + 1)] = y - 0.5 * turn;
        round_[static_cast<size_t>(3 * i + 2)] = c.z;
    }
    roundOrder_.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        roundOrder_[static_cast<size_t>(i)] = i;
    roundNodes_.reserve(static_cast<size_t>(2 * m / kLeafPoints + 2));
    buildRound(0, m);
    roundOrdered_.reserve(roundOrder_.size());
    for (const int i : roundOrder_)
        roundOrdered_.push_back(*path.points[static_cast<size_t>(i)]);
    roundShape_ = pipe;
    roundRadius_ = pipe->radius1;
    roundTurn_ = turn;
}

int MappedNearestIndex::buildRound(int begin, int end)
{
    const int index = static_cast<int>(roundNodes_.size());
    roundNodes_.push_back(RoundNode{begin, end});
    const auto at = [this](int k, int axis) {
        return round_[static_cast<size_t>(3 * roundOrder_[static_cast<size_t>(k)] + axis)];
    };
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (int k = begin; k < end; ++k)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], at(k, a));
            hi[a] = std::max(hi[a], at(k, a));
        }
    {
        RoundNode& node = roundNodes_[static_cast<size_t>(index)];
        for (int a = 0; a < 3; ++a)
            node.centre[a] = 0.5 * (lo[a] + hi[a]);
        double farthest = 0.0;
        for (int k = begin; k < end; ++k) {
            double square = 0.0;
            for (int a = 0; a < 3; ++a)
                square += (at(k, a) - node.centre[a]) * (at(k, a) - node.centre[a]);
            farthest = std::max(farthest, square);
        }
        node.ball = std::sqrt(farthest) * (1.0 + 1e-9);
    }
    if (end - begin <= kLeafPoints)
        return index;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis])
            axis = a;
    if (!(hi[axis] > lo[axis]))
        return index;  // all at one place: a leaf
    const int mid = begin + (end - begin) / 2;
    std::nth_element(roundOrder_.begin() + begin, roundOrder_.begin() + mid, roundOrder_.begin() + end,
                     [&](int p, int q) {
                         return round_[static_cast<size_t>(3 * p + axis)] < round_[static_cast<size_t>(3 * q + axis)];
                     });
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
    double qy = std::fmod(double(q.y) + 0.5 * turn, turn);
    if (qy < 0.0)
        qy += turn;
    qy -= 0.5 * turn;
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
    const auto search = [&](const auto& self, int index, double bound) -> void {
        if (bound > double(found.distance))
            return;
        const RoundNode& node = roundNodes_[static_cast<size_t>(index)];
        if (node.low < 0) {
            for (int k = node.begin; k < node.end; ++k)
                found.offer(roundOrder_[static_cast<size_t>(k)], mappedDistance(S, roundOrdered_[static_cast<size_t>(k)], q));
            return;
        }
        const double low = below(roundNodes_[static_cast<size_t>(node.low)]);
        const double high = below(roundNodes_[static_cast<size_t>(node.high)]);
        if (low <= high) {
            self(self, node.low, low);
            self(self, node.high, high);
        } else {
            self(self, node.high, high);
            self(self, node.low, low);
        }
    };
    search(search, 0, below(roundNodes_[0]));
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

namespace {

// A parameter this far out (a few turns) keeps its wrapped distance within
// far less than kParamMargin of the true one.
constexpr float kParamReach = 64.0f;
constexpr double kParamMargin = 1e-3;
constexpr double kTurn = 6.283185307179586476925286766559;

// v by whole true turns into [-pi, pi).
double withinTurn(double v)
{
    double w = std::fmod(v + 0.5 * kTurn, kTurn);
    if (w < 0.0)
        w += kTurn;
    return w - 0.5 * kTurn;
}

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
            keyed.emplace_back(withinTurn(v), i);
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

AlongNearestIndex::AlongNearestIndex(const CutPath& path, const CutPoint& direction) : path_(&path)
{
    const int n = path.count();
    const double ux = direction.x, uy = direction.y, uz = direction.z;
    const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
    if (n < 2 || !std::isfinite(length) || !(length > 0.0))
        return;
    unit_[0] = ux / length;
    unit_[1] = uy / length;
    unit_[2] = uz / length;
    // Any axis across the direction, then the one across both.
    const int least = std::fabs(unit_[0]) <= std::fabs(unit_[1]) && std::fabs(unit_[0]) <= std::fabs(unit_[2]) ? 0
                      : std::fabs(unit_[1]) <= std::fabs(unit_[2])                                         ? 1
                                                                                                           : 2;
    double e[3] = {0, 0, 0};
    e[least] = 1.0;
    double a[3] = {unit_[1] * e[2] - unit_[2] * e[1], unit_[2] * e[0] - unit_[0] * e[2], unit_[0] * e[1] - unit_[1] * e[0]};
    const double al = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    for (double& v : a)
        v /= al;
    const double b[3] = {unit_[1] * a[2] - unit_[2] * a[1], unit_[2] * a[0] - unit_[0] * a[2], unit_[0] * a[1] - unit_[1] * a[0]};
    for (int k = 0; k < 3; ++k) {
        across_[0][k] = a[k];
        across_[1][k] = b[k];
    }
    const int m = n - 1;  // the last point is never a candidate
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < m; ++i) {
        const CutPoint& c = *path.points[static_cast<size_t>(i)];
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
            return;  // no box to hold it
        sum[0] += c.x;
        sum[1] += c.y;
        sum[2] += c.z;
    }
    for (int k = 0; k < 3; ++k)
        origin_[k] = sum[k] / m;
    plane_.resize(static_cast<size_t>(2 * m));
    double farthest = 0.0;
    for (int i = 0; i < m; ++i) {
        const CutPoint& c = *path.points[static_cast<size_t>(i)];
        const double w[3] = {c.x - origin_[0], c.y - origin_[1], c.z - origin_[2]};
        plane_[static_cast<size_t>(2 * i)] = w[0] * a[0] + w[1] * a[1] + w[2] * a[2];
        plane_[static_cast<size_t>(2 * i + 1)] = w[0] * b[0] + w[1] * b[1] + w[2] * b[2];
        farthest = std::max(farthest, w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    }
    reach_ = std::sqrt(farthest) * (1.0 + 1e-9);
    order_.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        order_[static_cast<size_t>(i)] = i;
    nodes_.reserve(static_cast<size_t>(2 * m / kLeafPoints + 2));
    build(0, m);
    ordered_.reserve(order_.size());
    for (const int i : order_)
        ordered_.push_back(*path.points[static_cast<size_t>(i)]);
    usable_ = true;
}

int AlongNearestIndex::build(int begin, int end)
{
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{begin, end});
    const auto at = [this](int k, int axis) { return plane_[static_cast<size_t>(2 * order_[static_cast<size_t>(k)] + axis)]; };
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (int k = begin; k < end; ++k)
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], at(k, a));
            hi[a] = std::max(hi[a], at(k, a));
        }
    {
        Node& node = nodes_[static_cast<size_t>(index)];
        double farthest = 0.0;
        for (int a = 0; a < 2; ++a)
            node.centre[a] = 0.5 * (lo[a] + hi[a]);
        for (int k = begin; k < end; ++k) {
            const double dx = at(k, 0) - node.centre[0], dy = at(k, 1) - node.centre[1];
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
        node.ball = std::sqrt(farthest) * (1.0 + 1e-9);
    }
    if (end - begin <= kLeafPoints)
        return index;
    const int axis = hi[1] - lo[1] > hi[0] - lo[0] ? 1 : 0;
    if (!(hi[axis] > lo[axis]))
        return index;  // all at one place in the plane: a leaf
    const int mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int p, int q) {
        return plane_[static_cast<size_t>(2 * p + axis)] < plane_[static_cast<size_t>(2 * q + axis)];
    });
    const int low = build(begin, mid);
    const int high = build(mid, end);
    Node& node = nodes_[static_cast<size_t>(index)];
    node.low = low;
    node.high = high;
    return index;
}

bool AlongNearestIndex::nearestToLine(const CutPoint& p, const CutPoint& dir, int hint, int* found) const
{
    if (!usable_)
        return false;
    CutPoint far = p;
    far.x += dir.x;
    far.y += dir.y;
    far.z += dir.z;
    // The line the distances are measured to, in doubles.
    const double ux = double(far.x) - p.x, uy = double(far.y) - p.y, uz = double(far.z) - p.z;
    const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
    if (!std::isfinite(far.x) || !std::isfinite(far.y) || !std::isfinite(far.z) || !std::isfinite(length) ||
        !(length > 0.0))
        return false;
    // The line's tilt from the direction, either way along it.
    double tx = ux / length - unit_[0], ty = uy / length - unit_[1], tz = uz / length - unit_[2];
    if (tx * unit_[0] + ty * unit_[1] + tz * unit_[2] < -1.0) {
        tx += 2.0 * unit_[0];
        ty += 2.0 * unit_[1];
        tz += 2.0 * unit_[2];
    }
    const double tilt = std::sqrt(tx * tx + ty * ty + tz * tz);
    if (!(tilt <= 1e-3))
        return false;
    const double w[3] = {p.x - origin_[0], p.y - origin_[1], p.z - origin_[2]};
    const double px = w[0] * across_[0][0] + w[1] * across_[0][1] + w[2] * across_[0][2];
    const double py = w[0] * across_[1][0] + w[1] * across_[1][1] + w[2] * across_[1][2];
    // A point lies no farther from p than this; its distance from the line
    // is no less than its distance in the plane less the tilt times that,
    // and the float distance loses far less to rounding than the margin.
    const double span = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]) + reach_;
    const double slack = tilt * span + 1e-4 * span + 1e-30;
    Nearest best;
    if (hint >= 0 && hint < static_cast<int>(order_.size()))
        best.offer(hint, point_line_distance3(p, far, *path_->points[static_cast<size_t>(hint)]));
    const auto below = [&](const Node& node) {
        const double dx = node.centre[0] - px, dy = node.centre[1] - py;
        return std::sqrt(dx * dx + dy * dy) - node.ball - slack;
    };
    const auto search = [&](const auto& self, int index, double bound) -> void {
        if (bound > double(best.distance))
            return;
        const Node& node = nodes_[static_cast<size_t>(index)];
        if (node.low < 0) {
            for (int k = node.begin; k < node.end; ++k)
                best.offer(order_[static_cast<size_t>(k)], point_line_distance3(p, far, ordered_[static_cast<size_t>(k)]));
            return;
        }
        const double low = below(nodes_[static_cast<size_t>(node.low)]);
        const double high = below(nodes_[static_cast<size_t>(node.high)]);
        if (low <= high) {
            self(self, node.low, low);
            self(self, node.high, high);
        } else {
            self(self, node.high, high);
            self(self, node.low, low);
        }
    };
    search(search, 0, below(nodes_[0]));
    *found = best.best;
    return true;
}
