// A node's 3D build stopped anywhere leaves nothing half done: built again
// afterwards, its lines, messages and model are bit for bit those of a build
// that was never stopped.
#include <cstring>
#include <string>
#include <vector>

#include "app/joint/build_watch.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "model3d/scene_model.h"
#include "modules/node/node.h"
#include "node_geometry_fixture.h"
#include "support/build_stop_marks.h"

namespace {

using tubrix_test::buildPolls;
using tubrix_test::buildStopAt;
using tubrix_test::countBuildPolls;
using tubrix_test::stopBuildAtTheMark;

// Every value the build leaves, byte for byte.
std::vector<std::string> leftBehind(JointWindow* joint)
{
    std::vector<std::string> out;
    // The number of components depends on the variant as well as on the pipe count, so it is asked
    // for and not taken from JointCount.
    const int N = node_component_count(node_is_mitered(joint), joint->getI("JointCount"));
    tubrix_test::appendLeftBehind(out, joint, N, N);
    return out;
}

class NodeBuildStop : public NodeGeometryTest {
protected:
    void TearDown() override
    {
        // The question is set outside the fixture and would outlive the test, so it is removed
        // even when an assertion ends the test early.
        buildwatch_setquestion(nullptr);
        NodeGeometryTest::TearDown();
    }
};

}  // namespace

TEST_F(NodeBuildStop, AStopAnywhereLeavesNothingHalfDoneBehind)
{
    makeNode(0, {{8, 0.5, 90}, {3, 0.25, 90}, {2, 0.2, 60, 1, 0.5, 45}, {2.5, 0.2, 120, -1.5, 0, 200}});
    // A first build that is only counted gives the number of polls, which places the stops, and
    // the reference result.
    buildwatch_setquestion(countBuildPolls);
    buildPolls = 0;
    ASSERT_TRUE(joint->buildFor3D());
    const int total = buildPolls;
    const std::vector<std::string> whole = leftBehind(joint.get());
    ASSERT_FALSE(joint->scene.parts.empty());
    // Enough polls for the five shares to fall on different ones.
    ASSERT_GT(total, 1000);

    for (const double share : {0.0, 0.1, 0.5, 0.9, 0.999}) {
        SCOPED_TRACE(share);
        // Makes the finished results invalid, so that the next call builds again and can be
        // stopped.
        joint->invalidate(PS_DISP, CV_ALL, -1);
        buildPolls = 0;
        // Share 0 stops at poll 1. As every share is below 1, the mark never passes total: with
        // 2000 polls, 0.999 gives 1 + 1998 = 1999.
        buildStopAt = 1 + static_cast<int>(share * total);
        buildwatch_setquestion(stopBuildAtTheMark);
        EXPECT_FALSE(joint->buildFor3D());
        EXPECT_TRUE(joint->buildStopped);
        // A stopped build must leave no partial scene and must not mark the model as valid.
        EXPECT_TRUE(joint->scene.parts.empty());
        EXPECT_FALSE(joint->isvalid(PS_DISP, CV_MODEL3D, 0));

        joint->buildStopped = false;  // a tab chosen
        buildwatch_setquestion(countBuildPolls);
        buildPolls = 0;
        EXPECT_TRUE(joint->buildFor3D());
        // Compared as a bool, so a failure prints this message and not the byte strings.
        EXPECT_TRUE(leftBehind(joint.get()) == whole) << "what the stopped build left differs";
    }
}
