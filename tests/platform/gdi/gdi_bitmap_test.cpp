/*
 * Checks bitmaps through the GDI calls that create, fill, copy, scale and load them, reading the
 * results back as pixels or raw bytes. Stored rows run bottom first and hold blue, green, red and
 * an unused byte, while GetPixel counts y from the top, so the tests convert between the two by
 * hand. Bitmaps are reached by selecting them into a memory context, and each can be in only one
 * such context at a time.
 */
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/resource_bitmap.h"
#include "platform/win_gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Describes an uncompressed image of 32 bits a pixel, so a row takes exactly width * 4 bytes and
// needs no padding. The byte offsets in the tests rely on this.
BITMAPINFO dibInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
}  // namespace

TEST(GdiBitmap, DibSectionPixelsWrittenDirectlyAndByGdiReadBack)
{
    BITMAPINFO info = dibInfo(4, 3);
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap, so `bits` must not be used after DeleteObject.
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* pixels = static_cast<unsigned char*>(bits);
    // Bottom-up: the first stored row is the bottom row (y = 2). Blue, green, red, unused.
    pixels[0] = 0x30;
    pixels[1] = 0x20;
    pixels[2] = 0x10;

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 0, 2), RGB(0x10, 0x20, 0x30));
    SetPixel(dc, 3, 0, RGB(0xAA, 0xBB, 0xCC));  // top row: the last stored row
    // A row is 4 * 4 = 16 bytes. The top row (y = 0) is stored row 2 of 3, so pixel x = 3 starts
    // at byte 2 * 16 + 3 * 4 = 44 of 48.
    const unsigned char* top = pixels + 2 * 16 + 3 * 4;
    EXPECT_EQ(top[0], 0xCC);
    EXPECT_EQ(top[1], 0xBB);
    EXPECT_EQ(top[2], 0xAA);

    BITMAP bm{};
    ASSERT_EQ(GetObjectA(dib, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, bits);
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST(GdiBitmap, BlitToACompatibleBitmapAndReadItBottomRowFirst)
{
    // What the window image writer does: copy a 3 x 2 area, then GetDIBits.
    HDC screen = tubrix_platform::createRecordingDC(tubrix_platform::RecordingOptions{10, 10, 96, 96, true});
    SetPixel(screen, 1, 1, RGB(255, 0, 0));  // bottom-left of the copied area
    SetPixel(screen, 3, 0, RGB(0, 0, 255));  // top-right
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP copy = CreateCompatibleBitmap(screen, 3, 2);
    HGDIOBJ old = SelectObject(memory, copy);
    ASSERT_TRUE(BitBlt(memory, 0, 0, 3, 2, screen, 1, 0, SRCCOPY));

    BITMAPINFO info = dibInfo(3, 2);
    // The filler value makes bytes that GetDIBits failed to write show up as a wrong colour.
    std::vector<unsigned char> pixels(3 * 2 * 4, 0x55);
    EXPECT_EQ(GetDIBits(memory, copy, 0, 2, pixels.data(), &info, DIB_RGB_COLORS), 2);
    // A stored row is 3 * 4 = 12 bytes. Red is the third byte of a pixel and blue the first, so
    // they are read in reverse to build an RGB value.
    auto at = [&](int storedRow, int x) { return RGB(pixels[storedRow * 12 + x * 4 + 2], pixels[storedRow * 12 + x * 4 + 1], pixels[storedRow * 12 + x * 4]); };
    // The copy starts at screen x = 1, so the red pixel at (1, 1) lands at (0, 1), the bottom row,
    // and the blue one at (3, 0) lands at (2, 0), the top row.
    EXPECT_EQ(at(0, 0), RGB(255, 0, 0));    // first stored row = bottom row
    EXPECT_EQ(at(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(at(0, 1), RGB(255, 255, 255));

    // Asking for more rows than the caller's header describes writes no further.
    BITMAPINFO small = dibInfo(3, 1);
    // Room for one row of 12 bytes plus 4 guard bytes. Five rows are asked for, but the header's
    // height of 1 is the limit.
    std::vector<unsigned char> one(12 + 4, 0x77);
    EXPECT_EQ(GetDIBits(memory, copy, 0, 5, one.data(), &small, DIB_RGB_COLORS), 1);
    EXPECT_EQ(one[12], 0x77);
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    DeleteDC(screen);
}

TEST(GdiBitmap, StretchBltScalesWithoutSmoothing)
{
    HDC source = tubrix_platform::createRecordingDC(tubrix_platform::RecordingOptions{2, 1, 96, 96, true});
    SetPixel(source, 0, 0, RGB(0, 0, 0));
    HDC target = tubrix_platform::createRecordingDC(tubrix_platform::RecordingOptions{8, 4, 96, 96, true});
    SetStretchBltMode(target, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(target, 0, 0, 8, 4, source, 0, 0, 2, 1, SRCCOPY));
    // Each of the two source pixels covers 8 / 2 = 4 columns: black fills x = 0 to 3 and white
    // starts at x = 4. Smoothing would blend the colours at that edge.
    EXPECT_EQ(GetPixel(target, 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(target, 4, 0), RGB(255, 255, 255));
    DeleteDC(source);
    DeleteDC(target);
}

TEST(GdiBitmap, ResourceBitmapsLoadByOrdinalAndName)
{
    // Colours are written as 0xRRGGBB with the top row first, unlike the stored rows of a DIB. The
    // array and the table are static so the pointers handed to registerResource stay valid after
    // the test.
    static const std::uint32_t art[] = {0xC0C0C0, 0x808080, 0x123456, 0xC0C0C0};
    static tubrix_platform::BitmapResource table;
    table.width = 2;
    table.height = 2;
    table.pixels = art;
    auto* instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x4242));
    tubrix_platform::registerResource(instance, tubrix_platform::ResourceKind::Bitmap, tubrix_platform::ResourceId::of(MAKEINTRESOURCEA(144)), &table);
    tubrix_platform::registerResource(instance, tubrix_platform::ResourceKind::Bitmap, tubrix_platform::ResourceId::of("IDB_THUMB_BLANK"), &table);

    HBITMAP plain = LoadBitmapA(instance, MAKEINTRESOURCEA(144));
    ASSERT_NE(plain, nullptr);
    // Names match without regard to case.
    EXPECT_NE(LoadBitmapA(instance, "idb_thumb_blank"), nullptr);
    EXPECT_EQ(LoadBitmapA(instance, MAKEINTRESOURCEA(145)), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(144)), nullptr);  // another instance's resource

    // Sized to a button, greys mapped to the 3D colours, the first pixel's colour made the window colour.
    auto* mapped = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(144), IMAGE_BITMAP, 4, 4,
                                                   LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    ASSERT_NE(mapped, nullptr);
    BITMAP bm{};
    GetObjectA(mapped, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mapped);
    // Doubling 2 x 2 to 4 x 4 makes each source pixel a 2 x 2 block. The light grey at (0, 0) is
    // also the first pixel, and the window colour wins over the 3D mapping. (3, 0) comes from the
    // dark grey at source (1, 0), and (0, 3) from source (0, 1), which is no mapped grey and keeps
    // its colour.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));  // window colour
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(160, 160, 160));  // 3D shadow
    EXPECT_EQ(GetPixel(dc, 0, 3), RGB(0x12, 0x34, 0x56));
    SelectObject(dc, old);
    DeleteObject(mapped);
    DeleteObject(plain);
    DeleteDC(dc);
}

TEST(GdiBitmap, ABitmapLivesInOneMemoryContextAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HDC probe = tubrix_platform::createRecordingDC();
    HBITMAP bitmap = CreateCompatibleBitmap(probe, 5, 5);
    // A successful selection returns the bitmap it displaced, so null means refusal. The refused
    // context `b` keeps its default bitmap, which the monochrome check below depends on.
    EXPECT_NE(SelectObject(a, bitmap), nullptr);
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    // A memory context still on its monochrome default makes monochrome bitmaps.
    HBITMAP mono = CreateCompatibleBitmap(b, 2, 2);
    BITMAP bm{};
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);
    DeleteDC(a);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);  // free again once its context is gone
    DeleteDC(b);
    DeleteObject(bitmap);
    DeleteDC(probe);
}
