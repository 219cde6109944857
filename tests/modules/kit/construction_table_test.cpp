// Construction entries: the keyword lookup, the outline codes and the
// common cut-line and template builders, with the cut lines checked against
// the surfaces they lie on.
#include "modules/kit/construction_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "kit_test_module.h"
#include "support/module_fixture.h"

namespace {

// Compares raw bytes, so a difference in even one field makes the entries unequal.
bool sameEntry(const ConstructionEntry& a, const ConstructionEntry& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Clears first, so a path that is filled again ends up with exactly n points. The base sets where
// the numbers start: base 1 gives first coordinates 1, 2, 3 and base 20 gives 20, 21, 22, so lines
// filled from different bases cannot be taken for each other.
void fill(CutPath& path, int n, float base)
{
    path.clear();
    for (int i = 0; i < n; ++i)
        path.pushXYZ(base + i, base - i, 0.5f * i, 0.1f * i, base, 0.2f * i, i);
}

// The counts are compared first because the loop runs to a's count and would otherwise read past
// the end of a shorter b. Points must match bit for bit with no tolerance, which suits copies but
// not recomputed values.
bool samePoints(const CutPath& a, const CutPath& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (std::memcmp(a.at(i), b.at(i), sizeof(CutPoint)) != 0)
            return false;
    return true;
}

}  // namespace

TEST(ConstructionLookup, MatchesKeywordsExactlyAndStoresNothingOnFailure)
{
    // Every case starts with out set to this value. A lookup that returns 1 must leave it as it
    // was, and one that returns 0 must have replaced it with the table's entry.
    const ConstructionEntry sentinel{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    struct Case {
        const char* bevel;  // null: no such parameter
        int component, end;
        int result;
        const ConstructionEntry* expected;
    };
    // The first three keywords select table rows 0, 1 and 2. An empty entry is still a successful
    // lookup with result 0, as for perpcut at end 1. Other capitals, a trailing blank, a mere
    // prefix, a missing parameter and a component or end out of range all give 1.
    const Case cases[] = {
        {"bevelcut", 0, 0, 0, &KIT_TEST_CONSTRUCTION[0][0][0]},
        {"perpcut", 0, 0, 0, &KIT_TEST_CONSTRUCTION[1][0][0]},
        {"handbevel", 0, 0, 0, &KIT_TEST_CONSTRUCTION[2][0][0]},
        {"handbevel", 1, 1, 0, &CONSTRUCTION_EMPTY},
        {"perpcut", 0, 1, 0, &CONSTRUCTION_EMPTY},
        {"BevelCut", 0, 0, 1, &sentinel},
        {"PERPCUT", 0, 0, 1, &sentinel},
        {"bevelcut ", 0, 0, 1, &sentinel},
        {"bevel", 0, 0, 1, &sentinel},
        {"none", 0, 0, 1, &sentinel},
        {"", 0, 0, 1, &sentinel},
        {nullptr, 0, 0, 1, &sentinel},
        {"bevelcut", 2, 0, 1, &sentinel},
        {"bevelcut", 0, -1, 1, &sentinel},
    };
    for (const Case& c : cases) {
        // A new joint for each case keeps the parameter of one case from being found by the next,
        // which matters most for the null case, where none may exist.
        JointWindow joint;
        if (c.bevel)
            joint.paramMap.add(new Param("PrimaryBevel", 106, c.bevel, PV_TEXT, CK_KEYCOMBO, 0));
        ConstructionEntry out = sentinel;
        EXPECT_EQ(kittest_construction(&joint, &out, c.component, c.end), c.result) << (c.bevel ? c.bevel : "-");
        EXPECT_TRUE(sameEntry(out, *c.expected)) << (c.bevel ? c.bevel : "-") << " " << c.component;
    }
}

TEST(ConstructionKeywords, IndexesInTableOrder)
{
    // The index is the keyword's place in its table, and the lookup test finds handbevel in the
    // same row 2 of the construction table. A word that is not in the table gives -1, which must
    // not be used as an index.
    EXPECT_EQ(keyword_index("handbevel", BEVEL_KEYWORDS, BEVEL_KIND_COUNT), 2);
    EXPECT_EQ(keyword_index("none", BEVEL_KEYWORDS, BEVEL_KIND_COUNT), -1);
    // The order here is the order the table must keep. The loop below runs to
    // THROUGH_SURFACE_COUNT, so a new surface keyword needs its word added here at the same
    // position.
    const char* through[] = {"surface",        "insidewall", "insidepipe", "farinsidewall",
                             "faroutsidewall", "through",    "aligned"};
    for (int i = 0; i < THROUGH_SURFACE_COUNT; ++i)
        EXPECT_EQ(keyword_index(through[i], THROUGH_SURFACE_KEYWORDS, THROUGH_SURFACE_COUNT), i);
    EXPECT_EQ(keyword_index("Through", THROUGH_SURFACE_KEYWORDS, THROUGH_SURFACE_COUNT), -1);
}

TEST(ConstructionOutline, ACopyKeepsEveryField)
{
    JointWindow owner;
    // Both flag values are tried, so a copy that left reversed at one fixed value would fail in
    // one of the two passes.
    for (int reversed : {0, 1}) {
        CutPath first, second, out;
        // The lines differ in count, 4 against 6, and in base, so copying the wrong one shows up
        // at once in samePoints.
        fill(first, 4, 1.0f);
        fill(second, 6, 20.0f);
        // Both sources get the same attributes, which leaves the points and cachedLength to tell
        // which line was copied.
        for (CutPath* p : {&first, &second}) {
            p->kind = PM_ENDCUT;
            p->circumference = 18.85f;
            p->joint = &owner;
            p->component = 1;
            p->reversed = reversed;
        }
        // The length is a made-up number that does not follow from the points, so finding 42.5 in
        // the copy shows that the field was carried over and not worked out again.
        second.cachedLength = 42.5f;
        first.cachedLength = 7.25f;
        // The target starts with three points of its own and another kind, so anything the copy
        // fails to replace remains visible.
        fill(out, 3, -5.0f);
        out.kind = PM_NONE;

        // The inside code takes the second line and the outside code the first. The result 1
        // reports that the outline was written.
        ASSERT_EQ(construction_outline(OUTLINE_COPY_INSIDE, &out, &first, &second), 1);
        EXPECT_TRUE(samePoints(out, second));
        EXPECT_EQ(out.kind, PM_ENDCUT);
        EXPECT_FLOAT_EQ(out.circumference, 18.85f);
        EXPECT_EQ(out.joint, &owner);
        EXPECT_EQ(out.component, 1);
        EXPECT_EQ(out.reversed, reversed);
        EXPECT_FLOAT_EQ(out.cachedLength, 42.5f);
        // The copy owns its points.
        EXPECT_NE(out.at(0), second.at(0));

        // Copying again into the same path must shrink it from six points to four, leaving none of
        // the earlier copy behind.
        ASSERT_EQ(construction_outline(OUTLINE_COPY_OUTSIDE, &out, &first, &second), 1);
        EXPECT_TRUE(samePoints(out, first));
        EXPECT_FLOAT_EQ(out.cachedLength, 7.25f);
    }
}

TEST(ConstructionOutline, AnUnknownCodeLeavesTheOutline)
{
    CutPath first, second;
    fill(first, 4, 1.0f);
    fill(second, 5, 2.0f);
    // Values below, between and above the codes in use are tried. Code 11 is not listed because it
    // does build an outline, the one checked in the closed-form test.
    for (int op : {-1, 0, 1, 2, 7, 8, 9, 12, 13, 16, 100}) {
        CutPath out, before;
        fill(out, 3, -5.0f);
        out.kind = 9;
        out.circumference = 3.5f;
        // The snapshot is taken after the fill and before the call, as out itself is what the call
        // could change.
        before.copyFrom(&out);
        EXPECT_EQ(construction_outline(op, &out, &first, &second), 0) << op;
        EXPECT_TRUE(samePoints(out, before)) << op;
        EXPECT_EQ(out.kind, 9);
        EXPECT_FLOAT_EQ(out.circumference, 3.5f);
    }
}

TEST(ConstructionRadius, Codes)
{
    EXPECT_FLOAT_EQ(construction_radius(RADIUS_OUTSIDE, 3.0f, 2.5f), 3.0f);
    EXPECT_FLOAT_EQ(construction_radius(RADIUS_INSIDE, 3.0f, 2.5f), 2.5f);
    // A negative result means there is no radius. RADIUS_NONE and an unknown code such as 3 give
    // it alike, so a caller can test the sign alone.
    EXPECT_LT(construction_radius(RADIUS_NONE, 3.0f, 2.5f), 0.0f);
    EXPECT_LT(construction_radius(3, 3.0f, 2.5f), 0.0f);
}

// The kit test module's lines: its cut plane is z = KIT_CUT_SLOPE * y.
class ConstructionLinesTest : public ModuleTest {
protected:
    // The base set-up has to run before a module is added. If no joint comes back, the fatal
    // assertion in SetUp keeps the test body from running, so the tests can use joint without
    // checking it.
    void SetUp() override
    {
        ModuleTest::SetUp();
        joint = newJoint(addModule(kit_test_module_row()));
        ASSERT_NE(joint, nullptr);
    }
    // Sets the keyword first, since the lines are built from it, then requests component 0's lines
    // for the given set. A failed assertion leaves only this helper, not the test that called it.
    void generate(const char* bevel, int set = PS_DISP)
    {
        joint->param("PrimaryBevel")->set(bevel, 0);
        ASSERT_EQ(joint->pathsFor(0, set), 0);
    }
    CutPath* cut(int line, int end = 0) { return joint->paths.cutLine(PS_DISP, 0, end, line); }
    CutPath* flat(int kind, int end = 0) { return joint->paths.templatePath(PS_DISP, 0, end, kind); }

    JointWindow* joint = nullptr;
    // The outside and inside radii expected of the test module's part. They have to agree with its
    // defaults, because the closed forms below are computed from them.
    const float R = 3.0f, r = 2.5f;
};

TEST_F(ConstructionLinesTest, CutLinesLieOnTheirSurfaceAndTheCutPlane)
{
    generate("bevelcut");
    const std::pair<int, float> lines[] = {{0, R}, {1, r}};
    for (const auto& [line, radius] : lines) {
        CutPath* path = cut(line);
        ASSERT_GT(path->count(), 20) << line;
        // Two conditions fix the curve: the distance from the axis puts a point on the cylinder,
        // and z puts it on the plane. On the outside line the point with y = 3 has x = 0 and z = 3
        // * KIT_CUT_SLOPE.
        for (const CutPoint* p : path->points) {
            EXPECT_NEAR(std::hypot(p->x, p->y), radius, 1e-4f);
            EXPECT_NEAR(p->z, KIT_CUT_SLOPE * p->y, 1e-4f);
        }
    }
}

TEST_F(ConstructionLinesTest, TemplatesWrapOnceAroundTheOutsideAndFollowTheClosedForm)
{
    generate("bevelcut");
    CutPath* outside = flat(TEMPLATE_OUTSIDE);
    CutPath* outline = flat(TEMPLATE_OUTLINE);
    ASSERT_GT(outside->count(), 20);
    EXPECT_NEAR(outside->circumference, 2 * GEOM_PI * R, 1e-4f);
    // Once around: the arc steps, each taken the short way round the seam,
    // add up to the circumference.
    float winding = 0.0f;
    for (const CutPoint* p : outside->points)
        // A plane cut unrolls to x = k R cos(s / R) at arc length s.
        EXPECT_NEAR(p->x, KIT_CUT_SLOPE * R * std::cos(p->y / R), 1e-4f);
    // A step longer than half a turn, about 9.42 here, has crossed the seam and is shortened by a
    // full circumference. A step of 18.4 becomes 18.4 - 18.85 = -0.45, in line with its
    // neighbours.
    for (int i = 1; i < outside->count(); ++i) {
        float d = outside->at(i)->y - outside->at(i - 1)->y;
        if (std::fabs(d) > GEOM_PI * R)
            d -= std::copysign(2 * GEOM_PI * R, d);
        winding += d;
    }
    // The sign only tells which way the line runs, so the size alone is compared. A line that went
    // back on itself or round twice would miss 18.85.
    EXPECT_NEAR(std::fabs(winding), 2 * GEOM_PI * R, 1e-3f);
    // The inside line is unrolled on the same flat radius: arc R a.
    for (const CutPoint* p : flat(TEMPLATE_INSIDE)->points)
        EXPECT_NEAR(p->x, KIT_CUT_SLOPE * r * std::cos(p->y / R), 1e-4f);
    // Outline code 11: the outline is the outside line.
    EXPECT_TRUE(samePoints(*outline, *outside));
    EXPECT_EQ(outside->reversed, 0);
    EXPECT_EQ(flat(TEMPLATE_INSIDE)->reversed, 0);
}

TEST_F(ConstructionLinesTest, MergeOutlinesKeepTheFartherOrNearerPoint)
{
    // The flag says whether the keyword's outline keeps the larger x of the two template lines or
    // the smaller.
    const std::pair<const char*, bool> cases[] = {{"perpcut", true}, {"handbevel", false}};
    for (const auto& [bevel, far] : cases) {
        // Drops the stored display lines so that the outline checked next belongs to this keyword
        // and not to the case before.
        joint->invalidate(PS_DISP, CV_ALL, -1, 1);
        generate(bevel);
        CutPath* outline = flat(TEMPLATE_OUTLINE);
        ASSERT_GT(outline->count(), 20) << bevel;
        for (const CutPoint* p : outline->points) {
            const float a = p->y / R;
            // With slope k, o is 3k and i is 2.5k at angle 0, but -3k and -2.5k half a turn on.
            // The larger therefore comes from one line on one side and from the other on the
            // opposite side, so a plain copy of either line would fail.
            const float o = KIT_CUT_SLOPE * R * std::cos(a), i = KIT_CUT_SLOPE * r * std::cos(a);
            EXPECT_NEAR(p->x, far ? std::max(o, i) : std::min(o, i), 2e-3f) << bevel << " at " << a;
        }
    }
}

// Turned round, an end's two template lines run the other way and its
// outline is built from the turned lines.
TEST_F(ConstructionLinesTest, TurnedRoundLinesRunBackwardsIntoTheirOutline)
{
    generate("perpcut");
    CutPath outside, inside, outline;
    // Copies are needed because the next call writes into the same slots that flat returns.
    outside.copyFrom(flat(TEMPLATE_OUTSIDE));
    inside.copyFrom(flat(TEMPLATE_INSIDE));
    ASSERT_GT(outside.count(), 20);
    // Only the flat lines are built again, from the cut lines that generate left in the store. The
    // final true asks for the turn, and the flag passed in is 0.
    construction_genpath2d(joint, KIT_TEST_CONSTRUCTION[1][0][0], PS_DISP, 0, 0, R, 0, construction_outline, true);
    const int n = outside.count();
    ASSERT_EQ(flat(TEMPLATE_OUTSIDE)->count(), n);
    ASSERT_EQ(flat(TEMPLATE_INSIDE)->count(), inside.count());
    // Point i has to equal the old point n - 1 - i, so the first is the former last. The values
    // are compared exactly because turning only reorders the points.
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->at(static_cast<unsigned>(i))->y, outside.at(static_cast<unsigned>(n - 1 - i))->y);
        EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->at(static_cast<unsigned>(i))->x, outside.at(static_cast<unsigned>(n - 1 - i))->x);
    }
    EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->reversed, 1);  // turning round flips the flag set before it
    EXPECT_EQ(flat(TEMPLATE_INSIDE)->reversed, 1);
    outline.mergeFar(flat(TEMPLATE_OUTSIDE), flat(TEMPLATE_INSIDE));
    EXPECT_TRUE(samePoints(*flat(TEMPLATE_OUTLINE), outline));
}

TEST_F(ConstructionLinesTest, EmptyEntriesGenerateNothing)
{
    generate("bevelcut");
    // End 1 holds the empty entry in every table row.
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(flat(kind, 1)->count(), 0);
    EXPECT_EQ(cut(0, 1)->count(), 0);

    CutRadii radii{R, r, R, r};
    EXPECT_EQ(construction_genpath3d(joint, CONSTRUCTION_EMPTY, PS_DISP, 0, 1, radii, 40, 0), 0);
    EXPECT_EQ(cut(0, 1)->count(), 0);
    EXPECT_EQ(cut(1, 1)->count(), 0);

    // printKind1 6: the outline is emptied, the other slots are left.
    CutPath* outline = flat(TEMPLATE_OUTLINE);
    // Kept from before the call, to show that emptying the outline leaves the outside line alone.
    const int outsideCount = flat(TEMPLATE_OUTSIDE)->count();
    ASSERT_GT(outline->count(), 0);
    construction_genpath2d(joint, CONSTRUCTION_EMPTY, PS_DISP, 0, 0, R, 0);
    EXPECT_EQ(outline->count(), 0);
    EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->count(), outsideCount);

    // No inside radius: only cut line 0 is swept and template line 1 stays empty.
    ConstructionEntry outsideOnly = KIT_TEST_CONSTRUCTION[0][0][0];
    // Works on a copy of the table's entry, so the shared table keeps its inside radius for the
    // other tests.
    outsideOnly.innerRadiusA = RADIUS_NONE;
    cut(1)->clear();
    construction_genpath3d(joint, outsideOnly, PS_DISP, 0, 0, radii, 40, 0);
    construction_genpath2d(joint, outsideOnly, PS_DISP, 0, 0, R, 1);
    EXPECT_GT(flat(TEMPLATE_OUTSIDE)->count(), 0);
    EXPECT_EQ(flat(TEMPLATE_INSIDE)->count(), 0);
    EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->reversed, 1);
}

TEST_F(ConstructionLinesTest, APrintSetTakesItsPointCountFromThePrintedLength)
{
    generate("bevelcut", PS_PRINT);
    // Read straight from the store, as the cut helper looks at the display set.
    const int printed = joint->paths.cutLine(PS_PRINT, 0, 0, 0)->count();
    EXPECT_GT(printed, 0);
    // A longer circumference gets more points when the count is left to the print density.
    CutRadii small{R, r, R, r}, large{10 * R, 10 * r, 10 * R, 10 * r};
    construction_genpath3d(joint, KIT_TEST_CONSTRUCTION[0][0][0], PS_PRINT, 0, 0, small, 0, 0);
    // Saved now because the second sweep refills the same slot.
    const int smallCount = joint->paths.cutLine(PS_PRINT, 0, 0, 0)->count();
    construction_genpath3d(joint, KIT_TEST_CONSTRUCTION[0][0][0], PS_PRINT, 0, 0, large, 0, 0);
    EXPECT_GT(joint->paths.cutLine(PS_PRINT, 0, 0, 0)->count(), smallCount);
}

TEST_F(ConstructionLinesTest, LinesKeepTheirAddressesWhenTheStoreGrows)
{
    generate("bevelcut");
    // Raw pointers are held across calls, as other tests here do with their outlines. Growth may
    // move the grids but must not move the paths they refer to.
    CutPath* line = cut(0);
    CutPath* outline = flat(TEMPLATE_OUTLINE);
    const int points = outline->count();
    // Slots of further components and ends grow every grid.
    joint->paths.templatePath(PS_DISP, 7, 1, 5);
    joint->paths.cutLine(PS_DISP, 9, 1, 1);
    EXPECT_EQ(cut(0), line);
    EXPECT_EQ(flat(TEMPLATE_OUTLINE), outline);
    EXPECT_EQ(outline->count(), points);
}

TEST_F(ConstructionLinesTest, TemplateLinesCanTakeTheirDirectionFromTheirPoints)
{
    generate("bevelcut");
    // The entry is looked up once and used for three direct calls, so only the flag and the order
    // of the cut line's points change between them.
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    ASSERT_EQ(kittest_construction(joint, &entry, 0, 0), 0);
    // A fixed flag is taken as given.
    construction_genpath2d(joint, entry, PS_DISP, 0, 0, R, 1);
    EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->reversed, 1);
    EXPECT_EQ(flat(TEMPLATE_INSIDE)->reversed, 1);
    // Swept with the angle rising: the lines run their natural way.
    construction_genpath2d(joint, entry, PS_DISP, 0, 0, R, REVERSED_FROM_POINTS);
    EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->reversed, 0);
    EXPECT_EQ(flat(TEMPLATE_INSIDE)->reversed, 0);
    // The same lines taken the other way round are marked reversed.
    for (int line : {0, 1}) {
        // Reverses the stored pointers in place: the points themselves are neither copied nor
        // changed, but their angles now fall along the line.
        std::vector<CutPoint*>& points = cut(line)->points;
        std::reverse(points.begin(), points.end());
    }
    construction_genpath2d(joint, entry, PS_DISP, 0, 0, R, REVERSED_FROM_POINTS);
    EXPECT_EQ(flat(TEMPLATE_OUTSIDE)->reversed, 1);
    EXPECT_EQ(flat(TEMPLATE_INSIDE)->reversed, 1);
}
