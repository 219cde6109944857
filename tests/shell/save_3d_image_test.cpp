// Save 3D Image of a miter's 3D tab, as a user reaches it: the keys choose
// the resolution, Shift+F6 and the scripted file dialog save the view, and
// the picture has the back buffer's size and the format its name asks for;
// then the picture itself: background corners, both pieces each covering
// its own share, lit grey walls and lit blue cut faces.
#include "frame_commands_fixture.h"

#include "app/joint/joint_window.h"
#include "app/joint/view_state.h"
#include "model3d/scene_part.h"
#include "platform/testing/device3d_testing.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int TAB_3D = 2;

class Save3DImage : public FrameCommandsTest {
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        miter = newMiter();
        ASSERT_NE(miter, nullptr);
        show3D();
    }
    void show3D()
    {
        SendMessageA(miter->hwndTabs, TCM_SETCURFOCUS, TAB_3D, 0);
        InvalidateRect(miter->hwndGraphics, nullptr, FALSE);
        tubrix_test::pump();
        tubrix_test::advance(100);  // the view paints 50 ms after its tab
        tubrix_test::pump();
    }
    // Shift+F6 with the file dialog answering path; what was shown (a box
    // after the dialog would be a failure, which the script refuses).
    std::vector<tubrix_test::ModalRecord> save(const std::string& path)
    {
        tubrix_test::modalTranscript().clear();
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(path), "Save image to file");
        keys({VK_SHIFT, VK_F6});
        tubrix_test::pump();
        return script.transcript();
    }
    DWORD pixel(int x, int y) const { return tubrix_platform::testing::backBufferPixel(miter->view3d->device, x, y); }
    // Pixels of the back buffer that are not the background.
    std::vector<bool> covered(int w, int h) const
    {
        std::vector<bool> out(static_cast<std::size_t>(w * h));
        const DWORD background = pixel(0, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[static_cast<std::size_t>(y * w + x)] = pixel(x, y) != background;
        return out;
    }

    JointWindow* miter = nullptr;
};

TEST_F(Save3DImage, TheViewIsSavedAtTheBackBuffersSizeInTheNamedFormat)
{
    const struct {
        int key;
        int width, height;
    } sizes[] = {{VK_F10, 960, 540}, {VK_F12, 1920, 1080}, {VK_F8, 640, 360}};
    for (const auto& row : sizes) {
        SCOPED_TRACE(row.width);
        keys({row.key});  // the resolution: every 3D view is made anew
        show3D();
        ASSERT_NE(miter->view3d, nullptr);
        const std::string path = folder / "miter.png";
        EXPECT_EQ(save(path).size(), 1u);  // the dialog, and no box
        int w = 0, h = 0;
        std::string format;
        ASSERT_TRUE(tubrix_platform::testing::readImageFile(path.c_str(), w, h, format));
        EXPECT_EQ(format, "png");
        EXPECT_EQ(w, row.width);
        EXPECT_EQ(h, row.height);
        std::filesystem::remove(path);
    }
    keys({VK_F10});
    show3D();
    for (auto [name, wanted] : {std::pair{"miter.JPG", "jpeg"}, {"miter.bmp", "bmp"}}) {
        const std::string path = folder / name;
        EXPECT_EQ(save(path).size(), 1u);
        int w = 0, h = 0;
        std::string format;
        ASSERT_TRUE(tubrix_platform::testing::readImageFile(path.c_str(), w, h, format)) << name;
        EXPECT_EQ(format, wanted);
        EXPECT_EQ(w, 960);
    }
    // The corners show "LineColorBackground" (black by default).
    for (auto [x, y] : {std::pair{0, 0}, {959, 0}, {0, 539}, {959, 539}})
        EXPECT_EQ(pixel(x, y), 0x000000u);
}

// Needs the pipe walls in the miter's scene: until the wall builder fills
// its mesh the scene draws nothing, and this test says so and stops.
TEST_F(Save3DImage, BothPiecesShowLitWallsAndCutFaces)
{
    ASSERT_NE(miter->view3d, nullptr);
    int vertices = 0;
    for (ScenePart* part : miter->scene.parts)
        vertices += part->vertexCount();
    ASSERT_GT(vertices, 0) << "the miter's pipes have walls";

    const std::string path = folder / "miter.png";
    ASSERT_EQ(save(path).size(), 1u);
    const int w = 960, h = 540;
    const std::vector<bool> whole = covered(w, h);
    const auto isBlue = [](DWORD p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return b > r + 40 && std::abs(r - g) <= 3;
    };
    int greys = 0, all = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!whole[static_cast<std::size_t>(y * w + x)])
                continue;
            ++all;
            const DWORD p = pixel(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (std::abs(r - g) <= 3 && std::abs(g - b) <= 3 && r >= 120)
                ++greys;  // outer and inner walls
        }
    EXPECT_GT(all, w * h / 20);
    EXPECT_GT(greys, all / 2);

    // Face on, the cut plane holds the line of sight and the cut faces are
    // seen edge on; turned, one piece alone shows its cut face in lit blue.
    ViewState& record = miter->views[VIEW_RECORD_3D];
    const ViewState before = record;
    record.rotX = 30.0f;
    record.rotY = 60.0f;
    miter->scene.parts[1]->flag = 3;
    miter->view3d->loadScene(miter);
    ASSERT_EQ(miter->view3d->render(1), 0);
    int blues = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            blues += isBlue(pixel(x, y));
    EXPECT_GT(blues, 0);
    record = before;
    miter->scene.parts[1]->flag = PART_SOLID;
    miter->view3d->loadScene(miter);
    ASSERT_EQ(miter->view3d->render(1), 0);

    // Each piece alone (the other kept in the box, not drawn) covers its own
    // share; together they cover the whole.
    ASSERT_GE(miter->scene.parts.size(), 2u);
    ScenePart* pieces[2] = {miter->scene.parts[0], miter->scene.parts[1]};
    int share[2] = {0, 0};
    for (int shown = 0; shown < 2; ++shown) {
        pieces[shown]->flag = PART_SOLID;
        pieces[1 - shown]->flag = 3;
        miter->view3d->loadScene(miter);
        ASSERT_EQ(miter->view3d->render(1), 0);
        const std::vector<bool> alone = covered(w, h);
        int strays = 0;
        for (std::size_t i = 0; i < alone.size(); ++i) {
            share[shown] += alone[i];
            strays += alone[i] && !whole[i];
        }
        EXPECT_EQ(strays, 0) << shown;
    }
    pieces[0]->flag = pieces[1]->flag = PART_SOLID;
    const int wall = all;
    EXPECT_GT(share[0], wall / 5);
    EXPECT_GT(share[1], wall / 5);
    EXPECT_GE(share[0] + share[1], wall * 9 / 10);  // labels aside, the pieces are the picture
}

}  // namespace
