/*
 * Checks that the prompt tab draws the module's bitmap once, in the middle of the graphics window,
 * and frees it afterwards. The test registers a small picture as a resource, visits the 3D tab,
 * then records the drawing while it switches to the prompt tab. The recorded blits give the
 * position, and the count of live bitmaps before and after shows whether one was left behind.
 */
#include "preview_fixture.h"

#include "platform/gdi/internal_gdi_recording.h"
#include "platform/resource_bitmap.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"

#include <cstdint>
#include <vector>

namespace {

constexpr WORD PICTURE_ID = 4242;

TEST_F(PreviewTest, PromptTabShowsTheModulesPictureCentred)
{
    // The picture keeps a pointer to these pixels, so both are static and last beyond the test
    // body.
    static const std::vector<std::uint32_t> pixels(30 * 10, 0x00FF0000u);
    static const tubrix_platform::BitmapResource picture{nullptr, 0, 30, 10, pixels.data()};
    tubrix_platform::registerResource(nullptr, tubrix_platform::ResourceKind::Bitmap,
                                      tubrix_platform::ResourceId::of(MAKEINTRESOURCEA(PICTURE_ID)), &picture);
    module.promptBitmap = PICTURE_ID;
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // The 3D tab is shown first so that its window and its enabled save button exist and the
    // prompt tab has something to switch off.
    show3D(joint);
    ASSERT_NE(joint->view3d, nullptr);
    ASSERT_TRUE(buttonEnabled(GW_CMD_SAVE3DIMAGE));

    const size_t bitmaps = tubrix_platform::liveObjectsOfType(OBJ_BITMAP);
    // Recording covers the tab change alone, so the single blit expected below can't come from an
    // earlier paint.
    tubrix_platform::setWindowRecording(true);
    showTab(joint, 0);
    tubrix_platform::setWindowRecording(false);

    RECT client{};
    GetClientRect(joint->hwndGraphics, &client);
    const auto* records = tubrix_platform::windowRecords(joint->hwndGraphics);
    ASSERT_NE(records, nullptr);
    int blits = 0;
    for (const auto& r : *records) {
        if (r.op != tubrix_platform::DrawOp::BitBlt)
            continue;
        ++blits;
        ASSERT_FALSE(r.logical.empty());
        // In a client area 400 wide, the 30 pixel picture starts at (400 - 30) / 2 = 185.
        EXPECT_EQ(r.logical[0].x, (client.right - 30) / 2);
        EXPECT_EQ(r.logical[0].y, (client.bottom - 10) / 2);
    }
    EXPECT_EQ(blits, 1);
    EXPECT_EQ(tubrix_platform::liveObjectsOfType(OBJ_BITMAP), bitmaps);  // the picture is deleted again
    tubrix_platform::clearWindowRecords();

    // Nothing of the other tabs shows on the prompt tab.
    EXPECT_FALSE(IsWindowVisible(joint->view3d->window));
    for (HWND w : {joint->hwndZoom, joint->hwndZoomIn, joint->hwndZoomOut, joint->hwndExplode,
                   joint->hwndExplodeAsm, joint->hwndExplodeExp, joint->hwndShift})
        EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_FALSE(buttonEnabled(GW_CMD_PRINT));
}

}  // namespace
