// The accelerator-only commands as one table of keys, joint state and
// effect, on a miter joint in front of a joint of the test module; then the
// units, the 3D annotation and Save 3D Image.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/frame_window.h"
#include "modules/pipe/miter.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/measure_state.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Zero-based positions in the miter's tab control. SetUp asserts three tabs, so 2 is the last one
// and Ctrl+5 names a tab that is not there.
constexpr int PROMPT_TAB = 0;
constexpr int TEMPLATE_TAB = 1;
constexpr int TAB_3D = 2;

// Keeps a joint of the test module open behind an active miter. The miter has the tabs, views and
// buttons the keys act on; the probe's module records the messages it is sent, so a recompute
// request is counted there even though another joint is in front.
class AcceleratorCommands : public FrameCommandsTest {
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        // The order matters: the joint opened last becomes the active one, and the keys must reach
        // the miter. Opened the other way round, the active_joint assertion would stop the test.
        probe = newJoint("probe");
        miter = newMiter();
        ASSERT_TRUE(probe && miter);
        ASSERT_EQ(active_joint(), miter);
        ASSERT_EQ(SendMessageA(miter->hwndTabs, TCM_GETITEMCOUNT, 0, 0), 3);
    }
    void front(int tab)
    {
        // TCM_SETCURFOCUS also notifies the tab control's parent, as a click does. TCM_SETCURSEL
        // would move the selection without that notice, and the frame would not switch its view.
        SendMessageA(miter->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
        tubrix_test::pump();
        tubrix_test::advance(100);  // the 3D view paints 50 ms after its tab
        tubrix_test::pump();
    }
    int selected() const { return static_cast<int>(SendMessageA(miter->hwndTabs, TCM_GETCURSEL, 0, 0)); }
    // A running total since the module last forgot its messages. A test has to take the count
    // before the key and compare the difference afterwards.
    int recomputesAsked() const { return module.count(WM_USER_PARAMSCHANGED, "probe"); }

    JointWindow* probe = nullptr;
    JointWindow* miter = nullptr;
};

// One key press as a case: the tab to bring to front, further preparation, the chord, and the
// checks. The two functions capture the test's locals by reference, so they read the values of the
// moment they run, not of the moment the table is built.
struct Row {
    const char* keys;
    // Pressed from first to last, so a modifier has to come before the key it modifies.
    std::vector<int> chord;
    int frontTab;
    std::function<void()> before;  // the joint's state beyond the tab in front
    std::function<void()> effect;  // what must hold afterwards
};

}  // namespace

// The rows share one pair of joints and one set of settings, and they run from top to bottom. Some
// depend on what an earlier row left: Shift+F5 expects the "Best Resolution" set by F12, the
// second Ctrl+F expects the 1 set by the first, and the second Ctrl+L releases a button that the
// first pressed. Moving or inserting a row can therefore break a later one.
TEST_F(AcceleratorCommands, EachKeyOnEachJointStateHasItsEffect)
{
    ViewState& view3d = miter->views[VIEW_RECORD_3D];
    ViewState& pipe = miter->views[VIEW_RECORD_TEMPLATE0];
    // Gives each field a value unlike the one Ctrl+H restores, so that a field it forgot shows up:
    // zoom 321 against 500 or 1000, panY 9000 against 5000, angles of 45 against 10, -30 and 20.
    auto scramble = [](ViewState& v) {
        v.zoom = 321;
        v.explode = 77;
        v.panX = 100;
        v.panY = 9000;
        v.rotX = v.rotY = v.rotZ = 45;
        v.panX3 = v.panY3 = v.panZ3 = 0.5f;
    };
    auto nothing = [] {};
    // Counts taken by a row's preparation and compared by its effect. They live outside the table
    // because both functions of a row need the same variable.
    int asked = 0;
    std::size_t made = 0;
    const Row rows[] = {
        {"Ctrl+0", {VK_CONTROL, '0'}, TEMPLATE_TAB, nothing, [&] { EXPECT_EQ(selected(), PROMPT_TAB); }},
        {"Ctrl+2", {VK_CONTROL, '2'}, PROMPT_TAB, nothing, [&] { EXPECT_EQ(selected(), TAB_3D); }},
        {"Ctrl+5 with three tabs", {VK_CONTROL, '5'}, TEMPLATE_TAB, nothing,
         [&] { EXPECT_EQ(selected(), TEMPLATE_TAB); }},
        {"Ctrl+R", {VK_CONTROL, 'R'}, PROMPT_TAB, nothing, [&] { EXPECT_EQ(selected(), TAB_3D); }},
        {"Ctrl+W", {VK_CONTROL, 'W'}, TEMPLATE_TAB, nothing, [&] { EXPECT_EQ(GetFocus(), miter->hwndZoom); }},
        {"Ctrl+E", {VK_CONTROL, 'E'}, TAB_3D, nothing, [&] { EXPECT_EQ(GetFocus(), miter->hwndExplode); }},
        {"Ctrl+H on the 3D tab", {VK_CONTROL, 'H'}, TAB_3D, [&] { scramble(view3d); },
         [&] {
             EXPECT_EQ(view3d.rotX, 10.0f);
             EXPECT_EQ(view3d.rotY, -30.0f);
             EXPECT_EQ(view3d.rotZ, 20.0f);
             // One sum covers three fields: each was set to 0.5, so a single one left alone would
             // give 0.5 instead of 0.
             EXPECT_EQ(view3d.panX3 + view3d.panY3 + view3d.panZ3, 0.0f);
             EXPECT_EQ(view3d.panX, 5000);
             EXPECT_EQ(view3d.panY, 5000);
             EXPECT_EQ(view3d.explode, 0);
             EXPECT_EQ(view3d.zoom, 500);
         }},
        {"Ctrl+H on a template tab", {VK_CONTROL, 'H'}, TEMPLATE_TAB, [&] { scramble(pipe); scramble(view3d); },
         [&] {
             EXPECT_EQ(pipe.panX, 5000);
             EXPECT_EQ(pipe.panY, 5000);
             // The home zoom depends on the kind of tab: 1000 on a template, 500 on the 3D view.
             EXPECT_EQ(pipe.zoom, 1000);
             EXPECT_EQ(pipe.explode, 77);  // only pan and zoom
             EXPECT_EQ(pipe.rotX, 45.0f);
             EXPECT_EQ(view3d.zoom, 321);  // the 3D tab keeps its view
         }},
        {"F2", {VK_F2}, TEMPLATE_TAB, [&] { SetFocus(frameWindow); },
         [&] { EXPECT_TRUE(GetFocus() == miter->hwndDialog || IsChild(miter->hwndDialog, GetFocus())); }},
        // The 3D view is dropped and, as its tab repaints, made anew.
        {"F8", {VK_F8}, TAB_3D, [&] { made = device3d->attempts().size(); },
         [&] {
             EXPECT_STREQ(settings_text("Resolution"), "Fastest");
             // Exactly one more attempt: none would mean that the old view was kept, two that the
             // view was made twice for one key.
             EXPECT_EQ(device3d->attempts().size(), made + 1);
             EXPECT_NE(miter->view3d, nullptr);
         }},
        {"F9", {VK_F9}, TAB_3D, [&] { made = device3d->attempts().size(); },
         [&] {
             EXPECT_STREQ(settings_text("Resolution"), "Fast");
             EXPECT_EQ(device3d->attempts().size(), made + 1);
         }},
        {"F10", {VK_F10}, TEMPLATE_TAB, nothing, [&] { EXPECT_STREQ(settings_text("Resolution"), "Medium"); }},
        {"F11", {VK_F11}, TEMPLATE_TAB, nothing,
         [&] { EXPECT_STREQ(settings_text("Resolution"), "Good Resolution"); }},
        {"F12", {VK_F12}, TEMPLATE_TAB, nothing,
         [&] { EXPECT_STREQ(settings_text("Resolution"), "Best Resolution"); }},
        {"F5", {VK_F5}, TEMPLATE_TAB, [&] { asked = recomputesAsked(); },
         [&] { EXPECT_EQ(recomputesAsked(), asked + 1); }},
        {"Shift+F5", {VK_SHIFT, VK_F5}, TEMPLATE_TAB, [&] { asked = recomputesAsked(); },
         [&] {
             // With Shift held, F5 must not count as the plain recompute key, and the resolution
             // must stay where the F12 row put it.
             EXPECT_EQ(recomputesAsked(), asked);
             EXPECT_STREQ(settings_text("Resolution"), "Best Resolution");
         }},
        {"Ctrl+F", {VK_CONTROL, 'F'}, TEMPLATE_TAB, [&] { asked = recomputesAsked(); },
         [&] {
             EXPECT_EQ(settings_int("FullDiamTemplates"), 1);
             // The request reaches the probe although the miter is in front: the setting concerns
             // all open joints, not the active one alone.
             EXPECT_EQ(recomputesAsked(), asked + 1);
         }},
        {"Ctrl+F again", {VK_CONTROL, 'F'}, TEMPLATE_TAB, nothing,
         [&] { EXPECT_EQ(settings_int("FullDiamTemplates"), 0); }},
        {"Ctrl+T", {VK_CONTROL, 'T'}, TEMPLATE_TAB, [&] { asked = recomputesAsked(); },
         [&] {
             EXPECT_EQ(settings_int("IgnorePageSize"), 1);
             EXPECT_EQ(recomputesAsked(), asked + 1);
         }},
        {"Ctrl+L", {VK_CONTROL, 'L'}, TEMPLATE_TAB, nothing,
         [&] { EXPECT_EQ(SendMessageA(miter->hwndShift, BM_GETCHECK, 0, 0), BST_CHECKED); }},
        // Set, the button ends the pending measurement (measure_cancel then
        // releases the buttons).
        {"Ctrl+L again", {VK_CONTROL, 'L'}, TEMPLATE_TAB, [&] { measureState.active = 1; },
         [&] { EXPECT_EQ(measureState.active, 0); }},
    };
    // The preparation has to follow the tab switch. Bringing the 3D tab to front may itself make a
    // device, and F8 and F9 count attempts from after that; likewise the scrambled view values
    // must be set last, just before the key.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        front(row.frontTab);
        row.before();
        keys(row.chord);
        row.effect();
    }
    // Checked once for the whole table: no row may have brought up a message box or another modal
    // dialog.
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

// Built on the plain fixture, since AcceleratorCommands would open two joints. The keys that need
// a joint must do nothing and stay silent, while resolution and page size belong to the program
// and still change.
TEST_F(FrameCommandsTest, WithoutAJointOnlyTheSettingsCommandsAct)
{
    // Key messages go to the window with the focus, and there is no joint window here to hold it.
    tubrix_test::focus(frameWindow);
    for (const std::vector<int>& chord : std::vector<std::vector<int>>{
             {VK_CONTROL, '0'}, {VK_CONTROL, 'R'}, {VK_CONTROL, 'W'}, {VK_CONTROL, 'H'}, {VK_F2},
             {VK_CONTROL, 'L'}, {VK_CONTROL, 'I'}, {VK_CONTROL, 'M'}, {VK_CONTROL, 'D'}, {VK_CONTROL, 'S'}})
        keys(chord);
    EXPECT_TRUE(joints.empty());
    keys({VK_F9});
    EXPECT_STREQ(settings_text("Resolution"), "Fast");
    keys({VK_CONTROL, 'T'});
    EXPECT_EQ(settings_int("IgnorePageSize"), 1);
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

TEST_F(AcceleratorCommands, UnitsConvertTheJointAndTheButtonsFollowTheJointsUnits)
{
    // The miter starts at 6 inches, and 6 x 25.4 gives the 152.40 expected below, so the value is
    // converted and not merely relabelled.
    keys({VK_CONTROL, 'M'});
    EXPECT_STREQ(miter->getS("Units"), "mm");
    EXPECT_STREQ(miter->getS("MainOD"), "152.40");
    EXPECT_TRUE(toolbarChecked(2023));
    EXPECT_FALSE(toolbarChecked(2022));
    // Entries 2 and 3 of the Options popup are the inch and millimetre items; their check marks
    // are read from the menu as it is shown.
    const auto options = tubrix_test::openMenuBarPopup(frameWindow, 2);
    EXPECT_FALSE(options[2].checked);
    EXPECT_TRUE(options[3].checked);

    // Back to inches through the Options menu.
    ASSERT_TRUE(choose(2, 2022));
    EXPECT_STREQ(miter->getS("Units"), "in");
    // Compared as a number with a small tolerance, because the value has been to millimetres and
    // back and its text may differ from the original.
    EXPECT_FLOAT_EQ(miter->getF("MainOD"), 6.0f);
    EXPECT_TRUE(toolbarChecked(2022));

    // On a joint in inches Ctrl+I sends nothing and leaves the buttons.
    SendMessageA(clientWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(probe->hwndChild), 0);
    tubrix_test::pump();
    ASSERT_EQ(active_joint(), probe);
    SendMessageA(toolBar, TB_CHECKBUTTON, 2023, TRUE);
    module.seen.clear();
    keys({VK_CONTROL, 'I'});
    EXPECT_EQ(module.count(WM_USER_SETUNITS), 0);
    EXPECT_TRUE(toolbarChecked(2023));

    // A click on "mm" for a module that keeps its inches: the module is
    // asked, and the buttons show the inches it kept.
    tubrix_test::clickToolbarButton(toolBar, 2023);
    tubrix_test::pump();
    // The record was cleared before Ctrl+I, which added nothing, so this single message comes from
    // the click.
    EXPECT_EQ(module.count(WM_USER_SETUNITS), 1);
    EXPECT_STREQ(probe->getS("Units"), "in");
    EXPECT_TRUE(toolbarChecked(2022));
    EXPECT_FALSE(toolbarChecked(2023));
}

// Takes the setting from 0 to 1 by key and back to 0 by the toolbar, so both routes must switch
// the same setting and keep the button in step with it.
TEST_F(AcceleratorCommands, AnnotateSwitchesTheSettingAndItsButton)
{
    ASSERT_EQ(settings_int("Annotate"), 0);
    keys({VK_CONTROL, 'A'});
    EXPECT_EQ(settings_int("Annotate"), 1);
    EXPECT_TRUE(toolbarChecked(2037));
    tubrix_test::clickToolbarButton(toolBar, 2037);
    tubrix_test::pump();
    EXPECT_EQ(settings_int("Annotate"), 0);
    EXPECT_FALSE(toolbarChecked(2037));
}

// Goes through the four outcomes in turn: a refusal, a saved template, a saved 3D view and a file
// name that cannot be served. Each has its own script, so an answer meant for one dialog cannot
// serve a later one.
TEST_F(AcceleratorCommands, Save3DImageSavesTheTabInFrontOrSaysWhyNot)
{
    // The prompt tab has no image to save.
    front(PROMPT_TAB);
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "No image being viewed");
        keys({VK_SHIFT, VK_F6});
        // Must be a fatal check, because the lines below index the first entry.
        ASSERT_EQ(script.transcript().size(), 1u);
        EXPECT_EQ(script.transcript()[0].text,
                  "You must be viewing a 3D preview or template preview in order to save its image to a file.");
        EXPECT_EQ(script.transcript()[0].flags, static_cast<UINT>(MB_OK));
    }
    // A template tab is saved as the bitmap of its window.
    front(TEMPLATE_TAB);
    const std::string image = folder / "template.bmp";
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(image), "Save image to file");
        keys({VK_SHIFT, VK_F6});
    }
    ASSERT_TRUE(std::filesystem::exists(image));
    // A bitmap's file header takes 14 bytes and its info header 40, so a file of more than 54
    // bytes holds pixels too.
    EXPECT_GT(std::filesystem::file_size(image), 54u);

    // The 3D view saves its back buffer in the format the name asks for...
    front(TAB_3D);
    ASSERT_NE(miter->view3d, nullptr);
    // The capitals are deliberate: the format has to be recognised from the extension whatever its
    // case.
    const std::string shot = folder / "view.PNG";
    tubrix_test::modalTranscript().clear();
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(shot), "Save image to file");
        tubrix_test::clickToolbarButton(toolBar, 2038);
        tubrix_test::pump();
        EXPECT_EQ(script.transcript().size(), 1u);  // no box: it was saved
    }
    int width = 0, height = 0;
    std::string format;
    ASSERT_TRUE(tubrix_platform::testing::readImageFile(shot.c_str(), width, height, format));
    EXPECT_EQ(format, "png");
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);

    // ...and a name of no format it writes saves nothing and says so.
    const std::string gif = folder / "view.gif";
    tubrix_test::modalTranscript().clear();
    tubrix_test::ModalScript script;
    // Two dialogs in sequence: the file name is accepted first, and the failure is reported only
    // after that.
    script.answer("GetSaveFileName", chose(gif)).answer("MessageBox", IDOK, "Failed");
    tubrix_test::clickToolbarButton(toolBar, 2038);
    tubrix_test::pump();
    ASSERT_EQ(script.transcript().size(), 2u);
    EXPECT_NE(script.transcript()[1].text.find(gif), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(gif));
}
