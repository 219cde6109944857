// The node's point function on end cuts: the closed form of one branch on
// the header, every point on both surfaces for nodes of many branches, the
// start point of a branch that misses everything, branches ending on
// earlier branches, the bore of an aligned branch, and the nearly-parallel
// warning.
#include <cmath>
#include <string>
#include <vector>

#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"
#include "node_geometry_fixture.h"

namespace {

// Asks the node's point function for single points of a branch's end cut and judges them by
// geometry: the distance from each pipe's axis, the distance along the branch once the point is
// mapped flat, and the tag telling which component gave the point. Branches build on each other in
// component order, because a hit on an earlier branch is judged by that branch's stored end-cut
// template. Tests that need such a template therefore sweep the earlier branch, or write its
// template by hand, before asking for the later one. The last tests look at the returned code and
// the joint's messages instead of the point.
class NodePointTest : public NodeGeometryTest {};

// Axial distance along the branch of its end-cut point at sweep a.
double closedForm(double R, double r, double theta, double o, double a)
{
    // The branch line lies at o + r sin a across the header, so the header's surface is at the
    // root's height there; dividing by sin theta turns height into length along the branch. Theta
    // is in radians and not zero, and |o + r sin a| may not exceed R. With R 2.5, r 2, 45 degrees
    // and a = 0 this is (2.5 - 1.4142) / 0.7071 = 1.5355.
    return (std::sqrt(R * R - std::pow(o + r * std::sin(a), 2)) - r * std::cos(a) * std::cos(theta)) /
           std::sin(theta);
}

TEST_F(NodePointTest, DefaultBranchMatchesTheClosedFormValues)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 45}});
    const float pi = 3.14159265f;
    // At a quarter turn the root is sqrt(6.25 - 4) = 1.5 and the cosine term vanishes, giving 1.5
    // / 0.7071 = 2.1213; at half a turn the term changes sign, giving (2.5 + 1.4142) / 0.7071 =
    // 5.5355.
    const double expected[] = {1.535534, 2.121320, 5.535534};
    const float angles[] = {0.0f, pi / 2.0f, pi - 1e-6f};
    for (int i = 0; i < 3; ++i) {
        const CutPoint p = point(1, 0, 2.5f, 2.0f, angles[i]);
        ASSERT_NE(p.param, CUTPOINT_NONE);
        CutPoint flat;
        node_mappoint(joint.get(), &p, &flat, 1);
        EXPECT_NEAR(flat.x, expected[i], 2e-5) << i;
        // The tag's low byte is the partner's component number plus one, so 1 means component 0.
        EXPECT_EQ(p.tag & 0xFF, 1) << "ends on the header";
    }
}

TEST_F(NodePointTest, OneBranchMatchesTheBranchClosedForm)
{
    struct Case {
        double R, r, theta, offset;
    };
    // Every case keeps |offset + r sin a| within R, so each line meets the header: the third
    // reaches 2.5 of 3, the fourth 3.5 of 4. The second has equal radii, where the lines at a
    // quarter turn only touch the header.
    const Case cases[] = {{2.5, 2, 45, 0}, {2.5, 2.5, 90, 0}, {3, 1, 15, 1.5}, {4, 1.5, 60, -2}, {2, 1, 90, 0.5}};
    for (const Case& k : cases) {
        makeNode(0, {{2 * k.R, 0.25}, {2 * k.r, 0.25, k.theta, 0, k.offset}});
        const double theta = k.theta * 3.14159265358979 / 180.0;
        for (float a = -3.1f; a < 3.14f; a += 0.1f) {
            const CutPoint p = point(1, 0, static_cast<float>(k.R), static_cast<float>(k.r), a);
            ASSERT_NE(p.param, CUTPOINT_NONE) << k.theta << " " << a;
            CutPoint flat;
            node_mappoint(joint.get(), &p, &flat, 1);
            EXPECT_NEAR(flat.x, closedForm(k.R, k.r, theta, k.offset, a), 1e-4 * k.R) << k.theta << " " << a;
            EXPECT_NEAR(axisDistance(0, p), k.R, 1e-4 * k.R);
            EXPECT_NEAR(axisDistance(1, p), k.r, 1e-4 * k.R);
            // A point that was found carries the plain grid value of its angle; the start point of
            // a miss is shifted from it.
            EXPECT_FLOAT_EQ(p.param, node_grid(a));
            EXPECT_FLOAT_EQ(p.radius, static_cast<float>(k.r));
            EXPECT_FLOAT_EQ(p.angle, a);
        }
    }
}

TEST_F(NodePointTest, TheSaddleOfASquareBranchIsItsClosedForm)
{
    makeNode(0, {{5, 0.5}, {3, 0.25, 90}});
    for (float a = -3.1f; a < 3.14f; a += 0.2f) {
        const CutPoint p = point(1, 0, 2.5f, 1.5f, a);
        CutPoint flat;
        node_mappoint(joint.get(), &p, &flat, 1);
        // At 90 degrees the cosine term is gone and the sine is 1, leaving sqrt(R² - r² sin² a):
        // 2.5 at a = 0, down to 2.0 at a quarter turn.
        EXPECT_NEAR(flat.x, std::sqrt(6.25 - 2.25 * std::sin(a) * std::sin(a)), 1e-4);
    }
}

TEST_F(NodePointTest, EveryPointOfManyBranchesLiesOnItsOwnAndItsPartnersSurface)
{
    const std::vector<std::vector<NodePipeSetup>> nodes = {
        {{6, 0.5}, {3, 0.25, 45, -3}, {3, 0.25, 135, 3}},
        {{6, 0.5, 10}, {2.5, 0.25, 60, -1, 0.5, 20}, {2, 0.2, 90, 0.5, -0.5, -40}, {3, 0.3, 30, 2, 0, 180}},
        {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45, -4}},
        {{4, 0.4}, {2, 0.2, 15, -2}, {2, 0.2, 75, 1, 0.5, 90}, {1.5, 0.2, 50, 0, -0.5, 200}, {1, 0.1, 90, 2.5}},
    };
    int onEarlierBranch = 0;
    for (const auto& pipes : nodes) {
        makeNode(0, pipes);
        // Ascending order matters: the sweep at the end of each pass leaves the end cut by which
        // later branches' hits on this one are judged.
        for (int c = 1; c < static_cast<int>(pipes.size()); ++c) {
            const float R0 = static_cast<float>(pipes[0].od / 2);
            const float r = static_cast<float>(pipes[static_cast<size_t>(c)].od / 2);
            for (float a = -3.1f; a < 3.14f; a += 0.15f) {
                const CutPoint p = point(c, 0, R0, r, a);
                // A miss or a start point lies on no partner's surface, so there is nothing to
                // measure.
                if (p.param == CUTPOINT_NONE || (p.tag & NODE_TAG_FALLBACK))
                    continue;
                const int q = (p.tag & 0xFF) - 1;
                ASSERT_GE(q, 0);
                // A branch ends on the header or an earlier branch, never on itself or a later
                // one.
                ASSERT_LT(q, c);
                const double Rq = pipes[static_cast<size_t>(q)].od / 2;
                // The partner's surface is met only to within a tolerance that grows with the
                // radii: 4.5 / 3000 = 0.0015 for the first node. The branch's own radius is held
                // more tightly.
                const float tol = (R0 + r) / 3000.0f;
                EXPECT_NEAR(axisDistance(q, p), Rq, tol + 1e-4 * Rq) << c << " on " << q << " at " << a;
                EXPECT_NEAR(axisDistance(c, p), r, 1e-4 * r) << c << " at " << a;
                onEarlierBranch += q > 0;
            }
            sweepEnd0(c, R0, r);
        }
    }
    EXPECT_GT(onEarlierBranch, 0) << "some branch ends on an earlier branch";
}

TEST_F(NodePointTest, ABranchThatMissesEverythingGivesItsStartPointOrNothingWhenQuiet)
{
    // Beside the header: the offset keeps every surface line off it.
    makeNode(0, {{5, 0.5}, {2, 0.25, 45, 0, 4}});
    // With offset 4 and radius 1 the branch's lines lie between 3 and 5 from the header's axis
    // plane, all beyond its radius of 2.5.
    const float a = 0.123456f;
    const CutPoint p = point(1, 0, 2.5f, 1.0f, a);
    // The small shift of the parameter and the fallback tag together set a start point apart from
    // a real hit.
    EXPECT_FLOAT_EQ(p.param, node_grid(a) + 0.00005f);
    EXPECT_EQ(p.tag, NODE_TAG_FALLBACK);
    // The start point: on the branch's base plane.
    CutPoint flat;
    node_mappoint(joint.get(), &p, &flat, 1);
    EXPECT_NEAR(flat.x, 0.0f, 1e-5f);
    EXPECT_NEAR(axisDistance(1, p), 1.0, 1e-5);
    const CutPoint quiet = point(1, 0, 2.5f, 1.0f, a, NODE_QUIET);
    EXPECT_EQ(quiet.param, CUTPOINT_NONE);
    EXPECT_EQ(quiet.tag, NODE_TAG_NONE);
    // NaN compares unequal to everything, itself included, so the empty coordinate needs isnan.
    EXPECT_TRUE(std::isnan(quiet.x));
}

TEST_F(NodePointTest, ABranchThroughAnEarlierBranchEndsOnItsFarSide)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45, -4}});
    sweepEnd0(1, 2.5f, 2.0f);
    // This line meets the header about 2.54 along itself, but goes on through the earlier branch
    // at about 3.83 and 9.49, so the header must not win.
    const CutPoint p = point(2, 0, 2.5f, 1.0f, 0.0f);
    EXPECT_EQ(p.tag & 0xFF, 2) << "the earlier branch gave the point";
    EXPECT_NEAR(axisDistance(1, p), 2.0, 1e-3);
}

TEST_F(NodePointTest, AHitInThePartTheEarlierBranchsEndCutTakesAwayIsRefused)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45, -4}});
    // An end cut of the earlier branch far out along it: everything below
    // is cut away, so the hit falls back to the header.
    CutPath* cut = joint->paths.templatePath(PS_PRINT, 1, 0, 0);
    cut->clear();
    cut->circumference = 2.0f * 3.1415927f * 2.0f;
    // Thirty-seven points, one every 10 degrees from -pi to pi, close the turn with a point at
    // both ends. The axial value is 100 throughout and the second value is arc length, angle times
    // radius 2.
    for (int i = 0; i <= 36; ++i) {
        const float a = -3.1415927f + i * 2.0f * 3.1415927f / 36.0f;
        cut->pushXYZ(100.0f, a * 2.0f, 0.0f, a, 2.0f, a, 0);
    }
    const CutPoint p = point(2, 0, 2.5f, 1.0f, 0.0f);
    EXPECT_EQ(p.tag & 0xFF, 1);
    EXPECT_NEAR(axisDistance(0, p), 2.5, 1e-3);
}

TEST_F(NodePointTest, TheDisplayFlagJudgesHitsByTheDisplaySetsTemplates)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45, -4}});
    // The print set holds an end cut that takes all of the earlier branch
    // away; the display set its real one.
    CutPath* cut = joint->paths.templatePath(PS_PRINT, 1, 0, 0);
    cut->clear();
    for (int i = 0; i <= 36; ++i) {
        const float a = -3.1415927f + i * 2.0f * 3.1415927f / 36.0f;
        cut->pushXYZ(100.0f, a * 2.0f, 0.0f, a, 2.0f, a, 0);
    }
    // The display set gets a computed cut line, mapped to a template at the branch's outside
    // radius 2, so the two sets now disagree about the same hit.
    CutPath* line = joint->paths.cutLine(PS_DISP, 1, 0, 0);
    GenCutLineArgs args;
    args.radius1 = 2.5f;
    args.radius2 = 2.0f;
    args.steps = 90;
    args.component = 1;
    args.flags = NODE_DISPLAY_SET;
    line->genCutLine(args);
    line->mapTo(joint->paths.templatePath(PS_DISP, 1, 0, 0), 2.0f, 1, 0);
    // The same request gives component 1 by the display set and the header by the print set.
    EXPECT_EQ(point(2, 0, 2.5f, 1.0f, 0.0f, NODE_DISPLAY_SET).tag & 0xFF, 2);
    EXPECT_EQ(point(2, 0, 2.5f, 1.0f, 0.0f).tag & 0xFF, 1);
}

TEST_F(NodePointTest, AnAlignedBranchBoreEndsOnTheHeaderBore)
{
    struct Case {
        const char* through;
        double expected;
    };
    // The header's inside radius is 2.5 - 0.5 = 2.0 and its outside radius 2.5; the setting alone
    // decides which of them the branch's bore, radius 1.5 - 0.5 = 1.0, ends on.
    for (const Case& k : {Case{"aligned", 2.0}, Case{"surface", 2.5}}) {
        makeNode(0, {{5, 0.5}, {3, 0.5, 60}});
        set("ThroughSurface", k.through);
        refresh();
        for (float a = -3.0f; a < 3.1f; a += 0.5f) {
            const CutPoint p = point(1, 0, 2.0f, 1.0f, a);
            EXPECT_NEAR(axisDistance(0, p), k.expected, 1e-3) << k.through << " " << a;
            EXPECT_NEAR(axisDistance(1, p), 1.0, 1e-4);
        }
    }
}

TEST_F(NodePointTest, NearlyParallelBranchesWarnOnceAndAQuadrantCallOnlyAnswers)
{
    struct Case {
        double angle;
        bool warned;
    };
    const std::string text =
        "Some joints could not be constructed with these settings. Check for nearly parallel branches.";
    // The first branch stands at 45 degrees, so the pairs are 2.8 and 3.0 degrees apart, on either
    // side of the limit.
    for (const Case& k : {Case{47.8, true}, Case{48.0, false}}) {
        makeNode(0, {{5, 0.5}, {3, 0.25, 45}, {2, 0.25, k.angle}});
        sweepEnd0(1, 2.5f, 1.5f);
        // Cleared after the sweep, so that only messages from the calls below are counted.
        joint->messages.clear();
        CutPoint out;
        // The quadrant call reports the pair through its return value and leaves the message list
        // untouched.
        const int quadrantCode = node_dopoint(joint.get(), &out, 2.5f, 1.0f, 0.0f, 2, 0, NODE_QUADRANT | 0x40);
        EXPECT_TRUE(joint->messages.messages.empty()) << k.angle;
        EXPECT_EQ(quadrantCode != 0, k.warned) << k.angle;
        int code = 0;
        // Two sweeps of 21 angles make 42 calls, yet the pair may be reported only once.
        for (int sweep = 0; sweep < 2; ++sweep)
            for (float a = -3.1f; a < 3.14f; a += 0.3f)
                code |= node_dopoint(joint.get(), &out, 2.5f, 1.0f, a, 2, 0, 0);
        const std::vector<std::string> texts = messageTexts();
        if (!k.warned) {
            EXPECT_TRUE(texts.empty()) << k.angle;
            EXPECT_EQ(code, 0);
            continue;
        }
        // The code holds component numbers plus one from bit 16 up; components 1 and 2 combine to
        // 3 << 16.
        EXPECT_EQ(code, (2 << 16) | (3 << 16));
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], "-RenderColor");
        EXPECT_EQ(texts[1], "-RenderColor");
        EXPECT_EQ(texts[2], text);
        EXPECT_EQ(joint->messages.messages[2].code, static_cast<int>(ML_WARNING_ALL));
    }
}

TEST_F(NodePointTest, BranchNearlyParallelToTwoPartnersMarksEachOnceInTheOrderMet)
{
    // The last branch is 2.8 degrees from the first and 1.4 from the second, so both pairs are
    // under the limit.
    makeNode(0, {{5, 0.5}, {3, 0.25, 45}, {2, 0.25, 46.4}, {2, 0.25, 47.8}});
    sweepEnd0(1, 2.5f, 1.5f);
    sweepEnd0(2, 2.5f, 1.0f);
    // The two earlier branches are themselves only 1.4 degrees apart, so their sweeps can leave
    // messages that must not count here.
    joint->messages.clear();
    CutPoint out;
    int code = 0;
    for (int sweep = 0; sweep < 2; ++sweep)
        for (float a = -3.1f; a < 3.14f; a += 0.3f)
            code |= node_dopoint(joint.get(), &out, 2.5f, 1.0f, a, 3, 0, 0);
    EXPECT_EQ(code, (2 << 16) | (3 << 16) | (4 << 16));
    // The first partner, the branch itself and the warning, then the second.
    std::vector<int> codes;
    for (const Message& m : joint->messages.messages)
        codes.push_back(m.code);
    EXPECT_EQ(codes, (std::vector<int>{2 << 16, 4 << 16, static_cast<int>(ML_WARNING_ALL), 3 << 16}));
}

}  // namespace
