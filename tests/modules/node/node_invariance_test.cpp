// What must not change a node's lines: turning a lone branch about the
// header's axis (its template stays), and the order of two branches that do
// not meet each other (each keeps its end cut and its hole in the header).
#include <cmath>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/node/node_lines.h"
#include "node_geometry_fixture.h"

namespace {

class NodeInvarianceTest : public NodeGeometryTest {
protected:
    std::vector<CutPoint> templ(int c, int e, int kind)
    {
        std::vector<CutPoint> out;
        for (const CutPoint* p : joint->paths.templatePath(PS_PRINT, c, e, kind)->points)
            out.push_back(*p);
        return out;
    }
    void generate() { node_genpath(joint.get(), GP_3D, 0, PS_PRINT, 0); }
};

void expectSameLine(const std::vector<CutPoint>& a, const std::vector<CutPoint>& b, float tol, const char* what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    ASSERT_GT(a.size(), 10u) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tol) << what << " " << i;
        EXPECT_NEAR(a[i].y, b[i].y, tol) << what << " " << i;
    }
}

TEST_F(NodeInvarianceTest, TurningALoneBranchAboutTheHeaderKeepsItsTemplate)
{
    makeNode(0, {{5, 0.5}, {3, 0.25, 55, 0.5, 0.4, 0}});
    generate();
    const auto outside = templ(1, 0, 0), inside = templ(1, 0, 1);
    for (double rotation : {73.0, -140.0}) {
        makeNode(0, {{5, 0.5}, {3, 0.25, 55, 0.5, 0.4, rotation}});
        generate();
        expectSameLine(templ(1, 0, 0), outside, 1e-4f, "outside");
        expectSameLine(templ(1, 0, 1), inside, 1e-4f, "inside");
    }
}

TEST_F(NodeInvarianceTest, SwappingTwoBranchesThatDoNotMeetSwapsTheirLines)
{
    const NodePipeSetup a{2, 0.25, 60, -3, 0.3, 20}, b{1.5, 0.2, 110, 3, -0.2, -35};
    makeNode(0, {{5, 0.5}, a, b});
    generate();
    const auto endA = templ(1, 0, 0), endB = templ(2, 0, 0);
    const auto holeA = templ(0, 0, 0), holeB = templ(0, 1, 0);
    makeNode(0, {{5, 0.5}, b, a});
    generate();
    expectSameLine(templ(2, 0, 0), endA, 1e-5f, "end cut of a");
    expectSameLine(templ(1, 0, 0), endB, 1e-5f, "end cut of b");
    expectSameLine(templ(0, 1, 0), holeA, 1e-5f, "hole of a");
    expectSameLine(templ(0, 0, 0), holeB, 1e-5f, "hole of b");
}

}  // namespace
