// The automation joint over its base joint's life: the base renamed, the
// base or another joint closed while runs go on, the automation joint saved
// and opened again; and its answers as a joint with no components.
#include "debug_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "geometry/shape_params.h"
#include "modules/assembly/debug.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

namespace {

// Checks what happens to an automation joint and its timed runs when joints around it are renamed,
// closed or reopened. SetUp gives each test one miter and one automation joint that took it as
// base. The closing tests call startRuns first, close one joint, then advance the clock and look
// for values that no longer change. The remaining tests cover renaming, the saved file and the
// joint's answers to host messages.
class DebugLifecycle : public DebugTest {
protected:
    void SetUp() override
    {
        DebugTest::SetUp();
        miter = newMiter();
        ASSERT_NE(miter, nullptr);
        debug = newDebug();
        ASSERT_NE(debug, nullptr);
        // The miter was made first, so it is the only candidate when the list is filled and
        // becomes the base without being chosen.
        tubrix_test::pump();
        ASSERT_STREQ(debug->getS("Joint_0"), "Miter Joint");
    }

    // A wall run from 1 to 2 and a range run of the diameter from 6 to 7.
    void startRuns()
    {
        type(debug, DEBUG_ID_START + 1, "1");
        type(debug, DEBUG_ID_END + 1, "2");
        type(debug, DEBUG_ID_END + 0, "7");
        click(debug, DEBUG_ID_GO + 1);
        click(debug, DEBUG_IDC_MATRIX);
        // One tick of each run, with 10 steps. The "go" run writes its start first, so the wall is
        // 1; the range run moves at once, 6 + (7 - 6) / 10 = 6.1. The wall row varies in the range
        // run too, but moves there only when the diameter row carries.
        tubrix_test::advance(200);
        ASSERT_STREQ(miter->getS("MainThick"), "1");
        ASSERT_STREQ(miter->getS("MainOD"), "6.1");
    }

    // A file that cannot be opened gives an empty string, which fails the search for the expected
    // elements.
    static std::string fileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Nothing resets these pointers when a test closes the joint, so a test must not use one after
    // closing its joint.
    JointWindow* miter = nullptr;
    JointWindow* debug = nullptr;
};

}  // namespace

TEST_F(DebugLifecycle, ARenamedBaseStaysTheBase)
{
    miter->setName("Elbow 3", 0);
    tubrix_test::pump();
    EXPECT_STREQ(debug->getS("Joint_0"), "Elbow 3");
    EXPECT_EQ(debug->getI("JointCount"), 3);
    EXPECT_EQ(controlText(debug, DEBUG_ID_LABEL + 2), "Theta");
    EXPECT_EQ(controlText(debug, DEBUG_IDC_BASE), "Elbow 3");
    // The click writes the start value without waiting for a tick, which shows that the run
    // reaches the miter under its new name.
    type(debug, DEBUG_ID_START + 2, "90");
    click(debug, DEBUG_ID_GO + 2);
    EXPECT_STREQ(miter->getS("Theta"), "90");
}

TEST_F(DebugLifecycle, ClosingTheBaseEmptiesItsNameAndStopsEveryRun)
{
    startRuns();
    tubrix_test::ModalScript script;
    // The base is in use by the automation joint, so closing it asks for confirmation before the
    // question about changed settings. The unrelated miter in the next test closes without either
    // prompt.
    script.answer("MessageBox", IDYES, "Please confirm delete")
        .answer("MessageBox", IDNO, "Warning: Settings have changed");
    SendMessageA(miter->hwndChild, WM_CLOSE, 0, 0);
    tubrix_test::pump();
    ASSERT_EQ(find_joint_byname("Miter Joint"), nullptr);
    EXPECT_STREQ(debug->getS("Joint_0"), "");
    EXPECT_EQ(comboCount(debug, DEBUG_IDC_BASE), 0);
    // Taken after the close; 2000 ms is ten ticks, in which a live "go" run would count on.
    const int step = debug->getI("Step");
    tubrix_test::advance(2000);
    EXPECT_EQ(debug->getI("Step"), step);
    // A new miter of the same name is not driven by the runs that stopped.
    JointWindow* again = newMiter();
    ASSERT_NE(again, nullptr);
    tubrix_test::advance(2000);
    EXPECT_STREQ(again->getS("MainThick"), "0.5");
    EXPECT_STREQ(again->getS("MainOD"), "6");
}

TEST_F(DebugLifecycle, ClosingAnyOtherJointStopsTheRuns)
{
    // Made after the automation joint has its base: with two candidates from the start, none would
    // have been chosen.
    JointWindow* other = newMiter();
    ASSERT_NE(other, nullptr);
    startRuns();
    SendMessageA(other->hwndChild, WM_CLOSE, 0, 0);
    tubrix_test::pump();
    ASSERT_EQ(find_joint_byname("Miter Joint [1]"), nullptr);
    EXPECT_STREQ(debug->getS("Joint_0"), "Miter Joint");
    // The base is still there, so only stopped timers explain that ten more ticks leave both
    // values where the first tick put them.
    tubrix_test::advance(2000);
    EXPECT_STREQ(miter->getS("MainThick"), "1");
    EXPECT_STREQ(miter->getS("MainOD"), "6.1");
}

TEST_F(DebugLifecycle, ClosingTheAutomationJointEndsItsRuns)
{
    startRuns();
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDNO, "Warning: Settings have changed");
    SendMessageA(debug->hwndChild, WM_CLOSE, 0, 0);
    tubrix_test::pump();
    // The miter stays open and so can show whether a timer still writes to it.
    ASSERT_EQ(joints.size(), 1u);
    tubrix_test::advance(2000);
    EXPECT_STREQ(miter->getS("MainThick"), "1");
    EXPECT_STREQ(miter->getS("MainOD"), "6.1");
}

TEST_F(DebugLifecycle, ReopenedItTakesItsRowsFromTheOpenBase)
{
    // The 9 is saved but replaced by the fill on reopening, while the step count of 4 belongs to
    // no row and survives it.
    type(debug, DEBUG_ID_START + 0, "9");
    type(debug, DEBUG_IDC_STEPS, "4");
    AppTempFolder folder;
    const std::string path = folder / "debug.kxj";
    ASSERT_EQ(write_joint_file(debug, path.c_str(), 0), 0);
    const std::string text = fileText(path);
    for (const char* element : {"<joint class=\"debug\" version=\"1.0\">", "<JointName>Debug Window</JointName>",
                                "<Joint_0>Miter Joint</Joint_0>", "<StepMax>4</StepMax>",
                                "<RangeStart_0>9</RangeStart_0>", "<RangeEnd_2>120</RangeEnd_2>",
                                "<Units>in</Units>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    // The row count and the state of a run stay out of the file. "<RangePos_" is left open so that
    // it matches any row number.
    for (const char* hidden : {"<JointCount>", "<Step>", "<WhichParamActive>", "<RangePos_"})
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;

    // 8 differs from the saved 9 and from the 6 of the first fill, so a reopened start of 8 can
    // only come from the open miter.
    miter->paramS("MainOD", "8", 0);
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    tubrix_test::pump();
    EXPECT_STREQ(opened->moduleClass(), "debug");
    EXPECT_STREQ(opened->getS("Joint_0"), "Miter Joint");
    EXPECT_STREQ(opened->getS("StepMax"), "4");
    // The first fill made the rows again from the miter's current values.
    EXPECT_EQ(opened->getI("JointCount"), 3);
    EXPECT_STREQ(opened->getS("RangeStart_0"), "8");
    EXPECT_STREQ(opened->getS("RangeEnd_0"), "8");
    EXPECT_EQ(controlText(opened, DEBUG_ID_LABEL + 1), "MainThick");
}

TEST_F(DebugLifecycle, AnswersAsAJointWithoutComponents)
{
    // The preset shows whether the joint wrote an answer: a preset of 1 that comes back as 0 was
    // overwritten.
    auto ask = [this](UINT message, WPARAM wParam, int preset) {
        int answer = preset;
        debug->proc(debug->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
        return answer;
    };
    EXPECT_EQ(ask(WM_USER_HASTEMPLATE, 0, 1), 0);
    EXPECT_EQ(ask(WM_USER_CANEXPLODE, 0, 1), 0);
    EXPECT_EQ(ask(WM_USER_GET_VIEWTABS, 0, 7), 0);
    EXPECT_EQ(ask(WM_USER_GET_PATHMODE, 3 | (2 << 16), 0), PM_NONE);
    // The reverse case: the preset must come back untouched.
    EXPECT_EQ(ask(WM_USER_VALIDATE, 0, 0x55), 0x55);
    // Pairs of the number asked for and the id expected. For 11 and 3 the joint still answers,
    // writing 0 over the preset -1.
    const std::pair<WPARAM, int> bitmaps[] = {{1, 403}, {2, 105}, {10, 104}, {11, 0}, {3, 0}};
    for (const auto& [which, id] : bitmaps)
        EXPECT_EQ(ask(WM_USER_GET_BITMAPID, which, -1), id) << which;
    // The component type and the shape are the base joint's component 0.
    EXPECT_EQ(ask(WM_USER_GET_COMPONENTTYPE, 4, -1), COMPONENT_PIPE);
    ShapeParams* shape = create_shapeparams(COMPONENT_PIPE, nullptr, 0);
    ASSERT_NE(shape, nullptr);
    debug->proc(debug->hwndDialog, WM_USER_GET_SHAPEPARAMS, 2, reinterpret_cast<LPARAM>(shape));
    EXPECT_EQ(shape->radius1, miter->shape(0)->radius1);
    EXPECT_EQ(shape->thickness, miter->shape(0)->thickness);
    // The sizes are the miter's, but the shape names the automation joint as its owner and keeps
    // the component number asked for, 2.
    EXPECT_EQ(shape->joint, static_cast<JointFace*>(debug));
    EXPECT_EQ(shape->component, 2);
    delete shape;

    char name[COMPONENT_NAME_SIZE] = "x";
    debug->proc(debug->hwndDialog, WM_USER_GET_COMPONENTNAME, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "");
    char scroll[ANSWER_TEXT_SIZE] = {};
    debug->proc(debug->hwndDialog, WM_USER_GET_SCROLLMODE, 0, reinterpret_cast<LPARAM>(scroll));
    EXPECT_STREQ(scroll, " ");
    EXPECT_EQ(debug->hasVScroll(), 0);
    EXPECT_EQ(debug->hwndScroll, nullptr);

    // With no components there are no paths to compute, so the declaration alone leaves both the
    // print and the render paths valid.
    debug->proc(debug->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    EXPECT_TRUE(debug->isvalid(PS_PRINT, CV_PRINTPATHS, 0));
    EXPECT_TRUE(debug->isvalid(PS_PRINT, CV_RENDERPATHS, 0));

    // Without a base joint: no type, a shape of no type.
    miter->setName("Elsewhere", 1);
    EXPECT_EQ(ask(WM_USER_GET_COMPONENTTYPE, 0, -1), 0);
}
