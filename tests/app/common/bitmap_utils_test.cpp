/*
 * Checks the drawing helpers by reading single pixels back on both sides of each expected edge.
 * The centre and stretch tests paint smallPicture onto a Canvas of one plain colour, so a pixel
 * still white shows where the painting stopped. The window test instead registers a bitmap as a
 * program resource, paints it by its number and reads the window's own context.
 */
#include "app/common/bitmap_utils.h"

#include "platform/resource_bitmap.h"
#include "platform/resource_registry.h"
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

// A COLORREF is laid out as 0x00BBGGRR, so red sits in the low byte and blue in the high one.
constexpr COLORREF WHITE = 0xFFFFFF;
constexpr COLORREF RED = 0x0000FF;
constexpr COLORREF BLUE = 0xFF0000;

// A memory context on a white bitmap of the given size.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    Canvas(int width, int height, COLORREF fill)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        // The bitmap selected before is kept because the destructor must put it back.
        previous = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        // The order matters: a bitmap cannot be deleted while a context still has it selected, so
        // it is swapped out first.
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// A 4 x 2 picture: left half red, right half blue, released from its context
// so it can be painted elsewhere.
HBITMAP smallPicture()
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(4, 2, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, picture);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(dc, x, y, x < 2 ? RED : BLUE);
    // A bitmap can be selected into only one context at a time, so it is let go here before the
    // helpers draw it. The caller then owns it and deletes it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return picture;
}

TEST(BitmapUtils, CenterCopiesUnscaledToTheMiddle)
{
    Canvas target(11, 10, WHITE);
    HBITMAP picture = smallPicture();
    RECT client = {0, 0, 11, 10};
    bitmap_center(target.dc, picture, client);
    // x = (11 - 4) / 2 = 3, y = (10 - 2) / 2 = 4
    EXPECT_EQ(GetPixel(target.dc, 2, 4), WHITE);
    // The four columns land on x = 3 to 6 and the two rows on y = 4 and 5; red ends at x = 4.
    EXPECT_EQ(GetPixel(target.dc, 3, 4), RED);
    EXPECT_EQ(GetPixel(target.dc, 4, 5), RED);
    EXPECT_EQ(GetPixel(target.dc, 5, 4), BLUE);
    EXPECT_EQ(GetPixel(target.dc, 6, 5), BLUE);
    EXPECT_EQ(GetPixel(target.dc, 7, 4), WHITE);
    EXPECT_EQ(GetPixel(target.dc, 3, 3), WHITE);
    EXPECT_EQ(GetPixel(target.dc, 3, 6), WHITE);
    EXPECT_EQ(GetStretchBltMode(target.dc), COLORONCOLOR);
    DeleteObject(picture);  // still the caller's
}

TEST(BitmapUtils, StretchFillsTheRectangle)
{
    Canvas target(12, 8, WHITE);
    HBITMAP picture = smallPicture();
    // Each source pixel becomes a 2 x 2 block: red covers x = 2 to 5 and blue x = 6 to 9. Right 10
    // and bottom 6 are exclusive, so those positions stay white.
    bitmap_stretch(target.dc, picture, 2, 2, 10, 6);  // 8 x 4: twice the size
    EXPECT_EQ(GetPixel(target.dc, 1, 2), WHITE);
    EXPECT_EQ(GetPixel(target.dc, 2, 2), RED);
    EXPECT_EQ(GetPixel(target.dc, 5, 5), RED);
    EXPECT_EQ(GetPixel(target.dc, 6, 2), BLUE);
    EXPECT_EQ(GetPixel(target.dc, 9, 5), BLUE);
    EXPECT_EQ(GetPixel(target.dc, 10, 5), WHITE);
    EXPECT_EQ(GetPixel(target.dc, 5, 6), WHITE);
    DeleteObject(picture);
}

}  // namespace

namespace {

const std::uint32_t PICTURE_PIXELS[] = {0xFF0000, 0x0000FF};  // red, blue (0x00RRGGBB)
// Registered by address, so it has static storage and outlives the test.
const tubrix_platform::BitmapResource PICTURE{nullptr, 0, 2, 1, PICTURE_PIXELS};
constexpr WORD PICTURE_ID = 30999;

LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(BitmapUtils, PaintWindowStretchesAProgramBitmapOverTheClientArea)
{
    // The registration has to come before bitmap_paintwindow, which is given only the number.
    tubrix_platform::registerResource(nullptr, tubrix_platform::ResourceKind::Bitmap,
                                      tubrix_platform::ResourceId::of(MAKEINTRESOURCE(PICTURE_ID)), &PICTURE);
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = plainWindowProc;
    windowClass.lpszClassName = "BitmapPaintTest";
    RegisterClass(&windowClass);
    HWND window = CreateWindowEx(0, "BitmapPaintTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    bitmap_paintwindow(window, PICTURE_ID);

    RECT client = {};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    // The window frame may take part of the 200 x 100, so the sample points come from the measured
    // client area, just inside its left and right edges.
    EXPECT_EQ(GetPixel(dc, 1, client.bottom / 2), RED);
    EXPECT_EQ(GetPixel(dc, client.right - 2, client.bottom / 2), BLUE);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

}  // namespace
