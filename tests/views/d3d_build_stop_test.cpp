// Esc during the 3D tab's build: the build stops, the tab says so and builds
// nothing more until a tab is chosen or the joint changes; lines finished
// before a stop in the model are kept.
#include "preview_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/build_watch.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"

namespace {

class BuildStop : public PreviewTest {
protected:
    void TearDown() override
    {
        buildwatch_setquestion(nullptr);
        PreviewTest::TearDown();
    }
    bool viewShown(JointWindow* joint) const { return joint->view3d && IsWindowVisible(joint->view3d->window); }
};

bool modelBegun = false;
bool stopInTheModel() { return modelBegun; }

TEST_F(BuildStop, EscDuringTheLinesStopsTheBuildUntilATabIsChosen)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    module.genPathPoints = 500;
    module.build3DPoints = 500;
    // The user presses Esc while the first lines are being made.
    module.onGenPath = [] { tubrix_test::windowSystemKey(frameWindow, VK_ESCAPE); };
    show3D(joint);
    EXPECT_TRUE(joint->buildStopped);
    EXPECT_EQ(module.genPathCalls, 1) << "the build went on after the Esc";
    EXPECT_EQ(module.builds3D, 0);
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_CUTPATHS, 0)) << "lines cut short were kept";
    EXPECT_FALSE(viewShown(joint));
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));

    // Repaints and the tab's timers do not start it again.
    module.onGenPath = nullptr;
    InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_EQ(module.genPathCalls, 1);
    EXPECT_TRUE(joint->buildStopped);

    // Choosing a tab does.
    showTab(joint, 1);
    show3D(joint);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_FALSE(joint->buildStopped);
    EXPECT_EQ(module.builds3D, 1);
    EXPECT_TRUE(viewShown(joint));
}

TEST_F(BuildStop, AStopInTheModelKeepsTheLinesAndAChangeBuildsAgain)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    module.build3DPoints = 500;
    modelBegun = false;
    module.onBuild3D = [] { modelBegun = true; };
    buildwatch_setquestion(stopInTheModel);
    show3D(joint);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_TRUE(joint->buildStopped);
    EXPECT_EQ(module.builds3D, 0);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_CUTPATHS, -1)) << "finished lines were dropped";
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_MODEL3D, 0));
    const int calls = module.genPathCalls;

    // A change of the joint drops the stop with the joint's lines.
    buildwatch_setquestion(nullptr);
    joint->invalidate(PS_DISP, CV_ALL, -1);
    EXPECT_FALSE(joint->buildStopped);
    InvalidateRect(joint->hwndGraphics, nullptr, FALSE);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_EQ(module.builds3D, 1);
    EXPECT_GT(module.genPathCalls, calls);
    EXPECT_TRUE(viewShown(joint));
}

}  // namespace
