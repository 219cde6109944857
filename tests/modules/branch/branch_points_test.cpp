// The branch's point function at its edges: a line that just touches the
// header is a hit, one that passes beside it falls back onto the branch and
// warns once, and where the header hole cannot be cut it says so.
#include "branch_fixture.h"

#include <cmath>
#include <string>

#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "modules/branch/branch.h"

namespace {

constexpr int MISS = static_cast<int>(0xFFFF0000u);
constexpr unsigned QUIET = 0x10;
const std::string APART = "Some regions of the pipes do not intersect.";
const std::string NO_HOLE = "Header pipe hole not generated.";

int countOf(JointWindow* j, int code, const std::string& text)
{
    int n = 0;
    for (const Message& m : j->messages.messages)
        n += m.code == code && m.text == text ? 1 : 0;
    return n;
}

}  // namespace

// Header radius 3, branch radius 2, Offset 1: the branch line at a = pi/2
// runs at x = 3 and touches the header at y = 0; a hit on either end, on
// both cylinders, with nothing posted.
TEST_F(BranchTest, TangencyIsAHit)
{
    JointWindow* j = branch();
    set(j, "Offset", "1");
    set(j, "Theta", "90");
    j->messages.clear();
    for (int end : {0, 1}) {
        CutPoint p;
        ASSERT_EQ(branch_dopoint(j, &p, 3.0f, 2.0f, GEOM_HALF_PI, 1, end, 0), 0) << end;
        EXPECT_FLOAT_EQ(p.x, 3.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);  // on the square branch's line at a = pi/2
        EXPECT_FLOAT_EQ(std::hypot(p.x, p.y), 3.0f);
    }
    EXPECT_TRUE(j->messages.messages.empty());
}

// Offset 1.4: at a = pi/2 the branch line runs at x = 3.4, beside the
// header. The point stays on the branch (radius 2 from its axis) at the
// axial position -bo / tan(theta) = -2 for Theta 45, the code is the warning
// 0xFFFF0000, and the warning is posted once however many points miss; the
// quiet flag posts nothing and answers the same.
TEST_F(BranchTest, MissFallsBackOnTheBranchAndWarnsOnce)
{
    JointWindow* j = branch();
    set(j, "Offset", "1.4");
    const double theta = GEOM_PI_D / 4;
    j->messages.clear();
    CutPoint p;
    EXPECT_EQ(branch_dopoint(j, &p, 3.0f, 2.0f, GEOM_HALF_PI, 1, 0, QUIET), MISS);
    EXPECT_TRUE(j->messages.messages.empty());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(branch_dopoint(j, &p, 3.0f, 2.0f, GEOM_HALF_PI, 1, 0, 0), MISS);
    EXPECT_NEAR(p.x, 3.4, 1e-5);
    // The branch frame: radius 2 about the axis, axial -2 along it.
    const double yb = p.y * std::cos(theta) - p.z * std::sin(theta);
    const double zb = p.z * std::cos(theta) + p.y * std::sin(theta);
    EXPECT_NEAR(std::hypot(p.x - 1.4, yb), 2.0, 1e-5);
    EXPECT_NEAR(zb, -2.0, 1e-5);
    EXPECT_EQ(countOf(j, MISS, APART), 1);
    EXPECT_EQ(countOf(j, MISS, NO_HOLE), 0);  // the branch has no hole to lose

    // Through the generator: many points miss, each message is listed once.
    j->messages.clear();
    pullBoth(j);
    EXPECT_EQ(countOf(j, MISS, APART), 1);
    EXPECT_EQ(static_cast<int>(j->messages.messages.size()),
              countOf(j, MISS, APART) + countOf(j, MISS, NO_HOLE) + countOf(j, 1, ""));
}

// The header hole is lost where a miss lies on the header's own line at
// an inner radius, or when the branch wall is 0: code 0xFFFF0001, with the
// component-0 marker and "Header pipe hole not generated." beside the
// general warning. The same miss on the branch, or on the outside lines of a
// walled branch, keeps 0xFFFF0000 and says nothing of the hole.
TEST_F(BranchTest, BranchThickZeroGivesTheHeaderHoleMessages)
{
    struct Case {
        const char* branchThick;
        const char* surface;
        float r1, r2;
        int component;
        int code;
        bool hole;
    };
    const Case cases[] = {
        {"0", "surface", 3.0f, 2.0f, 0, MISS + 1, true},
        {"0", "insidewall", 3.0f, 2.0f, 0, MISS + 1, true},
        {"0", "surface", 3.0f, 2.0f, 1, MISS, false},
        {"0", "insidepipe", 3.0f, 2.0f, 0, MISS, false},  // no hole is cut there
        {"0.5", "surface", 3.0f, 2.0f, 0, MISS, false},
        {"0.5", "surface", 2.5f, 2.0f, 0, MISS + 1, true},  // the header's inside line
        {"0.5", "surface", 3.0f, 1.5f, 0, MISS + 1, true},  // the branch's bore
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.branchThick << " " << c.surface << " " << c.r1 << " " << c.r2 << " "
                                          << c.component);
        JointWindow* j = branch();
        set(j, "BranchThick", c.branchThick);
        set(j, "ThroughSurface", c.surface);
        set(j, "Offset", "1.6");  // 1.6 + 2 > 3, 1.6 + 1.5 > 3: beside the header
        j->messages.clear();
        CutPoint p;
        EXPECT_EQ(branch_dopoint(j, &p, c.r1, c.r2, GEOM_HALF_PI, c.component, 0, 0), c.code);
        EXPECT_EQ(countOf(j, MISS, APART), 1);
        EXPECT_EQ(countOf(j, MISS, NO_HOLE), c.hole ? 1 : 0);
        EXPECT_EQ(countOf(j, 1, ""), c.hole ? 1 : 0);
    }
}
