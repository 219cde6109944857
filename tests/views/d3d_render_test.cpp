// Drawing a 3D view: the camera that frames the box, explode and spin of the
// parts, the framing flags, the lit colours of a face-on surface, culling of
// a closed solid, the empty scene's text, two pieces meeting at an angle,
// and saving the picture in the format its name asks for.
#include "view3d_fixture.h"

#include "app/joint/view_state.h"
#include "app/params/param.h"
#include "app/settings/settings.h"
#include "model3d/primitives.h"
#include "model3d/scene_model.h"
#include "platform/device3d.h"
#include "platform/testing/device3d_testing.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

namespace {

CutPoint corner(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

D3DXVECTOR3 placed(const D3DWindow& view, const D3DMesh& mesh, D3DXVECTOR3 p, bool forBox = false)
{
    D3DXVECTOR3 out;
    const D3DXMATRIX w = view.placement(mesh, forBox);
    D3DXVec3TransformCoord(&out, &p, &w);
    return out;
}

TEST(View3DCamera, ZoomAndBoxPlaceTheEyeAndTheNearPlane)
{
    const D3DViewCamera c = d3dview_camera(corner(-5, 0, 0), corner(5, 2, 3), 500, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(c.size, 10.0f);
    EXPECT_NEAR(c.distance, 17.86f, 0.005f);
    EXPECT_FLOAT_EQ(c.nearPlane, 0.2f);
    // The box centre goes to the origin, and the eye looks at it along +x.
    D3DXVECTOR3 centre(0, 1, 1.5f), moved, seen;
    D3DXVec3TransformCoord(&moved, &centre, &c.centre);
    EXPECT_NEAR(D3DXVec3Length(&moved), 0.0f, 1e-6);
    D3DXVec3TransformCoord(&seen, &moved, &c.view);
    EXPECT_NEAR(seen.z, -c.distance, 1e-4);  // straight ahead in the right-handed view
    EXPECT_NEAR(d3dview_camera(corner(-5, 0, 0), corner(5, 0, 0), 0, 1).distance, 0.000357f * 10, 1e-5);
    EXPECT_NEAR(d3dview_camera(corner(-5, 0, 0), corner(5, 0, 0), 1000, 1).distance, 35.72f, 0.01f);
}

TEST(View3DCamera, AnEmptyOrPointBoxStillGivesAFiniteCamera)
{
    CutPoint emptyLo = corner(999999, 999999, 999999), emptyHi = corner(-999999, -999999, -999999);
    const D3DViewCamera none = d3dview_camera(emptyLo, emptyHi, 500, 1);
    EXPECT_FLOAT_EQ(none.size, 18.0f);  // the default box
    const D3DViewCamera point = d3dview_camera(corner(1, 1, 1), corner(1, 1, 1), 500, 0);
    EXPECT_GT(point.nearPlane, 0.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(std::isfinite(point.projection.m[i][j]));
            EXPECT_TRUE(std::isfinite(point.view.m[i][j]));
        }
}

TEST(View3DExplode, DistanceGrowsFromNothingToOne)
{
    const struct {
        int explode;
        float distance;
    } rows[] = {{0, 0.0f}, {100, 0.052f}, {500, 0.426f}, {1000, 1.0f}};
    for (const auto& row : rows)
        EXPECT_NEAR(d3dview_explodedistance(row.explode), row.distance, 0.0005f) << row.explode;
}

using View3DRender = View3DSceneTest;

TEST_F(View3DRender, PartsMoveApartAndSpinWithTheExplodeControl)
{
    ScenePart* moving = addPart(face_on_square(1, 0xFFDCDCDCu));
    moving->origin.x = 2;
    ScenePart* spinning = addPart(face_on_square(1, 0xFFDCDCDCu));
    spinning->origin.param = PART_SPIN_X;
    spinning->origin.angle = 0.25f;
    view->loadScene(joint);
    ASSERT_EQ(view->meshes.size(), 2u);
    view->explode = 500;
    EXPECT_NEAR(placed(*view, *view->meshes[0], {0, 0, 0}).x, 0.852f, 0.001f);
    const D3DXVECTOR3 turned = placed(*view, *view->meshes[1], {0, 1, 0});
    EXPECT_NEAR(turned.y, std::cos(std::numbers::pi_v<float> / 4), 1e-5);  // a quarter of half a turn
    EXPECT_NEAR(turned.z, std::sin(std::numbers::pi_v<float> / 4), 1e-5);
    view->explode = 1000;
    EXPECT_NEAR(placed(*view, *view->meshes[0], {0, 0, 0}).x, 2.0f, 1e-5);
}

TEST_F(View3DRender, FramingFlagsLeaveAPartOutOfTheBoxOrBoxItUnexploded)
{
    addPart({scene_point(0, -1, -1), scene_point(0, 1, -1), scene_point(0, -1, 1)});
    ScenePart* far = addPart({scene_point(50, 0, 0), scene_point(50, 1, 0), scene_point(50, 0, 1)});
    far->origin.param = PART_UNFRAMED;
    ScenePart* boxed = addPart({scene_point(0, 0, 0), scene_point(0, 1, 0), scene_point(0, 0, 1)});
    boxed->origin.param = PART_FRAMED_UNEXPLODED;
    boxed->origin.y = 10;
    joint->views[VIEW_RECORD_3D].explode = 1000;
    view->explode = 1000;
    ASSERT_EQ(renderScene(), 0);
    EXPECT_FLOAT_EQ(view->boxMax.x, 0.0f);  // the far part is not framed
    EXPECT_FLOAT_EQ(view->boxMax.y, 1.0f);  // the boxed part counts where it stood
    // ...yet both are drawn: exploded, the boxed part lies 10 up, out of view.
    EXPECT_NEAR(placed(*view, *view->meshes[2], {0, 0, 0}).y, 10.0f, 1e-5);
    EXPECT_NEAR(placed(*view, *view->meshes[2], {0, 0, 0}, true).y, 0.0f, 1e-6);

    // Every part left out: the default box frames the camera.
    joint->scene.init();
    ScenePart* only = addPart(face_on_square(1, 0xFFDCDCDCu));
    only->origin.param = PART_UNFRAMED;
    ASSERT_EQ(renderScene(), 0);
    EXPECT_FLOAT_EQ(view->boxMax.x, -999999.0f);  // nothing grew the box...
    EXPECT_GT(modelPixels(), 0);                   // ...and the square shows in the default frame
}

TEST_F(View3DRender, FaceOnSurfacesShowTheirLitColours)
{
    const struct {
        DWORD colour;
        int r, g, b;
    } rows[] = {{0xFFDCDCDCu, 208, 208, 208}, {0xFF2828C8u, 128, 128, 199}, {0xFF6E6E6Eu, 159, 159, 159},
                {0xFF1E1E1Eu, 124, 124, 124}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.colour);
        joint->scene.init();
        addPart(face_on_square(1, row.colour));
        ASSERT_EQ(renderScene(), 0);
        const DWORD centre = pixel(width() / 2, height() / 2);
        EXPECT_NEAR(red_of(centre), row.r, 2);
        EXPECT_NEAR(green_of(centre), row.g, 2);
        EXPECT_NEAR(blue_of(centre), row.b, 2);
    }
    // The corners show the background setting (red, green, blue).
    settings.get("LineColorBackground")->set("103050", 0);
    ASSERT_EQ(renderScene(), 0);
    for (auto [x, y] : {std::pair{0, 0}, {width() - 1, 0}, {0, height() - 1}, {width() - 1, height() - 1}})
        EXPECT_EQ(pixel(x, y), 0x103050u);
    settings.get("LineColorBackground")->set("000000", 0);
}

TEST_F(View3DRender, AClosedBallShowsNoBackFaces)
{
    model3d_addball(&joint->scene, 0, corner(0, 0, 0), 2.0f, static_cast<int>(0xFFDCDCDCu), nullptr);
    joint->scene.addPart(0, "in", nullptr, PART_SOLID);
    ASSERT_EQ(renderScene(), 0);
    const int culled = modelPixels();
    const auto drawn = device3d->draws();
    EXPECT_GT(culled, 1000);
    EXPECT_GT(drawn.trianglesCulled, 0u);
    // Without culling (depth still on) the same pixels show: only back faces went.
    view->device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    ASSERT_EQ(view->render(1), 0);
    EXPECT_NEAR(modelPixels(), culled, culled / 100 + 20);
    // Wound the other way, the ball shows its inside only: the far half,
    // darker on the side turned to the eye.
    view->device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    const DWORD outside = pixel(width() / 2, height() / 2);
    view->device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    ASSERT_EQ(view->render(1), 0);
    EXPECT_NE(pixel(width() / 2, height() / 2), outside);
    view->device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
}

TEST_F(View3DRender, AnEmptySceneSaysSoInWhiteAtTheTopLeft)
{
    ASSERT_EQ(renderScene(), 0);
    int white = 0, outside = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            const DWORD p = pixel(x, y);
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

// Two tubes meeting at 60 degrees, as a mitred pipe's pieces do: each drawn
// alone (the other kept in the box but not drawn) covers its own share of
// the picture, and together they cover what both cover.
TEST_F(View3DRender, TwoPiecesMeetAtTheirAngleEachVisible)
{
    const float angle = std::numbers::pi_v<float> / 3;
    model3d_addtube(&joint->scene, 0, corner(0, 0, -6), corner(0, 0, 0), 2.0f, static_cast<int>(0xFFDCDCDCu), 24);
    model3d_addtube(&joint->scene, 1, corner(0, 0, 0), corner(0, 6 * std::sin(angle), 6 * std::cos(angle)), 2.0f,
                    static_cast<int>(0xFFDCDCDCu), 24);
    ScenePart* first = joint->scene.addPart(0, "in", nullptr, PART_SOLID);
    ScenePart* second = joint->scene.addPart(1, "in", nullptr, PART_SOLID);
    ASSERT_EQ(renderScene(), 0);
    std::vector<bool> both(static_cast<std::size_t>(width() * height()));
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            both[static_cast<std::size_t>(y * width() + x)] = pixel(x, y) != background;
    const int whole = modelPixels();
    auto alone = [&](ScenePart* shown, ScenePart* hidden, int& mine, int& strays) {
        shown->flag = PART_SOLID;
        hidden->flag = 3;  // uploaded, boxed, not drawn
        ASSERT_EQ(renderScene(), 0);
        mine = modelPixels();
        strays = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (pixel(x, y) != background && !both[static_cast<std::size_t>(y * width() + x)])
                    ++strays;
    };
    int a = 0, b = 0, strayA = 0, strayB = 0;
    alone(first, second, a, strayA);
    alone(second, first, b, strayB);
    EXPECT_GT(a, whole / 4);
    EXPECT_GT(b, whole / 4);
    EXPECT_EQ(strayA + strayB, 0);    // nothing of either lies outside the whole picture
    EXPECT_GE(a + b, whole);          // together they cover it...
    EXPECT_LT(a + b, whole * 13 / 10);  // ...overlapping only where they meet
    // The second piece climbs: its far end lies above the first piece's axis on screen.
    int topA = height(), topB = height();
    second->flag = 3;
    first->flag = PART_SOLID;
    renderScene();
    for (int y = 0; y < height() && topA == height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (pixel(x, y) != background) {
                topA = y;
                break;
            }
    first->flag = 3;
    second->flag = PART_SOLID;
    renderScene();
    for (int y = 0; y < height() && topB == height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (pixel(x, y) != background) {
                topB = y;
                break;
            }
    EXPECT_LT(topB, topA);
}

class View3DImage : public View3DSceneTest {
protected:
    std::string path(const char* name) const
    {
        return (std::filesystem::temp_directory_path() / (std::string("view3d_") + name)).string();
    }
};

TEST_F(View3DImage, TheNameChoosesTheFormatWhateverItsCase)
{
    addPart(face_on_square(1, 0xFFDCDCDCu));
    view->loadScene(joint);
    const struct {
        const char* name;
        const char* format;
    } rows[] = {{"a.png", "png"}, {"b.PNG", "png"}, {"c.JPG", "jpeg"}, {"d.jpg", "jpeg"}, {"e.bmp", "bmp"},
                {"f.Bmp", "bmp"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = path(row.name);
        std::filesystem::remove(file);
        EXPECT_GE(view->saveImage(file.c_str()), 0);
        int w = 0, h = 0;
        std::string format;
        ASSERT_TRUE(tubrix_platform::testing::readImageFile(file.c_str(), w, h, format));
        EXPECT_EQ(format, row.format);
        EXPECT_EQ(w, 960);  // the back buffer's size, not the window's
        EXPECT_EQ(h, 540);
        std::filesystem::remove(file);
    }
    // No format of ours, or none at all: nothing written, and a failure.
    for (const char* name : {"g.gif", "noextension"}) {
        const std::string file = path(name);
        std::filesystem::remove(file);
        EXPECT_LT(view->saveImage(file.c_str()), 0) << name;
        EXPECT_FALSE(std::filesystem::exists(file)) << name;
    }
}

TEST_F(View3DImage, ASaveThatCannotRenderFails)
{
    addPart(face_on_square(1, 0xFFDCDCDCu));
    view->loadScene(joint);
    const std::string file = path("nomode.png");
    std::filesystem::remove(file);
    device3d->failDisplayMode(-1);
    EXPECT_LT(view->saveImage(file.c_str()), 0);
    device3d->failDisplayMode(0);
    EXPECT_FALSE(std::filesystem::exists(file));
    D3DWindow deviceless;
    EXPECT_LT(deviceless.saveImage(file.c_str()), 0);
    EXPECT_EQ(deviceless.render(0), 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
