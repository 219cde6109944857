// What the nearest-point searches share: the nearest so far with its rule
// for equal distances, the leaf size of their trees, and the distances they
// measure. For model3d's nearest-point files only.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/cut_point.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "model3d/nearest_points.h"

namespace nearest_search {

inline float between(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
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

// v moved by whole turns into [-turn / 2, turn / 2), in doubles: where the
// searches round a turn file and look up their points.
inline double withinHalfTurn(double v, double turn)
{
    double w = std::fmod(v + 0.5 * turn, turn);
    if (w < 0.0)
        w += turn;
    return w - 0.5 * turn;
}

inline bool taperedCone(const ShapeParams* S)
{
    return S && S->getType() == SHAPE_CONE && S->radius1 != S->radius2;
}

// c brought round within half a turn of q, and its distance from q.
inline float mappedDistance(const ShapeParams* S, const CutPoint& c, const CutPoint& q)
{
    CutPoint wrapped = c;
    if (S)
        seam_near_point(*S, &wrapped, &q);
    return between(wrapped, q);
}

// The nearest-first walk of a tree of nodes (begin, end and the halves low
// and high, low -1 at a leaf; node 0 the root): a node whose bound lies
// beyond the nearest so far is passed over, and of two halves the one of
// the lower bound is walked first. bound(node) is no more than the
// distance of any of the node's points; leaf(node) offers its points to
// found.
template <class Node, class Bound, class Leaf>
void walkNearestFirst(const std::vector<Node>& nodes, const Nearest& found, Bound bound, Leaf leaf)
{
    const auto walk = [&](const auto& self, int index, double below) -> void {
        if (below > double(found.distance))
            return;
        const Node& node = nodes[static_cast<std::size_t>(index)];
        if (node.low < 0) {
            leaf(node);
            return;
        }
        const double low = bound(nodes[static_cast<std::size_t>(node.low)]);
        const double high = bound(nodes[static_cast<std::size_t>(node.high)]);
        if (low <= high) {
            self(self, node.low, low);
            self(self, node.high, high);
        } else {
            self(self, node.high, high);
            self(self, node.low, low);
        }
    };
    walk(walk, 0, bound(nodes[0]));
}

}  // namespace nearest_search
