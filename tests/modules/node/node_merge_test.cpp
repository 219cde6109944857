// The node's hole merge on template lines laid out by hand: holes refused
// behind a branch's end cut, hole lines trimmed and thinned, long gaps of
// aligned holes filled, and a stretch of a later hole that bridges outside
// an earlier one pulled inside it.
#include <cmath>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "model3d/point_classification.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_merge.h"
#include "node_geometry_fixture.h"

namespace {

// Runs the steps of the hole merge on template lines simple enough for the outcome to be worked
// out by hand. A test builds the joint, fills the branch table with node_branchtable, lays lines
// into the joint's print set and calls one step, which changes those stored lines in place; the
// test then reads them back or asks joint->messages for refusals. The first test runs
// node_mergeholes as a whole, and the last takes its lines from full generation instead.
constexpr float PI = 3.1415927f;

class NodeMergeTest : public NodeGeometryTest {
protected:
    CutPath* templ(int c, int e, int kind) { return joint->paths.templatePath(PS_PRINT, c, e, kind); }
    // A template line of component c through the points, angles from y.
    void lay(CutPath* line, int c, const std::vector<std::array<float, 2>>& points, int kind, int tag = 0)
    {
        // On a template x runs along the pipe and y round it as arc length on the outside radius,
        // so y / R serves as both the param and the angle. Inside lines are laid at this radius
        // too.
        const float R = joint->shape(c)->radius1;
        line->clear();
        line->kind = kind;
        line->circumference = 2.0f * PI * R;
        line->joint = joint.get();
        line->component = c;
        for (const auto& p : points)
            line->pushXYZ(p[0], p[1], 0.0f, p[1] / R, R, p[1] / R, tag);
    }
    // Branch 1 (radius 1.5) cut square at x = 5 all round.
    void endCutAtFive()
    {
        std::vector<std::array<float, 2>> cut;
        // There are 37 points, the last a full turn from the first: y goes from -1.5 pi to 1.5 pi,
        // about 4.71 either way, so the cut covers the branch all round.
        for (int i = 0; i <= 36; ++i)
            cut.push_back({5.0f, 1.5f * (-PI + static_cast<float>(i) * 2.0f * PI / 36.0f)});
        lay(templ(1, 0, 0), 1, cut, PM_ENDCUT);
        lay(templ(1, 0, 1), 1, cut, PM_ENDCUT);
    }
    std::vector<std::array<float, 2>> circle(float x, float y, float r, int n = 24)
    {
        std::vector<std::array<float, 2>> out;
        for (int i = 0; i <= n; ++i) {
            const float a = static_cast<float>(i) * 2.0f * PI / static_cast<float>(n);
            out.push_back({x + r * std::cos(a), y - r * std::sin(a)});
        }
        return out;
    }
};

TEST_F(NodeMergeTest, AHoleWhollyBehindTheBranchsEndCutIsRefused)
{
    struct Case {
        float x;
        bool refused;
    };
    // The outside circle of radius 0.4 spans 1.6 to 2.4, 4.4 to 5.2 and 6.6 to 7.4. The first
    // alone lies wholly short of the cut at 5; reaching partly beyond it is enough to keep the
    // hole.
    for (const Case& k : {Case{2.0f, true}, Case{4.8f, false}, Case{7.0f, false}}) {
        makeNode(0, {{5, 0.5}, {3, 0.25, 90}, {1, 0.1, 90, 6, 0, 90}});
        node_branchtable(joint.get());
        endCutAtFive();
        lay(templ(1, 1, 0), 1, circle(k.x, 0.0f, 0.4f), PM_HOLECUT);
        lay(templ(1, 1, 1), 1, circle(k.x, 0.0f, 0.3f), PM_HOLECUT);
        node_mergeholes(joint.get(), 1, PS_PRINT);
        EXPECT_EQ(joint->messages.find(1, 1, 5) != 0, k.refused) << k.x;
        EXPECT_EQ(templ(1, 1, 0)->count() == 0, k.refused) << k.x;
        // The template lines count as valid after the merge even when a hole was refused.
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 1));
    }
}

TEST_F(NodeMergeTest, AnInsideLineSavesAHoleWhenMoreThanASeventhOfItIsBeyondTheEndCut)
{
    // The outside line wholly behind the end cut at x = 5; of the inside
    // line's 15 points (the first not counted) 2 or 3 lie beyond it.
    for (const int beyond : {2, 3}) {
        makeNode(0, {{5, 0.5}, {3, 0.25, 90}, {1, 0.1, 90, 6, 0, 90}});
        node_branchtable(joint.get());
        endCutAtFive();
        // The limit is strict: with 14 points counted, 2 / 14 is exactly a seventh and the hole is
        // refused, while 3 / 14 saves it.
        std::vector<std::array<float, 2>> inside;
        for (int i = 0; i < 15; ++i)
            inside.push_back({i >= 1 && i <= beyond ? 6.0f : 2.0f, 0.1f * static_cast<float>(i)});
        lay(templ(1, 1, 0), 1, circle(2.0f, 0.0f, 0.4f), PM_HOLECUT);
        lay(templ(1, 1, 1), 1, inside, PM_HOLECUT);
        node_merge_refuse_and_trim(joint.get(), node_geometry(joint.get()), 1, PS_PRINT);
        EXPECT_EQ(joint->messages.find(1, 1, 5) != 0, beyond == 2) << beyond;
    }
}

TEST_F(NodeMergeTest, HoleLinesAreCutBackToHalfATurnBehindTheEndCut)
{
    makeNode(0, {{5, 0.5}, {3, 0.25, 90}, {1, 0.1, 90, 6, 0, 90}});
    node_branchtable(joint.get());
    endCutAtFive();
    // Half the branch's circumference is 1.5 pi, about 4.71, which puts the limit at x = 0.288.
    // The first and last points, at -1.0, lie behind it and are moved onto it.
    const float xlim = 5.0f - 1.5f * PI;
    lay(templ(1, 1, 0), 1,
        {{-1.0f, 0.0f}, {-0.5f, 0.1f}, {6.0f, 0.2f}, {6.00005f, 0.2f}, {6.5f, 0.5f}, {6.5f, 0.501f}, {-1.0f, 0.0f}},
        PM_HOLECUT);
    node_merge_refuse_and_trim(joint.get(), node_geometry(joint.get()), 1, PS_PRINT);
    const CutPath* line = templ(1, 1, 0);
    ASSERT_EQ(line->count(), 5);
    EXPECT_FLOAT_EQ(line->points[0]->x, xlim) << "the first point kept at the limit";
    EXPECT_FLOAT_EQ(line->points[1]->x, 6.0f) << "the point behind the limit went";
    EXPECT_FLOAT_EQ(line->points[2]->x, 6.5f) << "the point a twenty-thousandth on went";
    EXPECT_FLOAT_EQ(line->points[3]->y, 0.501f) << "a thousandth apart stays";
    EXPECT_FLOAT_EQ(line->points[4]->x, xlim);
}

TEST_F(NodeMergeTest, AlignedHolesGetElevenPointsInALongJump)
{
    for (const char* through : {"aligned", "surface"}) {
        makeNode(0, {{5, 0.5}, {3, 0.25, 90}});
        set("ThroughSurface", through);
        refresh();
        // The table is filled after refresh, because refresh empties it.
        node_branchtable(joint.get());
        lay(templ(0, 0, 0), 0, {{1.0f, 0.0f}, {1.0f, 2.0f}, {1.5f, 2.1f}, {1.0f, 0.0f}}, PM_HOLECUT);
        node_merge_fill_gaps(joint.get(), node_geometry(joint.get()), 0, PS_PRINT);
        const CutPath* line = templ(0, 0, 0);
        const bool aligned = through[0] == 'a';
        // Two jumps are long: the first, of length 2, and the closing one from (1.5, 2.1) back to
        // (1, 0), about 2.16. Each takes 11 points, which makes 22; the middle jump of about 0.51
        // takes none.
        ASSERT_EQ(line->count(), aligned ? 4 + 22 : 4) << through;
        if (!aligned)
            continue;
        for (int i = 1; i <= 11; ++i)
            EXPECT_NEAR(line->points[static_cast<size_t>(i)]->y, 2.0f * static_cast<float>(i) / 12.0f, 1e-5f);
    }
}

TEST_F(NodeMergeTest, AStretchBridgingOutsideAnEarlierHoleIsPulledInsideIt)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 90}, {2, 0.25, 90, 2}});
    node_branchtable(joint.get());
    const int own = 1, other = 3;
    lay(templ(0, 0, 0), 0, circle(0.0f, 0.0f, 1.0f, 36), PM_HOLECUT, own);
    // The later hole: good points outside, into the earlier hole, out over
    // a bridge of points on another surface, back in, and out again.
    CutPath* later = templ(0, 1, 0);
    // Points 2 and 7 lie 0.71 from the earlier hole's centre, inside its radius of 1. Points 3 to
    // 6, between them, lie 1.20 to 1.32 out and form the bridge.
    lay(later, 0,
        {{3.0f, -1.2f}, {1.5f, -1.2f}, {0.5f, -0.5f}, {1.2f, -0.1f}, {1.3f, 0.0f}, {1.3f, 0.2f}, {1.2f, 0.3f},
         {0.5f, 0.5f}, {1.5f, 1.2f}, {3.0f, 1.2f}, {3.0f, -1.2f}},
        PM_HOLECUT, own);
    for (int i = 3; i <= 6; ++i)
        later->points[static_cast<size_t>(i)]->tag = other;
    node_merge_overlaps(joint.get(), node_geometry(joint.get()), 0, PS_PRINT);
    const ShapeParams* shape = joint->shape(0);
    const CutPath* hole0 = templ(0, 0, 0);
    int pulled = 0;
    for (int i = 0; i < later->count(); ++i) {
        const CutPoint& p = *later->points[static_cast<size_t>(i)];
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_LE(std::fabs(p.y), PI * 2.5f);
        const int inside = model3d_classifypoint(shape, hole0, 1, &p, -1, "in", 2.0f * PI * 2.5f, 0, nullptr);
        if ((p.tag & 0xFF) == other) {
            EXPECT_TRUE(inside & CLASSIFY_INSIDE) << "bridge point " << i;
            pulled += (inside & CLASSIFY_INSIDE) != 0;
        }
    }
    // The count shows that the four bridge points are still there with their tag; the loop alone
    // would also pass if they had vanished.
    EXPECT_EQ(pulled, 4);
    // The good points stay where they were.
    EXPECT_FLOAT_EQ(later->points[0]->x, 3.0f);
    EXPECT_FLOAT_EQ(later->points[9]->y, 1.2f);
}

TEST_F(NodeMergeTest, OverlappingBranchHolesInTheHeaderKnowWhichPointsLieInTheEarlierHole)
{
    // The branches are displaced 0.8 from each other along the header and have bores of radius
    // 0.75, so their holes overlap in part.
    makeNode(0, {{5, 0.5}, {2, 0.25, 90, -0.8}, {2, 0.25, 80, 0.0, 0, 10}});
    node_genpath(joint.get(), GP_3D, 0, PS_PRINT, 0);
    const CutPath* earlier = templ(0, 0, 0);
    const CutPath* later = templ(0, 1, 0);
    ASSERT_GT(earlier->count(), 10);
    ASSERT_GT(later->count(), 10);
    const ShapeParams* shape = joint->shape(0);
    int inside = 0;
    for (const CutPoint* p : later->points) {
        ASSERT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
        EXPECT_LE(std::fabs(p->y), PI * 2.5f + 1e-4f);
        const bool in =
            model3d_classifypoint(shape, earlier, 1, p, -1, "in", 2.0f * PI * 2.5f, 0, nullptr) & CLASSIFY_INSIDE;
        // Bit 0x100000 must agree with a fresh classification against the earlier hole, both where
        // it is set and where it is clear.
        EXPECT_EQ((p->tag & 0x100000) != 0, in) << p->x << " " << p->y;
        inside += in;
    }
    // Points of both sorts must occur, or the comparison above would have tested one answer alone.
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, later->count());
}

}  // namespace
