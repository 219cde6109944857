/*
 * Owns a joint's lines and template views through raw pointers kept in nested vectors that grow
 * when an index is first asked for. Line requests go through one growth routine, which fills in
 * lower components and ends too, so a lookup after growth finds a line in every slot. Views are
 * built by one helper and filed by group, or by row and column, until their list is cleared or the
 * store is destroyed. The joint is only borrowed: lines take its pointer when made, and setJoint
 * rewrites it in the grid lines that already exist.
 */
#include "geometry/path_set.h"

#include "geometry/cut_path.h"
#include "geometry/joint_face.h"
#include "geometry/layout_face.h"
#include "geometry/template_view.h"

// The mark is param alone; mapQuadrants tests it before mapping a point.
CutPoint missing_cutpoint()
{
    CutPoint p;
    p.param = CUTPOINT_NONE;
    return p;
}

// Makes components 0 and 1 with ends 0 and 1 in both rows at once. The joint is still null here,
// so these lines are made without one.
PathSet::PathSet()
{
    templatePath(0, 1, 1, 0);
    cutLine(0, 1, 1, 0);
    templatePath(1, 1, 1, 0);
    cutLine(1, 1, 1, 0);
    ensureQuadrants(1, 1);
}

// The delegated constructor has already made the first lines with a null joint; setJoint then
// reaches back and gives them the owner.
PathSet::PathSet(JointFace* owner) : PathSet()
{
    setJoint(owner);
}

// The vectors free only their pointers, so views and lines have to be deleted by hand. The
// quadrant points are held by value and need nothing.
PathSet::~PathSet()
{
    clearViewGroup(-1);
    clearRowViews(0, -1);
    clearRowViews(1, -1);
    for (int row = 0; row < 2; ++row) {
        for (LineGrid* grid : {&templatePaths[row], &cutLines[row]}) {
            for (auto& component : *grid) {
                for (auto& end : component) {
                    for (CutPath*& p : end) {
                        if (p)
                            p->clear();
                        delete p;
                        p = nullptr;
                    }
                }
            }
        }
    }
    // Entries skipped when a higher index was asked for first are still null.
    for (CutPath*& p : extraPaths) {
        if (p)
            p->clear();
        delete p;
        p = nullptr;
    }
}

CutPath* PathSet::newPath(int component) const
{
    CutPath* p = new CutPath;
    p->joint = joint;
    p->component = component;
    return p;
}

// Returns the line, first making all that lack up to that component and end. On an empty grid with
// six kinds, asking for (1, 1) makes 2 x 2 x 6 = 24 lines. Growth moves the pointers but not the
// lines they point to, so addresses handed out earlier stay good. A lineKind of kinds or more
// makes at() throw.
CutPath* PathSet::grow(LineGrid& grid, int component, int end, int lineKind, int kinds)
{
    // A negative index is a caller's error: no such line, and nothing grows.
    if (component < 0 || end < 0 || lineKind < 0)
        return nullptr;
    const size_t c = static_cast<size_t>(component);
    const size_t e = static_cast<size_t>(end);
    // Only this grows the grid, every component up to the one asked for at
    // once: a component that has the end means all before it have it too.
    if (c < grid.size() && e < grid[c].size())
        return grid[c][e].at(static_cast<size_t>(lineKind));
    if (c >= grid.size())
        grid.resize(c + 1);
    for (size_t i = 0; i <= c; ++i) {
        auto& ends = grid[i];
        if (e < ends.size())
            continue;
        ends.resize(e + 1);
        for (size_t j = 0; j <= e; ++j) {
            // Ends that already have their lines pass through without change; only the new, empty
            // ones are filled.
            while (ends[j].size() < static_cast<size_t>(kinds))
                ends[j].push_back(newPath(static_cast<int>(i)));
        }
    }
    return grid.at(c).at(e).at(static_cast<size_t>(lineKind));
}

CutPath* PathSet::templatePath(int row, int component, int end, int lineKind)
{
    if (row > 1)
        return nullptr;
    return grow(templatePaths[row], component, end, lineKind, TEMPLATE_LINE_KINDS);
}

CutPath* PathSet::cutLine(int row, int component, int end, int lineKind)
{
    if (row > 1)
        return nullptr;
    return grow(cutLines[row], component, end, lineKind, CUT_LINE_KINDS);
}

// Asking for kind 0 is enough, because grow makes every kind of an end together.
int PathSet::reserve(int component, int end)
{
    cutLine(0, component, end, 0);
    cutLine(1, component, end, 0);
    templatePath(0, component, end, 0);
    templatePath(1, component, end, 0);
    return 0;
}

// Rebinds the lines in both grids and sets each component from its place in the grid. Spare paths
// are not touched. Lines made later get the joint from newPath.
void PathSet::setJoint(JointFace* owner)
{
    joint = owner;
    for (int row = 0; row < 2; ++row) {
        for (LineGrid* grid : {&templatePaths[row], &cutLines[row]}) {
            for (size_t c = 0; c < grid->size(); ++c) {
                for (auto& end : (*grid)[c]) {
                    for (CutPath* p : end) {
                        p->joint = owner;
                        p->component = static_cast<int>(c);
                    }
                }
            }
        }
    }
}

// Asking for index 3 first leaves 0 to 2 null until they are wanted. Each path is given component
// 0 whatever its index, and no joint is set on it here.
CutPath* PathSet::extraPath(int index)
{
    if (index < 0)
        return nullptr;
    const size_t i = static_cast<size_t>(index);
    if (i >= extraPaths.size())
        extraPaths.resize(i + 1, nullptr);
    if (!extraPaths[i]) {
        extraPaths[i] = new CutPath;
        extraPaths[i]->component = 0;
    }
    return extraPaths[i];
}

namespace {

TemplateView* makeView(int lineRole, PathSet* pathSet, int component, int end, int lineKind,
                       int lineId, const char* units, int userValue, int pen, int flags,
                       float axialShift, float roll, int flip)
{
    TemplateView* v = new TemplateView;
    v->pathSet = pathSet;
    v->component = component;
    v->lineKind = lineKind;
    v->end = end;
    v->userValue = userValue;
    v->lineRole = lineRole;
    v->pen = pen;
    v->flags = flags;
    v->lineId = lineId;
    if (units) {
        // Copies two characters at most, so "inch" is kept as "in"; a shorter name stops at its
        // end.
        for (int i = 0; i < 2 && units[i]; ++i)
            v->units[i] = units[i];
    }
    v->axialShift = axialShift;
    v->roll = roll;
    v->flip = flip;
    return v;
}

// Leaves the list empty but in place, so its group or column can be filled again.
void deleteViews(PathSet::ViewList& views)
{
    while (!views.empty()) {
        delete views.back();
        views.pop_back();
    }
}

}  // namespace

// The store owns the view it returns, so the pointer is good only until its group is cleared. The
// pathSet argument is recorded in the view and may be another store than this one.
TemplateView* PathSet::addView(int lineRole, int group, PathSet* pathSet, int component, int end,
                               int lineKind, int lineId, const char* units, int userValue, int pen,
                               int flags, float axialShift, float roll, int flip)
{
    // Tested before the view is made; otherwise it would land in the shared empty list, which no
    // clear call reaches.
    if (group < 0)
        return nullptr;
    TemplateView* v = makeView(lineRole, pathSet, component, end, lineKind, lineId, units,
                               userValue, pen, flags, axialShift, roll, flip);
    viewGroup(group).push_back(v);
    return v;
}

TemplateView* PathSet::addRowView(int row, int column, PathSet* pathSet, int component, int end,
                                  int lineKind, int lineId, const char* units, int userValue,
                                  int pen, int flags, float axialShift, float roll, int flip)
{
    if (column < 0)
        return nullptr;
    // The role comes from the row itself, with any row other than 0 counted as 1, matching how
    // rowViews picks its list.
    TemplateView* v = makeView(row != 0 ? 1 : 0, pathSet, component, end, lineKind, lineId, units,
                               userValue, pen, flags, axialShift, roll, flip);
    rowViews(row, column).push_back(v);
    return v;
}

namespace {

// What a negative group or column answers: no views, and no view is ever
// added to it.
PathSet::ViewList& noViews()
{
    static PathSet::ViewList none;
    return none;
}

}  // namespace

// Asking for group 3 of an empty store makes groups 0 to 3. The reference holds only until a
// higher group is asked for, since the resize may move the lists.
PathSet::ViewList& PathSet::viewGroup(int group)
{
    if (group < 0)
        return noViews();
    const size_t g = static_cast<size_t>(group);
    if (g >= viewGroups.size())
        viewGroups.resize(g + 1);
    return viewGroups[g];
}

PathSet::ViewList& PathSet::rowViews(int row, int column)
{
    if (column < 0)
        return noViews();
    auto& columns = rowViewGroups[row != 0 ? 1 : 0];
    const size_t c = static_cast<size_t>(column);
    if (c >= columns.size())
        columns.resize(c + 1);
    return columns[c];
}

void PathSet::clearViewGroup(int group)
{
    if (group >= 0) {
        deleteViews(viewGroup(group));
        return;
    }
    for (ViewList& views : viewGroups)
        deleteViews(views);
}

void PathSet::clearRowViews(int row, int column)
{
    // Stricter than rowViews, which takes any nonzero row as 1: without this test, clearing column
    // 0 of row 2 would delete views of row 1.
    if (row != 0 && row != 1)
        return;
    if (column >= 0) {
        deleteViews(rowViews(row, column));
        return;
    }
    for (ViewList& views : rowViewGroups[row])
        deleteViews(views);
}

// Merges into the caller's box without resetting it, so the caller must set it up first, and can
// gather several groups in one box. An empty group leaves it unchanged.
void PathSet::groupBounds(int group, Bounds* bounds, LayoutFace* layout, int row)
{
    // The layout's units come first, then the joint's.
    const char* units = layout ? layout->layoutUnits() : joint ? joint->getS("Units") : "";
    ShapeParams* display = joint ? joint->shape(group) : nullptr;
    for (TemplateView* v : viewGroup(group)) {
        // Each view is measured in a fresh box of its own and merged afterwards.
        Bounds b;
        Bounds::resetWide(&b);
        v->extendBounds(&b, units, layout, row, display);
        bounds->extend(b);
    }
}
