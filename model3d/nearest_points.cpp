// Which point of a path lies nearest to a point, a line or a template point.
#include "model3d/nearest_points.h"
#include "model3d/nearest_search.h"

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

#include <algorithm>
#include <cmath>

using namespace nearest_search;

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
    walkNearestFirst(nodes_, found, below, [&](const Node& node) {
        for (int k = node.begin; k < node.end; ++k)
            found.offer(order_[static_cast<size_t>(k)], point_line_distance3(p, far, ordered_[static_cast<size_t>(k)]));
    });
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
