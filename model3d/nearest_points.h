// Which point of a path lies nearest to a point, a line or a template point.
// The last point is never a candidate (a closed line repeats its first point
// there); the first of equal distances wins; fewer than two points: -9999.
#pragma once

#include <vector>

#include "geometry/cut_point.h"

class CutPath;
class ShapeParams;

inline constexpr int NEAREST_NONE = -9999;

int model3d_nearestpoint(const CutPath* path, const CutPoint* p);

// model3d_nearestpoint of one path asked for many points: the candidates
// split once into a tree of boxes, each halved across the coordinate its
// points spread most in, so that each question looks only into the boxes
// whose gap from it is within the nearest distance so far. The same answer
// bit for bit; it holds while the path is unchanged.
class NearestPointIndex {
public:
    NearestPointIndex() = default;
    explicit NearestPointIndex(const CutPath& path);
    // hint: a point likely near (-1 none); it is measured first, so that
    // the boxes farther off are passed over at once. The answer is the
    // same with any hint.
    int nearest(const CutPoint& p, int hint = -1) const;
    // model3d_nearestoffsetpoint(path, dir, p), bit for bit: boxes whose
    // ball lies farther from the line than the nearest so far are passed over.
    int nearestToLine(const CutPoint& p, const CutPoint& dir, int hint = -1) const;

private:
    struct Node {
        int begin = 0, end = 0;  // the node's points: order_[begin .. end)
        int axis = -1;           // -1: a leaf
        float split = 0.0f;      // the lower half's points lie at or below, the upper's at or above
        int low = -1, high = -1; // the halves
        double centre[3] = {0, 0, 0};
        double ball = 0.0;  // no point of the node lies farther from centre
    };
    int build(int begin, int end);

    const CutPath* path_ = nullptr;
    bool measureAll_ = true;  // no tree: every point is measured
    std::vector<int> order_;  // the points, grouped by node
    std::vector<CutPoint> ordered_;  // copies of them in that order, read side by side in the leaves
    std::vector<Node> nodes_;
};
// Nearest to the 3D line through p and p + dir (worked out in floats).
int model3d_nearestoffsetpoint(const CutPath* path, const CutPoint* dir, const CutPoint* p);
// Nearest to template point q once each path point is wrapped within half a
// turn of it on the path's surface.
int model3d_nearestmappedpoint(const CutPath* path, const CutPoint* q);

// model3d_nearestmappedpoint of one path asked for many template points:
// the candidates sorted once by x (which bringing a point round never
// moves), so that each question looks only at those whose x is within the
// nearest distance so far. The same answer bit for bit; it holds while the
// path is unchanged. On a tapered cone every point is measured as there.
class MappedNearestIndex {
public:
    MappedNearestIndex() = default;
    explicit MappedNearestIndex(const CutPath& path);
    // hint: a point likely near (-1 none), measured first so that the walk
    // out from q's x stops sooner. The answer is the same with any hint.
    int nearest(const CutPoint& q, int hint = -1) const;

private:
    // On a pipe: a tree of boxes of the points with y brought into one
    // turn, each box halved across the coordinate its points spread most
    // in; a box is passed over when its ball lies farther round the pipe
    // than the nearest so far.
    struct RoundNode {
        int begin = 0, end = 0;   // the node's points: round_[begin .. end)
        int low = -1, high = -1;  // the halves; -1: a leaf
        double centre[3] = {0, 0, 0};
        double ball = 0.0;
    };
    int buildRound(int begin, int end);
    int nearestRound(const CutPoint& q, int hint) const;

    const CutPath* path_ = nullptr;
    std::vector<float> keys_;  // x, ascending
    std::vector<int> order_;   // the point of each key
    std::vector<CutPoint> ordered_;  // a copy of that point, read side by side
    const ShapeParams* roundShape_ = nullptr;  // the pipe the tree was made for
    float roundRadius_ = 0.0f;
    double roundTurn_ = 0.0;        // that pipe's turn in y, as its wrap takes it
    struct RoundPoint {
        double at[3];  // x, y within the turn, z
        int index;     // of the path's point
    };
    std::vector<RoundPoint> round_;  // the points, grouped by node
    std::vector<CutPoint> roundOrdered_;  // copies of them in that order
    std::vector<RoundNode> roundNodes_;
};

// CutPath::nearestParam of one path asked for many angles: the points'
// parameters sorted once round the turn, so that each question walks out
// from its angle both ways only as far as the nearest so far (with a margin
// far beyond what the turn's wrap loses to rounding). The same answer bit
// for bit, the first of equal distances winning; it holds while the path is
// unchanged. A parameter that is not finite or lies many turns out is
// measured for every question.
class ParamNearestIndex {
public:
    ParamNearestIndex() = default;
    explicit ParamNearestIndex(const CutPath& path);
    int nearest(float angle) const;

private:
    const CutPath* path_ = nullptr;
    std::vector<double> keys_;  // a parameter within its turn, [-pi, pi), ascending
    std::vector<int> order_;    // the point of each key
    std::vector<int> outliers_; // the points measured for every question
};

// model3d_nearestoffsetpoint of one path asked for many lines of nearly
// one direction (a cut's lines along its pipe): the points seen down that
// direction, split once into a tree of boxes in that plane. A point's
// distance from a line of the direction is its distance in the plane; from
// a line a little off it, no less than that less the tilt times its reach.
// The same answer bit for bit; it holds while the path is unchanged.
class AlongNearestIndex {
public:
    AlongNearestIndex() = default;
    AlongNearestIndex(const CutPath& path, const CutPoint& direction);
    // false (found untouched) where the index cannot answer: a line tilted
    // far off the direction, a line or a path point not finite, or a path
    // of fewer than two points. hint: as NearestPointIndex's.
    bool nearestToLine(const CutPoint& p, const CutPoint& dir, int hint, int* found) const;

private:
    struct Node {
        int begin = 0, end = 0;  // the node's points: order_[begin .. end)
        int low = -1, high = -1; // the halves; -1: a leaf
        double centre[2] = {0, 0};
        double ball = 0.0;  // no point of the node lies farther from centre in the plane
    };
    int build(int begin, int end);

    const CutPath* path_ = nullptr;
    bool usable_ = false;
    double unit_[3] = {0, 0, 0};                      // the direction
    double across_[2][3] = {{0, 0, 0}, {0, 0, 0}};   // the plane's axes
    double origin_[3] = {0, 0, 0};                    // the points' middle
    double reach_ = 0.0;                              // no point lies farther from origin_
    std::vector<double> plane_;      // each point's two plane coordinates, by path index
    std::vector<int> order_;         // the points, grouped by node
    std::vector<CutPoint> ordered_;  // copies of them in that order
    std::vector<Node> nodes_;
};
