// A joint's store of lines: per path set (print 0, display 1), component and
// end, six template lines and two 3D cut lines; five quadrant points per
// component end in space and on the template; the template views the module
// declares; one scratch path per view group. Grids grow on demand and never
// shrink, so a line once made keeps its address until the store goes.
#pragma once

#include <vector>

#include "geometry/bounds.h"
#include "geometry/cut_point.h"

class CutPath;
class JointFace;
class LayoutFace;
class TemplateView;

inline constexpr int PS_PRINT = 0;
inline constexpr int PS_DISP = 1;
inline constexpr int TEMPLATE_LINE_KINDS = 6;
inline constexpr int CUT_LINE_KINDS = 2;
inline constexpr int QUADRANT_POINTS = 5;

class PathSet {
public:
    using LineGrid = std::vector<std::vector<std::vector<CutPath*>>>;  // component, end, kind
    using PointGrid = std::vector<std::vector<std::vector<CutPoint>>>;
    using ViewList = std::vector<TemplateView*>;

    LineGrid templatePaths[2];
    LineGrid cutLines[2];
    JointFace* joint = nullptr;
    PointGrid quadrants3D;
    PointGrid quadrantsFlat;
    std::vector<ViewList> viewGroups;
    std::vector<ViewList> rowViewGroups[2];
    std::vector<CutPath*> extraPaths;

    PathSet();
    // A store bound to its joint from the start (the joint's own member).
    explicit PathSet(JointFace* owner);
    ~PathSet();
    PathSet(const PathSet&) = delete;
    PathSet& operator=(const PathSet&) = delete;

    // Null for a row above 1 or a negative index (then nothing grows).
    CutPath* templatePath(int row, int component, int end, int lineKind);
    CutPath* cutLine(int row, int component, int end, int lineKind);
    int reserve(int component, int end);
    void setJoint(JointFace* owner);
    // One spare path per component, made empty on first use; the print
    // layout keeps the component's hatch marks in it. The joint empties it
    // whenever it drops its printed views.
    CutPath* extraPath(int index);

    TemplateView* addView(int lineRole, int group, PathSet* pathSet, int component, int end,
                          int lineKind, int lineId, const char* units, int userValue, int pen,
                          int flags, float axialShift, float roll, int flip);
    TemplateView* addRowView(int row, int column, PathSet* pathSet, int component, int end,
                             int lineKind, int lineId, const char* units, int userValue, int pen,
                             int flags, float axialShift, float roll, int flip);
    // A negative group or column answers an empty list and adds none
    // (addView and addRowView then make no view and answer null).
    ViewList& viewGroup(int group);
    ViewList& rowViews(int row, int column);
    // group -1 clears every group.
    void clearViewGroup(int group);
    // column -1 clears every column of the row; rows other than 0 and 1: nothing.
    void clearRowViews(int row, int column);
    // The box of a group's views as the layout places them (its units), or
    // as they lie in the joint's units without a layout.
    void groupBounds(int group, Bounds* bounds, LayoutFace* layout, int row);

    // The quadrant slots: a negative component or end, or a point index
    // outside 0 .. QUADRANT_POINTS - 1, answers nothing and changes nothing.
    int ensureQuadrants(int component, int end);
    int computeQuadrants(float radius1, float radius2, int component, int end, float startAngle,
                         unsigned flags);
    void mapQuadrants(int component, int end);
    int set3DQuadrant(const CutPoint* p, int component, int end, int i);
    int setFlatQuadrant(const CutPoint* p, int component, int end, int i);
    // With units, x, y and z are converted from the joint's "Units".
    int quadrant3D(CutPoint* out, int component, int end, int i, const char* units);
    int flatQuadrant(CutPoint* out, int component, int end, int i, const char* units);

private:
    CutPath* grow(LineGrid& grid, int component, int end, int lineKind, int kinds);
    CutPath* newPath(int component) const;
    float unitsFactorTo(const char* units);
};

// The record of a quadrant slot whose point the module could not give.
CutPoint missing_cutpoint();
