// The 3D view window in a running program: the back buffer the "Resolution"
// setting asks for, the ladder of smaller buffers when video memory runs
// short, a lost device rebuilt on the next paint, the empty scene's text as
// painted, and the window following the graphics window on every layout.
#include "preview_fixture.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/params/param_map.h"
#include "app/settings/settings.h"
#include "platform/device3d.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <vector>

namespace {

class View3DWindow : public PreviewTest {
protected:
    std::vector<UINT> widths() const
    {
        std::vector<UINT> out;
        for (const auto& attempt : device3d->attempts())
            out.push_back(attempt.width);
        return out;
    }
    void setResolution(const char* value) { settings.get("Resolution")->set(value, 0); }
};

TEST_F(View3DWindow, TheBackBufferIsTheDisplayOverTheResolutionsDivisor)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    const struct {
        const char* resolution;
        UINT width, height;
    } rows[] = {{"Best Resolution", 1920, 1080}, {"Fastest", 640, 360}, {"Medium", 960, 540}, {"", 960, 540}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.resolution);
        setResolution(row.resolution);
        delete joint->view3d;
        joint->view3d = nullptr;
        show3D(joint);
        ASSERT_NE(joint->view3d, nullptr);
        ASSERT_FALSE(device3d->attempts().empty());
        EXPECT_EQ(device3d->attempts().back().width, row.width);
        EXPECT_EQ(device3d->attempts().back().height, row.height);
    }
    setResolution("Medium");
}

TEST_F(View3DWindow, ShortVideoMemoryFreesHiddenViewsOnceThenShrinksTheBuffer)
{
    JointWindow* hidden = openJoint("B");
    ASSERT_NE(hidden, nullptr);
    show3D(hidden);
    ASSERT_NE(hidden->view3d, nullptr);
    showTab(hidden, 1);  // a template in front: its view is kept, hidden
    ASSERT_NE(hidden->view3d, nullptr);

    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    const std::size_t before = device3d->attempts().size();
    // The third attempt fits: the hidden view was freed after the first.
    device3d->scriptCreateDevice({D3DERR_OUTOFVIDEOMEMORY, D3DERR_OUTOFVIDEOMEMORY});
    show3D(joint);
    EXPECT_EQ(hidden->view3d, nullptr);
    ASSERT_NE(joint->view3d, nullptr);
    const std::vector<UINT> all = widths();
    const std::vector<UINT> made(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(made, (std::vector<UINT>{960, 960, 640}));

    // Nothing fits: divisors 2, 2, 3 and 4, then the view gives up, and the
    // graphics window's own second try walks them again.
    delete joint->view3d;
    joint->view3d = nullptr;
    const std::size_t start = device3d->attempts().size();
    const HRESULT none = D3DERR_OUTOFVIDEOMEMORY;
    device3d->scriptCreateDevice({none, none, none, none, none, none, none, none});
    show3D(joint);
    EXPECT_EQ(joint->view3d, nullptr);
    const std::vector<UINT> again = widths();
    const std::vector<UINT> tried(again.begin() + static_cast<long>(start), again.end());
    EXPECT_EQ(tried, (std::vector<UINT>{960, 960, 640, 480, 960, 960, 640, 480}));
}

TEST_F(View3DWindow, ALostDeviceIsRebuiltOnTheNextPaint)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    show3D(joint);
    ASSERT_NE(joint->view3d, nullptr);
    const std::size_t made = device3d->attempts().size();
    const int recomputes = module.count(WM_USER_PARAMSCHANGED, "A");
    device3d->losePresent(1);
    InvalidateRect(joint->view3d->window, nullptr, FALSE);
    tubrix_test::pump();
    EXPECT_EQ(joint->view3d, nullptr);  // the view went with its window
    tubrix_test::advance(600);          // the posted refresh recomputes and repaints
    tubrix_test::pump();
    EXPECT_GT(module.count(WM_USER_PARAMSCHANGED, "A"), recomputes);
    show3D(joint);
    ASSERT_NE(joint->view3d, nullptr);
    EXPECT_GT(device3d->attempts().size(), made);
    EXPECT_TRUE(joint->view3d->device);
}

TEST_F(View3DWindow, AnEmptySceneIsPaintedAsNothingToDisplay)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    show3D(joint);
    ASSERT_NE(joint->view3d, nullptr);
    const int presented = device3d->presentCount();
    tubrix_test::advance(100);  // the view paints 50 ms after its tab
    tubrix_test::pump();
    ASSERT_GT(device3d->presentCount(), presented);
    const auto& frame = device3d->lastFrame();
    ASSERT_EQ(frame.width, 960);
    int white = 0, outside = 0;
    const DWORD background = tubrix_platform::testing::presentedPixel(0, 0);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const DWORD p = tubrix_platform::testing::presentedPixel(x, y);
            if (p == background)
                continue;
            if (x >= 10 && x < 500 && y >= 10 && y < 160)
                white += p == 0xFFFFFFu;
            else
                ++outside;
        }
    EXPECT_GT(white, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(View3DWindow, TheViewFollowsTheGraphicsWindowOnEveryLayout)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    show3D(joint);
    ASSERT_NE(joint->view3d, nullptr);
    HWND view = joint->view3d->window;
    for (int grow : {120, -60}) {
        RECT child{};
        GetWindowRect(joint->hwndChild, &child);
        SetWindowPos(joint->hwndChild, nullptr, 0, 0, child.right - child.left + grow,
                     child.bottom - child.top + grow, SWP_NOZORDER | SWP_NOMOVE);
        tubrix_test::pump();
        RECT graphics{};
        GetClientRect(joint->hwndGraphics, &graphics);
        const tubrix_test::WindowInfo shown = tubrix_test::info(view);
        EXPECT_EQ(shown.rect.left, 40) << grow;
        EXPECT_EQ(shown.rect.top, 0) << grow;
        EXPECT_EQ(shown.rect.right, graphics.right) << grow;
        EXPECT_EQ(shown.rect.bottom, graphics.bottom) << grow;
    }
}

}  // namespace
