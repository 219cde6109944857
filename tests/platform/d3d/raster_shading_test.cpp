// Lighting, culling and depth of the rasterizer, checked on pixels against
// values worked out by hand.
#include "raster_test_scene.h"

#include <cmath>

using raster_test::Scene;
using raster_test::Vertex;

namespace {

constexpr DWORD kBackground = 0x203040;

// A square in the z = 0 plane, wound clockwise as seen from +z.
std::vector<Vertex> facingSquare(float half, float z, DWORD color)
{
    std::vector<Vertex> v;
    raster_test::addQuad(v, {-half, half, z}, {half, half, z}, {half, -half, z}, {-half, -half, z}, color);
    return v;
}

// The other winding, with the face normals that winding gives (turned inwards).
std::vector<Vertex> reversed(std::vector<Vertex> v)
{
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) std::swap(v[i + 1], v[i + 2]);
    for (Vertex& x : v) {
        x.nx = -x.nx;
        x.ny = -x.ny;
        x.nz = -x.nz;
    }
    return v;
}

void directionalLight(IDirect3DDevice9* device, DWORD index, D3DXVECTOR3 direction, float diffuse, float specular)
{
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {diffuse, diffuse, diffuse, 1};
    light.Specular = {specular, specular, specular, 1};
    D3DXVec3Normalize(&direction, &direction);
    light.Direction = direction;
    light.Range = 1e6f;
    device->SetLight(index, &light);
    device->LightEnable(index, TRUE);
}

TEST(RasterLighting, DiffuseAndAmbientOfAFaceOnTriangle)
{
    Scene s;
    s.clear(kBackground);
    s.lookFromPlusZ();
    s.device->SetRenderState(D3DRS_LIGHTING, TRUE);
    s.device->SetRenderState(D3DRS_AMBIENT, 0xFF808080);
    D3DMATERIAL9 material{};
    material.Diffuse = {0.4f, 0.4f, 0.4f, 1};  // replaced by the vertex colour
    material.Ambient = {0.2f, 0.2f, 0.2f, 1};
    s.device->SetMaterial(&material);
    directionalLight(s.device, 0, {0, 0, -1}, 0.5f, 0);  // shining straight at the face

    ASSERT_EQ(s.draw(facingSquare(2, 0, 0xFFC86432)), D3D_OK);
    // colour = ambient 0.2 * 128/255 + vertex colour * 0.5 * (N.L = 1)
    const float ambient = 0.2f * 128.0f / 255.0f;
    const DWORD c = s.pixel(32, 32);
    EXPECT_NEAR(raster_test::red(c), (ambient + 200 / 255.0f * 0.5f) * 255, 1.0);
    EXPECT_NEAR(raster_test::green(c), (ambient + 100 / 255.0f * 0.5f) * 255, 1.0);
    EXPECT_NEAR(raster_test::blue(c), (ambient + 50 / 255.0f * 0.5f) * 255, 1.0);
    EXPECT_EQ(s.pixel(1, 1), kBackground);
}

// The 3D view's fixed lights and material seen face-on from its camera on -x.
TEST(RasterLighting, PointLightWithinAndBeyondItsRange)
{
    for (float range : {10.0f, 1.0f}) {
        SCOPED_TRACE(range);
        Scene s;
        s.lookFromPlusZ();
        s.device->SetRenderState(D3DRS_LIGHTING, TRUE);
        D3DMATERIAL9 material{};
        s.device->SetMaterial(&material);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_POINT;
        light.Diffuse = {1, 1, 1, 1};
        light.Position = {0, 0, 2};  // 2 in front of the square's centre
        light.Range = range;
        light.Attenuation0 = 0;
        light.Attenuation1 = 0.5f;
        s.device->SetLight(0, &light);
        s.device->LightEnable(0, TRUE);
        ASSERT_EQ(s.draw(facingSquare(0.2f, 0, 0xFF808080)), D3D_OK);
        // At a corner, d^2 = 4.08: N.L = 2 / d, attenuation 1 / (0.5 d), so 4 / d^2 of 128.
        EXPECT_NEAR(raster_test::red(s.pixel(32, 32)), range > 2 ? 128 * 4 / 4.08 : 0, 1.0);
    }
}

TEST(RasterLighting, TheViewsLightsOnAFaceOnSurface)
{
    struct Case {
        DWORD vertex;
        int r, g, b;
    };
    const Case cases[] = {
        {0xFFDCDCDC, 208, 208, 208},  // wall
        {0xFF6E6E6E, 159, 159, 159},  // inner wall
        {0xFF2828C8, 128, 128, 199},  // cut face
        {0xFF1E1E1E, 124, 124, 124},  // end face: the ambient term is not coloured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        Scene s;
        D3DXMATRIX view, proj;
        const D3DXVECTOR3 eye(-10, 0, 0), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtRH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovRH(&proj, 3.14159265f / 4, 1.0f, 0.2f, 1e7f);
        s.device->SetTransform(D3DTS_VIEW, &view);
        s.device->SetTransform(D3DTS_PROJECTION, &proj);
        s.device->SetRenderState(D3DRS_LIGHTING, TRUE);
        s.device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
        s.device->SetRenderState(D3DRS_AMBIENT, 0xFFC8C8C8);
        D3DMATERIAL9 material{};
        material.Diffuse = {0.4f, 0.4f, 0.4f, 1};
        material.Ambient = {0.54f, 0.54f, 0.54f, 1};
        material.Specular = {0.8f, 0.8f, 0.8f, 1};
        material.Power = 12;
        s.device->SetMaterial(&material);
        directionalLight(s.device, 0, {1, -1.3f, 1.4f}, 0.45f, 0.09f);
        directionalLight(s.device, 1, {1, -1.3f, -1.2f}, 0.28f, 0);
        directionalLight(s.device, 2, {1, 1.3f, 1.5f}, 0.21f, 0);

        // A square in the x = 0 plane facing the eye (screen right is +z).
        std::vector<Vertex> v;
        raster_test::addQuad(v, {0, 3, -3}, {0, 3, 3}, {0, -3, 3}, {0, -3, -3}, c.vertex);
        ASSERT_EQ(s.draw(v), D3D_OK);
        const DWORD got = s.pixel(32, 32);
        EXPECT_NEAR(raster_test::red(got), c.r, 2);
        EXPECT_NEAR(raster_test::green(got), c.g, 2);
        EXPECT_NEAR(raster_test::blue(got), c.b, 2);
    }
}

TEST(RasterLighting, LitCubeFacesFollowTheLightDirection)
{
    Scene s(128, 128);
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(4, 5, 6), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovRH(&proj, 3.14159265f / 3, 1.0f, 1.0f, 100.0f);
    s.device->SetTransform(D3DTS_VIEW, &view);
    s.device->SetTransform(D3DTS_PROJECTION, &proj);
    s.device->SetRenderState(D3DRS_LIGHTING, TRUE);
    directionalLight(s.device, 0, {-1, -2, -3}, 1.0f, 0);  // from the +x +y +z side, mostly from +z

    // Unit cube, every face wound clockwise seen from outside.
    std::vector<Vertex> cube;
    const DWORD white = 0xFFFFFFFF;
    raster_test::addQuad(cube, {1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}, white);      // +x
    raster_test::addQuad(cube, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}, white);  // -x
    raster_test::addQuad(cube, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, white);      // +y
    raster_test::addQuad(cube, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, white);  // -y
    raster_test::addQuad(cube, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, white);      // +z
    raster_test::addQuad(cube, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, white);  // -z
    ASSERT_EQ(s.draw(cube), D3D_OK);

    const D3DXMATRIX viewProj = view * proj;
    auto pixelAt = [&](D3DXVECTOR3 p) {
        D3DXVECTOR3 ndc;
        D3DXVec3TransformCoord(&ndc, &p, &viewProj);
        return s.pixel(static_cast<int>((ndc.x + 1) * 64), static_cast<int>((1 - ndc.y) * 64));
    };
    // Brightness = N.L with L = (1, 2, 3) / sqrt(14).
    const float k = 255.0f / std::sqrt(14.0f);
    EXPECT_NEAR(raster_test::red(pixelAt({1, 0, 0})), 1 * k, 1.5);
    EXPECT_NEAR(raster_test::red(pixelAt({0, 1, 0})), 2 * k, 1.5);
    EXPECT_NEAR(raster_test::red(pixelAt({0, 0, 1})), 3 * k, 1.5);
    EXPECT_EQ(s.pixel(2, 2), 0u);  // background stays

    // Of the 12 triangles, the 6 of the three faces turned away are culled.
    EXPECT_EQ(s.env.draws().triangles, 12u);
    EXPECT_EQ(s.env.draws().trianglesCulled, 6u);

    // A closed solid shows the same pixels whether back faces are culled or not.
    const int covered = 128 * 128 - s.count(0);
    s.clear(0);
    s.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    s.draw(cube);
    EXPECT_EQ(128 * 128 - s.count(0), covered);
    EXPECT_NEAR(raster_test::red(pixelAt({0, 0, 1})), 3 * k, 1.5);

    // Wound the other way, only the inside shows: behind the centre of the +z
    // face lies the inside of the -y face, whose normal now points along +y.
    s.clear(0);
    s.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    s.draw(reversed(cube));
    EXPECT_EQ(128 * 128 - s.count(0), covered);
    EXPECT_NEAR(raster_test::red(pixelAt({0, 0, 1})), 2 * k, 1.5);
}

TEST(RasterCulling, WindingAgainstCullMode)
{
    struct Case {
        DWORD cullMode;
        bool reverse;
        bool drawn;
    };
    const Case cases[] = {
        {D3DCULL_CCW, false, true},  {D3DCULL_CCW, true, false}, {D3DCULL_CW, false, false},
        {D3DCULL_CW, true, true},    {D3DCULL_NONE, false, true}, {D3DCULL_NONE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cull " << c.cullMode << " reverse " << c.reverse);
        Scene s;
        s.lookFromPlusZ();
        s.device->SetRenderState(D3DRS_CULLMODE, c.cullMode);
        std::vector<Vertex> square = facingSquare(2, 0, 0xFF00FF00);
        ASSERT_EQ(s.draw(c.reverse ? reversed(square) : square), D3D_OK);
        EXPECT_EQ(s.pixel(32, 32), c.drawn ? 0x00FF00u : 0u);
    }
}

TEST(RasterDepth, NearerTriangleWinsWhateverTheOrder)
{
    const std::vector<Vertex> nearSquare = facingSquare(1, 1, 0xFFFF0000);
    const std::vector<Vertex> farSquare = facingSquare(2, -1, 0xFF0000FF);
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        Scene s;
        s.lookFromPlusZ();
        s.draw(nearFirst ? nearSquare : farSquare);
        s.draw(nearFirst ? farSquare : nearSquare);
        EXPECT_EQ(s.pixel(32, 32), 0xFF0000u);
        EXPECT_EQ(s.pixel(32, 22), 0x0000FFu);  // outside the near square
    }
    // Without the depth test the last one drawn covers.
    Scene s;
    s.lookFromPlusZ();
    s.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    s.draw(nearSquare);
    s.draw(farSquare);
    EXPECT_EQ(s.pixel(32, 32), 0x0000FFu);
}

TEST(RasterDepth, ClearedDepthDecidesTheFirstDraw)
{
    Scene s;
    s.lookFromPlusZ();
    s.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0);  // nothing is nearer than 0
    s.draw(facingSquare(2, 0, 0xFFFFFFFF));
    EXPECT_EQ(s.pixel(32, 32), 0u);
}

TEST(RasterLines, LinesAreNeverCulledAndAreDepthTested)
{
    Scene s;
    s.lookFromPlusZ();
    // Triangle covering the left half of the view, nearer than the line.
    std::vector<Vertex> left;
    raster_test::addQuad(left, {-9, 9, 1}, {0, 9, 1}, {0, -9, 1}, {-9, -9, 1}, 0xFF0000FF);
    s.draw(left);
    // A horizontal line through the centre, behind the triangle, drawn both ways.
    const std::vector<Vertex> line = {{-4, 0.01f, 0, 0, 0, 1, 0xFFFFFF00}, {4, 0.01f, 0, 0, 0, 1, 0xFFFFFF00}};
    ASSERT_EQ(s.draw(line, D3DPT_LINELIST), D3D_OK);
    const std::vector<Vertex> back = {line[1], line[0]};
    ASSERT_EQ(s.draw(back, D3DPT_LINELIST), D3D_OK);
    int yellowRight = 0, yellowLeft = 0;
    for (int x = 0; x < 64; ++x)
        for (int y = 30; y < 34; ++y)
            if (s.pixel(x, y) == 0xFFFF00u) ++(x < 32 ? yellowLeft : yellowRight);
    EXPECT_EQ(yellowLeft, 0);
    EXPECT_GT(yellowRight, 8);
}

TEST(RasterCoverage, AdjoiningTrianglesFillTheirAreaExactly)
{
    // Identity transforms: clip space is the vertex position, so x = -0.75 .. -0.25
    // covers pixels 8 .. 23 of 64, and y = 0.75 .. 0.25 rows 8 .. 23.
    Scene s;
    std::vector<Vertex> quad;
    raster_test::addQuad(quad, {-0.75f, 0.75f, 0.5f}, {-0.25f, 0.75f, 0.5f}, {-0.25f, 0.25f, 0.5f},
                         {-0.75f, 0.25f, 0.5f}, 0xFFFFFFFF);
    ASSERT_EQ(s.draw(quad), D3D_OK);
    EXPECT_EQ(s.count(0xFFFFFF), 16 * 16);
    EXPECT_EQ(s.pixel(8, 8), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(23, 23), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(24, 23), 0u);
    EXPECT_EQ(s.pixel(7, 8), 0u);
}

TEST(RasterClipping, TriangleReachingBehindTheEyeDrawsItsVisiblePart)
{
    Scene s;
    s.lookFromPlusZ(5);
    // One corner far behind the camera (z = 20 with the eye at z = 5).
    std::vector<Vertex> v;
    raster_test::addTriangle(v, {-3, -1, -2}, {0, 0.5f, 20}, {3, -1, -2}, 0xFF00FFFF);
    raster_test::addTriangle(v, {-3, -1, -2}, {3, -1, -2}, {0, 0.5f, 20}, 0xFF00FFFF);  // either winding
    ASSERT_EQ(s.draw(v), D3D_OK);
    EXPECT_GT(s.count(0x00FFFF), 100);
    EXPECT_EQ(s.pixel(32, 2), 0u);  // nothing wraps around to the top
}

TEST(RasterClipping, NonFiniteVerticesDrawNothing)
{
    Scene s;
    s.lookFromPlusZ();
    std::vector<Vertex> v = facingSquare(2, 0, 0xFFFFFFFF);
    v[0].x = std::nanf("");
    v[4].y = INFINITY;
    ASSERT_EQ(s.draw(v), D3D_OK);
    EXPECT_EQ(s.count(0xFFFFFF), 0);
}

TEST(RasterShading, GouraudInterpolatesAndFlatTakesTheFirstVertex)
{
    std::vector<Vertex> tri = {{-1, 1, 0.5f, 0, 0, 1, 0xFFFF0000},
                               {1, 1, 0.5f, 0, 0, 1, 0xFF0000FF},
                               {1, -1, 0.5f, 0, 0, 1, 0xFF0000FF}};
    Scene s;
    s.draw(tri);
    const DWORD mid = s.pixel(40, 20);
    EXPECT_GT(raster_test::red(mid), 30);
    EXPECT_GT(raster_test::blue(mid), 30);
    s.clear(0);
    s.device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    s.draw(tri);
    EXPECT_EQ(s.pixel(40, 20), 0xFF0000u);
}

}  // namespace
