// The point of one path nearest each of many lines of nearly one direction.
#include "model3d/nearest_points.h"

#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "model3d/nearest_search.h"

#include <algorithm>
#include <cmath>

using namespace nearest_search;

// Answers which point of a path lies nearest a line, for many lines almost parallel to one
// direction. The constructor looks along that direction, flattening the points onto a plane across
// it, where such a line is nearly a single spot, and build sorts them into a tree of circles.
// nearestToLine drops its line onto the same plane and searches the tree, measuring true distances
// in space at the leaves. The path is kept by pointer and partly copied, so it must outlive the
// index and stay unchanged. usable_ is set last, and without it queries are refused.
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
    // Crossing with the axis the direction leans on least keeps the result's length at 0.81 or
    // more, so the division by al is sound. For direction (0, 0, 1) this gives a = (0, 1, 0) and b
    // = (-1, 0, 0).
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
    // Measuring from the mean keeps the numbers small when the path lies far from zero, and so
    // loses less to rounding.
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
    // The farthest point's distance from the mean, in space and not just in the plane, raised a
    // little so that rounding cannot make it too short.
    reach_ = std::sqrt(farthest) * (1.0 + 1e-9);
    order_.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        order_[static_cast<size_t>(i)] = i;
    nodes_.reserve(static_cast<size_t>(2 * m / kLeafPoints + 2));
    // build reorders order_, so the copies below must be made after it. They put each leaf's
    // points side by side in memory.
    build(0, m);
    ordered_.reserve(order_.size());
    for (const int i : order_)
        ordered_.push_back(*path.points[static_cast<size_t>(i)]);
    usable_ = true;
}

// Makes the node for places begin to end of order_ and returns its index. A node is added before
// its children, so the root is node 0.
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
        // This reference must not outlive the block: the recursive calls add to nodes_, which may
        // move it. The node is looked up again afterwards.
        Node& node = nodes_[static_cast<size_t>(index)];
        double farthest = 0.0;
        for (int a = 0; a < 2; ++a)
            node.centre[a] = 0.5 * (lo[a] + hi[a]);
        for (int k = begin; k < end; ++k) {
            const double dx = at(k, 0) - node.centre[0], dy = at(k, 1) - node.centre[1];
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
        // Measured to the farthest point itself, which is often tighter than half the box's
        // diagonal.
        node.ball = std::sqrt(farthest) * (1.0 + 1e-9);
    }
    if (end - begin <= kLeafPoints)
        return index;
    const int axis = hi[1] - lo[1] > hi[0] - lo[0] ? 1 : 0;
    if (!(hi[axis] > lo[axis]))
        return index;  // all at one place in the plane: a leaf
    const int mid = begin + (end - begin) / 2;
    // Splits at the median of the wider axis, so the halves differ by one point at most: 11 points
    // give 5 and 6. It moves entries within this node's range alone, so ranges of other nodes stay
    // valid.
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

// False means that the index cannot answer for this line, and found is then left untouched.
bool AlongNearestIndex::nearestToLine(const CutPoint& p, const CutPoint& dir, int hint, int* found) const
{
    if (!usable_)
        return false;
    // The distance function takes two float points, so the line is measured again from the rounded
    // far point. At x = 1e8 a dir of length 1 vanishes in the sum, the length is 0 and the query
    // is refused.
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
    // The dot product is the cosine less 1, so below -1 the line runs the opposite way. Adding the
    // direction twice gives the tilt of the reversed line.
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
    // With tilt 0.0005 and span 100 the slack is 0.05 + 0.01 = 0.06.
    const double slack = tilt * span + 1e-4 * span + 1e-30;
    Nearest best;
    // The hint is an index in the path, not a place in the tree. A good one gives a small distance
    // from the start, while one out of range is ignored.
    if (hint >= 0 && hint < static_cast<int>(order_.size()))
        best.offer(hint, point_line_distance3(p, far, *path_->points[static_cast<size_t>(hint)]));
    // The least distance a point of the node can have: a centre 10 away, a ball of 2 and slack
    // 0.06 give 7.94. It is negative when the line passes through the ball.
    const auto below = [&](const Node& node) {
        const double dx = node.centre[0] - px, dy = node.centre[1] - py;
        return std::sqrt(dx * dx + dy * dy) - node.ball - slack;
    };
    walkNearestFirst(nodes_, best, below, [&](const Node& node) {
        for (int k = node.begin; k < node.end; ++k)
            best.offer(order_[static_cast<size_t>(k)], point_line_distance3(p, far, ordered_[static_cast<size_t>(k)]));
    });
    *found = best.best;
    return true;
}
