// The node's hole lines: which lines a hole gets by construction and bevel,
// a hole that fails, the interference warnings of the aligned construction,
// and the closing of a hole line.
#include <string>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "node_geometry_fixture.h"

namespace {

// Builds joints from pipe parameters, generates their lines and compares the hole lines stored in
// joint->paths with radii worked out from those same parameters. A test that changes a keyword
// calls set after makeNode, then refresh, then generate, and reads lines and joint->messages after
// that. The last two tests build no joint: they hand short CutPath objects straight to
// node_close_hole_line and node_retag_inside and look at what changed.
class NodeHolesTest : public NodeGeometryTest {
protected:
    // For a hole, c is the pierced pipe and e the number of the cutting branch less one, so (0, 1)
    // is branch 2's hole in the header and (1, 1) its hole in branch 1. Kind 0 is the outside
    // line, kind 1 the inside line.
    CutPath* cut(int c, int e, int kind) { return joint->paths.cutLine(PS_PRINT, c, e, kind); }
    void generate() { node_genpath(joint.get(), GP_3D, 0, PS_PRINT, 0); }
};

TEST_F(NodeHolesTest, ACleanHoleHasBothLinesOnBothSurfacesClosedWithQuadrants)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 60, 0.5, 0.25, 20}});
    generate();
    for (int kind : {0, 1}) {
        const CutPath* line = cut(0, 0, kind);
        ASSERT_GT(line->count(), 10) << kind;
        // The header of od 5 and wall 0.5 has radii 2.5 and 2.0. Both lines follow the partner's
        // bore, 2 / 2 - 0.25 = 0.75, so the kind changes the pierced radius alone.
        const double pierced = kind ? 2.0 : 2.5;
        for (const CutPoint* p : line->points) {
            EXPECT_NEAR(axisDistance(0, *p), pierced, 1e-4 * 2.5) << kind;
            EXPECT_NEAR(axisDistance(1, *p), 0.75, 1e-4 * 2.5) << kind;
        }
        EXPECT_FLOAT_EQ(line->points.front()->y, line->points.back()->y);
    }
    EXPECT_TRUE(joint->messages.messages.empty());
    CutPoint q;
    joint->paths.quadrant3D(&q, 0, 0, 3, nullptr);
    EXPECT_NE(q.param, CUTPOINT_NONE);
    EXPECT_NEAR(axisDistance(0, q), 2.5, 1e-3);
}

TEST_F(NodeHolesTest, ASquareHoleOnTheSurfaceIsTheOutsideLineOfThePartnersBore)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 60}});
    set("PrimaryBevel", "perpcut");
    refresh();
    generate();
    EXPECT_EQ(cut(0, 0, 1)->count(), 0);
    ASSERT_GT(cut(0, 0, 0)->count(), 10);
    for (const CutPoint* p : cut(0, 0, 0)->points)
        EXPECT_NEAR(axisDistance(1, *p), 0.75, 1e-4 * 2.5);
    // The combined line is the outside template line.
    const CutPath* t0 = joint->paths.templatePath(PS_PRINT, 0, 0, 0);
    const CutPath* t2 = joint->paths.templatePath(PS_PRINT, 0, 0, 2);
    ASSERT_EQ(t2->count(), t0->count());
    for (int i = 0; i < t0->count(); ++i)
        EXPECT_FLOAT_EQ(t2->points[static_cast<size_t>(i)]->x, t0->points[static_cast<size_t>(i)]->x);
}

TEST_F(NodeHolesTest, SquareBothWaysWithTheAlignedConstructionSweepsOnlyTheOutsideRadii)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 60}});
    set("PrimaryBevel", "perpcut");
    set("SecondaryBevel", "perpcut");
    set("ThroughSurface", "aligned");
    refresh();
    generate();
    EXPECT_EQ(cut(0, 0, 1)->count(), 0);
    ASSERT_GT(cut(0, 0, 0)->count(), 10);
    // With both bevels square and the aligned construction the hole follows the branch's outside
    // radius, 2 / 2 = 1.0, where the test before found the bore's 0.75.
    for (const CutPoint* p : cut(0, 0, 0)->points)
        EXPECT_NEAR(axisDistance(1, *p), 1.0, 1e-4 * 2.5);
}

TEST_F(NodeHolesTest, AFailedHoleIsAnErrorOfItsEndWithNoLinesOrQuadrants)
{
    // Branch 2 ends on branch 1 and never reaches the header.
    makeNode(0, {{5, 0.5}, {1, 0.1, 90}, {0.5, 0.05, 45, -4}});
    generate();
    EXPECT_EQ(cut(0, 1, 0)->count(), 0);
    EXPECT_EQ(cut(0, 1, 1)->count(), 0);
    bool listed = false;
    for (const Message& m : joint->messages.messages)
        listed |= m.code == ((2 << 8) | 1) && m.text[0] == '\0';
    EXPECT_TRUE(listed);
    CutPoint q;
    joint->paths.quadrant3D(&q, 0, 1, 3, nullptr);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_FLOAT_EQ(q.z, 0.0f);
}

TEST_F(NodeHolesTest, ABranchFarFromAnEarlierOneCutsNoHoleInIt)
{
    // The two branches stand square to the header with axes 8 apart and radii of 1, which leaves a
    // gap of 6 between them.
    makeNode(0, {{5, 0.5}, {2, 0.25, 90, -4}, {2, 0.25, 90, 4}});
    generate();
    EXPECT_EQ(cut(1, 1, 0)->count(), 0);
    EXPECT_EQ(cut(1, 1, 1)->count(), 0);
    EXPECT_EQ(joint->messages.find(1, 1, 5), (2 << 8) | 2);
    // Both still cut their holes into the header.
    EXPECT_GT(cut(0, 0, 0)->count(), 10);
    EXPECT_GT(cut(0, 1, 0)->count(), 10);
    EXPECT_EQ(joint->messages.find(0, 0, 5), 0);
    EXPECT_EQ(joint->messages.find(0, 1, 5), 0);
}

// The branch's axis passes 2.2 from the header's, so its radius of 1 spans 1.2 to 3.2 while the
// header ends at 2.5. The lines beyond 2.5 miss, and the partial hole is dropped with both its
// lines.
TEST_F(NodeHolesTest, ABranchOverTheHeadersSideLosesItsHoleWithAWarningWhenAligned)
{
    // The branch stands half beside the header.
    makeNode(0, {{5, 0.5}, {2, 0.25, 90, 0, 2.2}});
    set("ThroughSurface", "aligned");
    refresh();
    generate();
    const std::vector<std::string> texts = messageTexts();
    // Whole texts are compared, so the expected strings must match the module's letter for letter,
    // spelling and spacing included.
    auto has = [&](const std::string& t) {
        for (const std::string& s : texts)
            if (s == t)
                return true;
        return false;
    };
    EXPECT_TRUE(has("-RenderColor"));
    EXPECT_TRUE(has("Possible interference on header caused by end of branch 1. Both ID and OD intersections must "
                    "occure with Aligned joint construction."));
    EXPECT_TRUE(
        has("Interference could occur since a hole could not be created while joint contruction is of type Aligned."));
    EXPECT_EQ(cut(0, 0, 0)->count(), 0);
    EXPECT_EQ(cut(0, 0, 1)->count(), 0);
    // On the surface construction the partial hole goes without a warning.
    makeNode(0, {{5, 0.5}, {2, 0.25, 90, 0, 2.2}});
    generate();
    EXPECT_EQ(cut(0, 0, 0)->count(), 0);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(NodeHolesTest, AHoleLineIsClosedOnlyWhenItsEndsLieMoreThanATenThousandthApart)
{
    struct Case {
        float gap;
        int added;
    };
    // The distance from the first point (1, 0) to the last (1, gap) decides: 0.0001 still counts
    // as closed, 0.00011 gets one more point. That point repeats the first, hence y = 0 at the
    // back.
    for (const Case& k : {Case{0.0001f, 0}, Case{0.00011f, 1}, Case{0.5f, 1}}) {
        CutPath line;
        line.pushXYZ(1, 0, 0, 0, 0, 0, 0);
        line.pushXYZ(0, 1, 0, 0, 0, 0, 0);
        line.pushXYZ(-1, 0, 0, 0, 0, 0, 0);
        line.pushXYZ(1, k.gap, 0, 0, 0, 0, 0);
        node_close_hole_line(&line);
        EXPECT_EQ(line.count(), 4 + k.added) << k.gap;
        if (k.added) {
            EXPECT_FLOAT_EQ(line.points.back()->y, 0.0f);
        }
    }
    CutPath two;
    two.pushXYZ(0, 0, 0, 0, 0, 0, 0);
    two.pushXYZ(1, 1, 0, 0, 0, 0, 0);
    node_close_hole_line(&two);
    EXPECT_EQ(two.count(), 2);
}

}  // namespace

namespace {

TEST(NodeRetag, InsidePointsInTheOwnSpansOfTheOutsideLineTakeTheOwnTag)
{
    // Outside line: own from 0.1 to 0.3 (closed at the 5 of 0.3), other
    // surface after, own again from 0.5 to the last point, 0.6.
    CutPath outside, inside;
    // A span opens at an own point and runs to the next point of another surface, that point's
    // param included. Points 1 and 5 open spans here, which gives 0.1 to 0.3 and 0.5 to 0.6; the
    // second has no closing point and stops at the line's last param.
    const int tags[] = {5, 1, 1, 5, 5, 1, 1};
    for (int i = 0; i < 7; ++i)
        outside.pushXYZ(0, 0, 0, 0.1f * static_cast<float>(i), 0, 0, tags[i]);
    for (int i = 0; i <= 16; ++i)
        inside.pushXYZ(0, 0, 0, 0.05f * static_cast<float>(i), 0, 0, 9);
    node_retag_inside(&outside, &inside, 1);
    for (int i = 0; i <= 16; ++i) {
        const float p = 0.05f * static_cast<float>(i);
        const bool own = (p >= 0.1f - 1e-6f && p <= 0.3f + 1e-6f) || (p >= 0.5f - 1e-6f && p <= 0.6f + 1e-6f);
        EXPECT_EQ(inside.points[static_cast<size_t>(i)]->tag, own ? 1 : 9) << p;
    }
    // A last point of the own surface opens no span of its own.
    CutPath lastOnly, probe;
    // The one own point is the last, so its span would have no length; even a probe at exactly 1.0
    // keeps its tag.
    lastOnly.pushXYZ(0, 0, 0, 0.0f, 0, 0, 5);
    lastOnly.pushXYZ(0, 0, 0, 1.0f, 0, 0, 1);
    probe.pushXYZ(0, 0, 0, 1.0f, 0, 0, 9);
    node_retag_inside(&lastOnly, &probe, 1);
    EXPECT_EQ(probe.points[0]->tag, 9);
}

}  // namespace
