#include "preview_fixture.h"

#include "app/common/frame_windows.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <ostream>

int PreviewTest::deviceFailures = 0;
int PreviewTest::deviceCalls = 0;

void PreviewTest::SetUp()
{
    FrameTest::SetUp();
    device3d = std::make_unique<tubrix_platform::testing::Device3DEnvironment>();
    deviceFailures = 0;
    deviceCalls = 0;
    d3dDeviceFactory = testDevice;
    module.viewTabs = 7;
}

void PreviewTest::TearDown()
{
    FrameTest::TearDown();
    // Restored only after the base tear-down, so windows still closing there meet the factory and
    // device environment they ran with.
    d3dDeviceFactory = d3dwindow_defaultdevice;
    device3d.reset();
}

void PreviewTest::testDevice(D3DWindow& view, HWND window)
{
    ++deviceCalls;
    if (deviceFailures != 0) {
        // A positive count is used up: 2 makes two calls fail and the third reach the default
        // factory. A negative one is never changed, so every call fails.
        if (deviceFailures > 0)
            --deviceFailures;
        return;
    }
    d3dwindow_defaultdevice(view, window);
}

JointWindow* PreviewTest::openJoint(const char* name)
{
    // The first joint starts the program; later ones reuse it. A failed start gives nullptr, which
    // the caller must check.
    if (!started && !start())
        return nullptr;
    JointWindow* joint = newJoint(name);
    tubrix_test::pump();
    return joint;
}

std::vector<std::string> PreviewTest::tabTexts(JointWindow* joint) const
{
    std::vector<std::string> texts;
    if (!joint->hwndTabs)
        return texts;
    const int count = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(joint->hwndTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

void PreviewTest::showTab(JointWindow* joint, int index)
{
    // Unlike TCM_SETCURSEL, this message also sends the selection-change notifications that a
    // click would.
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
    InvalidateRect(joint->hwndGraphics, nullptr, FALSE);  // also when it was in front already
    tubrix_test::pump();
}

void PreviewTest::show3D(JointWindow* joint)
{
    // The 3D tab is the last one: of four tabs it has index 3.
    showTab(joint, static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0)) - 1);
}

bool PreviewTest::buttonEnabled(int command) const
{
    return SendMessageA(toolBar, TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

std::string PreviewTest::statusPart(int part) const
{
    char text[256] = {};
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

TabRecord tab_record(const JointWindow* joint, int r)
{
    const ViewState& v = joint->views[r];
    return {v.zoom, v.explode, v.panX, v.panY};
}

void set_tab_record(JointWindow* joint, int r, TabRecord value)
{
    ViewState& v = joint->views[r];
    v.zoom = value.zoom;
    v.explode = value.explode;
    v.panX = value.panX;
    v.panY = value.panY;
}

void PrintTo(const TabRecord& r, std::ostream* out)
{
    *out << "{" << r.zoom << ", " << r.explode << ", " << r.panX << ", " << r.panY << "}";
}
