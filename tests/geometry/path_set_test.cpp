/*
 * Checks a store that keeps template and cut lines in grids addressed by row, component, end and
 * kind, beside on-demand extra paths, groups of views and five quadrant points for each component
 * end. The grid tests show that a lookup may grow the store, so they compare sizes and pointers
 * before and after. The view tests add, clear and measure views that refer to lines by grid
 * position. The quadrant tests replace the joint's point callback, then follow the points from
 * computeQuadrants, which asks that callback, through mapQuadrants, which unrolls them, to the
 * read calls. Computing therefore has to come before mapping.
 */
#include "geometry/path_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/template_view.h"
#include "support/geometry/line_joint.h"

namespace {

// Uses at(), so a component that was not grown throws and fails the test instead of reading past
// the grid.
size_t endsOf(const PathSet::LineGrid& grid, size_t component) { return grid.at(component).size(); }

TEST(PathSetGrid, NewStoreHoldsDistinctEmptyLinesOfTwoComponentsAndEnds)
{
    // A new store already has two components with two ends in both rows, so none of the lookups
    // below has to grow it.
    PathSet store;
    std::set<CutPath*> seen;
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < 2; ++c) {
            for (int e = 0; e < 2; ++e) {
                for (int k = 0; k < TEMPLATE_LINE_KINDS; ++k) {
                    CutPath* p = store.templatePath(row, c, e, k);
                    EXPECT_EQ(p->count(), 0);
                    EXPECT_EQ(p->joint, nullptr);
                    EXPECT_EQ(p->component, c);
                    EXPECT_EQ(p->kind, PM_NONE);
                    EXPECT_EQ(p->reversed, 1);
                    seen.insert(p);
                }
                for (int k = 0; k < CUT_LINE_KINDS; ++k)
                    seen.insert(store.cutLine(row, c, e, k));
            }
        }
    }
    // The set drops repeated pointers, so a slot sharing its line with another would lower the
    // count. With six template kinds and two cut kinds this is 8 * (6 + 2) = 64 lines.
    EXPECT_EQ(seen.size(), 2u * 2 * 2 * (TEMPLATE_LINE_KINDS + CUT_LINE_KINDS));
    EXPECT_EQ(store.templatePaths[0].size(), 2u);
}

TEST(PathSetGrid, RowAboveOneIsNullAndGrowsNothing)
{
    PathSet store;
    // Component 5 and end 5 would grow a valid row. The unchanged sizes below show that the row is
    // checked before anything grows.
    EXPECT_EQ(store.templatePath(2, 5, 5, 0), nullptr);
    EXPECT_EQ(store.cutLine(2, 5, 5, 0), nullptr);
    EXPECT_EQ(store.templatePaths[0].size(), 2u);
    EXPECT_EQ(store.templatePaths[1].size(), 2u);
}

TEST(PathSetGrid, LaterComponentGetsOneEndAndEarlierOnesKeepTheirs)
{
    PathSet store;
    // The pointer is held across the growth. Callers may keep a line while others are added, so
    // growing must not move or replace existing lines.
    CutPath* before = store.templatePath(0, 1, 1, 5);
    store.templatePath(0, 3, 0, 0);
    const auto& grid = store.templatePaths[0];
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(endsOf(grid, 0), 2u);
    EXPECT_EQ(endsOf(grid, 1), 2u);
    // Asking for component 3 also creates component 2 on the way, and both get just end 0, the
    // highest end asked for. The two ends of a new store are not a minimum for later components.
    EXPECT_EQ(endsOf(grid, 2), 1u);
    EXPECT_EQ(endsOf(grid, 3), 1u);
    EXPECT_EQ(grid[3][0].size(), 6u);
    // Kind 4 was never asked for: a new end gets all six kinds at once, each stamped with its
    // component.
    EXPECT_EQ(grid[3][0][4]->component, 3);
    EXPECT_EQ(store.templatePath(0, 1, 1, 5), before);
    EXPECT_EQ(store.templatePaths[1].size(), 2u);  // the other row is untouched
}

TEST(PathSetGrid, LaterEndGrowsOnlyThatComponentAndKeepsExistingLines)
{
    PathSet store;
    CutPath* end1 = store.templatePath(0, 0, 1, 2);
    // End 3 is past the two existing ends, so ends 2 and 3 are both added to component 0, giving
    // four. Component 1 is not evened up to match.
    store.templatePath(0, 0, 3, 0);
    const auto& grid = store.templatePaths[0];
    EXPECT_EQ(endsOf(grid, 0), 4u);
    EXPECT_EQ(endsOf(grid, 1), 2u);
    EXPECT_EQ(grid[0][3].size(), 6u);
    EXPECT_EQ(store.templatePath(0, 0, 1, 2), end1);
}

TEST(PathSetGrid, ReserveGrowsEveryGridAndCutLinesHoldTwoKinds)
{
    PathSet store;
    // The arguments are the highest indexes wanted, not counts: reserve(2, 2) leaves component 2
    // present with three ends, in both rows and in both grids.
    store.reserve(2, 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(store.cutLines[row].at(2).size(), 3u);
        EXPECT_EQ(store.cutLines[row][2][2].size(), 2u);
        EXPECT_EQ(store.templatePaths[row][2][2].size(), 6u);
    }
}

TEST(PathSetGrid, SetJointStampsJointAndRestampsComponents)
{
    LineJoint t(pipes(2, 1.0f));
    PathSet store;
    store.templatePath(1, 0, 1, 3)->component = 7;  // a module changed it
    store.cutLine(0, 1, 0, 1)->component = 9;
    // The component number is taken again from the line's place in the grid, so the 7 and the 9
    // written above become 0 and 1. A module's change to it does not survive setJoint.
    store.setJoint(&t.joint);
    EXPECT_EQ(store.templatePath(1, 0, 1, 3)->component, 0);
    EXPECT_EQ(store.cutLine(0, 1, 0, 1)->component, 1);
    EXPECT_EQ(store.templatePath(0, 1, 1, 5)->joint, &t.joint);
    // Lines grown later carry the joint too.
    EXPECT_EQ(store.templatePath(0, 4, 0, 0)->joint, &t.joint);
}

TEST(PathSetGrid, ExtraPathsAreMadeOnDemandWithoutJoint)
{
    LineJoint t(pipes(1, 1.0f));
    PathSet& store = t.joint.paths;
    // Asking for index 3 sizes the list to four but makes just that path; the skipped slots stay
    // null, so code walking extraPaths must test for null. The path has no joint even though this
    // store belongs to one.
    CutPath* p = store.extraPath(3);
    EXPECT_EQ(store.extraPaths.size(), 4u);
    EXPECT_EQ(store.extraPaths[1], nullptr);
    EXPECT_EQ(p->joint, nullptr);
    EXPECT_EQ(store.extraPath(3), p);
}

// A negative index is a caller's error: it names nothing, and the store
// stays as it was.
TEST(PathSetGrid, NegativeIndexesNameNothingAndChangeNothing)
{
    LineJoint t(pipes(1, 1.0f));
    PathSet& store = t.joint.paths;
    // One line of each grid, one extra path and one view of each sort are put in place first, so
    // that a bad index which clears, moves or replaces something shows up at the end.
    CutPath* kept = store.templatePath(0, 1, 1, 5);
    CutPath* keptLine = store.cutLine(1, 1, 1, 1);
    CutPath* extra = store.extraPath(0);
    store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0.0f, 0.0f, 0);
    store.addRowView(1, 0, &store, 0, 0, 1, 0, "in", 0, 0, 0, 0.0f, 0.0f, 0);

    EXPECT_EQ(store.templatePath(0, -1, 0, 0), nullptr);
    EXPECT_EQ(store.templatePath(1, 0, -1, 0), nullptr);
    EXPECT_EQ(store.templatePath(0, 0, 0, -1), nullptr);
    EXPECT_EQ(store.cutLine(0, -1, -1, 0), nullptr);
    EXPECT_EQ(store.extraPath(-1), nullptr);
    EXPECT_TRUE(store.viewGroup(-1).empty());
    EXPECT_TRUE(store.rowViews(0, -1).empty());
    EXPECT_EQ(store.addView(0, -1, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0.0f, 0.0f, 0), nullptr);
    EXPECT_EQ(store.addRowView(0, -1, &store, 0, 0, 1, 0, "in", 0, 0, 0, 0.0f, 0.0f, 0), nullptr);
    // Asked again after the refused addView, to show that the view was not put into whatever empty
    // group a bad index answers with.
    EXPECT_TRUE(store.viewGroup(-1).empty());

    // Every line, path and view is still in its place.
    EXPECT_EQ(store.templatePaths[0].size(), 2u);
    EXPECT_EQ(store.templatePath(0, 1, 1, 5), kept);
    EXPECT_EQ(store.cutLine(1, 1, 1, 1), keptLine);
    EXPECT_EQ(store.extraPaths.size(), 1u);
    EXPECT_EQ(store.extraPath(0), extra);
    EXPECT_EQ(store.viewGroup(0).size(), 1u);
    EXPECT_EQ(store.rowViews(1, 0).size(), 1u);
}

TEST(PathSetViews, ClearingGroupsAndRows)
{
    PathSet store;
    // For clearing, -1 means every group, unlike in the lookups, where it names nothing. With no
    // groups there is nothing to clear and none is made.
    store.clearViewGroup(-1);
    EXPECT_TRUE(store.viewGroups.empty());
    store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0.0f, 0.0f, 0);
    // Clearing a group that does not exist yet creates the groups up to it: index 3 gives four
    // groups, and the view in group 0 is kept.
    store.clearViewGroup(3);
    ASSERT_EQ(store.viewGroups.size(), 4u);
    EXPECT_EQ(store.viewGroups[0].size(), 1u);
    for (size_t g = 1; g < 4; ++g)
        EXPECT_TRUE(store.viewGroups[g].empty());
    store.clearViewGroup(-1);
    EXPECT_TRUE(store.viewGroups[0].empty());

    TemplateView* first = store.addRowView(0, 2, &store, 0, 0, 0, 0, "mm", 0, 0, 0, 0, 0, 0);
    TemplateView* second = store.addRowView(1, 2, &store, 0, 0, 1, 0, "mm", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(first->lineRole, 0);
    EXPECT_EQ(second->lineRole, 1);
    store.clearRowViews(7, -1);  // not a row: nothing
    EXPECT_EQ(store.rowViews(1, 2).size(), 1u);
    // Here -1 clears every group of the given row only, so row 0 keeps its view at the same index.
    store.clearRowViews(1, -1);
    EXPECT_TRUE(store.rowViews(1, 2).empty());
    EXPECT_EQ(store.rowViews(0, 2).size(), 1u);
}

TEST(PathSetViews, AddViewKeepsTwoCharactersOfUnits)
{
    PathSet store;
    TemplateView* v = store.addView(2, 1, &store, 1, 0, 2, 257, "inches", 2, 3, 0x21, 1.5f, 2.5f, 1);
    // The string comparison also needs the terminator right after the second character, so
    // "inches" must be cut to "in" and closed.
    EXPECT_STREQ(v->units, "in");
    EXPECT_EQ(v->lineRole, 2);
    EXPECT_EQ(v->lineId, 257);
    EXPECT_EQ(v->pen, 3);
    EXPECT_EQ(v->flags, 0x21);
    EXPECT_EQ(v->flip, 1);
    EXPECT_EQ(v->overrideOn, 0.0f);
    EXPECT_EQ(v->coneRemap, 0.0f);
    EXPECT_EQ(store.viewGroup(1).size(), 1u);
}

TEST(PathSetViews, GroupBoundsMergesEveryViewAndIgnoresEmptyLines)
{
    LineJoint t(pipes(1, 2.0f));
    PathSet& store = t.joint.paths;
    // The box starts with real limits because groupBounds widens what it is given and does not
    // reset it. Without views it stays as it is.
    Bounds box{0.0f, 0.0f, 1.0f, 1.0f};
    store.groupBounds(0, &box, nullptr, PS_DISP);  // no views yet
    EXPECT_EQ(box.maxX, 1.0f);

    CutPath* line = store.templatePath(PS_DISP, 0, 0, 2);
    line->pushXYZ(-3.0f, 0.5f, 0.0f, 0.0f, 2.0f, 0.25f, 0);
    line->pushXYZ(4.0f, -1.5f, 0.0f, 0.0f, 2.0f, -0.75f, 0);
    store.addView(0, 0, &store, 0, 0, 2, 0, "in", 0, 0, 1, 0.0f, 0.0f, 0);
    store.addView(0, 0, &store, 0, 1, 2, 0, "in", 0, 0, 1, 0.0f, 0.0f, 0);  // empty line
    store.groupBounds(0, &box, nullptr, PS_DISP);
    EXPECT_EQ(box.minX, -3.0f);
    EXPECT_EQ(box.maxX, 4.0f);
    EXPECT_EQ(box.minY, -1.5f);
    // The line's y runs from -1.5 to 0.5, so the top limit of 1 comes from the starting box, while
    // the other three limits come from the line.
    EXPECT_EQ(box.maxY, 1.0f);
}

TEST(PathSetViews, ResetWideBox)
{
    // The box starts inside out, with its minimum above its maximum, so the first point merged
    // sets both limits. The argument is returned so that the call can be used inside another.
    Bounds b;
    EXPECT_EQ(Bounds::resetWide(&b), &b);
    EXPECT_EQ(b.minX, 1e8f);
    EXPECT_EQ(b.maxY, -1e8f);
}

// Supplies a joint of two pipes of radius 2 whose point callback records the flags and second
// radius it was asked with before passing the request to a mitre. Each test gets a new fixture, so
// the records start empty.
class Quadrants : public ::testing::Test {
protected:
    LineJoint t{pipes(2, 2.0f)};
    PathSet& store = t.joint.paths;
    std::vector<unsigned> flagsSeen;
    std::vector<float> radius2Seen;

    void SetUp() override
    {
        // Copied into the lambda by value, because the callback runs after SetUp has returned. Its
        // return value is a set of error bits, one for each component, so 0 means no error.
        const PointFunction miter = miter_point(GEOM_HALF_PI);
        t.doPoint = [this, miter](CutPoint* out, float r1, float r2, float a, int c, int e, unsigned f) {
            flagsSeen.push_back(f);
            radius2Seen.push_back(r2);
            miter(out, r1, r2, a, c, e, f);
            out->tag = 5;  // the store decides the tags
            return 0;
        };
    }
};

TEST_F(Quadrants, FreshSlotIsAllZero)
{
    CutPoint p;
    // A value other than zero beforehand shows that the read overwrites the caller's point.
    p.param = 3.0f;
    store.quadrant3D(&p, 0, 0, 2, nullptr);
    EXPECT_EQ(p.param, 0.0f);
    EXPECT_EQ(p.x, 0.0f);
    store.flatQuadrant(&p, 3, 1, 4, nullptr);  // grows
    EXPECT_EQ(p.param, 0.0f);
}

// A negative component or end, or a point index outside the five, names no
// quadrant slot: nothing is asked of the module, nothing grows or is
// written, and a read leaves its answer as it was.
TEST_F(Quadrants, IndexesOutsideTheSlotsAnswerNothingAndChangeNothing)
{
    CutPoint seen;
    seen.x = 1.0f;
    store.set3DQuadrant(&seen, 0, 0, 1);
    const size_t components = store.quadrants3D.size(), flats = store.quadrantsFlat.size();
    for (auto [component, end, i] : {std::tuple{-1, 0, 0}, std::tuple{0, -1, 0}, std::tuple{0, 0, -1},
                                     std::tuple{0, 0, QUADRANT_POINTS}, std::tuple{-5, -5, 2}}) {
        SCOPED_TRACE(std::to_string(component) + " " + std::to_string(end) + " " + std::to_string(i));
        // These three calls take no point index, so they run just for a bad component or end. With
        // the cases where only the index is bad they would be valid and would ask the module for
        // points.
        if (component < 0 || end < 0) {
            EXPECT_EQ(store.ensureQuadrants(component, end), 0);
            store.computeQuadrants(2.0f, 1.5f, component, end, 0.0f, 0);
            store.mapQuadrants(component, end);
        }
        CutPoint written;
        written.x = 7.0f;
        store.set3DQuadrant(&written, component, end, i);
        store.setFlatQuadrant(&written, component, end, i);
        CutPoint out;
        // The 9 must survive both reads: a refused read neither clears the caller's point nor
        // scales it to millimetres.
        out.param = 9.0f;
        store.quadrant3D(&out, component, end, i, nullptr);
        EXPECT_EQ(out.param, 9.0f);
        store.flatQuadrant(&out, component, end, i, "mm");
        EXPECT_EQ(out.param, 9.0f);
    }
    CutPoint back;
    store.quadrant3D(&back, 0, 0, 1, nullptr);
    EXPECT_EQ(back.x, 1.0f);
    EXPECT_EQ(store.quadrants3D.size(), components);
    EXPECT_EQ(store.quadrantsFlat.size(), flats);
    EXPECT_TRUE(flagsSeen.empty());  // the module was asked for no point
}

TEST_F(Quadrants, ComputedAtTheQuarterAnglesWithTagsOnTheSides)
{
    store.computeQuadrants(2.0f, 1.5f, 0, 0, 0.0f, 0x4);
    // Points 0 and 3 share the angle 0 but are separate requests: point 0 is asked with a second
    // radius of 0, the others with the one given. Tag 1 marks the points at plus and minus a
    // quarter turn.
    const float expected[5] = {0.0f, -GEOM_PI, -GEOM_HALF_PI, 0.0f, GEOM_HALF_PI};
    const int tags[5] = {0, 0, 1, 0, 1};
    ASSERT_EQ(t.sampledAngles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        CutPoint p;
        store.quadrant3D(&p, 0, 0, i, nullptr);
        EXPECT_FLOAT_EQ(t.sampledAngles[i], expected[i]) << i;
        EXPECT_EQ(p.tag, tags[i]) << i;
        EXPECT_FLOAT_EQ(p.x * p.x + p.y * p.y, 4.0f) << i;  // on the pipe
        // The caller's 0x4 is kept and the store adds 0x50, giving 0x54.
        EXPECT_EQ(flagsSeen[i], 0x54u);
    }
    EXPECT_EQ(radius2Seen[0], 0.0f);
    EXPECT_EQ(radius2Seen[1], 1.5f);

    store.mapQuadrants(0, 0);
    CutPoint flat;
    store.flatQuadrant(&flat, 0, 0, 4, nullptr);
    EXPECT_FLOAT_EQ(flat.y, 2.0f * GEOM_HALF_PI);  // arc length to the quarter
    EXPECT_EQ(flat.tag, 1);
}

TEST_F(Quadrants, ComponentErrorLeavesEveryPointMissingAndMapsNothing)
{
    t.doPoint = [](CutPoint* out, float, float, float, int, int, unsigned) {
        out->x = 1.0f;
        // The callback fills in x as well, yet the error bit decides: the slot is marked missing
        // and x reads 0. Mapping then passes the mark on without calling the joint's map function.
        return 0x0001;  // error of component 0
    };
    store.computeQuadrants(2.0f, 2.0f, 0, 0, 0.0f, 0);
    store.mapQuadrants(0, 0);
    EXPECT_EQ(t.mapPointCalls, 0);
    for (int i = 0; i < 5; ++i) {
        CutPoint p, f;
        store.quadrant3D(&p, 0, 0, i, nullptr);
        store.flatQuadrant(&f, 0, 0, i, nullptr);
        EXPECT_EQ(p.param, CUTPOINT_NONE);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(f.param, CUTPOINT_NONE);
    }
}

TEST_F(Quadrants, NotANumberIsMissingAndOtherComponentsErrorsDoNotCount)
{
    int call = 0;
    t.doPoint = [&call](CutPoint* out, float, float, float a, int, int, unsigned) {
        // The second call is the one for point 1, so only that slot holds a value that is not a
        // number. Points are judged one at a time, and point 0 stays usable.
        out->x = (call++ == 1) ? std::nanf("") : 1.0f;
        out->param = a;
        return 0x0002;  // an error of component 1 only
    };
    store.computeQuadrants(2.0f, 2.0f, 0, 0, 0.0f, 0);
    CutPoint p;
    store.quadrant3D(&p, 0, 0, 1, nullptr);
    EXPECT_EQ(p.param, CUTPOINT_NONE);
    store.quadrant3D(&p, 0, 0, 0, nullptr);
    EXPECT_EQ(p.x, 1.0f);
}

TEST_F(Quadrants, ReadInMillimetresOnAnInchJoint)
{
    CutPoint q;
    q.x = 1.0f;
    q.y = 2.0f;
    q.z = 3.0f;
    q.radius = 4.0f;
    q.angle = 0.5f;
    store.setFlatQuadrant(&q, 1, 0, 2);
    CutPoint p;
    // Scales x, y and z by 25.4, so 2 becomes 50.8, but leaves radius and angle as stored. Only
    // the returned copy is scaled: the read without units below still gives 1.
    store.flatQuadrant(&p, 1, 0, 2, "mm");
    EXPECT_FLOAT_EQ(p.x, 25.4f);
    EXPECT_FLOAT_EQ(p.y, 50.8f);
    EXPECT_FLOAT_EQ(p.z, 76.2f);
    EXPECT_EQ(p.radius, 4.0f);
    EXPECT_EQ(p.angle, 0.5f);
    store.flatQuadrant(&p, 1, 0, 2, nullptr);
    EXPECT_EQ(p.x, 1.0f);
}

}  // namespace
