// A miter's template tab as the user sees it: painted on its page grid, and
// painted again at the new size once the change timer has run.
#include "support/module_fixture.h"

#include <cmath>
#include <string>

#include "app/common/frame_windows.h"
#include "modules/pipe/miter.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "print/page_metrics.h"

namespace {

using MiterTemplateTab = ModuleTest;

std::string statusPart2()
{
    char text[512] = {};
    SendMessageA(statusBar, SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(text));
    return text;
}

// One row of pages across the template: its width is the pipe's
// circumference, so the column count follows from the tile width alone.
std::string pagesAcross(double od)
{
    const int cols = static_cast<int>(std::ceil(M_PI * od / pageMetrics.tileWidth));
    std::string text = " ";  // appended: " " + std::string trips GCC 12's -Wrestrict at -O3
    text += std::to_string(cols);
    text += " pages";
    return text;
}

TEST_F(MiterTemplateTab, ShowsTheTemplateAndRepaintsItAfterTheChangeTimer)
{
    JointWindow* joint = newJoint(11);
    ASSERT_NE(joint, nullptr);
    MoveWindow(frameWindow, 0, 0, 1280, 900, TRUE);
    tubrix_test::pump();
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 1, 0);
    tubrix_test::pump();
    ASSERT_GT(pageMetrics.tileWidth, 0.0f);
    EXPECT_EQ(statusPart2(), pagesAcross(6));
    // The page view left the drawn area behind: the whole template is in it.
    EXPECT_LT(joint->viewWorld.x, -M_PI * 3);
    EXPECT_GT(joint->viewWorld.z, M_PI * 3);

    HWND od = control(joint, MITER_IDC_OD);
    const LRESULT size =
        SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 12\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    ASSERT_FLOAT_EQ(joint->getF("MainOD"), 12.75f);
    // The change clears the old page count; the recompute timer repaints.
    tubrix_test::advance(449);
    tubrix_test::pump();
    EXPECT_EQ(statusPart2(), "");
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_EQ(statusPart2(), pagesAcross(12.75));
    EXPECT_LT(joint->viewWorld.x, -M_PI * 12.75 / 2);
    EXPECT_GT(joint->viewWorld.z, M_PI * 12.75 / 2);
}

}  // namespace
