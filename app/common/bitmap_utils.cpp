/*
 * Draws a bitmap by selecting it into a temporary memory DC and copying from there. BitmapSource
 * prepares that DC in its constructor and undoes it in its destructor, so the bitmap stays
 * selected for as long as the local object lives.
 */
#include "app/common/bitmap_utils.h"

#include "platform/win.h"

namespace {

// A memory context holding the bitmap, in dc's mapping mode, with the
// bitmap's size in dc's logical units and the source origin in its own.
struct BitmapSource {
    HDC memory = nullptr;
    HGDIOBJ previous = nullptr;
    POINT size = {0, 0};
    POINT origin = {0, 0};

    BitmapSource(HDC dc, HBITMAP bitmap)
    {
        memory = CreateCompatibleDC(dc);
        previous = SelectObject(memory, bitmap);
        // Must come before the DPtoLP calls, which convert by the mapping mode in force.
        SetMapMode(memory, GetMapMode(dc));
        BITMAP info = {};
        GetObject(bitmap, sizeof info, &info);
        size = {info.bmWidth, info.bmHeight};
        DPtoLP(dc, &size, 1);
        DPtoLP(memory, &origin, 1);
        // This setting stays on dc after the copy.
        SetStretchBltMode(dc, COLORONCOLOR);
    }
    ~BitmapSource()
    {
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    // A copied object would delete the same memory DC twice.
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
};

}  // namespace

BOOL bitmap_stretch(HDC dc, HBITMAP bitmap, int left, int top, int right, int bottom)
{
    BitmapSource source(dc, bitmap);
    return StretchBlt(dc, left, top, right - left, bottom - top, source.memory, source.origin.x,
                      source.origin.y, source.size.x, source.size.y, SRCCOPY);
}

void bitmap_center(HDC dc, HBITMAP bitmap, const RECT& rect)
{
    BitmapSource source(dc, bitmap);
    // Half the spare width: 200 across with a 120 wide bitmap gives 40.
    int x = (rect.right - rect.left - source.size.x) / 2;
    int y = (rect.bottom - rect.top - source.size.y) / 2;
    BitBlt(dc, x, y, source.size.x, source.size.y, source.memory, source.origin.x, source.origin.y, SRCCOPY);
}
