// Saving the back buffer to image files and the label font.
#include "raster_test_scene.h"

#include "platform/device3d.h"
#include "platform/testing/device3d_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Only joins the path and creates nothing. The prefix lands on the first component, so "x.png"
// becomes "device3d_x.png" in the test temp directory.
std::string tempPath(const std::string& name)
{
    return (std::filesystem::path(testing::TempDir()) / ("device3d_" + name)).string();
}

TEST(Device3dImages, EachFormatReadsBackAtTheBackBufferSize)
{
    struct Case {
        const char* name;
        D3DXIMAGE_FILEFORMAT format;
        const char* readFormat;
    };
    const Case cases[] = {
        {"view.png", D3DXIFF_PNG, "png"},
        {"view.jpg", D3DXIFF_JPG, "jpeg"},
        {"view.bmp", D3DXIFF_BMP, "bmp"},
    };
    // The sides differ, so a swapped width and height would fail the size checks.
    raster_test::Scene s(96, 54);
    s.clear(0x3366CC);
    IDirect3DSurface9* surface = nullptr;
    // GetBackBuffer adds a reference, which the Release at the end of the test gives back.
    ASSERT_EQ(s.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name);
        // Clears a leftover from an earlier run, so the file read back must come from this save. A
        // missing file is fine, so the result is ignored.
        std::remove(path.c_str());
        // The two nulls mean no palette and no source rectangle, so the whole surface is saved.
        ASSERT_EQ(D3DXSaveSurfaceToFileA(path.c_str(), c.format, surface, nullptr, nullptr), D3D_OK);
        int width = 0, height = 0;
        std::string format;
        ASSERT_TRUE(tubrix_platform::testing::readImageFile(path.c_str(), width, height, format));
        EXPECT_EQ(width, 96);
        EXPECT_EQ(height, 54);
        EXPECT_EQ(format, c.readFormat);
        std::remove(path.c_str());
    }
    surface->Release();
}

TEST(Device3dImages, FailuresAreNegative)
{
    raster_test::Scene s(8, 8);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(s.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    // Becomes "device3d_no/such/folder/view.png", whose folders nothing in this test creates.
    const std::string missingFolder = tempPath("no/such/folder/view.png");
    EXPECT_TRUE(FAILED(D3DXSaveSurfaceToFileA(missingFolder.c_str(), D3DXIFF_PNG, surface, nullptr, nullptr)));
    EXPECT_EQ(D3DXSaveSurfaceToFileA(tempPath("x.png").c_str(), D3DXIFF_PNG, nullptr, nullptr, nullptr),
              D3DERR_INVALIDCALL);
    // The surface is valid here, so the format is the argument under test.
    EXPECT_EQ(D3DXSaveSurfaceToFileA(tempPath("x.gif").c_str(), static_cast<D3DXIMAGE_FILEFORMAT>(7), surface,
                                     nullptr, nullptr),
              D3DERR_INVALIDCALL);
    surface->Release();
}

TEST(Device3dFont, LabelIsDrawnInsideItsRectangle)
{
    raster_test::Scene s(520, 180);
    s.clear(0);
    ID3DXFont* font = nullptr;
    // 1 is the default character set.
    ASSERT_EQ(D3DXCreateFontA(s.device, 50, 0, 700, 0, FALSE, 1, 0, 0, 0, "Arial", &font), D3D_OK);
    ASSERT_EQ(s.device->BeginScene(), D3D_OK);
    RECT rect{10, 10, 500, 160};
    EXPECT_GT(font->DrawTextA(nullptr, "Nothing to Display", -1, &rect, 0, 0xFFFFFFFF), 0);
    s.device->EndScene();
    // A strip below the first rectangle. Its text is black on black, so it should not add to the
    // outside count.
    RECT elsewhere{0, 170, 520, 180};
    const char shortText[] = "ab";
    EXPECT_GE(font->DrawTextA(nullptr, shortText, 1000, &elsewhere, 0, 0xFF000000), 0);  // stops at the zero
    EXPECT_EQ(font->DrawTextA(nullptr, nullptr, -1, &rect, 0, 0xFFFFFFFF), 0);
    font->Release();

    int inside = 0, outside = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 520; ++x) {
            // Zero is the cleared background, so partly covered glyph edges count as text too.
            if (s.pixel(x, y) == 0) continue;
            // Right and bottom are exclusive, as in a RECT: x runs 10 to 499 and y 10 to 159.
            const bool in = x >= 10 && x < 500 && y >= 10 && y < 160;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 500);  // a 50-pixel bold line of text
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(s.pixel(5, 5), 0u);
}

}  // namespace
