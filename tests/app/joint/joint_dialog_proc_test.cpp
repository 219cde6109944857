/*
 * Drives the joint dialog's refresh through real window messages and a clock the tests advance by
 * hand. A parameter change or WM_USER_REFRESH invalidates cached paths and asks the module for
 * shapes at once, while the news to other joints and the preview repaint wait for a timer. The
 * tests set the module's answers in the fixture's module object and read the messages it received
 * from its seen list. Other tests cover the sorting of joints by use and the shift of a scrolled
 * dialog. The clock and the message queue are separate, so each advance is followed by a pump
 * before anything is checked.
 */
#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "geometry/cone_params.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "platform/win_commctrl.h"

#include <algorithm>
#include <string>

namespace {

// Lists the names in the order of the joints list, so a test can compare the order itself.
std::vector<std::string> names()
{
    std::vector<std::string> out;
    for (JointWindow* j : joints)
        out.push_back(j->getS("JointName"));
    return out;
}

}  // namespace

TEST_F(FrameTest, BurstOfChangesGivesOneRecomputeAfterTheLastChange)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    ASSERT_TRUE(a && b);
    // The changes fall at 0, 200 and 400 ms. Each gap is shorter than 450 ms, so each change
    // starts the wait over.
    const char* values[] = {"7", "7.5", "8"};
    for (int i = 0; i < 3; ++i) {
        // Marked valid again before each change; otherwise the check for 0 below could pass on an
        // earlier invalidation.
        a->markvalid(PS_DISP, CV_TEMPLATEPATHS, 0);
        a->paramS("MainOD", values[i], 0);
        // Each change invalidates and updates at once...
        EXPECT_EQ(a->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 0);
        EXPECT_EQ(module.count(WM_USER_PARAMSCHANGED, "A"), i + 1);
        EXPECT_EQ(module.count(WM_USER_GET_SHAPEPARAMS, "A"), 3 * (i + 1));  // every component's shape
        tubrix_test::advance(200);
        tubrix_test::pump();
    }
    // ...but the others hear of it only 450 ms after the last one.
    EXPECT_EQ(module.count(WM_USER_JOINTCHANGED), 0);
    // Valid once more, so the 0 checked after the timer shows that the timer's recompute clears it
    // too.
    a->markvalid(PS_DISP, CV_TEMPLATEPATHS, 0);
    // The clock stands at 600 ms, and the last change was at 400. Adding 249 gives 849, one short
    // of 400 + 450, and the next single millisecond makes it due.
    tubrix_test::advance(249);
    tubrix_test::pump();
    EXPECT_EQ(module.count(WM_USER_JOINTCHANGED), 0);
    tubrix_test::advance(1);
    tubrix_test::pump();
    ASSERT_EQ(module.count(WM_USER_JOINTCHANGED), 1);
    // One message in total and one for B means that A is not told about its own change.
    EXPECT_EQ(module.count(WM_USER_JOINTCHANGED, "B"), 1);
    auto changed = std::find_if(module.seen.begin(), module.seen.end(),
                                [](const auto& s) { return s.message == WM_USER_JOINTCHANGED; });
    EXPECT_EQ(changed->text, "A");
    EXPECT_EQ(a->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 0);
    tubrix_test::advance(2000);
    tubrix_test::pump();
    EXPECT_EQ(module.count(WM_USER_JOINTCHANGED), 1);  // the timer ran once
}

TEST_F(FrameTest, RefreshDelayIsPassedOnAndPhantomsStartNoTimer)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    ASSERT_TRUE(a && b);
    struct Case {
        WPARAM delay;
        int due;
    };
    // A delay of 100 is used as it is, while 0 stands for the usual 450 ms. The module sees the
    // raw value, so it gets 0 in the second case.
    for (const Case c : {Case{100, 100}, Case{0, 450}}) {
        module.seen.clear();
        SendMessageA(a->hwndDialog, WM_USER_REFRESH, c.delay, REFRESH_CHANGE);
        auto params = std::find_if(module.seen.begin(), module.seen.end(),
                                   [](const auto& s) { return s.message == WM_USER_PARAMSCHANGED; });
        ASSERT_NE(params, module.seen.end());
        EXPECT_EQ(params->wParam, c.delay);
        // Stops one millisecond early to show that the timer is not early either.
        tubrix_test::advance(static_cast<std::uint64_t>(c.due - 1));
        tubrix_test::pump();
        EXPECT_EQ(module.count(WM_USER_JOINTCHANGED, "B"), 0) << c.due;
        tubrix_test::advance(1);
        tubrix_test::pump();
        EXPECT_EQ(module.count(WM_USER_JOINTCHANGED, "B"), 1) << c.due;
    }

    // This joint is hosted by A. Its refresh still invalidates its paths at once, but 1000 ms,
    // well past the usual 450, bring no message to the others.
    auto* hidden = new JointWindow(testModuleIndex(), a);
    joints.push_back(hidden);
    ASSERT_NE(hidden->hwndDialog, nullptr);
    module.seen.clear();
    hidden->markvalid(PS_DISP, CV_CUTPATHS, 0);
    SendMessageA(hidden->hwndDialog, WM_USER_REFRESH, 0, 0);
    EXPECT_EQ(hidden->isvalid(PS_DISP, CV_CUTPATHS, 0), 0);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_EQ(module.count(WM_USER_JOINTCHANGED), 0);
}

TEST_F(FrameTest, AComponentThatBecomesAConeGetsAConeSurface)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->shape(0), nullptr);
    EXPECT_EQ(dynamic_cast<ConeParams*>(a->shape(0)), nullptr);
    // Changing the module's answer has no effect until the refresh asks for the type again. The
    // surface is then a different object, which is why shape is called afresh below.
    module.componentType = 3;
    SendMessageA(a->hwndDialog, WM_USER_REFRESH, 0, 0);
    EXPECT_NE(dynamic_cast<ConeParams*>(a->shape(0)), nullptr);
    EXPECT_NE(dynamic_cast<ConeParams*>(a->shape(2)), nullptr);
}

TEST_F(FrameTest, SortPutsEachJointAfterTheJointsItUses)
{
    ASSERT_TRUE(start());
    for (const char* n : {"A", "B", "C", "D"})
        ASSERT_NE(newJoint(n), nullptr);
    module.uses["A"] = {"D"};
    joints_sortbydependency();
    // D moves ahead of A because A uses it; B and C, which use nothing, keep their order.
    EXPECT_EQ(names(), (std::vector<std::string>{"D", "A", "B", "C"}));

    // A ring has no such order: the sort still ends and loses no joint.
    module.uses["A"] = {"B"};
    module.uses["B"] = {"C"};
    module.uses["C"] = {"A"};
    joints_sortbydependency();
    // The order within a ring is not promised, so the names are sorted first and only their
    // presence is compared.
    auto sorted = names();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(FrameTest, TallDialogIsShiftedByItsScrollPosition)
{
    // Set before the joint is created, since its scroll window is expected right after creation.
    module.scrollMode = "v";
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->hwndScroll, nullptr);
    RECT dialog{};
    GetWindowRect(a->hwndDialog, &dialog);
    const int h = dialog.bottom - dialog.top;
    // Make the child's client area 300 pixels shorter than the dialog.
    SendMessageA(clientWindow, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a->hwndChild), 0);
    RECT window{}, client{};
    GetWindowRect(a->hwndChild, &window);
    GetClientRect(a->hwndChild, &client);
    // SetWindowPos takes the outer size, so the borders and caption are measured here and added,
    // leaving a client area of exactly h - 300.
    const int frameExtra = (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(a->hwndChild, nullptr, 0, 0, 600, h - 300 + frameExtra, SWP_NOZORDER);
    GetClientRect(a->hwndChild, &client);
    // The expected shift below is worked out from these 300 pixels, so the test stops here if the
    // layout gave another size.
    ASSERT_EQ(h - client.bottom, 300);
    a->paramI("V_SCROLL_POS", 0, 1);
    SetWindowPos(a->hwndDialog, nullptr, 0, 0, dialog.right - dialog.left, h, SWP_NOZORDER);
    EXPECT_EQ(tubrix_test::info(a->hwndDialog).rect.top, 0);

    a->paramI("V_SCROLL_POS", 500, 1);
    // Without tabs the layout made the dialog as tall as the client area;
    // give it its height back, then move it as the scrolling does.
    SetWindowPos(a->hwndDialog, nullptr, 0, 0, dialog.right - dialog.left, h, SWP_NOZORDER);
    SetWindowPos(a->hwndDialog, nullptr, 0, 0, dialog.right - dialog.left, h, SWP_NOZORDER);
    // Position 500 moves the dialog up by half of the 300 pixels that do not fit, hence -150.
    EXPECT_EQ(tubrix_test::info(a->hwndDialog).rect.top, -150);
}

namespace {
int previewPaints = 0;
// BeginPaint and EndPaint mark the window as painted. Without them Windows would keep sending
// WM_PAINT and the count would mean nothing.
LRESULT countingPreview(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        ++previewPaints;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
}  // namespace

TEST_F(FrameTest, RecomputeRepaintsThePreviewOnlyWhenATemplateIsInFront)
{
    module.viewTabs = VT_PROMPT | VT_TEMPLATES | VT_3D;
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    ASSERT_NE(a, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = countingPreview;
    wc.lpszClassName = "testPreview";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // The preview's tabs (prompt, one template, 3D) and window, as the graphics window makes them.
    a->hwndTabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, a->hwndChild,
                                  nullptr, nullptr, nullptr);
    a->hwndGraphics = CreateWindowExA(0, "testPreview", "", WS_CHILD | WS_VISIBLE, 10, 30, 200, 200, a->hwndChild,
                                      nullptr, nullptr, nullptr);
    // Index 9 lies past the end, so each tab is appended: prompt becomes 0, the template 1 and 3D
    // 2.
    for (const char* tab : {"Prompt", "Main", "3D"}) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(tab);
        SendMessageA(a->hwndTabs, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
    }
    struct Case {
        int tab;
        int paints;
    };
    // The 3D tab counts as well as the template tab: both repaint once, and only the prompt tab
    // leaves the preview alone.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{0, 0}}) {
        SendMessageA(a->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(c.tab), 0);
        tubrix_test::pump();
        // Reset after the pump, so paints caused by switching tabs are not counted.
        previewPaints = 0;
        // Each case uses a different value, so the parameter really changes each time.
        a->paramS("MainOD", c.tab == 1 ? "7" : c.tab == 2 ? "8" : "9", 0);
        tubrix_test::pump();
        EXPECT_EQ(previewPaints, 0) << c.tab;  // nothing is drawn until the burst ends
        tubrix_test::advance(450);
        tubrix_test::pump();
        EXPECT_EQ(previewPaints, c.paints) << c.tab;
    }
}
