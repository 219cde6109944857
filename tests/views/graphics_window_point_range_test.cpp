// A point range error of the geometry during a preview's paint: the joint
// lists it and shows its error panel, and the program, with its joints, goes
// on.
#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "shell/frame_window.h"
#include "geometry/cut_path.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/testing/device3d_testing.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Where the test module asks an empty line for its first point.
enum class Fault { None, Lines, Validation };
// Tests set this before a paint, and the module's callbacks read it while that paint runs. SetUp
// and TearDown both put it back to None, so a fault set by one test can't reach the next.
Fault fault = Fault::None;
int lineRequests = 0;

// The path holds no points, so index 0 is already past its end and at() raises the point range
// error. The module callbacks call this, so the error starts inside a module call made by the
// host.
void askForAMissingPoint()
{
    CutPath empty;
    empty.at(0);
}

const char* range_info(int, const char* key)
{
    if (std::strcmp(key, "class") == 0)
        return "rangetest";
    if (std::strcmp(key, "name") == 0)
        return "Range Test";
    if (std::strcmp(key, "dlgname") == 0)
        return "IDD_FRAME_TEST";
    // A key without a value gives an empty string, not null.
    return std::strcmp(key, "num") == 0 ? "1" : "";
}

INT_PTR range_proc(JointWindow*, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER_GET_VIEWTABS:
        *reinterpret_cast<int*>(lParam) = VT_PROMPT | VT_TEMPLATES | VT_3D;
        break;
    case WM_USER_GET_COMPONENTNAME:
        // Only index 0 has a name, so the joint has one template. Its tabs are then prompt 0,
        // template 1 and 3D 2, the numbers the tests pass to show.
        if (wParam == 0)
            copy_field(reinterpret_cast<char*>(lParam), COMPONENT_NAME_SIZE, "pipe");
        break;
    case WM_USER_GET_COMPONENTTYPE:
        *reinterpret_cast<int*>(lParam) = 1;
        break;
    case WM_USER_VALIDATE:
        // This raises the error from the validation message, before any lines are asked for. The
        // 3D test uses this way in.
        if (fault == Fault::Validation)
            askForAMissingPoint();
        break;
    default:
        break;
    }
    return 0;
}

int range_getgui(ParamMap* params, const char*)
{
    params->add(new Param("JointName", 1000, "Bad", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("MainOD", 1001, "4", PV_REAL, CK_EDIT, PF_LENGTH));
    params->add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, PF_HIDDEN));
    return 0;
}

int range_genpath(JointWindow*, int, int, int, int)
{
    // Counted before the fault is raised, so a request that fails counts too. The template test
    // relies on this to see whether a later paint asked again.
    ++lineRequests;
    if (fault == Fault::Lines)
        askForAMissingPoint();
    return 0;
}

std::string statusPart(int part)
{
    char text[512] = {};
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

// The text drawn on the window since the records were cleared, its lines
// joined by blanks (the panel breaks its text at blanks).
bool panelShows(HWND window, const char* text)
{
    std::string shown;
    // A window without records leaves the text empty, so a search for any words fails instead of
    // reading through a null pointer.
    if (const auto* records = tubrix_platform::windowRecords(window))
        for (const auto& r : *records)
            if (r.op == tubrix_platform::DrawOp::Text && !r.text.empty())
                shown += (shown.empty() ? "" : " ") + r.text;
    return shown.find(text) != std::string::npos;
}

bool listed(const JointWindow* joint, const char* text)
{
    // The whole message text must be equal here, while panelShows accepts a part of the drawn
    // text.
    for (const Message& m : joint->messages.messages)
        if (m.text == text)
            return true;
    return false;
}

class PointRangePaint : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        fault = Fault::None;
        lineRequests = 0;
        // The 3D environment and the device factory are in place before the program starts and a
        // joint opens.
        device3d = std::make_unique<tubrix_platform::testing::Device3DEnvironment>();
        d3dDeviceFactory = d3dwindow_defaultdevice;
        ASSERT_TRUE(start());
        auto* record = new JointModule;
        record->init(nullptr, nullptr, range_info, 0, range_proc, range_getgui, nullptr, nullptr, nullptr, nullptr,
                     range_genpath, nullptr);
        // The slot is read before the count goes up, because the command that opens a joint is
        // 2100 plus the slot. A module put in slot 12 is opened by 2112.
        const int index = moduleCount;
        moduleTable[moduleCount++] = record;
        frame_command(frameWindow, 2100 + index);
        ASSERT_EQ(joints.size(), 1u);
        joint = joints[0];
        // The work left over from opening the joint is done before recording starts.
        tubrix_test::advance(1000);
        tubrix_test::pump();
        tubrix_platform::setWindowRecording(true);
    }
    void TearDown() override
    {
        // Recording stays on until it is told to stop, so it is turned off before the program is
        // taken down. The 3D environment is released after the base teardown, so it outlives the
        // program's windows.
        tubrix_platform::setWindowRecording(false);
        FrameTest::TearDown();
        device3d.reset();
        fault = Fault::None;
    }
    void show(int tab)
    {
        // Old records go first, so panelShows reads only what this call paints.
        tubrix_platform::clearWindowRecords();
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
        // The second show(1) selects a tab that is already current, which need not repaint by
        // itself. Invalidating the window makes each call paint.
        InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
        tubrix_test::pump();
    }

    JointWindow* joint = nullptr;
    std::unique_ptr<tubrix_platform::testing::Device3DEnvironment> device3d;
};

}  // namespace

TEST_F(PointRangePaint, ATemplateWhoseLinesFailShowsTheErrorAndTheProgramGoesOn)
{
    fault = Fault::Lines;
    show(1);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_TRUE(listed(joint, POINT_RANGE_ERROR_TEXT));
    EXPECT_NE(joint->messages.find(0, -1, 1), 0);
    EXPECT_TRUE(panelShows(joint->hwndGraphics, "This template could not be drawn"));
    EXPECT_TRUE(panelShows(joint->hwndGraphics, "a point beyond the end of a line"));
    // The failed paint must still leave the window valid. Otherwise Windows would keep sending
    // WM_PAINT and the error would come round again without end.
    EXPECT_FALSE(tubrix_test::needsPaint(joint->hwndGraphics));
    EXPECT_EQ(statusPart(0), std::string("Invalid Setting: ") + POINT_RANGE_ERROR_TEXT);
    EXPECT_FALSE(IsWindowVisible(joint->hwndZoom));
    EXPECT_FALSE(SendMessageA(toolBar, TB_ISBUTTONENABLED, GW_CMD_PRINT, 0));

    // The listed error keeps the next paints from asking for the lines again.
    const int asked = lineRequests;
    show(1);
    EXPECT_EQ(lineRequests, asked);
    EXPECT_TRUE(panelShows(joint->hwndGraphics, "a point beyond the end of a line"));

    // A change drops the error; lines that can be made are drawn again.
    fault = Fault::None;
    joint->paramS("MainOD", "5", 0);
    show(1);
    EXPECT_FALSE(listed(joint, POINT_RANGE_ERROR_TEXT));
    // A count above the earlier one proves that the module was asked again, not just that the
    // message went away.
    EXPECT_GT(lineRequests, asked);
}

TEST_F(PointRangePaint, OnThe3DTabTheErrorStopsTheViewAndItsPanelShowsIt)
{
    fault = Fault::Validation;
    show(2);
    ASSERT_EQ(joints.size(), 1u);
    // The view has to exist even though drawing failed, since its window is read further down.
    ASSERT_NE(joint->view3d, nullptr);
    EXPECT_TRUE(listed(joint, POINT_RANGE_ERROR_TEXT));
    EXPECT_TRUE(joint->messages.errorFlag);
    EXPECT_NE(joint->messages.find(0, -1, 1), 0);
    EXPECT_TRUE(panelShows(joint->hwndGraphics, "This joint could not be drawn"));
    EXPECT_TRUE(panelShows(joint->hwndGraphics, "a point beyond the end of a line"));
    // With the 3D window hidden, the panel drawn on the graphics window is what the user sees.
    EXPECT_FALSE(IsWindowVisible(joint->view3d->window));
    EXPECT_FALSE(SendMessageA(toolBar, TB_ISBUTTONENABLED, GW_CMD_SAVE3DIMAGE, 0));
}
